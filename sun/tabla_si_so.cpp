/*
 * Reads SI_SO.MDB whole, groups its flat values into rows of seven, checks them with
 * revision_tablas and keeps them sorted by DIA. Look-ups match a key exactly, and any miss throws
 * ErrorDatos through falta_dia. The member LEE_SI_SO returns a row's 0 h values as stored and
 * interpolates only the distance. The free LEE_SI_SO reloads and rechecks the whole table on every
 * call.
 */
#include "sun/tabla_si_so.h"

#include "foundations/revision_tablas.h"
#include "foundations/tablas_diarias.h"
#include "platform/basedatos.h"
#include "platform/errores.h"

#include <QDate>
#include <QSqlRecord>
#include <algorithm>

namespace {
// Being [[noreturn]], it lets callers index filas_ right after the miss check; the message shows
// the key's date as dd/MM/yyyy.
[[noreturn]] void falta_dia(double clave) {
  const QDate fecha = revision_tablas::fecha_juliana(clave);
  throw platform::ErrorDatos(
      QStringLiteral("La tabla del Sol SI_SO.MDB no tiene los datos del día %1.").arg(fecha.toString(QStringLiteral("dd/MM/yyyy"))));
}
}  // namespace

TablaSiSo TablaSiSo::cargar() {
  platform::BaseDatos db(QStringLiteral("SI_SO.MDB"));
  // In the order of the index on DIA; two days that trade keys trade their
  // values, which the check of the values' course finds.
  const std::vector<double> v = db.numeros(QStringLiteral(
      "SELECT DIA, ANGULO, DECLINACIO, cte_angulo, cte_declin, DISTANCIA, eq_tiempo FROM SI_SO ORDER BY DIA"));
  if (v.empty()) throw platform::ErrorDatos(QStringLiteral("Base vacía"));
  std::vector<FilaSiSo> filas;
  filas.reserve(v.size() / 7);
  // Splits the flat result into rows of seven in SELECT order; the i + 6 bound drops a trailing
  // group shorter than seven.
  for (size_t i = 0; i + 6 < v.size(); i += 7)
    filas.push_back({v[i], v[i + 1], v[i + 2], v[i + 3], v[i + 4], v[i + 5], v[i + 6]});
  // Columns as selected: DIA 0, ANGULO 1, DECLINACIO 2, cte_angulo 3,
  // cte_declin 4, DISTANCIA 5, eq_tiempo 6.
  std::vector<revision_tablas::Campo> campos = revision_tablas::campos_sol(1, 2, 3, 4);
  campos.push_back(revision_tablas::campo_distancia_sol(5));
  campos.push_back(revision_tablas::campos_ecuacion(6, -1).front());
  revision_tablas::revisar(QStringLiteral("SI_SO.MDB"), revision_tablas::Claves::Juliano, v.data(), int(filas.size()), 7,
                           0, campos);
  return TablaSiSo(std::move(filas));
}

TablaSiSo::TablaSiSo(std::vector<FilaSiSo> filas) : filas_(std::move(filas)) {
  // Keeps the rows in DIA order; stable_sort leaves equal keys in the order they were read.
  std::stable_sort(filas_.begin(), filas_.end(), [](const FilaSiSo& a, const FilaSiSo& b) { return a.DIA < b.DIA; });
}

int TablaSiSo::posicion(double clave) const { return posicion_de_clave(filas_, clave, &FilaSiSo::DIA); }

const FilaSiSo& TablaSiSo::fila(double clave) const {
  const int i = posicion(clave);
  if (i < 0) falta_dia(clave);
  return filas_[i];
}

ValoresSiSo TablaSiSo::LEE_SI_SO(double hora, double clave) const {
  const int i = posicion(clave);
  if (i < 0) falta_dia(clave);
  const FilaSiSo& d = filas_[i];
  // The interpolation needs the two rows after the day's.
  if (i + 2 >= int(filas_.size())) falta_dia(filas_.back().DIA + 1);

  // A key that falls in the last two rows is reported as a missing day, namely the day after the
  // last row.
  const double x0 = d.DIA + 2450000, x1 = filas_[i + 1].DIA + 2450000, x2 = filas_[i + 2].DIA + 2450000;
  const double r0 = d.DISTANCIA, r1 = filas_[i + 1].DISTANCIA, r2 = filas_[i + 2].DISTANCIA;
  const double f01 = (r1 - r0) / (x1 - x0);
  const double f12 = (r2 - r1) / (x2 - x1);
  const double f012 = (f12 - f01) / (x2 - x0);
  const double x = x0 + hora / 24.0;

  ValoresSiSo v;
  v.angulo = d.ANGULO;
  v.declinacion = d.DECLINACIO;
  v.cte_angulo = d.cte_angulo;
  v.cte_declin = d.cte_declin;
  v.eq_tiempo = d.eq_tiempo;
  // Second-order Newton form through the three rows. For hora 12 on consecutive days, x − x0 = 0.5
  // and x − x1 = −0.5. With r0 1.000, r1 1.002 and r2 1.006, f01 is 0.002 and f012 is 0.001,
  // giving 1.000 + 0.001 − 0.00025 = 1.00075.
  v.distancia = r0 + f01 * (x - x0) + f012 * (x - x0) * (x - x1);
  return v;
}

void LEE_SI_SO(double hora, double clave, double& angulo, double& declinacion, double& cte_angulo,
               double& cte_declin, double& distancia, double& eq_tiempo) {
  const ValoresSiSo v = TablaSiSo::cargar().LEE_SI_SO(hora, clave);
  angulo = v.angulo;
  declinacion = v.declinacion;
  cte_angulo = v.cte_angulo;
  cte_declin = v.cte_declin;
  distancia = v.distancia;
  eq_tiempo = v.eq_tiempo;
}
