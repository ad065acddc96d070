#include "tablas.h"

#include "posicion.h"

#include "platform/errores.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace efemerides {

namespace {

// Runs f(0) .. f(n - 1) on every core; each index is independent. The first
// exception thrown by any call is passed on.
void en_paralelo(int n, const std::function<void(int)>& f) {
  const int hilos = int(std::max(1u, std::thread::hardware_concurrency()));
  std::exception_ptr error;
  std::mutex cerrojo;
  std::vector<std::thread> trabajo;
  for (int h = 0; h < hilos; ++h)
    trabajo.emplace_back([&, h] {
      try {
        for (int i = h; i < n; i += hilos) f(i);
      } catch (...) {
        const std::lock_guard<std::mutex> l(cerrojo);
        if (!error) error = std::current_exception();
      }
    });
  for (std::thread& t : trabajo) t.join();
  if (error) std::rethrow_exception(error);
}

// A body's place at 0 h UT of one day.
struct Muestra {
  double angulo = 0, declinacion = 0, distancia = 0;
};

// Daily rows from the samples of consecutive days; the last sample only
// serves the changes of the row before it.
std::vector<FilaDiaria> filas_diarias(const std::vector<double>& dias, const std::vector<Muestra>& m) {
  std::vector<FilaDiaria> filas(dias.size() - 1);
  for (size_t i = 0; i + 1 < dias.size(); ++i) {
    FilaDiaria& f = filas[i];
    f.dia = dias[i];
    f.fecha = fecha_de(dias[i]);
    f.angulo = m[i].angulo;
    f.declinacion = m[i].declinacion;
    f.distancia = m[i].distancia;
    f.cte_angulo = redondea(360.0 + a_180(m[i + 1].angulo - m[i].angulo));
    f.cte_declin = redondea(m[i + 1].declinacion - m[i].declinacion);
  }
  return filas;
}

// An hour angle rounded to the tables' decimals, kept below 360.
double angulo_redondeado(double grados) { return a_360(redondea(grados)); }

Muestra muestra(const Lugar& l, const Orientacion& o) {
  return {angulo_redondeado(angulo_horario(l, o)), redondea(l.dec * ERFA_DR2D), redondea(l.distancia)};
}

// Elongation of the Moon from the Sun in apparent ecliptic longitude,
// degrees in [0, 360), at instant `dia` (JD_REDUCIDO of UT).
double elongacion(double dia) {
  const Instante t = instante_ut(dia);
  const Orientacion o = orientacion(t);
  const double luna = longitud_ecliptica(lugar_aparente(jpl::Cuerpo::Luna, t, o), o);
  const double sol = longitud_ecliptica(lugar_aparente(jpl::Cuerpo::Sol, t, o), o);
  return a_360(luna - sol);
}

double angulo_horario_luna(double dia) {
  const Instante t = instante_ut(dia);
  const Orientacion o = orientacion(t);
  return angulo_horario(lugar_aparente(jpl::Cuerpo::Luna, t, o), o);
}

void calcular_diarias(Tablas& r, const std::vector<double>& dias) {
  const size_t n = dias.size();
  std::vector<Muestra> sol(n), venus(n), marte(n), jupiter(n), saturno(n), aries(n);
  for (size_t i = 0; i < n; ++i) {
    const Instante t = instante_ut(dias[i]);
    const Orientacion o = orientacion(t);
    sol[i] = muestra(lugar_aparente(jpl::Cuerpo::Sol, t, o), o);
    venus[i] = muestra(lugar_aparente(jpl::Cuerpo::Venus, t, o), o);
    marte[i] = muestra(lugar_aparente(jpl::Cuerpo::Marte, t, o), o);
    jupiter[i] = muestra(lugar_aparente(jpl::Cuerpo::Jupiter, t, o), o);
    saturno[i] = muestra(lugar_aparente(jpl::Cuerpo::Saturno, t, o), o);
    aries[i].angulo = angulo_redondeado(o.gast * ERFA_DR2D);
  }
  r.venus = filas_diarias(dias, venus);
  r.marte = filas_diarias(dias, marte);
  r.jupiter = filas_diarias(dias, jupiter);
  r.saturno = filas_diarias(dias, saturno);

  for (const FilaDiaria& f : filas_diarias(dias, aries)) {
    FilaAries a;
    a.fecha = f.fecha;
    a.dia = f.dia;
    a.angulo = f.angulo;
    a.cte_angulo = f.cte_angulo;
    r.aries.push_back(a);
  }

  // Equation of time from the Sun's hour angle at 0 h UT: the apparent Sun
  // is (ANGULO - 180) degrees ahead of the mean Sun, 4 minutes per degree.
  std::vector<double> eq(n);
  for (size_t i = 0; i < n; ++i) eq[i] = redondea(4.0 * a_180(sol[i].angulo - 180.0));
  for (const FilaDiaria& f : filas_diarias(dias, sol)) {
    FilaSol s;
    static_cast<FilaDiaria&>(s) = f;
    const size_t i = r.sol.size();
    s.eq_tiempo = eq[i];
    s.cte_eq_tie = redondea(eq[i + 1] - eq[i]);
    r.sol.push_back(s);
  }
}

void calcular_luna(Tablas& r, const std::vector<double>& dias) {
  // Every row's instant is the day key plus n/72, never a running sum, so
  // the 0 h row is exactly x.5 and the 12 h row exactly a whole number. The
  // rows run to 0 h of the day after the last, which bounds its transit.
  const int ndias = int(dias.size()) - 1;
  const int nfilas = ndias * FILAS_LUNA_POR_DIA + 1;
  std::vector<FilaLuna> filas(nfilas);
  en_paralelo(nfilas, [&](int k) {
    FilaLuna& f = filas[k];
    f.dia = dias[k / FILAS_LUNA_POR_DIA] + double(k % FILAS_LUNA_POR_DIA) / FILAS_LUNA_POR_DIA;
    f.fecha = fecha_de(f.dia);
    const Instante t = instante_ut(f.dia);
    const Orientacion o = orientacion(t);
    const Lugar l = lugar_aparente(jpl::Cuerpo::Luna, t, o);
    f.angulo = angulo_horario(l, o);
    f.declinacion = l.dec * ERFA_DR2D;
    f.distancia_km = l.distancia * ERFA_DAU / 1000.0;
  });

  // Upper transit over Greenwich: the hour angle, taken in (-180, 180],
  // passes from <= 0 to > 0 between two rows; at most once a day, since the
  // Moon's day is close to 24 h 50 min.
  r.transitos.resize(ndias);
  en_paralelo(ndias, [&](int d) {
    Transito& tr = r.transitos[d];
    tr.dia = dias[d];
    tr.hora = SIN_TRANSITO;
    for (int n = 0; n < FILAS_LUNA_POR_DIA; ++n) {
      const FilaLuna& a = filas[d * FILAS_LUNA_POR_DIA + n];
      const FilaLuna& b = filas[d * FILAS_LUNA_POR_DIA + n + 1];
      if (a_180(a.angulo) <= 0 && a_180(b.angulo) > 0) {
        const double t = raiz([](double x) { return a_180(angulo_horario_luna(x)); }, a.dia, b.dia, 1e-9);
        tr.hora = (t - tr.dia) * 24.0;
        break;
      }
    }
  });

  filas.pop_back();
  r.luna = std::move(filas);
}

void calcular_fases(Tablas& r, double desde, double hasta) {
  static const char* const CODIGOS[4] = {"LN", "CC", "LL", "CM"};
  // Sampled every 6 hours the elongation grows by about 3 degrees, so each
  // multiple of 90 degrees it passes lies between two samples alone.
  const double paso = 0.25;
  std::vector<double> t, e;
  for (double x = desde; x <= hasta; x += paso) t.push_back(x);
  e.resize(t.size());
  en_paralelo(int(t.size()), [&](int i) { e[i] = elongacion(t[i]); });

  std::vector<Fase> fases;
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    const int cuarto = int(std::ceil(e[i] / 90.0)) % 4;
    const double meta = cuarto * 90.0;
    const double antes = a_180(e[i] - meta), despues = a_180(e[i + 1] - meta);
    if (!(antes <= 0 && despues > 0)) continue;
    const double instante = raiz([meta](double x) { return a_180(elongacion(x) - meta); }, t[i], t[i + 1], 1e-7);
    fases.push_back(fase_al_minuto(instante, CODIGOS[cuarto]));
  }

