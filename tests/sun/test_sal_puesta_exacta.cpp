// A second route for the rise and set table: every event of the year 2026 at
// three latitudes, searched exactly on the Sun's apparent place from DE405
// (the positions the ephemeris generator computes its tables from), against
// the report that veldrana-run writes.
//
// The exact route. At any instant the Sun's apparent declination and
// Greenwich hour angle come from the generator's own code (light time,
// aberration, precession-nutation, apparent sidereal time); the geocentric
// altitude at the place follows. The transit is the root of the local hour
// angle; a morning event is the upward crossing of its altitude between the
// lower culmination before the transit and the transit, an evening event the
// downward crossing between the transit and the next lower culmination. The
// altitudes are the table's own: -50' for sunrise and sunset (34' of
// refraction and the 16' semidiameter), -6 deg, -12 deg and -18 deg for the
// twilights. The Sun's 9" parallax is left out (under 2 s of time).
//
// The table's method interpolates one daily row linearly at a fraction of
// the day taken from a first pass, and cuts the minutes. The test takes the
// middle of the printed minute and allows the error that method keeps away
// from the grazing days (measured: see the figures the test prints). Near
// the days where the Sun just reaches an event's altitude, a small error of
// the declination moves the time a lot; there the error is judged as an
// altitude instead: the exact altitude of the Sun at the printed time must be
// within kCotaAltura of the event's. A marker ("c", "-----", " S/H ", " B/H ")
// where the exact route finds the event, or a time where it finds none, is
// allowed only when the Sun's exact extreme altitude lies within kCotaAltura
// of the event's.
//
// The figures (largest and RMS error per event and latitude) are printed;
// run `ctest -V -R SalidaPuestaExacta` to see them.
#include "busqueda_exacta.h"
#include "carpeta_prueba.h"
#include "platform/archivo_texto.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

using namespace efemerides;

namespace {

// Near the grazing days the error is judged in degrees of altitude.
constexpr double kCotaAltura = 0.1;

struct Sitio {
  const char* nombre;
  const char *lat, *lon, *huso;  // as veldrana-run takes them
  double latitud, longitud, horas_huso;  // degrees north and east, hours east
  // The error the table's method keeps at this latitude, in minutes of time
  // from the middle of the printed minute: the largest measured for 2026
  // (0.58, 0.73 and 1.18 min) and a margin. A twilight altitude wrong by half
  // a degree moves its times by 2 minutes or more.
  double cota_minutos;
};

const Sitio kSitios[] = {
    {"Ecuador", "0", "-058:22:00", "-03:00", 0.0, -(58 + 22 / 60.0), -3, 1.0},
    {"Buenos Aires", "-34:36:00", "-058:22:00", "-03:00", -34.6, -(58 + 22 / 60.0), -3, 1.0},
    {"Ushuaia", "-54:48:00", "-068:18:00", "-03:00", -54.8, -68.3, -3, 1.4},
};

// A row of the report, split at blanks: date, astronomical, nautical and
// civil twilight begins, sunrise, transit, altitude (three cells), sunset,
// civil, nautical and astronomical twilight ends.
enum Columna { FECHA, TER, CUA, QUI, PRI, NOV, ALT_G, ALT_M, ALT_LADO, SEG, SEX, OCT, SEP, COLUMNAS };

struct Suceso {
  const char* nombre;
  Columna columna;
  double altura;  // degrees
  int sentido;    // -1 morning, +1 evening
};

const Suceso kSucesos[] = {
    {"salida", PRI, -50.0 / 60, -1},          {"puesta", SEG, -50.0 / 60, +1},
    {"civil comienzo", QUI, -6, -1},          {"civil fin", SEX, -6, +1},
    {"nautico comienzo", CUA, -12, -1},       {"nautico fin", OCT, -12, +1},
    {"astronomico comienzo", TER, -18, -1},   {"astronomico fin", SEP, -18, +1},
};

// The Sun's apparent place at an instant of UT (JD_REDUCIDO).
exacta::Posicion sol_en(double t) { return exacta::posicion(jpl::Cuerpo::Sol, t); }

double altura(const Sitio& s, double t) { return exacta::altura(sol_en(t), s.latitud, s.longitud); }

// The upper transit nearest an estimate: Newton steps on the local hour angle.
double transito(const Sitio& s, double estimado) {
  double t = estimado;
  for (int i = 0; i < 4; ++i) t -= a_180(sol_en(t).angulo + s.longitud) / 360.9856;
  return t;
}

// A printed time "hh:mm" in hours, or -1 for a marker.
double horas(const QString& celda) {
  static const QRegularExpression hora(QStringLiteral("^(\\d\\d):(\\d\\d)$"));
  const auto m = hora.match(celda);
  return m.hasMatch() ? m.captured(1).toInt() + m.captured(2).toInt() / 60.0 : -1;
}

struct Cifras : exacta::Estadistica {
  int rasantes = 0, limites = 0;
  double altura_rasante = 0;
};

class SalidaPuestaExacta : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { exacta::abrir_de405(); }

  // The year's report of a place, one row of cells per day.
  std::vector<QStringList> informe(const Sitio& s) {
    CarpetaPrueba c;
    QProcess p;
    p.start(QStringLiteral(VELDRANA_RUN),
            {"--folder", c.ruta(), "--kind", "2", "--date", "01/01/2026", "--time", "00:00:00", "--lat", s.lat,
             "--lon", s.lon, "--zone", s.huso, "--count", "365", "--interval", "1", "--unit", "dias"});
    p.waitForFinished(120000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::vector<QStringList> filas;
    for (const QString& l : platform::leer_lineas(c.archivo("SALIDA.TXT"))) {
      const QStringList celdas = l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      if (celdas.size() == COLUMNAS) filas.push_back(celdas);
    }
    return filas;
  }
};

}  // namespace

