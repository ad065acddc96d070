// A second route for the rise and set table: every event of the year 2026 at
// places from the equator to 81 degrees north and south, searched exactly on
// the Sun's apparent place from DE405 (the positions the ephemeris generator
// computes its tables from), against the report that veldrana-run writes.
//
// The exact route. At any instant the Sun's apparent declination and
// Greenwich hour angle come from the generator's own code (light time,
// aberration, precession-nutation, apparent sidereal time); the geocentric
// altitude at the place follows. The transit is the root of the local hour
// angle; the lower culminations lie half a day before and after it. A
// morning event is the upward crossing of its altitude between the lower
// culmination before the transit and the transit, an evening event the
// downward crossing between the transit and the next lower culmination. The
// altitudes are the table's own: -50' for sunrise and sunset (34' of
// refraction and the 16' semidiameter), -6 deg, -12 deg and -18 deg for the
// twilights. The Sun's 9" parallax is left out (under 2 s of time).
//
// What the report must hold. A day has both events of a pair (sunrise and
// sunset, each twilight's begin and end) or neither, with the same marker on
// both sides. The Sun crosses an event's altitude on a day when it stands
// above it at the transit and below it at one of the two lower culminations
// at least; the report must say so, except where the culmination altitude
// that decides it lies within kCotaLimite of the event's. On a side where the
// Sun does not cross (the first or last day of a Sun that never sets, or of a
// twilight that lasts all night) the time is that of the lower culmination.
// An event more than 1.5 h from a culmination is judged by its time: the
// middle of the printed minute against the exact instant. Nearer a
// culmination a small error of the declination moves the time a lot; there
// the error is judged as an altitude: the exact altitude of the Sun at the
// printed time must be within kCotaAltura of the event's.
//
// The figures (count, largest and RMS error per event and place) are
// printed; run `ctest -V -R SalidaPuestaExacta` to see them.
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

// Near a culmination the error is judged in degrees of altitude; whether an
// event happens, by the culmination's altitude.
constexpr double kCotaAltura = 0.1;
constexpr double kCotaLimite = 5.0 / 60;
// Events nearer a culmination than this (days) are judged as an altitude.
constexpr double kCercaDeCulminacion = 1.5 / 24;

struct Sitio {
  const char* nombre;
  const char *lat, *lon, *huso;  // as veldrana-run takes them
  double latitud, longitud, horas_huso;  // degrees north and east, hours east
  // The error allowed in minutes of time from the middle of the printed
  // minute. Read at each estimate's own instant, the table's method keeps
  // within 0.6 min at every place (largest measured for 2026).
  double cota_minutos;
};

double grados(int g, int m) { return g + m / 60.0; }

const Sitio kSitios[] = {
    {"Ecuador", "0", "-058:22:00", "-03:00", 0.0, -grados(58, 22), -3, 1.0},
    {"Buenos Aires", "-34:36:00", "-058:22:00", "-03:00", -34.6, -grados(58, 22), -3, 1.0},
    {"Ushuaia", "-54:48:00", "-068:18:00", "-03:00", -54.8, -68.3, -3, 1.4},
};

// The Argentine Antarctic bases of the place list, and a place as far north
// as the program computes, east of Greenwich.
const Sitio kSitiosPolares[] = {
    {"Marambio", "-64:14:00", "-056:37:00", "-03:00", -grados(64, 14), -grados(56, 37), -3, 1.5},
    {"San Martin", "-68:07:00", "-067:06:00", "-03:00", -grados(68, 7), -grados(67, 6), -3, 1.5},
    {"Belgrano II", "-77:52:00", "-034:37:00", "-03:00", -grados(77, 52), -grados(34, 37), -3, 1.5},
    {"81 N", "+81:00:00", "+016:40:00", "+01:00", 81.0, grados(16, 40), 1, 1.5},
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

// In pairs: the morning event, then the evening one.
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
  int cercanos = 0, culminaciones = 0, limites = 0;
  double altura_cercana = 0;
};

bool es_marcador(const QString& celda) { return horas(celda) < 0; }

