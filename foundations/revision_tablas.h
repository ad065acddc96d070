#pragma once
// The values of the daily tables checked when a table is read: a byte
// changed in a table must stop the request with a message naming the table,
// the day and the field, never come out in a report as a result.
//
// The keys ascend in the order read (a dBASE file's stored order, a
// database's index), one row a step with none missing (a day, or for the
// Moon 20 minutes from 0 h). Each value lies within its field's
// range; from one row to the next it changes no more than its body can in
// that time (the bound comes from the body's fastest motion, with a wide
// margin; an hour angle is expected to advance by the body's mean daily
// advance and is compared modulo 360); and it lies on the smooth course of
// its neighbours: the second difference at each row stays within the body's
// largest one (over the delivered tables, with margin), so that a value moved
// by far less than a step's motion is found. A change column (cte_*) holds
// the difference from its row to the next of the value it belongs to, to the
// tables' rounding.
#include <QDate>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace revision_tablas {

// How the table writes its day keys.
enum class Claves {
  AAAAMMDD,  // yyyymmdd, one row a day (the dBASE tables)
  Juliano,   // reduced Julian day (JD - 2450000), one row a day at 0 h
  Instante,  // reduced Julian day and fraction, a row every 20 minutes from 0 h (the Moon)
};

// The step of the Moon's rows, in days.
inline constexpr double PASO_INSTANTES = 1.0 / 72;

// The checks of one field.
struct Campo {
  QString nombre;     // as in the table, for the message
  int columna;        // position in the reader's rows
  double minimo, maximo;
  double cambio = 0;  // largest change a day beyond `avance` (0: not checked)
  double avance = 0;  // mean change a day
  bool angulo = false;  // compared modulo 360
  double curva = 0;     // largest second difference over a row (0: not checked)
  int cambio_de = -1;   // the column whose change to the next row this field holds (-1: none)
};

// Checks `filas` rows, `valor(fila, columna)` giving each value and
// `columna_dia` the key's column. A fault raises platform::ErrorDatos: "La
// tabla X está dañada: el día dd/mm/yyyy tiene CAMPO = valor (reason)."
// `campo_dia` names the key's field in messages.
void revisar(const QString& tabla, Claves claves, int filas, int columna_dia,
             const std::function<double(int, int)>& valor, const std::vector<Campo>& campos,
             const QString& campo_dia = QStringLiteral("DIA"));
// The same checks of a table held row after row in `valores` (`columnas`
// values a row).
void revisar(const QString& tabla, Claves claves, const double* valores, int filas, int columnas, int columna_dia,
             const std::vector<Campo>& campos, const QString& campo_dia = QStringLiteral("DIA"));

// Raises the one message of a damaged value: "La tabla X está dañada: el día
// dd/mm/yyyy tiene CAMPO = valor (motivo)."
[[noreturn]] void valor_danado(const QString& tabla, const QDate& dia, const QString& campo, double valor,
                               const QString& motivo);
[[noreturn]] void valor_danado(const QString& tabla, const QDate& dia, const QString& campo, const QString& valor,
                               const QString& motivo);
// Raises the message of a row that cannot be given a day: "La tabla X está
// dañada: la fila N tiene CAMPO = valor, que no es un día." (`fila` from 0).
[[noreturn]] void fila_sin_dia(const QString& tabla, int fila, const QString& campo, double valor);
// Raises the message of a row whose row one step before is missing; `clave`
// is the row's key.
[[noreturn]] void falta_antes(const QString& tabla, Claves claves, double clave,
                              const QString& campo_dia = QStringLiteral("DIA"));
// Whether two keys of rows that follow each other are one step apart (a day,
// or for the Moon 20 minutes), to half a step: else a row is missing between
// them (or they are out of step).
bool a_un_paso(Claves claves, double antes, double despues);

// A value read from a table as a whole number (its floor), when it is a
// number within a thousand million either way; nothing for a larger one, an
// infinity or a NaN, whose conversion to an integer is undefined. Every value
// of a table made an integer goes through it.
std::optional<long long> entero_de_tabla(double valor);
// The date of a reduced Julian day (of its 0 h); an invalid date when the key
// is no day of any table (see entero_de_tabla).
QDate fecha_juliana(double clave);

// Which row a damaged value is blamed on.
//
// A step out of bounds between rows i and i + 1: a value alone out of step
// breaks the step before it and the one after it, so when the next step is
// out too (`siguiente_fuera`) the row between is named; a step out alone
// names its later row, or the first row when the step is from it.
inline int culpable_de_salto(int i, bool siguiente_fuera) { return siguiente_fuera || i > 0 ? i + 1 : 0; }
// A second difference out of bounds at the inner row i of `filas` rows,
// `diferencia(k)` giving the change from row k to row k + 1: the row named is
// the one among i - 1, i and i + 1 whose moving alone best explains the second
// differences of the inner rows around i (a value moved by x moves the second
// difference at its own row by -2x and at each inner neighbour's by x), over
// the level that a sound table's second differences keep from row to row
// (the body's acceleration, which changes slowly).
template <class Diferencia>
int culpable_de_marcha(int i, int filas, const Diferencia& diferencia);

// The fields of each body's table (the readers' column positions given).
// Hour angle, declination, their daily changes, distance in astronomical
// units.
std::vector<Campo> campos_sol(int angulo, int declinacion, int cte_angulo, int cte_declin);
// A planet's fields (sufijo "MA", "JU", "SA" or "V"), with its own bounds.
std::vector<Campo> campos_planeta(const QString& sufijo, int angulo, int declinacion, int cte_angulo,
                                  int cte_declin, int distancia);
// The Sun's other fields: distance in astronomical units, the equation of
// time in minutes and its daily change.
Campo campo_distancia_sol(int distancia);
std::vector<Campo> campos_ecuacion(int eq_tiempo, int cte_eq_tie);
// SI_SI: Greenwich sidereal angle (hour angle of Aries) and its daily change.
std::vector<Campo> campos_aries(int angulo, int cambio);
// The Moon's rows: hour angle, declination, distance in kilometres.
std::vector<Campo> campos_luna(int angulo, int declinacion, int distancia);

template <class Diferencia>
int culpable_de_marcha(int i, int filas, const Diferencia& diferencia) {
  // The second differences at the inner rows from i - 2 to i + 2, less their
  // mean.
  const int desde = std::max(1, i - 2), hasta = std::min(filas - 2, i + 2), m = hasta - desde + 1;
  double s[5] = {}, media = 0;
  for (int k = desde; k <= hasta; ++k) media += s[k - desde] = diferencia(k) - diferencia(k - 1);
  media /= m;
  // The part of them that the move of row j explains: the least-squares fit
  // of its pattern, less its mean.
  const auto explica = [&](int j) {
    double a[5] = {}, am = 0;
    for (int k = desde; k <= hasta; ++k) am += a[k - desde] = k == j ? -2 : k == j - 1 || k == j + 1 ? 1 : 0;
    am /= m;
    double p = 0, q = 0;
    for (int k = 0; k < m; ++k) {
      p += (a[k] - am) * (s[k] - media);
      q += (a[k] - am) * (a[k] - am);
    }
    return q > 0 ? p * p / q : 0.0;
  };
  int culpable = i;
  double mayor = explica(i);
  for (int j : {i - 1, i + 1}) {
    const double e = explica(j);
    if (e > mayor) {
      culpable = j;
      mayor = e;
    }
  }
  return culpable;
}

}  // namespace revision_tablas
