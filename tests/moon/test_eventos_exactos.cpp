// An outside check of the Moon's rise, set and transit times: for every event
// of two months at Buenos Aires and at Tokyo (east of its zone meridian), an
// exact search on the generator's own DE405 places (a root of the altitude
// of the upper limb, or of the local hour angle), against the time the
// almanac prints. Prints the RMS and the largest difference of each kind.
//
// The horizon is set from published values, not from the almanac's own:
// the mean refraction at the horizon, 34' (the value the Astronomical
// Almanac adopts for risings and settings); the Earth's equatorial radius,
// 6378.137 km (GRS 80); the Moon's radius in Earth radii, k = 0.2725076
// (IAU, as used for eclipses). The Moon's upper limb is then on the horizon
// when its geocentric altitude is -34' - SD + HP, with sin HP = R / distance
// and sin SD = k sin HP.
#include "busqueda_exacta.h"
#include "carpeta_prueba.h"
#include "foundations/fechas.h"
#include "moon/sal_pue_luna.h"
#include "platform/texto.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr double kRefraccionHorizonte = 34.0 / 60;  // degrees
constexpr double kRadioTierraKm = 6378.137;
constexpr double kRadioLunaEnTierras = 0.2725076;

// Altitude of the upper limb above the horizon, degrees, at the UT instant
// `dia`.
double sobre_horizonte(double dia, const LugarLuna& p) {
  const exacta::Posicion m = exacta::posicion(efemerides::jpl::Cuerpo::Luna, dia);
  const double h = exacta::altura(m, p.latitud, p.longitud);
  const double s = kRadioTierraKm / m.distancia_km;
  const double hp = std::asin(s) / exacta::kGrado, sd = std::asin(kRadioLunaEnTierras * s) / exacta::kGrado;
  return h - (-kRefraccionHorizonte - sd + hp);
}

// Local hour angle in (-180, 180], degrees.
double angulo_local(double dia, const LugarLuna& p) {
  return exacta::angulo_local(exacta::posicion(efemerides::jpl::Cuerpo::Luna, dia), p.longitud);
}

// The UT instant (JD_REDUCIDO) of a printed time: a date dd/mm/yy and hh:mm
// of zone time.
double instante(const QString& fecha, const QString& hora, double huso) {
  const double clave = GREG_A_JULIANO(fecha.left(6) + QStringLiteral("20") + fecha.mid(6, 2), 0);
  return clave + (platform::val(hora.mid(0, 2)) + platform::val(hora.mid(3, 2)) / 60 - huso) / 24;
}

// The root of f nearest the printed instant, within an hour of it.
double raiz_cercana(const std::function<double(double)>& f, double t) {
  return exacta::cruce_cercano(f, t, 1.0 / 24 / 6, 7, 1e-8).value_or(NAN);
}

}  // namespace

TEST(EventosLuna, ComoUnaBusquedaExactaEnDE405) {
  exacta::abrir_de405();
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
    exacta::Estadistica salidas, puestas, pasos;
    const auto comparar = [&](const QString& fecha, const QString& hora, const std::function<double(double)>& f,
                              exacta::Estadistica& cifras, const char* que) {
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
    const std::pair<const char*, const exacta::Estadistica*> resumen[] = {
        {"salidas", &salidas}, {"puestas", &puestas}, {"tránsitos", &pasos}};
    for (const auto& [nombre, cifras] : resumen)
      std::printf("%s, %s: %d, RMS %.2f min, máxima %.2f min\n", l.nombre, nombre, cifras->n,
                  cifras->rms(), cifras->maximo);
    EXPECT_GT(salidas.n, 50);
    EXPECT_GT(puestas.n, 50);
    EXPECT_GT(pasos.n, 50);
  }
}
