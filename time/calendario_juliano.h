#pragma once
// The Julian-day calendar of a year: the Julian day number at 0 h UT of every
// day, laid out in a grid of 31 day rows by 12 month columns.
//
// A cell holds only the last four digits of the number; its first three (the
// prefix) are shown once above the grid. When the count passes 9999 within
// the year it starts again from 0000 under the next prefix, from the date
// that the calendar names (25/02/23 in 2023, 13/07/50 in 2050).
//
// Two kinds (MODO_JULIANO):
//   1  Julian day at 0 h UT: the four digits and ".5" ("1041.5" for
//      1 January 2026, prefix 246: 2461041.5);
//   2  the same count without the half day, a blank and the first letter of
//      the weekday, D L M M J V S from Sunday ("1041 J").
// February follows the Gregorian rule (29 days in 2000 and 2024, 28 in 2100).
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// Rows of cells, the first row and the first column being heads: the form
// the calendar grid is exported from.
using Rejilla = QList<QStringList>;

// The month heads of the grid's first row, January to December.
const QStringList& encabezados_meses();

struct CalendarioJuliano {
  int modo = 1;                   // MODO_JULIANO of the calculation
  QString prefijo;                // PREFIJO_JULIANO: the prefix of 1 January
  double resto = 0;               // RESTO_JULIANO: 1 January's number less the prefix
  bool bisiesto = false;          // BISIESTO_JULIANO: February has 29 days
  // DIAS_JULIANOS: the four-digit count of each date, [month - 1][day - 1];
  // 0 for the days a month does not have.
  std::array<std::array<std::int16_t, 31>, 12> dias{};
  // The grid: 32 rows of 13 cells. Row 0: an empty cell and the month heads;
  // column 0: "01" to "31"; the other cells the date's text, empty where the
  // date does not exist.
  Rejilla rejilla;
  bool cambio_prefijo = false;    // the count passed 9999 within the year
  QString prefijo_nuevo;          // the prefix from then on
  QString fecha_cambio;           // dd/mm/yy of the first day under it

  // The prefix lines above the grid: the prefix followed by "____._" (kind 1)
  // or "____" (kind 2).
  QString linea_prefijo() const;
  QString linea_prefijo_nuevo() const;
};

// Captions of the labels around the grid that the year line repeats.
inline constexpr const char* kEtiquetaDiaJuliano = "Día Juliano:";
inline constexpr const char* kEtiquetaAPartir = "A Partir del:";

// The calendar of the year that anio_texto spells (1900 to 3100) in kind
// `modo` (1 or 2).
CalendarioJuliano calcular_calendario_juliano(const QString& anio_texto, int modo);

// LINEA_ANO_JULIANO, the year line of the printed heading: "Año: ", the year
// text, four blanks, "Día Juliano:", a blank, the prefix line; after a prefix
// change nine blanks, "A Partir del:", a blank, the date, a blank and the new
// prefix line.
QString LINEA_ANO_JULIANO(const QString& anio_texto, const CalendarioJuliano& c);

// The English day table of the year (41 lines): a title, a head of the twelve
// months, one line per day with each month's count (at least three digits,
// three blanks where the date does not exist).
QStringList lineas_tabla_dias(const CalendarioJuliano& c);

// The day table's files in the system's folder: one for a leap year, one for
// a common year.
inline constexpr const char* kTablaDiasBisiesto = "JulianLeap.txt";
inline constexpr const char* kTablaDiasComun = "JulianNonLeap.txt";

// The day table's file of the year: kTablaDiasBisiesto in a leap year,
// kTablaDiasComun otherwise.
QString archivo_tabla_dias(const CalendarioJuliano& c);

// GRABA_CALENDARIO_TXT: writes the day table into its file (Windows-1252,
// CR LF), created or overwritten. A file that cannot be written raises
// platform::ErrorArchivo, whose text names it.
void GRABA_CALENDARIO_TXT(const CalendarioJuliano& c);
