#pragma once
// The entry controls shared by the request dialogs: steppers whose top end is
// their highest value, coordinate groups (boxes, steppers and a hemisphere
// pair) with their rules, the key filters of the typed boxes, and the day
// range of a month. Every rule runs when a value set by the user or by code
// actually changes, at once and nested, as the dialogs' cascades need.
#include <QScrollBar>
#include <QString>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace app {

// A stepper: a vertical scroll bar beside its text box. The up arrow and a
// click in the track above the thumb count up; the value never leaves the
// range and, with a step of 30, is only ever 0 or 30. Every change writes the
// value into the box in two digits ("05") or, for the longitude degrees,
// three ("005"). It takes the focus from Tab and from a click; then Up and
// Page Up count up as the up arrow does, Down and Page Down count down, and
// the wheel turned up counts up, one step a notch, with or without the focus.
class Flecha : public QScrollBar {
  Q_OBJECT

 public:
  enum class Forma { DosCifras, TresCifras };
  Flecha(const QString& nombre, int minimo, int maximo, int paso, QLineEdit* caja, Forma forma,
         QWidget* padre);

  QLineEdit* caja() const { return caja_; }

  // Sets the value from code (the number of a text, say). A value the stepper
  // cannot take is held at the nearest one it can, and the box then shows
  // that value even when the stepper already stood there.
  void fijar(double valor);

  // The text form of a value.
  static QString texto(int valor, Forma forma);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  int admitido(double valor) const;
  void escribir_caja(int valor);

  QLineEdit* caja_;
  Forma forma_;
  int giro_ = 0;  // the wheel's turn not yet made a step, in eighths of a degree
};

// A coordinate group: its boxes (degrees, minutes, seconds or hours,
// minutes) and its hemisphere pair (north or east first).
struct Grupo {
  std::vector<QLineEdit*> cajas;
  QCheckBox* primero = nullptr;
  QCheckBox* segundo = nullptr;

  // True when the number of every box is 0 ("X" and "" count as 0).
  bool en_cero() const;
};

// Connects the rules of a group: a box's change clears both hemisphere boxes
// when the group is all zero; a hemisphere box's change clears both when the
// group is all zero and otherwise, when it is now ticked, clears the other.
void conectar_grupo(const Grupo& grupo);

// Of the typed characters, lets only the digits 0 to 9 reach the box, and
// no more of them than `cifras`: a digit that would make the text longer is
// not taken, wherever the cursor stands, and the box keeps its text. The
// keys that type nothing (Backspace, Tab, Enter, Esc, arrows, Delete) and the
// Ctrl shortcuts pass as in any box.
void solo_digitos(QLineEdit* caja, int cifras);
// The same bound on a box that takes any character: one typed that would
// make the text longer than `caracteres` is not taken.
void a_lo_sumo(QLineEdit* caja, int caracteres);

// Texts typed into the boxes, blanks around them left out: a whole number
// in digits ("07"), and a number as the boxes read it (digits, optionally a
// point and more digits: "1.5"). "9z9", "ab", "1,5" and "" are neither.
bool es_entero(const QString& texto);
bool es_numero(const QString& texto);

// True when the month list's text is one of its entries ("06-Junio"), however
// its letters are written.
bool mes_de_la_lista(const QComboBox* mes);

// Refuses the text of a box before anything is computed: the message with
// the critical icon, then the box takes the focus with its text selected.
// Returns false, for the caller's check.
bool rechazar(QWidget* caja, const QString& titulo, const QString& texto);

// The checks a request dialog runs on its typed boxes before computing; each
// refuses the first box whose text is not acceptable and returns false.
// The month: one of the list's entries ("Debe Ingresar un Mes a Calcular").
bool mes_aceptable(QComboBox* mes);
// The time lists (hours 00 to 23, minutes and seconds 00 to 59, each a whole
// number); a disabled list (a request without time, "XX") is not read.
bool hora_aceptable(QComboBox* hora, QComboBox* minuto, QComboBox* segundo);

// Length of a month (0 when the number is no month) in a year of that number;
// every year divisible by 4 counts as a leap year here.
int largo_del_mes(int mes, double anio);

// The day and month of an entry dialog: the month list (Combo1, whose texts
// begin with the month's two digits), the year box (Text3), the day box
// (Text1) with its stepper (VScroll1), the day range's label (Label38) and
// the month text kept when the range last ran (MES_GUARDADO).
struct DiaMes {
  QComboBox* mes;
  const QLineEdit* anio;
  const QLineEdit* dia;
  Flecha* flecha_dia;
  QLabel* rango;
  QString* mes_guardado;
};

// TESTI: the day range of the month shown: the label "Día (1-n):", the day
// held at the month's last day, the stepper's top end at it. A text that
// names no month (typed by hand) changes nothing until it does.
void rango_del_dia(const DiaMes& c);

// The month list's change: an emptied text is told ("Debe Ingresar un Mes a
// Calcular     ") and the kept month comes back; any other text runs the
// day range.
void cambio_de_mes(const DiaMes& c);

}  // namespace app
