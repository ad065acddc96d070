#pragma once
// The principal phases of the Moon as delivered in table F_LUNA of
// F_LUNA.mdb, one row per phase in time order:
//   MES    month of the phase's UT date, "Ene" .. "Dic";
//   DIA    its day of the month, shown as stored;
//   HORA   UT instant, "hhmm";
//   LUNA   "LN" new moon, "CC" first quarter, "LL" full moon, "CM" last quarter;
//   F_JUL  JD_REDUCIDO of 0 h UT of the phase's date (ends in .5); its whole
//          part is the phase's day number.
// The display columns MES_UTC, DIA_UTC, HOR_UTC, MIN_UTC and LUN_UTC are
// rewritten from those each time the phase dialog opens; the work table
// LUN_LOC of the same database holds the phases in the time of one zone.
//
// The table runs from the last new moon of the year before to the first
// phases of the year after, so that a search around any date of the year
// finds its neighbours in every zone. The lists and the printed tables hold
// only the phases of the year they are asked for: by UT date in UT, by local
// date in zone time.
//
// A missing database or table or an empty F_LUNA raises platform::ErrorDatos;
// so does a damaged row: the rows are checked whole when read (each HORA, code
// and day, the codes in the cycle's order, 6 to 9 days between phases); and so
// does, at the first read in the process, a change of the delivered fields
// MES, DIA, HORA, LUNA or F_JUL of any row, of the rows or of their order,
// against their seal ("La tabla F_LUNA.mdb no es la entregada con el
// sistema.").
#include <QString>
#include <QStringList>
#include <vector>

struct FaseEntregada {
  QString MES, DIA, HORA, LUNA;
  double F_JUL = 0;

  int hh() const { return HORA.left(2).toInt(); }
  int mm() const { return HORA.mid(2, 2).toInt(); }
  // The phase's day number: the whole part of F_JUL.
  long dia() const;
};

// Every row of F_LUNA in stored order, checked.
std::vector<FaseEntregada> lee_f_luna();

// Full month name of an abbreviation ("Sep" -> "Septiembre"); "" for any
// other text.
QString MES_COMPLETO(const QString& abreviatura);
// Month name of a number 1 .. 12, given as a number or a text of digits
// ("01" -> "Enero"); "" for anything else.
QString NOMBRE_MES(int mes);
QString NOMBRE_MES(const QString& numero);

// Rewrites the display columns of every row of F_LUNA and returns the items
// of the UT list for the phases of `anio`: MES, DIA, hh "h", mm "m", LUNA
// separated by single blanks ("Ene 3 10h 03m LL").
QStringList LLENA_FASES_UTC(int anio);

// A phase in the time of a zone, as LUN_LOC stores it.
struct FaseLocal {
  double F_JUL = 0;  // local day number + 2450000 + 1.5
  QString GREGO;     // local date dd/mm/yy
  QString LUNA;
  QString HORA;  // "07h"
  QString MINU;  // "02m"
};

// The phase shifted by `huso` hours (east positive): a local time of 24 h or
// more goes to the next day, one below 0 h to the day before.
FaseLocal fase_local(const FaseEntregada& f, double huso);
// Its item of the local list: month abbreviation, two-digit day, HORA, MINU,
// LUNA ("Ene 03 07h 03m LL").
QString item_local(const FaseLocal& f);

// Appends to LUN_LOC one row per phase whose local date falls in `anio`, in
// table order, and returns the items of the local list. The caller empties
// LUN_LOC first.
QStringList LLENA_FASES_LOCAL(double huso, int anio);

// --- Printed phase tables ---------------------------------------------------

// A row of the printed table: the month name padded to 10 characters, three
// blanks, the day right-aligned in two characters (a day of one digit gets a
// blank before it, so that every row's columns line up), three blanks, hours,
// one blank, minutes, three blanks, the phase code.
QString fila_tabla_fases(const QString& mes, const QString& dia, const QString& hora, const QString& minutos,
                         const QString& luna);
// The rows of the UT table from the display columns of the phases of `anio`.
QStringList filas_fases_ut(int anio);
// The rows of the zone-time table from LUN_LOC, in stored order.
QStringList filas_fases_local();

// The heading over the rows, the legend under them, and the titles.
QString encabezado_tabla_fases();
QString leyenda_fases();
QString titulo_fases_ut(const QString& anio);
QString titulo_fases_local(const QString& anio, const QString& huso);
