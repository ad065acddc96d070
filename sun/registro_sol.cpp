/*
 * Adds the Sun's three request items to the request table, all on bar SOLI and menu AHDE with
 * indices 1 to 3. Items 1 and 3 share one entry that hands the request's MODO_TABLA code, time
 * range, widths and header to CALCULO_SOL, while item 2 hands its day count to CALC_SAL_PUESTA.
 */
#include "sun/registro_sol.h"

#include "foundations/pedidos.h"
#include "sun/instantes_sol.h"
#include "sun/sal_puesta.h"

void registrar_pedidos_sol() {
  using namespace pedidos;
  // Shared by items 1 and 3: the kind of table comes from the request's MODO_TABLA code, so one
  // entry serves both.
  const Entrada instantes = [](const Pedido& p) {
    return CALCULO_SOL(p.entra, p.codigos.MODO_TABLA, p.tramo.inicio, p.tramo.fin, p.tramo.paso, p.ancho_pagina,
                       p.ancho_pantalla, p.encabezado);
  };
  registrar({.barra = QStringLiteral("SOLI"),
             .etiqueta = QStringLiteral("Ang Hor y Declinación"),
             .menu = QStringLiteral("AHDE"),
             .indice = 1,
             .tipo = 1,
             .codigos = {.MODO_TABLA = 1},
             .titulo = QStringLiteral("Cálculo del Angulo Horario y la Declinación del Sol"),
             .marca = Marca::SinLatitud,
             .entrada = instantes});
  // Only this item sets por_dias; its count of days goes to CALC_SAL_PUESTA, which computes a
  // single day for a count of 1 or less.
  registrar({.barra = QStringLiteral("SOLI"),
             .etiqueta = QStringLiteral("Salida y Puesta"),
             .menu = QStringLiteral("AHDE"),
             .indice = 2,
             .tipo = 2,
             .titulo = QStringLiteral("Cálculo de la Salida y la Puesta del Sol"),
             .marca = Marca::SinHora,
             .por_dias = true,
             .entrada = [](const Pedido& p) { return CALC_SAL_PUESTA(p.entra, p.cantidad, p.encabezado); }});
  registrar({.barra = QStringLiteral("SOLI"),
             .etiqueta = QStringLiteral("Altura y Azimut"),
             .menu = QStringLiteral("AHDE"),
             .indice = 3,
             .tipo = 3,
             .codigos = {.MODO_TABLA = 3},
             .titulo = QStringLiteral("Cálculo de la Altura y el Azimut del Sol"),
             .entrada = instantes});
}
