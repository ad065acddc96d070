/*
 * Forwards each entry-dialog step to a single call: hosting, showing, closing and fitting go to
 * the dialog frame, the notices go to SOBRE_D and SOBRE_HUSO, and the place choice goes to the
 * Argentine place dialogs.
 */
#include "app/marco_entrada.h"

#include "display/avisos.h"
#include "display/lugar_dialogo.h"
#include "display/marco.h"

#include <QWidget>

namespace app {

void alojar_dialogo(QWidget* dialogo) { marco::alojar(dialogo, marco::Clase::Dialogo); }

void mostrar_dialogo(QWidget* dialogo) { marco::mostrar(dialogo); }

void cerrar_dialogo(QWidget* dialogo) { marco::cerrar(dialogo); }

void ajustar_dialogo(QWidget* dialogo) { marco::ajustar_y_centrar(dialogo); }

void aviso_fuera_de_anio(QWidget* dialogo) { SOBRE_D::mostrar(dialogo); }

// The dialog is disabled before the zone notice opens, so it takes no input while the notice
// shows.
void aviso_huso(QWidget* dialogo) {
  marco::habilitar(dialogo, false);
  SOBRE_HUSO::mostrar(dialogo);
}

// The third field chooses whether SEL_LUGAR_800 shows its general title. The _ilu variant goes to
// SEL_LUGAR_ILU instead.
void abrir_lugar_argentino(QWidget* dialogo, lugares::ReceptorLugar* receptor) {
  lugares::mostrar_sel_lugar_800({dialogo, receptor, true});
}

void abrir_lugar_argentino_sin_titulo(QWidget* dialogo, lugares::ReceptorLugar* receptor) {
  lugares::mostrar_sel_lugar_800({dialogo, receptor, false});
}

void abrir_lugar_argentino_ilu(QWidget* dialogo, lugares::ReceptorLugar* receptor) {
  lugares::mostrar_sel_lugar_ilu({dialogo, receptor, true});
}

}  // namespace app
