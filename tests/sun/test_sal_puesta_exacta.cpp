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
// What the report must hold. Each side of the transit is judged on its
// own: the morning event (sunrise, each twilight's begin) by the lower
// culmination before the transit, the evening event by the one after it. A
// side on which the Sun stays above the event's altitude shows the "never as
// low" marker (" S/H ", "c"); one on which it crosses shows a time; when the
// Sun stays below the altitude at the transit both sides show the "never as
// high" marker (" B/H ", "-----"). A cell that says otherwise is bad, unless
// the culmination altitude that decides it lies within kCotaLimite of the
// event's (the Sun grazes the altitude). An event more than 1.5 h from a
// culmination is judged by its time: the middle of the printed minute
// against the exact instant. Nearer a culmination a small error of the
// declination moves the time a lot; there the error is judged as an
// altitude: the exact altitude of the Sun at the printed time must be within
// kCotaAltura of the event's.
//
// The figures (count, largest and RMS error per event and place) are
// printed; run `ctest -V -R SalidaPuestaExacta` to see them.
#include "espera_prueba.h"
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

// The Argentine Antarctic bases of the place list, Tromso, where the Sun
// stops and starts setting in May and July, and a place as far north as the
// program computes, east of Greenwich.
const Sitio kSitiosPolares[] = {
    {"Marambio", "-64:14:00", "-056:37:00", "-03:00", -grados(64, 14), -grados(56, 37), -3, 1.5},
    {"San Martin", "-68:07:00", "-067:06:00", "-03:00", -grados(68, 7), -grados(67, 6), -3, 1.5},
    {"Belgrano II", "-77:52:00", "-034:37:00", "-03:00", -grados(77, 52), -grados(34, 37), -3, 1.5},
    {"Tromso", "+69:39:00", "+018:57:00", "+01:00", grados(69, 39), grados(18, 57), 1, 1.5},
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

// The culminations of a day at a longitude: the transit's instant, and the
// Sun's place at the transit and at the lower culminations half a day
// before and after it. They do not depend on the latitude: each longitude's
// are searched once per day for the whole test program.
struct Culminaciones {
  double t_transito;
  exacta::Posicion superior, inferior[2];
};

const Culminaciones& culminaciones(const Sitio& s, double dia) {
  static std::map<std::pair<double, double>, Culminaciones> hechas;
  const auto [i, nueva] = hechas.try_emplace({s.longitud, dia});
  if (nueva) {
    Culminaciones& c = i->second;
    c.t_transito = transito(s, dia + (12 - s.longitud / 15) / 24);
    c.superior = sol_en(c.t_transito);
    c.inferior[0] = sol_en(c.t_transito - 0.5);
    c.inferior[1] = sol_en(c.t_transito + 0.5);
  }
  return i->second;
}

// A printed time "hh:mm" in hours, or -1 for a marker; the mark of a time
// on another date than its row's ("*" or "+" after it) is let pass.
double horas(const QString& celda) {
  static const QRegularExpression hora(QStringLiteral("^(\\d\\d):(\\d\\d)[*+]?$"));
  const auto m = hora.match(celda);
  return m.hasMatch() ? m.captured(1).toInt() + m.captured(2).toInt() / 60.0 : -1;
}

struct Cifras : exacta::Estadistica {
  int cercanos = 0, malas = 0, limites = 0;
  double altura_cercana = 0;
};

enum class Celda { Hora, NuncaTanBajo, NuncaTanAlto, Otra };

// What a printed cell says of its event: a time, or the marker of a Sun that
// never gets as low (" S/H ", "c") or as high (" B/H ", "-----") as its
// altitude; `par` is 0 for sunrise and sunset, else a twilight.
Celda que_dice(const QString& celda, size_t par) {
  if (horas(celda) >= 0) return Celda::Hora;
  if (celda == (par == 0 ? "S/H" : "c")) return Celda::NuncaTanBajo;
  if (celda == (par == 0 ? "B/H" : "-----")) return Celda::NuncaTanAlto;
  return Celda::Otra;
}

const char* texto(Celda c) {
  switch (c) {
    case Celda::Hora: return "a time";
    case Celda::NuncaTanBajo: return "never as low";
    case Celda::NuncaTanAlto: return "never as high";
    default: return "another text";
  }
}

class SalidaPuestaExacta : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { exacta::abrir_de405(); }

  static void titulo() {
    std::printf("\nSalida y Puesta 2026 against the exact search on DE405: error of the printed time\n"
                "(middle of its minute) in minutes; transit altitude in arc minutes.\n"
                "near: events within 1.5 h of a culmination, judged as an altitude (largest error, deg);\n"
                "bad: cells that say the Sun crosses the altitude on their side when it does not, or\n"
                "the reverse (a time for an event the search does not find, a marker where it does);\n"
                "limit: report and search disagree on a side where the Sun comes within 5' of the altitude.\n"
                "%-13s %-21s %4s %7s %7s %5s %7s %5s %6s\n",
                "place", "event", "n", "max", "rms", "near", "(deg)", "bad", "limit");
  }

  // The year's report of a place, one row of cells per day.
  std::vector<QStringList> informe(const Sitio& s) {
    CarpetaPrueba c;
    QProcess p;
    p.start(QStringLiteral(VELDRANA_RUN),
            {"--folder", c.ruta(), "--kind", "2", "--date", "01/01/2026", "--time", "00:00:00", "--lat", s.lat,
             "--lon", s.lon, "--zone", s.huso, "--count", "365", "--interval", "1", "--unit", "dias"});
    p.waitForFinished(kEsperaColgada);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::vector<QStringList> filas;
    for (const QString& l : platform::leer_lineas(c.archivo("SALIDA.TXT"))) {
      const QStringList celdas = l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      if (celdas.size() == COLUMNAS) filas.push_back(celdas);
    }
    return filas;
  }

  // Every row of a place's year against the exact route; prints the figures
  // and returns them. With `solo_lados` only whether each cell stands on the
  // right side of its altitude is checked (the crossings themselves are not
  // searched), and one line of figures is printed for the place.
  std::map<std::string, Cifras> revisar(const Sitio& s, bool solo_lados = false) {
    SCOPED_TRACE(s.nombre);
    std::map<std::string, Cifras> cifras;
    const std::vector<QStringList> filas = informe(s);
    EXPECT_EQ(filas.size(), 365u);
    if (filas.size() != 365u) return cifras;

    for (const QStringList& f : filas) {
      const QStringList fecha = f[FECHA].split(QLatin1Char('/'));
      EXPECT_EQ(fecha.size(), 3) << f[FECHA].toStdString();
      if (fecha.size() != 3) continue;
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
      const Culminaciones& cul = culminaciones(s, dia);
      const double t_transito = cul.t_transito;
      if (!solo_lados) {
        const double h_transito = horas(f[NOV]);
        EXPECT_GE(h_transito, 0) << cuando;
        const double e_transito = (instante(h_transito, t_transito) - t_transito) * 1440;
        cifras["transito"].sumar(e_transito);
        EXPECT_LE(std::abs(e_transito), s.cota_minutos) << cuando << " transit";

        const double x = cul.superior.declinacion - s.latitud;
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
      }

      // The culminations: the transit, and the lower ones before and after.
      const double h_max = exacta::altura(cul.superior, s.latitud, s.longitud);
      const double t_min[2] = {t_transito - 0.5, t_transito + 0.5};
      const double h_min[2] = {exacta::altura(cul.inferior[0], s.latitud, s.longitud),
                               exacta::altura(cul.inferior[1], s.latitud, s.longitud)};
      for (size_t par = 0; par < std::size(kSucesos); par += 2) {
        const double h0 = kSucesos[par].altura;
        const Celda dice[2] = {que_dice(f[kSucesos[par].columna], par), que_dice(f[kSucesos[par + 1].columna], par)};
        // Never as high is decided at the transit, for both sides at once.
        EXPECT_EQ(dice[0] == Celda::NuncaTanAlto, dice[1] == Celda::NuncaTanAlto)
            << cuando << " " << kSucesos[par].nombre << ": " << f[kSucesos[par].columna].toStdString() << " / "
            << f[kSucesos[par + 1].columna].toStdString();

        for (int lado = 0; lado < 2; ++lado) {
          const Suceso& e = kSucesos[par + lado];
          Cifras& c = cifras[solo_lados ? std::string("lados") : std::string(e.nombre)];
          const QString& celda = f[e.columna];
          // What the search says of this side, and the culmination that
          // decides it.
          const bool alcanza = h_max > h0;
          const Celda cierto = !alcanza ? Celda::NuncaTanAlto : h_min[lado] >= h0 ? Celda::NuncaTanBajo : Celda::Hora;
          if (dice[lado] != cierto) {
            // Report and search disagree: only where the Sun grazes the
            // altitude at the culmination that decides, by either's account.
            const bool por_transito = !alcanza || dice[lado] == Celda::NuncaTanAlto;
            const double al_limite = std::abs((por_transito ? h_max : h_min[lado]) - h0);
            if (dice[lado] != Celda::Otra && al_limite <= kCotaLimite) {
              ++c.limites;
            } else {
              ++c.malas;
              ADD_FAILURE() << cuando << " " << e.nombre << ": " << celda.toStdString() << " says "
                            << texto(dice[lado]) << ", the search finds " << texto(cierto) << " ("
                            << (por_transito ? "transit " : "lower culmination ")
                            << (por_transito ? h_max : h_min[lado]) - h0 << " deg from the altitude)";
            }
            continue;
          }
          if (cierto != Celda::Hora || solo_lados) continue;

          const double h = horas(celda);
          auto f_altura = [&](double t) { return altura(s, t) - h0; };
          const double t_exacto = exacta::raiz(f_altura, lado ? t_transito : t_min[0], lado ? t_min[1] : t_transito, 1e-7);
          const double t_impreso = instante(h, t_exacto);
          const double cerca = std::min(std::abs(t_exacto - t_transito), std::abs(t_exacto - t_min[lado]));
          if (cerca < kCercaDeCulminacion) {
            ++c.cercanos;
            const double ritmo = std::abs(f_altura(t_exacto + 0.5 / 1440) - f_altura(t_exacto - 0.5 / 1440));
            const double e_alt = std::abs(f_altura(t_impreso));
            c.altura_cercana = std::max(c.altura_cercana, e_alt);
            EXPECT_LE(e_alt, kCotaAltura + ritmo / 2) << cuando << " " << e.nombre << ": " << celda.toStdString();
            continue;
          }
          const double error = (t_impreso - t_exacto) * 1440;
          c.sumar(error);
          EXPECT_LE(std::abs(error), s.cota_minutos)
              << cuando << " " << e.nombre << ": printed " << celda.toStdString() << ", error " << error << " min";
        }
      }
    }
    if (!solo_lados) {
      for (const auto& [nombre, c] : cifras)
        std::printf("%-13s %-21s %4d %7.2f %7.2f %5d %7.3f %5d %6d\n", s.nombre, nombre.c_str(), c.n, c.maximo,
                    c.rms(), c.cercanos, c.altura_cercana, c.malas, c.limites);
      std::fflush(stdout);
    }
    return cifras;
  }
};

}  // namespace

