// The year's positions and rise, transit and set of each planet against the
// ephemeris generator's own DE405 positions computed exactly at each instant. The second route does not
// interpolate the daily tables: at every instant it computes the planet's
// apparent place and the Greenwich apparent sidereal time (ephemeris/
// posicion.h), and finds the transits (local hour angle 0) and the rises and
// sets (zenith distance 90 34', the almanac's own horizon) as roots to a
// second of time. Each run prints its largest and RMS differences.
#include "busqueda_exacta.h"
#include "carpeta_prueba.h"
#include "fixture_planetas.h"
#include "foundations/trabajo.h"
#include "planets/posicion_planeta.h"
#include "planets/sal_pue_planeta.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>

using namespace efemerides;

namespace {

constexpr double kAlturaHorizonte = 90 - 90.56666667;  // degrees
using exacta::Estadistica;
using exacta::kSegundo;

class Exacto : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { exacta::abrir_de405(); }
};

// The planet's local hour angle in (-180, 180] and its altitude, degrees, at
// an instant of UT given as JD_REDUCIDO.
struct Cielo {
  jpl::Cuerpo cuerpo;
  double latitud, longitud;

  void en(double jd, double& lha, double& altura) const {
    const exacta::Posicion p = exacta::posicion(cuerpo, jd);
    lha = exacta::angulo_local(p, longitud);
    altura = exacta::altura(p, latitud, longitud);
  }
  double lha(double jd) const {
    double h, a;
    en(jd, h, a);
    return h;
  }
  double sobre_horizonte(double jd) const {
    double h, a;
    en(jd, h, a);
    return a - kAlturaHorizonte;
  }
};

// The transits of the local day that starts at UT `jd0` (0 < t <= 24 h).
std::vector<double> transitos(const Cielo& c, double jd0) {
  std::vector<double> r;
  const double paso = 2.0 / 24;
  double a = jd0, fa = c.lha(a);
  for (int i = 1; i <= 12; ++i) {
    const double b = jd0 + i * paso, fb = c.lha(b);
    if (fa < 0 && fb >= 0 && fb - fa < 90) r.push_back(exacta::raiz([&](double x) { return c.lha(x); }, a, b));
    a = b, fa = fb;
  }
  return r;
}

// The last rise before a transit (sentido -1) or the first set after it
// (+1), within 14 hours; none when the planet does not cross the horizon.
std::optional<double> cruce(const Cielo& c, double transito, int sentido) {
  return exacta::primer_cruce([&](double x) { return c.sobre_horizonte(x); }, transito, sentido / 24.0, 14);
}

// Minutes of zone time since 0 h of 01/01/2026 of a date text dd/mm/yy and a
// time text hh mm.
double minutos(const QString& fecha, const QString& hora) {
  const QDate d = QDate::fromString(fecha, QStringLiteral("dd/MM/yy")).addYears(100);
  return QDate(2026, 1, 1).daysTo(d) * 1440.0 + hora.left(2).toInt() * 60 + hora.mid(3, 2).toInt();
}

struct Caso {
  const char* nombre;
  int cod;
  jpl::Cuerpo cuerpo;
  double latitud, longitud, huso;
  const char* desde;
  int dias;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class ExactoAnual : public Exacto, public ::testing::WithParamInterface<Caso> {};

}  // namespace

