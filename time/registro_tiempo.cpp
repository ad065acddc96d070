/*
 * Registers the one row of the table of request kinds for kind 9, with its labels and title, no
 * latitude, one row a day, and CALC_SIDEREO as the function that computes it.
 */
#include "time/registro_tiempo.h"

#include "foundations/pedidos.h"
#include "time/sidereo_tabla.h"

void registrar_pedidos_tiempo() {
  using namespace pedidos;
  registrar({.barra = QStringLiteral("TISE"),
             .etiqueta = QStringLiteral("Tiempo Sidéreo"),
             .menu = QStringLiteral("TIS1"),
             .indice = 0,
             .tipo = 9,
             .titulo = QStringLiteral("Cálculo del Tiempo Sidéreo"),
             .marca = Marca::SinLatitud,
             .por_dias = true,
             .tablas = T_MULTIPLE,
             .entrada = CALC_SIDEREO});
}
