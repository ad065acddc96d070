#pragma once
// SID_A_MEDIO: the dialog of "Sidéreo a Oficial" (the sidereal time menu).
// The user gives a day of 2026, a local sidereal time and the place's
// longitude and zone (typed with the arrows, from the world-city list or from
// the Argentine place dialog SEL_LUGAR_800); "Calcular" checks them and shows
// the civil time in the notice F_SID_A_MEDIO, and the dialog stays open for
// the next conversion. Only "Cancelar" closes it. It opens with the stored
// request (its civil time as the first sidereal time) and stores nothing.
// The place controls and their rules are those of the other entry
// dialogs (app/dialogo_entrada.h), without the latitude group.
#include "app/controles.h"
#include "app/dialogo_entrada.h"
#include "app/sid_a_medio_solicitud.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace app {

class SID_A_MEDIO : public DialogoEntrada {
  Q_OBJECT

 public:
  // Creates the dialog as a child window of the main window, runs its load
  // step and shows it. There is at most one: an open one is closed first.
  static SID_A_MEDIO* abrir();
  // The open dialog, or nullptr.
  static SID_A_MEDIO* actual();

  // The day range of the month shown (Label38, the day stepper's top end).
  void TESTI();

  // The request as the boxes hold it.
  sid_a_medio::Cajas leer() const;

  // "Calcular" (Command2).
  void BOTON_CANT_Click() override;

 private:
  friend class DialogoEntrada;
  SID_A_MEDIO();
  void Form_Load() override;
  void crear_controles();
  DiaMes dia_mes();

  QLabel *Label37_ = nullptr, *Label38_ = nullptr;
  QLineEdit *Text1_ = nullptr, *Text3_ = nullptr;
  Flecha* VScroll1_ = nullptr;
  QComboBox *Combo1_ = nullptr, *Combo6_ = nullptr, *Combo7_ = nullptr, *Combo8_ = nullptr;
  QString mes_guardado_;  // the last month text that named a month
};

}  // namespace app
