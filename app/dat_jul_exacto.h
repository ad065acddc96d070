#pragma once
// DAT_JUL_EXACTO: the exact Julian date of one instant. The user sets a date
// (day, month, year 1900 to 3100) and a time of day with steppers and presses
// "Calcular"; the Julian date shows in the result box Text6 with its day
// fraction ("2461041,5" for 1 January 2026 at 00:00:00). No zone enters: the
// time is used as it is set. Nothing is stored. "Cancelar" closes the dialog
// and switches the main menus on again.
#include "app/controles.h"

#include <QFrame>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

class DAT_JUL_EXACTO : public QFrame {
  Q_OBJECT

 public:
  // Creates the dialog as a child window of the main window, runs its load
  // and resize steps and shows it: first month, day 01, year 2026, 00:00:00.
  static DAT_JUL_EXACTO* abrir();
  // The open dialog, or nullptr.
  static DAT_JUL_EXACTO* abierto();

  // The day range of the month shown (Label38, the day stepper's top end),
  // with February's length by the year in Text3 divided by 4.
  void TESTI();

  void CAL_JUL_Click();
  void SAL_JUL_Click();

 private:
  DAT_JUL_EXACTO();
  void crear_controles();
  void conectar_reglas();
  void Form_Load();
  void Form_Resize();
  void CARGA_MES_INICIAL();
  void Combo1_Change();
  DiaMes dia_mes();

  QLabel* Label38_ = nullptr;
  QLineEdit *Text1_ = nullptr, *Text2_ = nullptr, *Text3_ = nullptr, *Text4_ = nullptr, *Text5_ = nullptr,
            *Text6_ = nullptr;
  Flecha *VScroll1_ = nullptr, *VScroll2_ = nullptr, *VScroll3_ = nullptr, *VScroll4_ = nullptr,
         *VScroll5_ = nullptr;
  QComboBox* Combo1_ = nullptr;
  QPushButton *CAL_JUL_ = nullptr, *SAL_JUL_ = nullptr;
  QString mes_guardado_;  // MES_GUARDADO: the last month text that named a month
};

}  // namespace app