// Every day of the run: the same transits (two on some days), each within
// the minute its row shows (times are truncated), the rise and set within a
// minute, and the markers where the exact search finds no crossing.
TEST_P(ExactoAnual, SalidaTransitoYPuesta) {
  const Caso& k = GetParam();
  CarpetaPrueba c;
  BLANQUEA_MULTIPLE();
  BLANQUEA_TRAN_PLA();
  SAL_PUE_PLANETA(pedido_planeta(8, k.cod, QLatin1String(k.desde), 0, k.latitud, k.longitud, k.huso, k.dias));
  const std::vector<FilaMultiple> filas = lee_multiple();

  const Cielo cielo{k.cuerpo, k.latitud, k.longitud};
  const QDate inicio = QDate::fromString(QLatin1String(k.desde), QStringLiteral("dd/MM/yyyy"));
  Estadistica e_transito, e_eventos;
  int marcas = 0;
  size_t f = 0;
  for (int i = 0; i < k.dias; ++i) {
    const QDate dia = inicio.addDays(i);
    const double jd0 = jd_reducido({dia.year(), dia.month(), dia.day()}) - k.huso / 24;
    const double origen = jd_reducido({2026, 1, 1}) - k.huso / 24;  // zone 0 h of 01/01/2026
    const QString fecha = dia.toString(QStringLiteral("dd/MM/yy"));
    for (double t : transitos(cielo, jd0)) {
      ASSERT_LT(f, filas.size()) << "falta un tránsito del " << fecha.toStdString();
      const FilaMultiple& r = filas[f++];
      ASSERT_EQ(r.FECHA, fecha) << "tránsito exacto de más el " << fecha.toStdString();
      // Row times are truncated: the exact time lies within the row's minute.
      e_transito.sumar(minutos(r.SEG, r.QUI) + 0.5 - (t - origen) * 1440);
      const std::optional<double> salida = cruce(cielo, t, -1), puesta = cruce(cielo, t, +1);
      double alt_transito, lha;
      cielo.en(t, lha, alt_transito);
      const QString bajo = alt_transito < kAlturaHorizonte ? kBajoHorizonte : kSobreHorizonte;
      if (salida) {
        e_eventos.sumar(minutos(r.PRI, r.CUA) + 0.5 - (*salida - origen) * 1440);
      } else {
        EXPECT_EQ(r.CUA, bajo) << fecha.toStdString();
        ++marcas;
      }
      if (puesta) {
        e_eventos.sumar(minutos(r.TER, r.SEX) + 0.5 - (*puesta - origen) * 1440);
      } else {
        EXPECT_EQ(r.SEX, bajo) << fecha.toStdString();
        ++marcas;
      }
    }
  }
  EXPECT_EQ(f, filas.size()) << "filas sin tránsito exacto";
  std::printf("%s: %zu filas; tránsito máx %.2f min, RMS %.2f; salida y puesta máx %.2f min, RMS %.2f; %d marcas\n",
              k.nombre, filas.size(), e_transito.maximo, e_transito.rms(), e_eventos.maximo, e_eventos.rms(), marcas);
  // Half a minute is the truncation alone: the row's minute holds the exact time.
  EXPECT_LE(e_transito.maximo, 0.6);
  EXPECT_LE(e_eventos.maximo, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Planetas, ExactoAnual,
    ::testing::Values(
        // Buenos Aires, the whole year.
        Caso{"marte_buenos_aires", 1, jpl::Cuerpo::Marte, -34.6, -58.37, -3, "01/01/2026", 365},
        Caso{"jupiter_buenos_aires", 2, jpl::Cuerpo::Jupiter, -34.6, -58.37, -3, "01/01/2026", 365},
        Caso{"saturno_buenos_aires", 3, jpl::Cuerpo::Saturno, -34.6, -58.37, -3, "01/01/2026", 365},
        Caso{"venus_buenos_aires", 4, jpl::Cuerpo::Venus, -34.6, -58.37, -3, "01/01/2026", 365},
        // Base Belgrano II: Jupiter never rises; Venus, near the Sun in
        // January, never sets.
        Caso{"jupiter_belgrano_ii", 2, jpl::Cuerpo::Jupiter, -77.87, -34.62, -3, "01/01/2026", 365},
        Caso{"venus_belgrano_ii", 4, jpl::Cuerpo::Venus, -77.87, -34.62, -3, "01/01/2026", 31},
        // Tokyo, east of Greenwich: the local midnight on the UT day before.
        Caso{"saturno_tokio", 3, jpl::Cuerpo::Saturno, 35.68, 139.77, 9, "01/01/2026", 365}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// Above 60 degrees, under zones near and far from the place's meridian (the
// date line among them): every printed rise and set stands on the date
// printed beside it. The exact route dates each event: the rise is the last
// crossing of the horizon before the row's transit, the set the first after
// it; the printed date and time must lie within three hours of that instant
// (a wrong date is a day away; near the limits of the circumpolar days the
// table's time strays far more than a minute, which the other test judges).
TEST_F(Exacto, SalidaYPuestaEnLaFechaImpresaEnLatitudesAltas) {
  const Caso casos[] = {
      {"venus_66_40_n_180", 4, jpl::Cuerpo::Venus, 66 + 40 / 60.0, -180 + 1 / 3600.0, 13.5, "01/01/2026", 365},
      {"marte_anchorage", 1, jpl::Cuerpo::Marte, 61.22, -149.9, -9, "01/01/2026", 365},
      {"jupiter_68_n_170_e", 2, jpl::Cuerpo::Jupiter, 68, 170, -10, "01/01/2026", 365},
      {"saturno_longyearbyen", 3, jpl::Cuerpo::Saturno, 78.22, 15.65, 1, "01/01/2026", 365},
      {"venus_70_s_175_e", 4, jpl::Cuerpo::Venus, -70, 175, -12.75, "01/01/2026", 365},
      {"marte_carlini", 1, jpl::Cuerpo::Marte, -62.23, -58.67, -3, "01/01/2026", 365},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    CarpetaPrueba c;
    BLANQUEA_MULTIPLE();
    BLANQUEA_TRAN_PLA();
    SAL_PUE_PLANETA(pedido_planeta(8, k.cod, QLatin1String(k.desde), 0, k.latitud, k.longitud, k.huso, k.dias));
    const Cielo cielo{k.cuerpo, k.latitud, k.longitud};
    const double origen = jd_reducido({2026, 1, 1}) - k.huso / 24;  // zone 0 h of 01/01/2026
    int horas = 0, otra_fecha = 0;
    for (const FilaMultiple& r : lee_multiple()) {
      const double transito_impreso = origen + minutos(r.SEG, r.QUI) / 1440;
      const double t = exacta::raiz([&](double x) { return cielo.lha(x); }, transito_impreso - 1.0 / 24,
                                    transito_impreso + 1.0 / 24);
      const struct {
        const QString &fecha, &hora;
        int sentido;
      } eventos[] = {{r.PRI, r.CUA, -1}, {r.TER, r.SEX, +1}};
      for (const auto& e : eventos) {
        const std::optional<double> exacto = cruce(cielo, t, e.sentido);
        if (!exacto || e.hora == kBajoHorizonte || e.hora == kSobreHorizonte) continue;
        ++horas;
        if (e.fecha != r.FECHA) ++otra_fecha;
        const double impreso = origen + (minutos(e.fecha, e.hora) + 0.5) / 1440;
        EXPECT_LE(std::abs(impreso - *exacto) * 24, 3)
            << r.FECHA.toStdString() << (e.sentido < 0 ? " rise " : " set ") << e.fecha.toStdString() << " "
            << e.hora.toStdString() << ", exact " << (*exacto - origen) * 1440 << " min";
      }
    }
    std::printf("%s: %d rises and sets, %d on another date than the row's\n", k.nombre, horas, otra_fecha);
    EXPECT_GT(horas, 100);
  }
}

namespace {

// Degrees of an angle text "ddd mm,m" or "ddd mm" ("-0" below zero).
double grados(const QString& texto) {
  const QStringList p = texto.simplified().split(QLatin1Char(' '));
  const double g = p[0].toDouble(), m = QString(p[1]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() / 60;
  return p[0].startsWith(QLatin1Char('-')) ? g - m : g + m;
}

double diferencia_angular(double a, double b) { return a_180(a - b) * 60; }  // minutes of arc

}  // namespace

// The position tables of a year, at 21:00 in Buenos Aires: the local hour
// angle and declination (minutes to a tenth), the altitude and azimuth
// (whole minutes) of every day against the exact place at that instant.
TEST_F(Exacto, PosicionesDelAnio) {
  CarpetaPrueba c;
  const struct {
    int cod;
    jpl::Cuerpo cuerpo;
    const char* nombre;
  } planetas[] = {{1, jpl::Cuerpo::Marte, "Marte"},
                  {2, jpl::Cuerpo::Jupiter, "Júpiter"},
                  {3, jpl::Cuerpo::Saturno, "Saturno"},
                  {4, jpl::Cuerpo::Venus, "Venus"}};
  const double lat = -34.6, lon = -58.37, huso = -3, hora = 21;
  for (const auto& p : planetas) {
    std::vector<FilaMultiple> filas[2];
    for (int modo = 1; modo <= 2; ++modo) {
      BLANQUEA_MULTIPLE();
      CALCULO_PLANETA(pedido_planeta(5 + modo, p.cod, "01/01/2026", hora, lat, lon, huso, 364));
      filas[modo - 1] = lee_multiple();
      ASSERT_EQ(filas[modo - 1].size(), 365u);
    }
    Estadistica angulo, declinacion, altura, azimut;
    for (int i = 0; i < 365; ++i) {
      const QDate dia = QDate(2026, 1, 1).addDays(i);
      const double jd = jd_reducido({dia.year(), dia.month(), dia.day()}) + (hora - huso) / 24;
      const exacta::Posicion l = exacta::posicion(p.cuerpo, jd);
      const double lha = a_360(l.angulo + lon), dec = l.declinacion;
      angulo.sumar(diferencia_angular(grados(filas[0][i].PRI), lha));
      declinacion.sumar((grados(filas[0][i].TER) - dec) * 60);
      // The geometric altitude and the azimuth from the north through the east.
      const double alt = exacta::altura(l, lat, lon);
      const double f = lat * exacta::kGrado, d = dec * exacta::kGrado, h = lha * exacta::kGrado;
      const double az =
          std::atan2(-std::cos(d) * std::sin(h), std::sin(d) * std::cos(f) - std::cos(d) * std::sin(f) * std::cos(h));
      altura.sumar((grados(filas[1][i].PRI) - alt) * 60);
      azimut.sumar(diferencia_angular(grados(filas[1][i].SEG), a_360(az / exacta::kGrado)));
    }
    std::printf("%s a las 21:00: ángulo horario máx %.2f', declinación máx %.2f', altura máx %.2f', azimut máx %.2f'\n",
                p.nombre, angulo.maximo, declinacion.maximo, altura.maximo, azimut.maximo);
    // Within the rounding of the text (half a tenth, half a minute): the
    // interpolation within the day adds less than a hundredth of a minute.
    EXPECT_LE(angulo.maximo, 0.06) << p.nombre;
    EXPECT_LE(declinacion.maximo, 0.06) << p.nombre;
    EXPECT_LE(altura.maximo, 0.55) << p.nombre;
    EXPECT_LE(azimut.maximo, 0.55) << p.nombre;
  }
}
