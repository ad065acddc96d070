#pragma once
// The daylight table ("Tiempo de Iluminación"): for one place, the sunrise,
// the sunset and the time the Sun is up on each of the 366 days from
// 1 January 2026 to 1 January 2027 (2026 has 365 days, so the last row is
// the first day of 2027), and its report.
//
// The run: the place comes from the daylight dialog's boxes, read as
// numbers by the request (app/dat_entra_ilu_solicitud.h); each day's
// sunrise and sunset come from SI_SO.DBF (SAL_PUESTA_ILU_DIA) and make one
// row; a post-pass turns a day whose sunset is below the horizon into a day
// without sunrise; the 366 rows are stored in MULTIPLE in one transaction;
// the report is written in the long form (SALIDA_TIT.TXT and SALIDA.TXT) and
// shown in the two-box viewer. The rows stay in MULTIPLE; the dispatcher
// empties it afterwards. The post-pass works on the rows before they are
// stored, so the copy table MULTIPLE_ILU is never filled and stays empty.
//
// Rows of MULTIPLE after the post-pass: NUMERO 1 to 366, FECHA the day
// (dd/mm/yy), DIA_1 and DIA_2 the dates on which the sunrise and the sunset
// fall (dd/mm/yy, " " for a marker, eight blanks for the sunrise of a day
// whose sunset is "B/H"), PRI and SEG the sunrise and sunset cells without
// surrounding blanks (hours and two-digit minutes, "S/H" the Sun above the
// horizon all day, "B/H" below it all day); every other column empty.
#include "foundations/informe.h"
#include "foundations/trabajo.h"
#include "sun/eventos_sol.h"
#include "sun/sal_puesta.h"

#include <QString>
#include <optional>
#include <vector>

// Days of the table (the report's row count).
inline constexpr double DIAS_ILUMINACION = 366;

// One group of the place as the daylight dialog's boxes give it, in numbers:
// the number of each box (degrees, or hours for the zone; minutes; seconds,
// none for the zone) and the ticks of its pair of hemisphere boxes (north
// or east first, south or west second).
struct GrupoLugarIlu {
  double unidades = 0, minutos = 0, segundos = 0;
  bool primero = false, segundo = false;
};

// The place of the table: latitude (Text6 to Text8, Check1 and Check2),
// longitude (Text9 to Text11, Check3 and Check4) and zone (Text12 and
// Text13, Check5 and Check6).
struct UbicacionIlu {
  GrupoLugarIlu latitud, longitud, huso;
};

// The place in degrees and hours. A group's sign is negative only when its
// second box (south, west) is ticked and its first is not; with neither box
// ticked the value counts as north, east or an eastern zone. A latitude of
// exactly 90 degrees becomes 89, of -90 becomes -89.
LugarSol LEE_LUGAR_ILU(const UbicacionIlu& ubicacion);

// Refuses, with one platform::ErrorAlmanaque, a place the daylight dialog's
// arrows cannot hold: every box must hold a whole number from 0 to 81
// (latitude degrees), 179 (longitude degrees), 59 (minutes and seconds),
// 13 (zone hours), and the zone minutes 0 or 30.
void VERIFICA_LUGAR_ILU(const UbicacionIlu& ubicacion);

// The computing entry, for the request's page and screen widths in pixels
// (ANCHO_PAGINA, ANCHO_PANTALLA: the report's layout) and the header texts
// of the request (`encabezado`). Refuses, with one platform::ErrorAlmanaque
// and nothing written, a place that VERIFICA_LUGAR_ILU refuses and a day
// missing from SI_SO.DBF. Otherwise runs the post-pass over the 366 rows,
// stores them, writes the report and returns its form.
FormaInforme CALC_ILUMINACION(const UbicacionIlu& ubicacion, int ancho_pagina, int ancho_pantalla,
                              const EncabezadoInforme& encabezado);

