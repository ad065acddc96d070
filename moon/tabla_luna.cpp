#include "moon/tabla_luna.h"

#include "foundations/revision_tablas.h"
#include "foundations/tablas_diarias.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/texto.h"

#include <QDate>
#include <QSqlRecord>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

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

// The bracket of two rows and where the instant t falls between them.
TramoLuna tramo_de(const FilaLuna& primera, const FilaLuna& segunda, double t) {
  TramoLuna r{primera, segunda, 0};
  const double ancho = r.segunda.DIA_JULIA - r.primera.DIA_JULIA;
  r.fraccion = ancho > 0 ? (t - r.primera.DIA_JULIA) / ancho : 0.0;
  return r;
}

}  // namespace

QString fecha_mensaje_luna(double clave) {
  return revision_tablas::fecha_juliana(clave).toString(QStringLiteral("dd/MM/yyyy"));
}

namespace {

const QString kConsultaLuna =
    QStringLiteral("SELECT DIA_JULIA, ANGULO, DECLINACION, DISTANCIA FROM B_LUNA WHERE DIA >= ? AND DIA <= ? ORDER BY DIA");

// The checks of a row's ANGULO, DECLINACION and DISTANCIA.
const std::vector<revision_tablas::Campo>& campos_luna() {
  static const std::vector<revision_tablas::Campo> campos = revision_tablas::campos_luna(1, 2, 3);
  return campos;
}

// Values read four to a row, checked, and the rows from `inicio` (a day's
// 0 h or an hour of it) to `fin` put in `filas` (emptied first) as the
// table's rows. The values may run a row beyond `inicio` and `fin` either
// way: an hour is checked with the rows beside it, so that the course of its
// first and last rows is checked against their neighbours as when the span
// is read whole. A row in the first hour from `inicio` must be the one at
// `inicio`: a row missing there is found as one missing between two rows is.
// A damaged value raises ErrorDatos and leaves `filas` as it was.
void filas_revisadas(const std::vector<double>& v, double inicio, double fin, std::vector<FilaLuna>& filas) {
  const int n = int(v.size() / 4);
  revision_tablas::revisar(kLuna, revision_tablas::Claves::Instante, v.data(), n, 4, 0, campos_luna());
  int primera = 0, ultima = n;
  while (primera < n && v[size_t(primera) * 4] < inicio) ++primera;
  while (ultima > primera && v[size_t(ultima - 1) * 4] > fin) --ultima;
  const double k = primera < ultima ? v[size_t(primera) * 4] : 0;
  if (primera < ultima && k < inicio + 1.0 / 24 &&
      !revision_tablas::a_un_paso(revision_tablas::Claves::Instante, inicio - revision_tablas::PASO_INSTANTES, k))
    revision_tablas::falta_antes(kLuna, revision_tablas::Claves::Instante, k);
  filas.clear();
  filas.reserve(size_t(ultima - primera));
  for (size_t i = size_t(primera) * 4; i < size_t(ultima) * 4; i += 4) filas.push_back({v[i], v[i + 1], v[i + 2], v[i + 3]});
}

}  // namespace

TablaLuna TablaLuna::cargar(double desde, double hasta) {
  platform::BaseDatos db(kLuna);
  std::vector<FilaLuna> filas;
  filas_revisadas(db.numeros(kConsultaLuna, {desde, hasta + 1}), desde, hasta + 1, filas);
  return TablaLuna(std::move(filas));
}

// The span [desde, hasta + 1] cut into hours from `desde`; each hour holds
// the rows whose DIA falls in it, in DIA order. The hours partition the span
// exactly (every bound is computed one way), so a row belongs to one hour
// whatever its instant. A run of days looks up instants a day or two around
// the day in hand: the hours read are kept in a few days' worth of places,
// hour h in place h mod the places, and an hour whose place another took is
// read again if a lookup comes back to it. The memory stays that of a few
// days however long the run.
class TablaLuna::PorHoras {
 public:
  PorHoras(double desde, double hasta)
      : db_(kLuna), lectura_(db_), q_(db_, kConsultaLuna), desde_(desde), hasta_(hasta + 1) {
    const double horas = std::floor((hasta_ - desde_) * 24);
    n_ = horas >= 0 ? int(horas) + 1 : 0;
  }

  // Where a row is: its hour and its place among that hour's rows.
  struct Pos {
    int hora = 0;
    int i = 0;
  };

  FilaLuna fila(Pos p) { return filas(p.hora)[size_t(p.i)]; }

