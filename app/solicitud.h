#pragma once
// A request of the general entry dialog, from the boxes' texts to the
// computing entry, without any window: the dialog and the headless driver
// both hand it the values they hold and call calcular().
//
// calcular() does, in this order, what "Calcular" does:
//   - refuses an empty count ("Debe Ingresar la Cantidad de Repeticiones");
//   - computes the run's start, end and step (INTERVALO_JULIANO) and refuses a
//     run that ends after noon of 1 January of the year after the entered one
//     (VAL_CANT_DIAS) or that has no positive step;
//   - refuses a non-zero latitude, longitude or zone without its hemisphere
//     (one message per group) and a zone more than three hours away from the
//     longitude (VERIFICA_HUSO);
//   - stores the request in ENTRA (the time unless it is "XX", the latitude
//     unless a latitude box holds "X"), makes the report's header texts,
//     sets HAY_SALIDA, calls the computing entry of the kind's row in the
//     table of request kinds with the decoded request and those texts, shows the viewer
//     of the report it wrote, then closes (cerrar_pedido).
// Messages go through platform::mensaje; the two notices (year limit and zone)
// go to the Avisos given, or to platform::mensaje when none is given.
#include "foundations/pedidos.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace solicitud {

// The boxes of the general dialog as texts, trimmed; hemisphere boxes as ticks.
struct Solicitud {
  QString dia, mes, anio;              // Text1, first two characters of Combo1, Text3
  QString hora, minuto, segundo;       // Combo6..Combo8, "XX" when the request has no time
  QString g_lat, m_lat, s_lat;         // Text6..Text8, "X" when the request has no latitude
  bool norte = false, sur = false;     // Check1, Check2
  QString g_long, m_long, s_long;      // Text9..Text11
  bool este = false, oeste = false;    // Check3, Check4
  QString h_huso, m_huso;              // Text12, Text13
  bool huso_este = false, huso_oeste = false;  // Check5, Check6
  QString cantidad;                    // Text14, the count of repetitions
  double intervalo = 1;                // INTERVALO_CALCULO, the interval in units of `unidad`
  QString unidad = QStringLiteral("Minutos");  // Combo10: "Minutos", "Horas" or "Días"
  QString titulo;                      // Label1, the request title
};

// The time frame of a run (the table of request kinds defines it).
using Tramo = pedidos::Tramo;

// Units per day, step and span of a unit text ("Minutos" 1440, "Horas" 24,
// "Días" 1; any other text leaves `t` without a unit).
void INICIO_CALCULO_NUEVO(const QString& unidad, double intervalo, double repeticiones, Tramo& t);

// Reduced Julian date of a date text dd/mm/yyyy plus a day fraction.
double JULIANO_CONV1(const QString& fecha, double fraccion);

// Start, end and step of the request's run; the count is the number of
// `cantidad`, the time the numbers of hora, minuto, segundo ("XX" counts 0).
Tramo INTERVALO_JULIANO(const Solicitud& s);

// Sign text of a pair of hemisphere boxes: " " neither, "+" the first, "-"
// the second; both ticked leaves `signo` as it was.
void SIGNOS_COOR(bool primero, bool segundo, QString& signo);

// Header texts of the report: the trimmed title, and the place from the
// boxes and their signs.
EncabezadoInforme textos_encabezado(const Solicitud& s, const QString& signo_la, const QString& signo_lo,
                                    const QString& signo_hu);

// The three signs of a request's hemisphere pairs (SIGNOS_COOR of each).
struct Signos {
  QString latitud, longitud, huso;
};
Signos signos(const Solicitud& s);

// One critical message "Faltan datos para el cálculo" for each group with a
// value and neither hemisphere box ticked, latitude, longitude and zone in
// this order; true when any was shown. The general and the daylight
// requests alike.
bool falta_hemisferio(const Solicitud& s);

// What every request does just before its computation: HAY_SALIDA 1, and
// the report's header texts returned: the trimmed title and the place texts
// from the boxes and signs.
EncabezadoInforme preparar_informe(const Solicitud& s, const Signos& signos);

// What a request item of the menus hands the general dialog: TIPO_CALCULO
// and the codes the row sets (a code of -1 leaves the one in force), in the
// shared state.
void fijar_codigos(const pedidos::TipoPedido& t);

// The codes the menus left in the shared state, for the Pedido.
pedidos::Codigos codigos_vigentes();

// Whether a kind of TIPO_CALCULO has a computing entry in the table of
// request kinds.
bool calculo_registrado(int tipo);

// What a window does around a request; each may be left empty.
struct Avisos {
  std::function<void()> fuera_de_anio;       // SOBRE_D: the run passes the year limit
  std::function<void()> huso_inconsistente;  // SOBRE_HUSO: zone and longitude disagree
  std::function<void()> calculando;          // just before the entry runs ("Calculando")
  std::function<void()> terminado;           // the entry returned: the dialog closes, the menus come on
};

// The zone notice of the Avisos, or its message when the window gave none.
void avisar_huso(const Avisos& avisos);

enum class Resultado {
  FaltaCantidad,       // empty count
  MesInvalido,         // the month text names no month
  FueraDeAnio,         // the run ends past the year limit
  SinPaso,             // no positive interval
  FaltaHemisferio,     // a group with a value lacks its hemisphere
  HusoInconsistente,   // zone more than three hours from the longitude
  SinCalculo,          // no entry in the table of request kinds for TIPO_CALCULO and its codes
  Error,               // the computation stopped with a data or file error (message shown)
  Calculado,
};

Resultado calcular(const Solicitud& s, const Avisos& avisos = {});

// The widths a request is computed for: the page the report's columns are
// spread over (ANCHO_PAGINA) and the screen (ANCHO_PANTALLA, below 801 the
// small-screen forms).
struct Marco {
  int ancho_pagina = 0;
  int ancho_pantalla = 0;
};

// A request of one row of the table of request kinds, without any window:
// what the row's menu item sets (TIPO_CALCULO and its codes), the widths of
// `marco`, the row's marks on the boxes (no latitude "X", no time "XX"; a
// kind that steps by days always one day), then calcular(). The one way the
// headless driver asks for a request.
Resultado calcular_fila(Solicitud s, const pedidos::TipoPedido& fila, const Marco& marco,
                        const Avisos& avisos = {});

// True while a computing entry runs (the main window keeps itself open meanwhile).
bool calculo_en_curso();

// Kinds that step day by day (the interval is always one day for them).
bool tipo_por_dias(int tipo);

// The closing steps of every request, whatever became of it: the busy flag
// off, the window told (Avisos::terminado), the kind's work tables emptied,
// the place choices and TIPO_CALCULO back to 0. A failure to empty a table is
// told only when the request itself had succeeded, and then fails it: the
// result is Error. Otherwise returns `resultado`.
Resultado cerrar_pedido(Resultado resultado, unsigned tablas, const Avisos& avisos);

// Runs a computing step under the busy flag: an ErrorAlmanaque shows its one
// message, any other exception a generic Spanish one; either way HAY_SALIDA
// returns to 0 (no report of this request can be saved) and the busy flag is
// reset. Returns Calculado or Error.
Resultado ejecutar_protegido(const std::function<void()>& paso);

}  // namespace solicitud
