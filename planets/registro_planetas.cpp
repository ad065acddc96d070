/*
 * Registers the planet request kinds with pedidos::registrar. It makes one pass per row of a
 * four-row table, and each pass gives one submenu of the "PLAN" bar with three items under it.
 * Kinds 6 and 7 both go to CALCULO_PLANETA and are told apart by MODO_PLANETA 1 or 2. Kind 8 goes
 * to SAL_PUE_PLANETA and also names the T_TRAN_PLA table. The shown planet name comes from
 * nombre_planeta of the row's code, so the titles follow that code's mapping.
 */
#include "planets/registro_planetas.h"

#include "foundations/pedidos.h"
#include "planets/posicion_planeta.h"
#include "planets/sal_pue_planeta.h"
#include "planets/tabla_planeta.h"

void registrar_pedidos_planetas() {
  using namespace pedidos;
  // Each planet's submenu (code and index) and its three items' codes and
  // indices, in the order of the menu.
  const struct {
    // The COD_PLANETA every item of the row carries, and the key given to nombre_planeta; only
    // codes 1 to 4 yield a non-empty name there.
    std::int16_t cod;
    const char* submenu;
    int indice;
    // Entry k of menus and of indices belongs to the k-th registrar call below: 0 hour angle and
    // declination, 1 altitude and azimuth, 2 rise and set.
    const char* menus[3];
    int indices[3];
  } planetas[] = {
      {1, "MART", 1, {"AHDM", "AAMA", "SPMA"}, {11, 13, 13}},
      {2, "JUPI", 2, {"AHDJ", "AAJU", "SPJU"}, {21, 22, 23}},
      {3, "SATU", 3, {"AHDS", "AASA", "SPSA"}, {31, 32, 33}},
      {4, "VENU", 4, {"AHDV", "AAVE", "SPVE"}, {41, 42, 43}},
  };
  for (const auto& p : planetas) {
    const QString nombre = nombre_planeta(p.cod);
    // One submenu vector is built per planet and handed to all three calls, so the three items
    // share that submenu.
    const std::vector<Submenu> submenus{{.codigo = QString(QLatin1String(p.submenu)), .indice = p.indice, .titulo = nombre}};
    registrar({.barra = QStringLiteral("PLAN"),
               .submenus = submenus,
               .etiqueta = QStringLiteral("Ang. Hor. y Declinación"),
               .menu = QString(QLatin1String(p.menus[0])),
               .indice = p.indices[0],
               .tipo = 6,
               .codigos = {.COD_PLANETA = p.cod, .MODO_PLANETA = 1},
               .titulo = QStringLiteral("Cálculo del Angulo Horario y Declinación de ") + nombre,
               .marca = Marca::SinLatitud,
               .por_dias = true,
               .tablas = T_MULTIPLE,
               .entrada = CALCULO_PLANETA});
    // No marca is given here, so this item keeps the field's default rather than SinLatitud.
    registrar({.barra = QStringLiteral("PLAN"),
               .submenus = submenus,
               .etiqueta = QStringLiteral("Altura y Azimut"),
               .menu = QString(QLatin1String(p.menus[1])),
               .indice = p.indices[1],
               .tipo = 7,
               .codigos = {.COD_PLANETA = p.cod, .MODO_PLANETA = 2},
               .titulo = QStringLiteral("Cálculo de la Altura y Azimut de ") + nombre,
               .por_dias = true,
               .tablas = T_MULTIPLE,
               .entrada = CALCULO_PLANETA});
    // Rise and set passes no MODO_PLANETA, marks SinHora, and adds T_TRAN_PLA to its tables;
    // SAL_PUE_PLANETA fills that work table.
    registrar({.barra = QStringLiteral("PLAN"),
               .submenus = submenus,
               .etiqueta = QStringLiteral("Salida y Puesta"),
               .menu = QString(QLatin1String(p.menus[2])),
               .indice = p.indices[2],
               .tipo = 8,
               .codigos = {.COD_PLANETA = p.cod},
               .titulo = QStringLiteral("Cálculo de la Salida y Puesta de ") + nombre,
               .marca = Marca::SinHora,
               .por_dias = true,
               .tablas = T_MULTIPLE | T_TRAN_PLA,
               .entrada = SAL_PUE_PLANETA});
  }
}
