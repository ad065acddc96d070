// An outside check of the Moon's rise, set and transit times: for every event
// of two months at Buenos Aires and at Tokyo (east of its zone meridian), an
// exact search on the generator's own DE405 places (a root of the altitude
// of the upper limb, or of the local hour angle), against the time the
// almanac prints. Prints the RMS and the largest difference of each kind.
#include "carpeta_prueba.h"
#include "ephemeris/posicion.h"
#include "ephemeris/tablas.h"
#include "foundations/fechas.h"
#include "moon/sal_pue_luna.h"
#include "platform/texto.h"

#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr double KM_POR_UA = 149597870.7;
constexpr double PI = 3.14159265358979323846;

struct LunaExacta {
  double gha, dec, dist_km;
};

LunaExacta luna_en(double dia_ut) {
  using namespace efemerides;
  const Instante t = instante_ut(dia_ut);
  const Orientacion o = orientacion(t);
  const efemerides::Lugar l = lugar_aparente(jpl::Cuerpo::Luna, t, o);
  return {angulo_horario(l, o), l.dec * 180 / PI, l.distancia * KM_POR_UA};
}

// Altitude of the upper limb above the almanac's horizon (90 deg 34' from
// the zenith), degrees, at the UT instant `dia`.
double sobre_horizonte(double dia, const LugarLuna& p) {
  const LunaExacta m = luna_en(dia);
  const double fi = p.latitud * PI / 180, de = m.dec * PI / 180, t = (m.gha + p.longitud) * PI / 180;
  const double h = std::asin(std::sin(fi) * std::sin(de) + std::cos(fi) * std::cos(de) * std::cos(t)) * 180 / PI;
  const double s = 6378.137 / m.dist_km;
  const double hp = std::asin(s) * 180 / PI, sd = std::asin(0.272493 * s) * 180 / PI;
  return h - (-(34.0 / 60) - sd + hp);
}

// Local hour angle in (-180, 180], degrees.
double angulo_local(double dia, const LugarLuna& p) { return efemerides::a_180(luna_en(dia).gha + p.longitud); }

// The UT instant (JD_REDUCIDO) of a printed time: a date dd/mm/yy and hh:mm
// of zone time.
double instante(const QString& fecha, const QString& hora, double huso) {
  const double clave = GREG_A_JULIANO(fecha.left(6) + QStringLiteral("20") + fecha.mid(6, 2), 0);
  return clave + (platform::val(hora.mid(0, 2)) + platform::val(hora.mid(3, 2)) / 60 - huso) / 24;
}

struct Cifras {
  double suma2 = 0, maxima = 0;
  int n = 0;
  void sumar(double minutos) {
    suma2 += minutos * minutos;
    maxima = std::max(maxima, std::fabs(minutos));
    ++n;
  }
};

// The root of f nearest the printed instant, within an hour of it.
double raiz_cercana(const std::function<double(double)>& f, double t) {
  const double paso = 1.0 / 24 / 6;
  for (int i = 0; i <= 6; ++i)
    for (int s : {-1, 1}) {
      const double a = t + s * i * paso, b = a + s * paso;
      if (f(a) * f(b) <= 0) return efemerides::raiz(f, std::min(a, b), std::max(a, b), 1e-8);
    }
  return NAN;
}

}  // namespace

TEST(EventosLuna, ComoUnaBusquedaExactaEnDE405) {
  QTemporaryDir trabajo;
  efemerides::jpl::abrir(VELDRANA_DE405_DIR, trabajo.path().toStdString());
  CarpetaPrueba c;
  const struct {
    const char* nombre;
    LugarLuna lugar;
  } lugares[] = {
      {"Buenos Aires", {-(58 + 22 / 60.0), -(34 + 36 / 60.0), -3}},
      {"Tokio", {139 + 46 / 60.0, 35 + 41 / 60.0, 9}},
  };
  const double primer_dia = GREG_A_JULIANO(QStringLiteral("01/03/2026"), 0);
  const long dias = 60;
  const TablaLuna luna = TablaLuna::cargar(primer_dia - 3, primer_dia + dias + 2);
  const TablaTransitos transitos = TablaTransitos::cargar();
  for (const auto& l : lugares) {
    const FilasSalidaPuesta r = CICLO_DIAS_LUNA(luna, transitos, l.lugar, primer_dia, dias);
    Cifras salidas, puestas, pasos;
    const auto comparar = [&](const QString& fecha, const QString& hora, const std::function<double(double)>& f,
                              Cifras& cifras, const char* que) {
      if (hora.contains(QLatin1Char('/')) || hora.contains(QLatin1String("--"))) return;
      const double t = instante(fecha, hora, l.lugar.huso);
      const double exacto = raiz_cercana(f, t);
      ASSERT_FALSE(std::isnan(exacto)) << l.nombre << " " << que << " " << fecha.toStdString() << " " << hora.toStdString();
      const double minutos = (t - exacto) * 1440;
      cifras.sumar(minutos);
      // The printed minute, the 0.008 h of the iteration and the linear model
      // of the hour angle around the transit.
      EXPECT_LT(std::fabs(minutos), 1.5) << l.nombre << " " << que << " " << fecha.toStdString() << " "
                                         << hora.toStdString();
    };
    const auto horizonte = [&](double d) { return sobre_horizonte(d, l.lugar); };
    const auto meridiano = [&](double d) { return angulo_local(d, l.lugar); };
    for (const FilaLu& f : r.filas) {
      comparar(f.PRI_FECHA, f.PRI, horizonte, salidas, "salida");
      comparar(f.SEG_FECHA, f.SEG, horizonte, puestas, "puesta");
    }
    for (const FilaFechaTran& t : r.transitos) comparar(t.FE_TRAN, t.HO_TRAN, meridiano, pasos, "tránsito");
    const std::pair<const char*, const Cifras*> resumen[] = {
        {"salidas", &salidas}, {"puestas", &puestas}, {"tránsitos", &pasos}};
    for (const auto& [nombre, cifras] : resumen)
      std::printf("%s, %s: %d, RMS %.2f min, máxima %.2f min\n", l.nombre, nombre, cifras->n,
                  std::sqrt(cifras->suma2 / std::max(1, cifras->n)), cifras->maxima);
    EXPECT_GT(salidas.n, 50);
    EXPECT_GT(puestas.n, 50);
    EXPECT_GT(pasos.n, 50);
  }
}
