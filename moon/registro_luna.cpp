/*
 * Adds three request rows under the "LUNA" bar. The two rise and set items share a submenu and
 * title, count by days with no hour, and enter CALC_SAL_PUE_LUNA. They differ in menu code, index,
 * note and report mode. The altitude and azimuth item is kind 5 and enters ALT_AZI_LUNA.
 */
#include "moon/registro_luna.h"

#include "foundations/pedidos.h"
#include "moon/alt_azi_luna.h"
#include "moon/sal_pue_luna.h"

void registrar_pedidos_luna() {
  using namespace pedidos;
  // The one submenu both rise and set items hang from.
  const Submenu salida_puesta{.codigo = QStringLiteral("DATL"), .indice = 2, .titulo = QStringLiteral("Salida y Puesta")};
  const QString titulo = QStringLiteral("Cálculo de la Salida y la Puesta de la Luna");
  registrar({.barra = QStringLiteral("LUNA"),
             .submenus = {salida_puesta},
             .etiqueta = QStringLiteral("Evento del Día y Tránsito"),
             .menu = QStringLiteral("EDYT"),
             .indice = 21,
             .tipo = 4,
             .codigos = {.MODO_SP_LUNA = 1},
             .titulo = titulo,
             .nota = QStringLiteral("Salida y Puesta del Día y Tránsito"),
             .marca = Marca::SinHora,
             .por_dias = true,
             .tablas = kTablasLuna,
             .entrada = CALC_SAL_PUE_LUNA});
  registrar({.barra = QStringLiteral("LUNA"),
             .submenus = {salida_puesta},
             .etiqueta = QStringLiteral("Dados por el Tránsito"),
             .menu = QStringLiteral("DPTR"),
             .indice = 22,
             .tipo = 4,
             .codigos = {.MODO_SP_LUNA = 0},
             .titulo = titulo,
             .nota = QStringLiteral("Salida y Puesta correspondiente al Tránsito"),
             .marca = Marca::SinHora,
             .por_dias = true,
             .tablas = kTablasLuna,
             .entrada = CALC_SAL_PUE_LUNA});
  // Fields not named here, such as submenus, codes, marca and por_dias, keep their defaults.
  registrar({.barra = QStringLiteral("LUNA"),
             .etiqueta = QStringLiteral("Altura y Azimut"),
             .menu = QStringLiteral("DAAL"),
             .indice = 3,
             .tipo = 5,
             .titulo = QStringLiteral("Cálculo de la Altura y el Azimut de la Luna"),
             .tablas = kTablasLuna,
             .entrada = ALT_AZI_LUNA});
}
