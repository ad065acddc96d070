#include "moon/tabla_luna.h"

#include "foundations/revision_tablas.h"
#include "foundations/tablas_diarias.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/texto.h"

#include <QDate>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace {

const QString kLuna = QStringLiteral("LUNA.mdb");
const QString kTransito = QStringLiteral("TRANSITO.mdb");

// A value rounded to 4 decimals, halves to even: the resolution at which the
// lookup compares instants (about 8.6 seconds).
double redondeo_4(double x) { return double(platform::redondeo_par(x * 1e4)) / 1e4; }

[[noreturn]] void falta_dia_luna(double clave) {
  throw platform::ErrorDatos(
      QStringLiteral("La tabla de la Luna LUNA.mdb no tiene los datos del día %1.").arg(fecha_mensaje_luna(clave)));
}

}  // namespace

QString fecha_mensaje_luna(double clave) {
  return QDate::fromJulianDay(qint64(std::floor(clave + 2450000.5))).toString(QStringLiteral("dd/MM/yyyy"));
}

TablaLuna TablaLuna::cargar(double desde, double hasta) {
  platform::BaseDatos db(kLuna);
  const std::vector<double> v = db.numeros(
      QStringLiteral("SELECT DIA_JULIA, ANGULO, DECLINACION, DISTANCIA FROM B_LUNA WHERE DIA >= ? AND DIA <= ? "
                     "ORDER BY DIA"),
      {desde, hasta + 1});
  revision_tablas::revisar(kLuna, revision_tablas::Claves::Instante, v.data(), int(v.size() / 4), 4, 0,
                           revision_tablas::campos_luna(1, 2, 3));
  std::vector<FilaLuna> filas;
  filas.reserve(v.size() / 4);
  for (size_t i = 0; i + 3 < v.size(); i += 4) filas.push_back({v[i], v[i + 1], v[i + 2], v[i + 3]});
  return TablaLuna(std::move(filas));
}

TablaLuna::TablaLuna(std::vector<FilaLuna> filas) : filas_(std::move(filas)) {
  const auto antes = [](const FilaLuna& a, const FilaLuna& b) { return a.DIA_JULIA < b.DIA_JULIA; };
  if (!std::is_sorted(filas_.begin(), filas_.end(), antes)) std::stable_sort(filas_.begin(), filas_.end(), antes);
}

int TablaLuna::posicion(double instante) const { return posicion_de_clave(filas_, instante, &FilaLuna::DIA_JULIA); }

const FilaLuna& TablaLuna::fila(double instante) const {
  const int i = posicion(instante);
  if (i < 0)
    throw platform::ErrorDatos(QStringLiteral("La tabla de la Luna LUNA.mdb no tiene la fila de las 12 h del día %1.")
                                   .arg(fecha_mensaje_luna(instante - 0.5)));
  return filas_[size_t(i)];
}

namespace {

// The bracket from the row at position `i` and the next one.
TramoLuna tramo_en(const std::vector<FilaLuna>& filas, size_t i, double t, double clave) {
  if (i + 1 >= filas.size()) falta_dia_luna(clave + 1);
  TramoLuna r{filas[i], filas[i + 1], 0};
  const double ancho = r.segunda.DIA_JULIA - r.primera.DIA_JULIA;
  r.fraccion = ancho > 0 ? (t - r.primera.DIA_JULIA) / ancho : 0.0;
  return r;
}

}  // namespace

TramoLuna TablaLuna::BUSCA_B_LUNA(double clave, double ut) const {
  const int inicio = posicion(clave);
  if (inicio < 0) falta_dia_luna(clave);
  const double t = clave + ut / 24;
  const double j = redondeo_4(t);
  // The last row, from the day's 0 h row on, whose rounded instant is at or
  // before the rounded instant sought.
  const auto it = std::upper_bound(filas_.begin() + inicio, filas_.end(), j,
                                   [](double k, const FilaLuna& f) { return k < redondeo_4(f.DIA_JULIA); });
  const size_t i = it == filas_.begin() + inicio ? size_t(inicio) : size_t(it - filas_.begin()) - 1;
  return tramo_en(filas_, i, t, clave);
}

TramoLuna TablaLuna::tramo_exacto(double clave, double ut) const {
  const int inicio = posicion(clave);
  if (inicio < 0) falta_dia_luna(clave);
  const double t = clave + ut / 24;
  const auto it = std::upper_bound(filas_.begin() + inicio, filas_.end(), t,
                                   [](double k, const FilaLuna& f) { return k < f.DIA_JULIA; });
  const size_t i = it == filas_.begin() + inicio ? size_t(inicio) : size_t(it - filas_.begin()) - 1;
  return tramo_en(filas_, i, t, clave);
}

TablaTransitos TablaTransitos::cargar() {
  platform::BaseDatos db(kTransito);
  std::vector<Fila> filas;
  const std::vector<double> v = db.numeros(
      QStringLiteral("SELECT J_TRANSITO, TRANSITO, TRANSITO IS NULL FROM D_FTRANSITO ORDER BY J_TRANSITO"));
  filas.reserve(v.size() / 3);
  for (size_t i = 0; i + 2 < v.size(); i += 3) filas.push_back({v[i], v[i + 1], v[i + 2] != 0});
  return TablaTransitos(std::move(filas));
}

TablaTransitos::TablaTransitos(std::vector<Fila> filas) : filas_(std::move(filas)) {
  std::stable_sort(filas_.begin(), filas_.end(), [](const Fila& a, const Fila& b) { return a.clave < b.clave; });
}

TransitosLuna TablaTransitos::LEE_TRANSITOS(double clave) const {
  const long i = posicion_de_clave(filas_, clave, &Fila::clave);
  const auto falta = [](double dia) {
    throw platform::ErrorDatos(QStringLiteral("La tabla de tránsitos de la Luna TRANSITO.mdb no tiene los datos del día %1.")
                                   .arg(fecha_mensaje_luna(dia)));
  };
  if (i < 0) falta(clave);
  if (i < 2) falta(clave - 2);
  if (i + 2 >= long(filas_.size())) falta(clave + 2);
  double t[5];
  for (long k = 0; k < 5; ++k) {
    const Fila& f = filas_[size_t(i - 2 + k)];
    if (f.vacio) falta(f.clave);
    t[k] = f.transito;
  }
  return {t[0], t[1], t[2], t[3], t[4]};
}
