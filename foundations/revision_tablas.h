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
#include <functional>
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
[[noreturn]] void danado(const QString& tabla, const QDate& dia, const QString& campo, double valor,
                         const QString& motivo);
[[noreturn]] void danado(const QString& tabla, const QDate& dia, const QString& campo, const QString& valor,
                         const QString& motivo);
// Raises the message of a row whose row one step before is missing; `clave`
// is the row's key.
[[noreturn]] void falta_antes(const QString& tabla, Claves claves, double clave,
                              const QString& campo_dia = QStringLiteral("DIA"));
// The date of a reduced Julian day (of its 0 h).
QDate fecha_juliana(double clave);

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

}  // namespace revision_tablas