class SalidaPuestaExacta : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { exacta::abrir_de405(); }

  static void titulo() {
    std::printf("\nSalida y Puesta 2026 against the exact search on DE405: error of the printed time\n"
                "(middle of its minute) in minutes; transit altitude in arc minutes.\n"
                "near: events within 1.5 h of a culmination, judged as an altitude (largest error, deg);\n"
                "culm.: times at the lower culmination on a side the Sun does not cross;\n"
                "limit: report and search disagree whether the Sun crosses, at the altitude's limit.\n"
                "%-13s %-21s %4s %7s %7s %5s %7s %6s %6s\n",
                "place", "event", "n", "max", "rms", "near", "(deg)", "culm.", "limit");
  }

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

  // Every row of a place's year against the exact route; prints the figures.
  void revisar(const Sitio& s) {
    SCOPED_TRACE(s.nombre);
    const std::vector<QStringList> filas = informe(s);
    ASSERT_EQ(filas.size(), 365u);
    std::map<std::string, Cifras> cifras;

    for (const QStringList& f : filas) {
      const QStringList fecha = f[FECHA].split(QLatin1Char('/'));
      ASSERT_EQ(fecha.size(), 3) << f[FECHA].toStdString();
      const double dia = jd_reducido({2000 + fecha[2].toInt(), fecha[1].toInt(), fecha[0].toInt()});
      // An instant printed as hh:mm of this row's day, in UT, the middle of
      // its minute, taken on the day (before, of or after the row's) that
      // lies nearest `cerca`.
      auto instante = [&](double h, double cerca) {
        double t = dia + (h + 0.5 / 60 - s.horas_huso) / 24;
        for (double k : {-1.0, 1.0})
          if (std::abs(t + k - cerca) < std::abs(t - cerca)) t += k;
        return t;
      };
      const std::string cuando = f[FECHA].toStdString();

      // Transit and the altitude at transit.
      const double t_transito = transito(s, dia + (12 - s.longitud / 15) / 24);
      const double h_transito = horas(f[NOV]);
      ASSERT_GE(h_transito, 0) << cuando;
      const double e_transito = (instante(h_transito, t_transito) - t_transito) * 1440;
      cifras["transito"].sumar(e_transito);
      EXPECT_LE(std::abs(e_transito), s.cota_minutos) << cuando << " transit";

      const double x = sol_en(t_transito).declinacion - s.latitud;
      double a = 90 - x;
      if (a > 90) a = 180 - a;
      // The minutes are cut from the size of the altitude; its sign stands
      // before the degrees ("-00 05 S").
      const double signo = f[ALT_G].startsWith(QLatin1Char('-')) ? -1 : 1;
      const double a_impresa = signo * (std::abs(f[ALT_G].toInt()) * 60 + f[ALT_M].toInt() + 0.5) / 60;
      const double e_altura = (a_impresa - a) * 60;
      cifras["altura (')"].sumar(e_altura);
      EXPECT_LE(std::abs(e_altura), 1.5) << cuando << " altitude at transit " << a;
      EXPECT_EQ(f[ALT_LADO], x < 0 ? "S" : "N") << cuando;

      // The culminations: the transit, and the lower ones before and after.
      const double h_max = altura(s, t_transito);
      const double t_min[2] = {t_transito - 0.5, t_transito + 0.5};
      const double h_min[2] = {altura(s, t_min[0]), altura(s, t_min[1])};
      for (size_t par = 0; par < std::size(kSucesos); par += 2) {
        const double h0 = kSucesos[par].altura;
        const QString celdas[2] = {f[kSucesos[par].columna], f[kSucesos[par + 1].columna]};
        // Both events of a pair, or neither with one marker.
        if (es_marcador(celdas[0]) != es_marcador(celdas[1]) || (es_marcador(celdas[0]) && celdas[0] != celdas[1])) {
          ADD_FAILURE() << cuando << " " << kSucesos[par].nombre << ": " << celdas[0].toStdString() << " / "
                        << celdas[1].toStdString();
          continue;
        }

        const double h_min_dia = std::min(h_min[0], h_min[1]);
        const bool cruza = h_min_dia < h0 && h0 < h_max;
        if (es_marcador(celdas[0]) == cruza) {
          // Report and search disagree: only at the limit, judged by the
          // culmination that decides (the report's marker, or the search).
          const bool por_transito =
              es_marcador(celdas[0]) ? (celdas[0] == "B/H" || celdas[0] == "-----") : h_max <= h0;
          const double al_limite = std::abs((por_transito ? h_max : h_min_dia) - h0);
          ++cifras[kSucesos[par].nombre].limites;
          EXPECT_LE(al_limite, kCotaLimite) << cuando << " " << kSucesos[par].nombre << ": "
                                            << celdas[0].toStdString() << (cruza ? ", the Sun crosses" : ", no crossing");
          continue;
        }
        if (!cruza) {
          // The right marker: the Sun never as low ("c", " S/H ") or never
          // as high ("-----", " B/H ").
          const bool nunca_tan_bajo = h_max > h0;
          EXPECT_TRUE(nunca_tan_bajo ? (celdas[0] == "c" || celdas[0] == "S/H")
                                     : (celdas[0] == "-----" || celdas[0] == "B/H"))
              << cuando << " " << kSucesos[par].nombre << ": " << celdas[0].toStdString();
          continue;
        }
        for (int lado = 0; lado < 2; ++lado) {
          const Suceso& e = kSucesos[par + lado];
          Cifras& c = cifras[e.nombre];
          const double h = horas(celdas[lado]);
          if (h_min[lado] >= h0) {
            // The Sun does not cross on this side: the lower culmination.
            ++c.culminaciones;
            const double t_impreso = instante(h, t_min[lado]);
            EXPECT_LE(std::abs(t_impreso - t_min[lado]), kCercaDeCulminacion)
                << cuando << " " << e.nombre << ": " << celdas[lado].toStdString() << ", lower culmination";
            continue;
          }
          auto f_altura = [&](double t) { return altura(s, t) - h0; };
          const double t_exacto = exacta::raiz(f_altura, lado ? t_transito : t_min[0], lado ? t_min[1] : t_transito, 1e-7);
          const double t_impreso = instante(h, t_exacto);
          const double cerca = std::min(std::abs(t_exacto - t_transito), std::abs(t_exacto - t_min[lado]));
          if (cerca < kCercaDeCulminacion) {
            ++c.cercanos;
            const double ritmo = std::abs(f_altura(t_exacto + 0.5 / 1440) - f_altura(t_exacto - 0.5 / 1440));
            const double e_alt = std::abs(f_altura(t_impreso));
            c.altura_cercana = std::max(c.altura_cercana, e_alt);
            EXPECT_LE(e_alt, kCotaAltura + ritmo / 2) << cuando << " " << e.nombre << ": " << celdas[lado].toStdString();
            continue;
          }
          const double error = (t_impreso - t_exacto) * 1440;
          c.sumar(error);
          EXPECT_LE(std::abs(error), s.cota_minutos)
              << cuando << " " << e.nombre << ": printed " << celdas[lado].toStdString() << ", error " << error << " min";
        }
      }
    }
    for (const auto& [nombre, c] : cifras)
      std::printf("%-13s %-21s %4d %7.2f %7.2f %5d %7.3f %6d %6d\n", s.nombre, nombre.c_str(), c.n, c.maximo, c.rms(),
                  c.cercanos, c.altura_cercana, c.culminaciones, c.limites);
    std::fflush(stdout);
  }
};

}  // namespace

TEST_F(SalidaPuestaExacta, UnAnioEnTresLatitudes) {
  titulo();
  for (const Sitio& s : kSitios) revisar(s);
}

// Where the Sun stays up or down for days and twilights last all night:
// within 1.5 min away from the culminations, both events of a pair or none.
TEST_F(SalidaPuestaExacta, UnAnioEnLasBasesAntarticasYEnElNorte) {
  titulo();
  for (const Sitio& s : kSitiosPolares) revisar(s);
}