  // The row whose DIA_JULIA is exactly x.
  std::optional<Pos> exacta(double x) {
    const int h = hora_de(x);
    if (h < 0) return std::nullopt;
    const std::vector<FilaLuna>& f = filas(h);
    const auto it =
        std::lower_bound(f.begin(), f.end(), x, [](const FilaLuna& a, double k) { return a.DIA_JULIA < k; });
    if (it == f.end() || it->DIA_JULIA != x) return std::nullopt;
    return Pos{h, int(it - f.begin())};
  }

  // The bracket of the instant t: from the day's 0 h row (key `clave`) on,
  // the last row whose key k(row) is at or before v (the day's 0 h row when
  // none is), and the row after it.
  template <class Clave>
  TramoLuna tramo(double clave, double t, double v, Clave k) {
    const std::optional<Pos> inicio = exacta(clave);
    if (!inicio) falta_dia_luna(clave);
    Pos r = *inicio;
    bool hay = false;
    for (int h = std::max(hora_de(t), inicio->hora); h >= inicio->hora && !hay; --h) {
      const std::vector<FilaLuna>& f = filas(h);
      for (int i = int(f.size()) - 1; i >= (h == inicio->hora ? inicio->i : 0); --i)
        if (k(f[size_t(i)]) <= v) {
          r = {h, i};
          hay = true;
          break;
        }
    }
    // Later rows whose key still comes at or before v (a rounded key can).
    for (std::optional<Pos> s = siguiente(r); s && k(fila(*s)) <= v; s = siguiente(*s)) r = *s;
    const std::optional<Pos> s = siguiente(r);
    if (!s) falta_dia_luna(clave + 1);
    return tramo_de(fila(r), fila(*s), t);
  }

 private:
  // Eight days of hours: a lookup reaches at most a day and a bit from the
  // day it starts from.
  static constexpr int kLugares = 24 * 8;
  struct Lugar {
    int hora = -1;  // the hour it holds
    std::vector<FilaLuna> filas;
  };

  double inicio(int h) const { return desde_ + h / 24.0; }

  // The hour whose span holds x (-1 before the span, the last hour after it).
  int hora_de(double x) const {
    if (n_ == 0 || !(x >= desde_)) return -1;
    const double f = std::floor((x - desde_) * 24);
    int h = f >= n_ - 1 ? n_ - 1 : int(f);
    while (h > 0 && x < inicio(h)) --h;
    while (h + 1 < n_ && x >= inicio(h + 1)) ++h;
    return h;
  }

  // The rows of hour h, read and checked unless its place holds them, with
  // the row before the hour and the one after it (within the span): from the
  // hour beside it when its place holds it, else read with the hour. The
  // reference holds until another hour is read.
  const std::vector<FilaLuna>& filas(int h) {
    Lugar& l = lugares_[size_t(h % kLugares)];
    if (l.hora != h) {
      constexpr double paso = revision_tablas::PASO_INSTANTES;
      // The last hour ends at the span's end, included.
      const double fin = h + 1 < n_ ? std::nextafter(inicio(h + 1), -HUGE_VAL) : hasta_;
      const double antes = std::max(desde_, inicio(h) - 1.5 * paso);
      const double despues = h + 1 < n_ ? std::min(hasta_, inicio(h + 1) + 0.5 * paso) : hasta_;
      const Lugar* previa = h > 0 ? &lugares_[size_t((h - 1) % kLugares)] : nullptr;
      const Lugar* siguiente = h + 1 < n_ ? &lugares_[size_t((h + 1) % kLugares)] : nullptr;
      if (previa && previa->hora != h - 1) previa = nullptr;
      if (siguiente && siguiente->hora != h + 1) siguiente = nullptr;
      const auto poner = [&](const FilaLuna& f) {
        valores_.insert(valores_.end(), {f.DIA_JULIA, f.ANGULO, f.DECLINACION, f.DISTANCIA});
      };
      valores_.clear();
      if (previa)
        for (const FilaLuna& f : previa->filas)
          if (f.DIA_JULIA >= antes) poner(f);
      q_.reiniciar();
      q_.real(0, previa ? inicio(h) : antes).real(1, siguiente ? fin : despues);
      while (q_.siguiente())
        for (int c = 0; c < 4; ++c) valores_.push_back(q_.real(c));
      if (siguiente)
        for (const FilaLuna& f : siguiente->filas)
          if (f.DIA_JULIA <= despues) poner(f);
      l.hora = -1;
      filas_revisadas(valores_, inicio(h), fin, l.filas);
      l.hora = h;
    }
    return l.filas;
  }

