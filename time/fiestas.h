#pragma once
// Easter, the movable and fixed religious days and the national days of a
// Gregorian year, as the calendar dialog shows them: for each day its date
// (dd/mm), its Julian date at 0 h ("2461041,5") and its weekday name.
//
// Easter Sunday is the Gregorian (Western) Easter of the anonymous algorithm
// published by Meeus ("Astronomical Algorithms", chapter 8, after Jones 1876
// and Butcher 1876), valid for every Gregorian year. The movable days count
// from it in whole days. Years 1900 to 2100 are the calendar's range.
#include <QString>
#include <optional>
#include <vector>

// Spanish name of the weekday of a Julian date at 0 h (ending in .5):
// "Domingo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado".
// 2461041.5 (1 January 2026) gives "Jueves".
QString DIA_SEMANA(double juliano_0h);

// A number of one digit with a leading "0" ("5" gives "05"); others unchanged.
QString DOS_DIGITOS(int valor);

// Month and day of Easter Sunday of a Gregorian year.
struct FechaPascua {
  int mes = 0;
  int dia = 0;
};
FechaPascua fecha_pascua(int anio);

// Julian date at 0 h of a day of the year, as GREG_A_JULIANO counts it.
double juliano_0h(int dia, int mes, int anio);

// One row of the calendar: the name of the dialog's label array that shows
// it and its three cells. A weekday cell the row does not write (the rows
// whose caption names the weekday) is none: the cell keeps what it showed.
struct FilaCalendario {
  const char* arreglo;
  QString fecha;    // dd/mm
  QString juliano;  // the Julian date at 0 h, decimal comma
  std::optional<QString> dia_semana;
};

// The twelve religious rows, in the dialog's order: Epiphany, Ash Wednesday,
// Palm Sunday, Maundy Thursday, Good Friday, Easter Sunday, Ascension,
// Pentecost, Corpus Christi, first Sunday of Advent, Immaculate Conception,
// Christmas.
std::vector<FilaCalendario> FIESTAS_RELIGIOSAS(int anio);

// The ten civic and national rows, in the dialog's order: 01/01, 02/04,
// 01/05, 25/05, 10/06, 20/06, 09/07, 16/08, 17/08, 12/10.
std::vector<FilaCalendario> FECHAS_PATRIAS(int anio);