TEST_F(SalidaPuestaExacta, UnAnioEnTresLatitudes) {
  titulo();
  for (const Sitio& s : kSitios) revisar(s);
}

// Where the Sun stays up or down for days and twilights last all night:
// within 1.5 min away from the culminations, and on each side of the
// transit a time only where the Sun crosses.
TEST_F(SalidaPuestaExacta, UnAnioEnLasBasesAntarticasYEnElNorte) {
  titulo();
  for (const Sitio& s : kSitiosPolares) revisar(s);
}

// The rule of the sides at every latitude where a day can cross an altitude
// on one side of the transit only, from 48 degrees (the astronomical
// twilight) to 81, north and south: west of Greenwich with the zone's
// midnight 1.5 h before the local one (as in Argentina), and east of it with
// the two a few minutes apart.
TEST_F(SalidaPuestaExacta, CadaLadoDe48A81GradosNorteYSur) {
  std::printf("\nSalida y Puesta 2026, each side of each day against the exact search's culminations\n"
              "%-12s %6s %5s %6s\n", "place", "cells", "bad", "limit");
  const struct {
    const char *texto, *huso;
    double longitud, horas_huso;
  } meridianos[] = {{"-067:30:00", "-03:00", -67.5, -3}, {"+024:00:00", "+02:00", 24, 2}};
  int malas = 0;
  for (const auto& m : meridianos)
    for (int g = 48; g <= 81; g += 3)
      for (const char* hemisferio : {"+", "-"}) {
        const QByteArray lat = hemisferio + QByteArray::number(g) + ":00:00";
        const QByteArray nombre = lat.left(3) + " " + QByteArray(m.texto).left(4);
        const Sitio s{nombre.constData(), lat.constData(), m.texto, m.huso,
                      (*hemisferio == '+' ? 1 : -1) * double(g), m.longitud, m.horas_huso, 1.5};
        const Cifras c = revisar(s, true)["lados"];
        std::printf("%-12s %6d %5d %6d\n", s.nombre, 365 * 8, c.malas, c.limites);
        malas += c.malas;
      }
  std::fflush(stdout);
  EXPECT_EQ(malas, 0);
}