  // The row after p. From one hour's rows to the next hour's they follow
  // one step apart, as within an hour: the rows missing between are found.
  std::optional<Pos> siguiente(Pos p) {
    if (size_t(p.i) + 1 < filas(p.hora).size()) return Pos{p.hora, p.i + 1};
    const double ultima = filas(p.hora)[size_t(p.i)].DIA_JULIA;
    for (int h = p.hora + 1; h < n_; ++h)
      if (!filas(h).empty()) {
        const double primera = filas(h).front().DIA_JULIA;
        if (!revision_tablas::a_un_paso(revision_tablas::Claves::Instante, ultima, primera))
          revision_tablas::falta_antes(kLuna, revision_tablas::Claves::Instante, primera);
        return Pos{h, 0};
      }
    return std::nullopt;
  }

  platform::BaseDatos db_;
  platform::Lectura lectura_;  // one read of the file for all the hours
  platform::Sentencia q_;
  double desde_, hasta_;
  int n_ = 0;
  std::array<Lugar, kLugares> lugares_;
  std::vector<double> valores_;  // an hour's values as read, kept for the next hour
};

TablaLuna TablaLuna::por_horas(double desde, double hasta) {
  TablaLuna t({});
  t.horas_ = std::make_shared<PorHoras>(desde, hasta);
  return t;
}

TablaLuna::TablaLuna(std::vector<FilaLuna> filas) : filas_(std::move(filas)) {
  const auto antes = [](const FilaLuna& a, const FilaLuna& b) { return a.DIA_JULIA < b.DIA_JULIA; };
  if (!std::is_sorted(filas_.begin(), filas_.end(), antes)) std::stable_sort(filas_.begin(), filas_.end(), antes);
}

int TablaLuna::posicion(double instante) const { return posicion_de_clave(filas_, instante, &FilaLuna::DIA_JULIA); }

FilaLuna TablaLuna::fila(double instante) const {
  const auto falta = [&] {
    throw platform::ErrorDatos(QStringLiteral("La tabla de la Luna LUNA.mdb no tiene la fila de las 12 h del día %1.")
                                   .arg(fecha_mensaje_luna(instante - 0.5)));
  };
  if (horas_) {
    const auto p = horas_->exacta(instante);
    if (!p) falta();
    return horas_->fila(*p);
  }
  const int i = posicion(instante);
  if (i < 0) falta();
  return filas_[size_t(i)];
}

namespace {

// The bracket from the row at position `i` and the next one.
TramoLuna tramo_en(const std::vector<FilaLuna>& filas, size_t i, double t, double clave) {
  if (i + 1 >= filas.size()) falta_dia_luna(clave + 1);
  return tramo_de(filas[i], filas[i + 1], t);
}

}  // namespace

TramoLuna TablaLuna::BUSCA_B_LUNA(double clave, double ut) const {
  const double t = clave + ut / 24;
  const double j = redondeo_4(t);
  if (horas_) return horas_->tramo(clave, t, j, [](const FilaLuna& f) { return redondeo_4(f.DIA_JULIA); });
  const int inicio = posicion(clave);
  if (inicio < 0) falta_dia_luna(clave);
  // The last row, from the day's 0 h row on, whose rounded instant is at or
  // before the rounded instant sought.
  const auto it = std::upper_bound(filas_.begin() + inicio, filas_.end(), j,
                                   [](double k, const FilaLuna& f) { return k < redondeo_4(f.DIA_JULIA); });
  const size_t i = it == filas_.begin() + inicio ? size_t(inicio) : size_t(it - filas_.begin()) - 1;
  return tramo_en(filas_, i, t, clave);
}

TramoLuna TablaLuna::tramo_exacto(double clave, double ut) const {
  const double t = clave + ut / 24;
  if (horas_) return horas_->tramo(clave, t, t, [](const FilaLuna& f) { return f.DIA_JULIA; });
  const int inicio = posicion(clave);
  if (inicio < 0) falta_dia_luna(clave);
  const auto it = std::upper_bound(filas_.begin() + inicio, filas_.end(), t,
                                   [](double k, const FilaLuna& f) { return k < f.DIA_JULIA; });
  const size_t i = it == filas_.begin() + inicio ? size_t(inicio) : size_t(it - filas_.begin()) - 1;
  return tramo_en(filas_, i, t, clave);
}

