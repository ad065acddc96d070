#include "app/dat_entra_ilu.h"

#include "app/marco_entrada.h"
#include "app/dat_entra_ilu_solicitud.h"
#include "app/lugares.h"
#include "foundations/trabajo.h"
#include "platform/menus.h"

#include <QLabel>
#include <QPushButton>

namespace app {

namespace {

// Its own colour behind its labels, boxes and frame, 10560 x 7170 twips;
// Times New Roman letters, the boxes and their marks in Courier.
constexpr DisenoLugar kDiseno = {
    .nombre = "DAT_ENTRA_ILU",
    .fondo = qRgb(255, 224, 192),
    .ancho = 10560,
    .alto = 7170,
    // Its own code, so that the zone notice hands back this dialog.
    .form_entrada = iluminacion::kFormEntradaIlu,
    .abrir_lugar_argentino = &abrir_lugar_argentino_ilu,
    .titulo_lugar = {"Times New Roman", 20.25, true},
    .encabezados = {"Times New Roman", 14.25, true},
    .textos = {"Times New Roman", 9.75, false},
    .cajas = {"Courier", 9.75, false},
    .marco = {"Times New Roman", 9.75, true},
    .lista = {"Times New Roman", 9.75, false},
    .boton_lugar = {"Times New Roman", 9.75, true},
    .botones = {"Times New Roman", 9.75, true},
    .Label6 = {120, 1080, 10215, 495},
    // The latitude and longitude headings level with "Huso", clear of the
    // words of the first row below them.
    .Label3 = {240, 1740, 1215, 375},
    .Label4 = {3960, 1740, 1215, 375},
    .Label17 = {7440, 1800, 1215, 375},
    // Small labels are 255 twips high; their width is that of their text.
    .alto_etiqueta = 255,
    .ancho_palabra = 1000,
    // The boxes on the rows of their words and hemisphere boxes.
    .cajas_lugar = {{{2640, 2040, 450, 285}, 3120},
                    {{2640, 2400, 450, 285}, 3120},
                    {{2640, 2760, 450, 285}, 3120},
                    {{6240, 2040, 570, 285}, 6840},
                    {{6360, 2400, 450, 285}, 6840},
                    {{6360, 2760, 450, 285}, 6840},
                    {{9600, 2280, 450, 285}, 10080},
                    {{9600, 2640, 450, 285}, 10080}},
    .pares = {{240, 960, 2400}, {240, 960, 2760}, {3960, 4680, 2400},
              {3960, 4680, 2760}, {7440, 8160, 2280}, {7440, 8160, 2640}},
    .Frame7 = {360, 3840, 3375, 975},
    .CIUDADES_ARG = {4920, 3960, 4815, 375},
    .BOTON_CANT = {5160, 5520, 2175, 375},
    .CANCELAR_ENTRA = {7800, 5520, 2055, 375},
    .Text20 = {6840, 960, 3375, 285},
};

}  // namespace

DAT_ENTRA_ILU* DAT_ENTRA_ILU::actual() { return vigente<DAT_ENTRA_ILU>(); }

DAT_ENTRA_ILU::DAT_ENTRA_ILU() : DialogoEntrada(kDiseno) {
  crear_titulo(iluminacion::titulo_iluminacion());
  crear_coordenadas();
  crear_ciudades_y_botones();
  conectar_lugar();
}

DAT_ENTRA_ILU* DAT_ENTRA_ILU::abrir() {
  DAT_ENTRA_ILU* d = crear<DAT_ENTRA_ILU>();
  mostrar_dialogo(d);
  return d;
}

void DAT_ENTRA_ILU::Form_Load() {
  reiniciar_estado();
  LLENA_CIUDADES_MUNDO(Combo2_);
  COPIA_SALIDA_VACIA();
  CARGA_ILU();
  ajustar_dialogo(this);
  platform::procesar_eventos();
  CheckAgain();
  // As the general dialog's load sets it.
  fijar_ancho_pagina();
}

void DAT_ENTRA_ILU::CARGA_ILU() { REPONE_LUGAR(*this, true); }

CajasLugarIlu DAT_ENTRA_ILU::leer() const {
  CajasLugarIlu c;
  leer_lugar(c);
  return c;
}

void DAT_ENTRA_ILU::BOTON_CANT_Click() {
  platform::procesar_eventos();
  solicitud::Avisos avisos = avisos_comunes();
  // The computation lets no window events run; no second click can reach
  // the dialog until it closes.
  avisos.calculando = [this] {
    BOTON_CANT_->setEnabled(false);
    CANCELAR_ENTRA_->setEnabled(false);
  };
  iluminacion::calcular_iluminacion(leer(), Label1_->text(), avisos);
}

}  // namespace app
