#pragma once
// The table of request kinds: every kind of the general entry dialog is one
// row, added by the registration function of the computing folder that
// computes it (registrar_pedidos_sol(), ...). A row carries its menu item
// (the menu-bar menu, the submenus and the caption), from which the main
// window builds its request items; the general dialog and the place
// hand-over read its marks, the dispatcher its entry, its day stepping and
// the work tables it empties, and the headless driver its kinds, codes and
// checks. Nothing else lists the kinds.
//
// A computing entry is a function of the request (Pedido): the run's span,
// the stored request as CARGA_ENTRA decodes it, the request codes, the
// page widths and the report's header texts. It writes its work rows and
// its report files and returns the form written; the dispatcher shows the viewer of that form. A failure is a
// platform::ErrorAlmanaque whose one message the dispatcher shows.
#include "foundations/entra.h"
#include "foundations/informe.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace pedidos {

// The time frame of a run, in reduced Julian dates (JD - 2450000) and days.
struct Tramo {
  double inicio = 0;              // the request's civil date and time
  double fin = 0;                 // the run's last instant
  double paso = 0;                // the interval, in days
  std::int16_t unidades_dia = 0;  // units in a day: 1440 (minutes), 24 (hours), 1 (days)
  double repeticiones = 0;        // the count of steps asked for
  bool unidad_valida = false;     // false when the unit is none of the three
};

// The request codes a menu item sets; -1 leaves the code as it was.
struct Codigos {
  std::int16_t MODO_TABLA = -1;    // Sun table: 1 hour angle and declination, 3 altitude and azimuth
  std::int16_t COD_PLANETA = -1;   // 1 Mars, 2 Jupiter, 3 Saturn, 4 Venus
  std::int16_t MODO_PLANETA = -1;  // 1 hour angle and declination, 2 altitude and azimuth
  std::int16_t MODO_SP_LUNA = -1;  // 1 events of the day and transit, 0 given by the transit
};

// Inputs a kind does not use, marked in the dialog by its menu item.
enum class Marca {
  Ninguna,
  SinLatitud,  // "X" in the latitude boxes (hour angle tables, sidereal time)
  SinHora,     // "XX" in the time boxes (runs of days)
};

// The work tables a kind fills, emptied after its run.
enum Tabla : unsigned {
  T_MULTIPLE = 1u << 0,
  T_MULTIPLE_LU = 1u << 1,
  T_MUL_TRANSICION = 1u << 2,
  T_MUL_TRANSICION_I = 1u << 3,
  T_FECHA_TRAN = 1u << 4,
  T_FECHA_T_FIN = 1u << 5,
  T_TRAN_PLA = 1u << 6,
};
inline constexpr unsigned kTablasLuna =
    T_MULTIPLE_LU | T_MUL_TRANSICION | T_MUL_TRANSICION_I | T_FECHA_TRAN | T_FECHA_T_FIN;

// What a computing entry is given.
struct Pedido {
  int tipo = 0;             // TIPO_CALCULO
  Codigos codigos;          // the request codes in force (none left at -1)
  Tramo tramo;              // the run's span and step
  double cantidad = 0;      // the count of repetitions (days or instants)
  DATOS_ENTRA entra;        // the stored request, decoded
  int ancho_pagina = 0;     // ANCHO_PAGINA: width the column gaps are computed from
  int ancho_pantalla = 0;   // ANCHO_PANTALLA: below 801 the small-screen forms
  EncabezadoInforme encabezado;  // the report's title and place texts
};

using Entrada = std::function<FormaInforme(const Pedido&)>;

// A submenu on the way from the menu bar to a request item.
struct Submenu {
  QString codigo;  // its code ("DATL")
  int indice = 0;  // its index
  QString titulo;  // its caption
};

// One kind of request: one item of the main window's menus.
struct TipoPedido {
  QString barra;                  // code of the menu-bar menu the item sits in ("SOLI"); empty: no item
  std::vector<Submenu> submenus;  // the submenus below that menu down to the item, outermost first
  QString etiqueta;               // the item's caption
  QString menu;              // four-letter code of its menu item ("AHDE")
  int indice = -1;           // the item's index among the items of that code (-1: the only one)
  int tipo = 0;              // TIPO_CALCULO, 1 to 9
  Codigos codigos;           // what the item sets besides TIPO_CALCULO
  QString titulo;            // the dialog's and the report's title
  QString nota;              // a second caption under the title (the Moon's two modes), or empty
  Marca marca = Marca::Ninguna;
  bool por_dias = false;     // steps day by day: the interval is always one day
  unsigned tablas = T_MULTIPLE;
  Entrada entrada;

  // The dialog marks the latitude boxes "X": the kind takes no latitude.
  bool sin_latitud() const { return marca == Marca::SinLatitud; }
  // The dialog marks the time boxes "XX": a run of days, or a kind with a
  // second caption (the Moon's two modes give their instants by the day).
  bool sin_hora() const { return marca == Marca::SinHora || !nota.isEmpty(); }
};

// Adds a row, or replaces the row of the same menu item.
void registrar(TipoPedido t);

// Every row, in registration order.
const std::vector<TipoPedido>& tipos();

// Puts `filas` in place of the whole table (a test keeps and restores it).
void reemplazar_tabla(std::vector<TipoPedido> filas);

// Whether some row of a kind has a computing entry.
bool disponible(int tipo);

// The row of a menu item (an index of -1 on either side agrees with any), or
// nullptr.
const TipoPedido* por_menu(const QString& menu, int indice);

// The first row of a kind whose codes agree with `c` (a code of -1 on either
// side agrees with any), or nullptr.
const TipoPedido* por_tipo(int tipo, const Codigos& c = {});

// Facts of a kind, from its first row (false for a kind with no row).
bool sin_latitud(int tipo);
bool por_dias(int tipo);

// The kinds of the table, each once, ascending.
std::vector<int> tipos_registrados();

// Whether every row of a kind names a planet (COD_PLANETA): a request of the
// kind is incomplete without one. False for a kind with no row.
bool lleva_planeta(int tipo);

// The values a code takes in the rows that set it, each once, ascending
// (`campo` picks the code, e.g. &Codigos::COD_PLANETA).
std::vector<int> valores_codigo(std::int16_t Codigos::*campo);

// Empties the work tables of a set.
void vaciar(unsigned tablas);

}  // namespace pedidos