  // From the last new moon before the first day of 2026 to the last phase
  // of the table's last day.
  const double inicio_2026 = jd_reducido({2026, 1, 1});
  const double fin = jd_reducido(ULTIMO_DIA);
  size_t primera = 0;
  for (size_t i = 0; i < fases.size(); ++i)
    if (fases[i].luna == "LN" && fases[i].f_jul < inicio_2026) primera = i;
  for (size_t i = primera; i < fases.size() && fases[i].f_jul <= fin; ++i) r.fases.push_back(fases[i]);
  if (r.fases.empty() || r.fases.front().luna != "LN" || r.fases.front().f_jul >= inicio_2026)
    throw platform::ErrorDatos(QStringLiteral("No se halló la última luna nueva de 2025."));
}

}  // namespace

double jd_reducido(const Fecha& f) {
  double djm0, djm;
  if (eraCal2jd(f.anio, f.mes, f.dia, &djm0, &djm) != 0)
    throw platform::ErrorDatos(QStringLiteral("Fecha inválida: %1-%2-%3").arg(f.anio).arg(f.mes).arg(f.dia));
  return (djm0 - 2450000.0) + djm;
}

Fecha fecha_de(double dia) {
  Fecha f;
  double fraccion;
  if (eraJd2cal(2450000.0, dia, &f.anio, &f.mes, &f.dia, &fraccion) != 0)
    throw platform::ErrorDatos(QStringLiteral("Día juliano fuera de rango: %1").arg(dia));
  return f;
}

