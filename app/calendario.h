#pragma once
// CALENDARIO: the Gregorian calendar of a year typed by the user (1900 to
// 2100): 22 civic and religious days, each with its date, its Julian day at
// 0 h and, for most, its weekday (time/fiestas.h computes them). "Ver" fills
// the rows, the help button shows the help text D_JULIANO over the dialog,
// "Salir" closes it and switches the main menus on again.
#include <QFrame>
#include <QString>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

class CALENDARIO : public QFrame {
  Q_OBJECT

 public:
  // Creates the dialog as a child window of the main window, runs its load
  // step (empty cells, empty year) and shows it, the help button focused.
  static CALENDARIO* abrir();
  // The open dialog, or nullptr.
  static CALENDARIO* abierto();

  // The year as the box last set it (0 for none).
  std::int16_t anio() const { return anio_; }

  // A year outside 1900 to 2100, or not typed as a whole number, empties and
  // focuses the box, empties the cells and says the years taken: true (refused).
  bool VAL_ANO(int anio);

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

  // The cell `indice` (0 date, 1 Julian day, 2 weekday) of a result array
  // ("Label17" ... "Label49").
  QLabel* celda(const QString& arreglo, int indice) const;

 private:
  CALENDARIO();
  void crear_controles();
  void Form_Load();
  void Text1_Change();
  // A refused year: the cells emptied and the years the box takes told.
  void ANIO_RECHAZADO();
  void LIMPIA_CALENDARIO();

  QLineEdit* Text1_ = nullptr;
  QPushButton *Command1_ = nullptr, *Command2_ = nullptr, *Command3_ = nullptr;
  std::int16_t anio_ = 0;  // the year field
};

}  // namespace app
