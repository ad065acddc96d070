#pragma once
// What the entry dialogs take from the dialog frame and the notices: hosting
// a dialog as a child window of the main window, fitting it to the main
// window, the year-limit and zone notices, and the Argentine place dialog.
class QWidget;

namespace lugares {
class ReceptorLugar;
}

namespace app {

// Puts the dialog into its child window (not yet shown); closing it deletes it.
void alojar_dialogo(QWidget* dialogo);
// Shows it and brings it to the front.
void mostrar_dialogo(QWidget* dialogo);
// Closes (unloads) it.
void cerrar_dialogo(QWidget* dialogo);
// Sizes it to the main window and centres it (the load step's first step).
void ajustar_dialogo(QWidget* dialogo);

// SOBRE_D over the dialog: "Superó la de Datos permitidos a calcular".
void aviso_fuera_de_anio(QWidget* dialogo);
// SOBRE_HUSO: the zone and the longitude disagree; the dialog stays disabled
// until the notice closes.
void aviso_huso(QWidget* dialogo);

// The Argentine place dialog over `dialogo`, the chosen place handed to
// `receptor`: SEL_LUGAR_800 under its general title (the general dialog);
// SEL_LUGAR_800 without it (the sidereal-to-civil dialog); SEL_LUGAR_ILU,
// with the winter zone (the daylight dialog).
void abrir_lugar_argentino(QWidget* dialogo, lugares::ReceptorLugar* receptor);
void abrir_lugar_argentino_sin_titulo(QWidget* dialogo, lugares::ReceptorLugar* receptor);
void abrir_lugar_argentino_ilu(QWidget* dialogo, lugares::ReceptorLugar* receptor);

}  // namespace app