int clave(const Fecha& f) { return f.anio * 10000 + f.mes * 100 + f.dia; }

// Adding 0 turns a rounded -0 into 0, which the dBASE text would show as "-0.0...".
double redondea(double x) { return std::round(x * 1e11) / 1e11 + 0.0; }

Fase fase_al_minuto(double dia, const std::string& luna) {
  // Minutes counted from 0 h UT of the day before JD_REDUCIDO 0.5: rounding
  // the instant as a whole carries 23:59:30 and later into the next day.
  const long long minutos = std::llround((dia - 0.5) * 1440.0);
  const long long dias = minutos >= 0 ? minutos / 1440 : -((-minutos + 1439) / 1440);
  const int resto = int(minutos - dias * 1440);
  Fase f;
  f.f_jul = double(dias) + 0.5;
  f.fecha = fecha_de(f.f_jul);
  f.hora = resto / 60;
  f.minuto = resto % 60;
  f.luna = luna;
  f.instante = dia;
  return f;
}

double raiz(const std::function<double(double)>& f, double a, double b, double tolerancia) {
  double fa = f(a), fb = f(b);
  if (fa == 0) return a;
  if (fb == 0) return b;
  if ((fa > 0) == (fb > 0)) throw platform::ErrorDatos(
        QStringLiteral("La búsqueda de una raíz recibió un intervalo sin cambio de signo."));
  // False position with the Illinois halving; a bisection whenever two
  // steps have not halved the interval, so it always ends.
  int lado = 0;
  double ancho_previo = std::abs(b - a);
  for (int i = 0; i < 200 && std::abs(b - a) > tolerancia; ++i) {
    double c = (a * fb - b * fa) / (fb - fa);
    if (i % 2 == 1) {
      if (std::abs(b - a) > ancho_previo / 2) c = (a + b) / 2;
      ancho_previo = std::abs(b - a);
    }
    const double fc = f(c);
    if (fc == 0) return c;
    if ((fc > 0) == (fb > 0)) {
      b = c;
      fb = fc;
      if (lado == -1) fa /= 2;
      lado = -1;
    } else {
      a = c;
      fa = fc;
      if (lado == 1) fb /= 2;
      lado = 1;
    }
  }
  return (a + b) / 2;
}

Tablas calcular_tablas() {
  const double primero = jd_reducido(PRIMER_DIA), ultimo = jd_reducido(ULTIMO_DIA);
  // One day more than the tables hold: its values give the last row's changes.
  std::vector<double> dias;
  for (double d = primero; d <= ultimo + 1; d += 1) dias.push_back(d);

  Tablas r;
  calcular_diarias(r, dias);
  calcular_luna(r, dias);
  calcular_fases(r, primero, ultimo + 1);
  return r;
}

}  // namespace efemerides
