#pragma once
// DAT_ENTRA_ILU: the entry dialog of the daylight request ("Tiempo de
// Iluminación" of the "Información" menu). The user gives only the place:
// latitude, longitude and zone with the arrows beside the boxes, from the
// world-city list or from the Argentine place dialog SEL_LUGAR_ILU. The
// dialog opens showing the place of the stored request (it never writes
// it). "Calcular" hands the boxes to iluminacion::calcular_iluminacion(),
// which computes the 366 days from 1 January 2026, shows the report and
// closes the dialog; "Cancelar" closes it. The place controls, their rules
// and the typing of the place button are those of the general dialog
// (app/dialogo_entrada.h), in this dialog's own layout.
#include "app/dat_entra_ilu_solicitud.h"
#include "app/dialogo_entrada.h"

namespace app {

class DAT_ENTRA_ILU : public DialogoEntrada {
  Q_OBJECT

 public:
  // Creates the dialog as a child window of the main window, runs its load
  // step and shows it. There is at most one: an open one is closed first.
  static DAT_ENTRA_ILU* abrir();
  // The open dialog, or nullptr.
  static DAT_ENTRA_ILU* actual();

  // The stored request's place into the boxes, each box followed by its
  // arrow, then the pair of the group.
  void CARGA_ILU();

  // The place as the boxes hold it.
  CajasLugarIlu leer() const;

  void BOTON_CANT_Click() override;

 private:
  friend class DialogoEntrada;
  DAT_ENTRA_ILU();
  void Form_Load() override;
};

}  // namespace app