// Appends one day's row to `filas`: NUMERO the next number, FECHA, DIA_1,
// DIA_2, PRI and SEG from the day's values, the other columns empty.
void GRABA_RENGLON_ILU(std::vector<FilaMultiple>& filas, const SalidaPuestaIlu& dia);

// The post-pass over the day rows before they are stored: only NUMERO,
// FECHA, DIA_1, PRI, DIA_2 and SEG are kept, FECHA, PRI and SEG without
// surrounding blanks, and when the sunset is "B/H" the sunrise becomes "B/H"
// with DIA_1 eight blanks. A sunrise "B/H" alone keeps its sunset.
void PASA_MULTIPLE_ILU(std::vector<FilaMultiple>& filas);

// Writes the report of the rows of MULTIPLE (always the long form,
// CANT_FILAS 366) and returns its form. The header, of the texts of
// `encabezado`, is the common one on a screen 801 pixels wide or more
// (`ancho_pantalla`), else ENCABEZADO_ILU with `ancho_pagina`.
FormaInforme IMPRIME_ILUMINACION(int ancho_pagina, int ancho_pantalla, const EncabezadoInforme& encabezado);

// The same report from the rows the caller has just stored in MULTIPLE (in
// NUMERO order), without reading them back.
FormaInforme imprime_iluminacion(const std::vector<FilaMultiple>& filas, int ancho_pagina, int ancho_pantalla,
                                 const EncabezadoInforme& encabezado);

// The small-screen header: the five lines of the common header of
// `encabezado`, each indented by (ancho_pagina - 8 x its length) / 7.42 / 2
// blanks (halves to even; a negative indent is none), each followed by a
// " " line.
void ENCABEZADO_ILU(InformeSalida& informe, int ancho_pagina, const EncabezadoInforme& encabezado);

// The illuminated-time cell of a row, 27 characters: "   Iluminado Todo el
// Día   ", "Sin Iluminación Todo el Día", or eleven blanks, the time hh:mm
// and eleven blanks.
//  salida, puesta: the printed sunrise and sunset cells ("06:52", " S/H ").
//  fecha: the row's date; fecha_salida, fecha_puesta: the dates of the
//  sunrise and the sunset (dd/mm/yy, blank for a marker). When one of the
//  two is "S/H" and the other a time, its date becomes the row's date.
// A sunrise on an earlier date starts the time at 00:00; a sunset on a later
// date, or a Sun that does not set, ends it at 24:00. A combination that
// gives no time of its own (a sunrise "B/H" with a sunset that is not, a
// sunrise after or a sunset before the row's date, a sunset before the
// sunrise) gives 27 blanks: the cells beside it show what the day has.
QString TIEMPO_ILUMINADO(const QString& salida, const QString& puesta, const QString& fecha,
                         QString& fecha_salida, QString& fecha_puesta);

// Minutes from the start to the end of the illuminated time between two
// times hh:mm: the start is the sunrise time when it falls on the row's
// date, 00:00 when on an earlier one; the end the sunset time when on the
// row's date, 23:59 when on a later one. None for another date, a time that
// is not hh:mm, or an end before the start.
std::optional<int> DIFERENCIA_HORARIA(const QString& fecha, const QString& fecha_salida,
                                      const QString& fecha_puesta, const QString& hora_salida,
                                      const QString& hora_puesta);

// Minutes from the first time hh:mm to the second (negative when the second
// is earlier); none when either is not a time.
std::optional<int> RESTA_HORAS(const QString& primera, const QString& segunda);

// The remark of a row from the row's date and the sunrise and sunset dates:
// "* " the sunrise alone falls on another date, "***" the sunset alone, "  "
// both equally far from the row's date (as a rule both on it), "" when
// neither has a date or they fall on different other dates. A missing date
// counts as the row's own.
QString OBSERVACION_ILU(const QString& fecha, const QString& fecha_salida, const QString& fecha_puesta);