TEST_F(SalidaPuestaExacta, UnAnioEnTresLatitudes) {
  std::printf("\nSalida y Puesta 2026 against the exact search on DE405: error of the printed time\n"
              "(middle of its minute) in minutes; transit altitude in arc minutes.\n"
              "grazing: events judged as an altitude (their largest error in degrees);\n"
              "limit: a marker against an exact time, or the reverse, at the event's limit.\n"
              "%-13s %-21s %4s %7s %7s %9s %7s %6s\n",
              "latitude", "event", "n", "max", "rms", "grazing", "(deg)", "limit");
  for (const Sitio& s : kSitios) {
    SCOPED_TRACE(s.nombre);
    const std::vector<QStringList> filas = informe(s);
    ASSERT_EQ(filas.size(), 365u);
    std::map<std::string, Cifras> cifras;

    for (const QStringList& f : filas) {
      const QStringList fecha = f[FECHA].split(QLatin1Char('/'));
      ASSERT_EQ(fecha.size(), 3) << f[FECHA].toStdString();
      const double dia = jd_reducido({2000 + fecha[2].toInt(), fecha[1].toInt(), fecha[0].toInt()});
      // An instant printed as hh:mm of this row's day, in UT.
      auto instante = [&](double h) { return dia + (h - s.horas_huso) / 24; };
      const std::string cuando = f[FECHA].toStdString();

      // Transit and the altitude at transit.
      const double t_transito = transito(s, dia + (12 - s.longitud / 15) / 24);
      const double h_transito = horas(f[NOV]);
      ASSERT_GE(h_transito, 0) << cuando;
      const double e_transito = (instante(h_transito + 0.5 / 60) - t_transito) * 1440;
      cifras["transito"].sumar(e_transito);
      EXPECT_LE(std::abs(e_transito), s.cota_minutos) << cuando << " transit";

      const double x = sol_en(t_transito).declinacion - s.latitud;
      double a = 90 - x;
      if (a > 90) a = 180 - a;
      const double a_impresa = (f[ALT_G].toInt() * 60 + f[ALT_M].toInt() + 0.5) / 60;
      const double e_altura = (a_impresa - a) * 60;
      cifras["altura (')"].sumar(e_altura);
      EXPECT_LE(std::abs(e_altura), 1.5) << cuando << " altitude at transit " << a;
      EXPECT_EQ(f[ALT_LADO], x < 0 ? "S" : "N") << cuando;

      const double h_max = altura(s, t_transito);
      const double h_min[2] = {altura(s, t_transito - 0.5), altura(s, t_transito + 0.5)};
      for (const Suceso& e : kSucesos) {
        Cifras& c = cifras[e.nombre];
        const double h_min_lado = h_min[e.sentido > 0];
        const double desde = e.sentido < 0 ? t_transito - 0.5 : t_transito;
        const double hasta = e.sentido < 0 ? t_transito : t_transito + 0.5;
        const bool existe = h_min_lado < e.altura && e.altura < h_max;
        const QString celda = f[e.columna];
        const double h = horas(celda);
        // How far the exact extremes are from the event's altitude.
        const double al_limite = std::min(std::abs(h_min_lado - e.altura), std::abs(h_max - e.altura));
        if (h < 0 || !existe) {
          if (h < 0 && !existe) {
            // The right marker: the Sun never as low ("c", " S/H ") or never
            // as high ("-----", " B/H ").
            const bool nunca_tan_bajo = h_min_lado >= e.altura;
            EXPECT_TRUE(nunca_tan_bajo ? (celda == "c" || celda == "S/H") : (celda == "-----" || celda == "B/H"))
                << cuando << " " << e.nombre << ": " << celda.toStdString();
          } else {
            ++c.limites;
            EXPECT_LE(al_limite, kCotaAltura) << cuando << " " << e.nombre << ": " << celda.toStdString()
                                              << (existe ? ", exact event exists" : ", no exact event");
          }
          continue;
        }
        auto f_altura = [&](double t) { return altura(s, t) - e.altura; };
        const double t_exacto = exacta::raiz(f_altura, desde, hasta, 1e-7);
        // The printed time may belong to the day before or after.
        double t_impreso = instante(h + 0.5 / 60);
        for (double k : {-1.0, 1.0})
          if (std::abs(t_impreso + k - t_exacto) < std::abs(t_impreso - t_exacto)) t_impreso += k;
        const double error = (t_impreso - t_exacto) * 1440;
        // Below this rate of altitude (degrees per minute) at the exact
        // event, the error is judged as an altitude.
        const double ritmo = std::abs(f_altura(t_exacto + 0.5 / 1440) - f_altura(t_exacto - 0.5 / 1440));
        if (ritmo < kCotaAltura / s.cota_minutos) {
          ++c.rasantes;
          const double e_alt = std::abs(f_altura(t_impreso));
          c.altura_rasante = std::max(c.altura_rasante, e_alt);
          EXPECT_LE(e_alt, kCotaAltura + ritmo / 2) << cuando << " " << e.nombre << ": " << celda.toStdString();
          continue;
        }
        c.sumar(error);
        EXPECT_LE(std::abs(error), s.cota_minutos)
            << cuando << " " << e.nombre << ": printed " << celda.toStdString() << ", error " << error << " min";
      }
    }
    for (const auto& [nombre, c] : cifras)
      std::printf("%-13s %-21s %4d %7.2f %7.2f %9d %7.3f %6d\n", s.nombre, nombre.c_str(), c.n, c.maximo, c.rms(),
                  c.rasantes, c.altura_rasante, c.limites);
  }
  std::fflush(stdout);
}