namespace {

constexpr double kSinTransito = 99;
// The Moon's daily lag allowed, hours, and its largest change from a day to
// the next (see revisar_transitos).
constexpr double kRetrasoMinimo = 0.55, kRetrasoMaximo = 1.3, kCambioRetraso = 0.33;

// The transits checked whole: one row a day in stored order; each value an
// hour of the day or 99 (no transit that day, never two days running); from
// one transit to the next the Moon comes back to the meridian later by its
// daily lag, 0,68 to 1,14 h over the delivered table (0,55 to 1,3 allowed),
// a lag that changes from one day to the next by at most 0,165 h (0,33
// allowed). A row whose TRANSITO holds nothing is left to the lookup that
// needs it: the lags are checked within each run of rows between such rows.
void revisar_transitos(const std::vector<TablaTransitos::Fila>& filas) {
  const int n = int(filas.size());
  revision_tablas::revisar(kTransito, revision_tablas::Claves::Juliano, n, 0,
                           [&](int f, int) { return filas[size_t(f)].clave; }, {}, QStringLiteral("J_TRANSITO"));
  const auto transito_danado = [&](int i, const QString& motivo) {
    const TablaTransitos::Fila& f = filas[size_t(i)];
    revision_tablas::valor_danado(kTransito, revision_tablas::fecha_juliana(f.clave), QStringLiteral("TRANSITO"),
                                  f.transito, motivo);
  };
  // The instants of a run's transits, in hours from the first day's 0 h,
  // and the rows they come from.
  std::vector<double> t;
  std::vector<int> fila;
  const auto retraso = [&](int k) { return t[size_t(k) + 1] - t[size_t(k)] - 24; };
  const auto retraso_posible = [&](int k) { return retraso(k) >= kRetrasoMinimo && retraso(k) <= kRetrasoMaximo; };
  // The lags of the run gathered so far.
  const auto revisar_tramo = [&] {
    const int m = int(t.size());
    for (int k = 0; k + 1 < m; ++k) {
      if (retraso_posible(k)) continue;
      // A day given 99 that has a transit: the transits on either side are
      // a day and a lag apart. Else the transit out of step with both its
      // neighbours, or with the one it has.
      if (fila[size_t(k) + 1] - fila[size_t(k)] == 2)
        transito_danado(fila[size_t(k)] + 1, QStringLiteral("los tránsitos de los días vecinos no dejan un día sin tránsito"));
      transito_danado(fila[size_t(revision_tablas::culpable_de_salto(k, k + 2 < m && !retraso_posible(k + 1)))],
                      QStringLiteral("no sigue al tránsito anterior por el retraso diario de la Luna, de 0,55 a 1,3 h"));
    }
    // The lag's change at each transit; the transit named as for the other
    // tables' values.
    for (int k = 1; k + 1 < m; ++k)
      if (std::fabs(retraso(k) - retraso(k - 1)) > kCambioRetraso)
        transito_danado(fila[size_t(revision_tablas::culpable_de_marcha(k, m, retraso))],
                        QStringLiteral("su retraso diario cambia más de lo que cambia el de la Luna"));
    t.clear();
    fila.clear();
  };
  for (int i = 0; i < n; ++i) {
    const TablaTransitos::Fila& f = filas[size_t(i)];
    if (f.vacio) {
      revisar_tramo();
      continue;
    }
    if (f.transito == kSinTransito) {
      if (i > 0 && !filas[size_t(i) - 1].vacio && filas[size_t(i) - 1].transito == kSinTransito)
        transito_danado(i, QStringLiteral("dos días seguidos sin tránsito"));
      continue;
    }
    if (!(f.transito >= 0 && f.transito < 24))
      transito_danado(i, QStringLiteral("no es una hora de 0 a 24 ni 99, un día sin tránsito"));
    t.push_back(24.0 * i + f.transito);
    fila.push_back(i);
  }
  revisar_tramo();
}

}  // namespace

TablaTransitos TablaTransitos::cargar() {
  platform::BaseDatos db(kTransito);
  std::vector<Fila> filas;
  // In the order of the index on J_TRANSITO; two days that trade keys trade
  // their transits, which the check of the Moon's lag finds.
  const std::vector<double> v = db.numeros(
      QStringLiteral("SELECT J_TRANSITO, TRANSITO, TRANSITO IS NULL OR trim(TRANSITO) = '' FROM D_FTRANSITO ORDER BY J_TRANSITO"));
  filas.reserve(v.size() / 3);
  for (size_t i = 0; i + 2 < v.size(); i += 3) filas.push_back({v[i], v[i + 1], v[i + 2] != 0});
  revisar_transitos(filas);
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
    if (f.vacio)
      throw platform::ErrorDatos(QStringLiteral("La tabla de tránsitos de la Luna TRANSITO.mdb tiene vacío el valor TRANSITO del día %1.")
                                     .arg(fecha_mensaje_luna(f.clave)));
    t[k] = f.transito;
  }
  return {t[0], t[1], t[2], t[3], t[4]};
}
