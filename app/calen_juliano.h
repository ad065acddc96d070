#pragma once
// CALEN_JULIANO: the Julian-day calendar of a year typed by the user (1900 to
// 3100), in the kind MODO_JULIANO that the menu set before opening it (1
// Julian day at 0 h UTC, 2 the day count with weekday letters). The grid
// grdCalendar (31 day rows by 12 month columns, heads in row and column 0)
// shows the last four digits of each day's number; the labels above it give
// the prefix and, when the count passes 9999 within the year, the new prefix
// and the date it applies from. Each calculation rewrites the year's day
// table file (time/calendario_juliano.h).
//
// "Imprimir" exports the grid to JULIANO.TXT, copies it under its heading
// into SALIDA_J.TXT, prints that through the printer in use and closes the
// dialog; "Salir" closes it. Both switch the main menus on again.
#include "time/calendario_juliano.h"

#include <QFrame>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace app {

class CALEN_JULIANO : public QFrame {
  Q_OBJECT

 public:
  // Creates the dialog as a child window of the main window, runs its load
  // step (title by MODO_JULIANO, empty year, no calculation) and shows it.
  static CALEN_JULIANO* abrir();
  // The open dialog, or nullptr.
  static CALEN_JULIANO* abierto();

  // Writes a grid's cells into a file, row by row, `delimitador` between the
  // cells of a row. A failure is shown (its description, critical icon) and
  // gives false.
  static bool Exportar_FlexGrid_txt(const QTableWidget* FlexGrid, const QString& Path_Txt, QChar Delimitador);

  void CAL_CAL_Click();
  void IMP_CAL_Click();
  void CAL_SAL_Click();

  // LINEA_ANO_JULIANO of the last calculation.
  const QString& linea_ano() const { return linea_ano_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  CALEN_JULIANO();
  void crear_controles();
  void conectar_reglas();
  void Form_Load();
  void txtYear_Change();
  void txtYear_LostFocus();
  void ERROR_ANO();
  void llenar_rejilla(const CalendarioJuliano& c);

  QLabel *Label1_ = nullptr, *Label3_ = nullptr, *Label4_ = nullptr, *Label5_ = nullptr;
  QLabel *Label6_ = nullptr, *Label7_ = nullptr, *Label8_ = nullptr, *Label9_ = nullptr, *Label10_ = nullptr;
  QLineEdit *txtYear_ = nullptr, *Text1_ = nullptr, *Text2_ = nullptr, *Text3_ = nullptr, *Text4_ = nullptr;
  QPushButton *CAL_CAL_ = nullptr, *IMP_CAL_ = nullptr, *CAL_SAL_ = nullptr;
  QTableWidget* grdCalendar_ = nullptr;

  CalendarioJuliano calendario_;  // the last calculated year (DIAS_JULIANOS and the prefixes)
  QString linea_ano_;             // LINEA_ANO_JULIANO
};

}  // namespace app