namespace {
// The days from a row's date to its event's that a printed time says: 0
// unmarked, -1 for "*", +1 for "+".
int dias_de_la_marca(const QString& celda) {
  return celda.endsWith(QLatin1Char('*')) ? -1 : celda.endsWith(QLatin1Char('+')) ? 1 : 0;
}
}  // namespace

// Every time printed is on its row's date or marked with the date it is on.
// The exact route dates each event: a row's events lie around the transit
// nearest the zone's noon of its date, the morning ones between the lower
// culmination before it and the transit, the evening ones between the
// transit and the next lower culmination; an event's date is the zone's
// date of its exact instant. The printed time, read on the row's date moved
// by its mark, must lie within three hours of that instant (a wrong date is
// a day away; near a culmination the table's time may stray far more than
// a minute). Places above 60 degrees, where the Sun stops and starts setting
// and twilight lasts all night, under zones near and far from their
// meridians, the date line among them.
TEST_F(SalidaPuestaExacta, CadaHoraEnLaFechaDeSuFilaOMarcada) {
  const Sitio sitios[] = {
      {"66 40 N 180", "+66:40:00", "-179:59:59", "+13:30", grados(66, 40), -180 + 1.0 / 3600, 13.5, 0},
      {"Reikiavik", "+64:09:00", "-021:56:00", "+00:00", grados(64, 9), -grados(21, 56), 0, 0},
      {"Anchorage", "+61:13:00", "-149:54:00", "-09:00", grados(61, 13), -grados(149, 54), -9, 0},
      {"68 N 170 E", "+68:00:00", "+170:00:00", "-10:00", 68, 170, -10, 0},
      {"Longyearbyen", "+78:13:00", "+015:39:00", "+01:00", grados(78, 13), grados(15, 39), 1, 0},
      {"Carlini", "-62:14:00", "-058:40:00", "-03:00", -grados(62, 14), -grados(58, 40), -3, 0},
      {"Belgrano II", "-77:52:00", "-034:37:00", "-03:00", -grados(77, 52), -grados(34, 37), -3, 0},
      {"70 S 175 E", "-70:00:00", "+175:00:00", "-12:30", -70, 175, -12.5, 0},
  };
  std::printf("\nSalida y Puesta 2026: the date of every printed time against the exact search\n"
              "%-13s %6s %8s %5s\n", "place", "times", "marked", "bad");
  for (const Sitio& s : sitios) {
    SCOPED_TRACE(s.nombre);
    int tiempos = 0, marcadas = 0, malas = 0;
    for (const QStringList& f : informe(s)) {
      const QStringList fecha = f[FECHA].split(QLatin1Char('/'));
      const double dia = jd_reducido({2000 + fecha[2].toInt(), fecha[1].toInt(), fecha[0].toInt()});
      const double t_transito = transito(s, dia + (12 - s.horas_huso) / 24);
      // An exact instant against a printed cell; false when they lie apart.
      auto en_su_fecha = [&](const QString& celda, double t_exacto, const char* nombre) {
        ++tiempos;
        const int marca = dias_de_la_marca(celda);
        if (marca != 0) ++marcadas;
        const double t_impreso = dia + marca + (horas(celda) + 0.5 / 60 - s.horas_huso) / 24;
        if (std::abs(t_impreso - t_exacto) <= 3.0 / 24) return;
        ++malas;
        ADD_FAILURE() << f[FECHA].toStdString() << " " << nombre << ": printed " << celda.toStdString()
                      << ", exact " << (t_exacto - dia) * 24 + s.horas_huso << " h of the row's date";
      };
      if (horas(f[NOV]) >= 0) en_su_fecha(f[NOV], t_transito, "transit");
      const double h_max = altura(s, t_transito);
      for (const Suceso& e : kSucesos) {
        const QString& celda = f[e.columna];
        if (horas(celda) < 0) continue;
        const double extremo = t_transito + e.sentido * 0.5;
        auto f_altura = [&](double t) { return altura(s, t) - e.altura; };
        // A side on which the Sun only grazes the altitude has no crossing
        // to date; the other test judges it.
        if ((h_max > e.altura) == (f_altura(extremo) > 0)) continue;
        en_su_fecha(celda, exacta::raiz(f_altura, extremo, t_transito, 10 * exacta::kSegundo), e.nombre);
      }
    }
    std::printf("%-13s %6d %8d %5d\n", s.nombre, tiempos, marcadas, malas);
    std::fflush(stdout);
    EXPECT_GT(tiempos, 365 * 4);
  }
}
