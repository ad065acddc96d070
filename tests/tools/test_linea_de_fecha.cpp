// Places near the date line and far from Greenwich under zones at the ends
// of the accepted range, where the zone's date runs a whole day from the
// place's mean date: every kind of rise, set and twilight through the
// driver, at high latitudes both sides of the equator, and the civil time of
// sidereal times spread over the day. Every one of these requests is
// accepted: each run ends with its report, or its time of the requested day,
// and exit status 0.
#include "corrida_prueba.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct Huso {
  const char* longitud;
  const char* huso;
};

// Zones more than 12 h from the place's mean time, both ways, and one that
// the dialogs take as the longitude's zone a day round.
constexpr Huso HUSOS[] = {
    {"-179:58:30", "+13:30"}, {"+179:58:30", "-13:30"}, {"-178:45:00", "+12:00"},
    {"+178:45:00", "-12:00"}, {"-165:30:00", "+13:00"}, {"+172:10:00", "-13:00"},
};

constexpr const char* LATITUDES[] = {"+63:40:00", "-68:10:00", "+73:45:00", "-80:55:00"};

// A midsummer and a midwinter day, and one near the equinox.
constexpr const char* FECHAS[] = {"19/06/2026", "23/12/2026", "24/03/2026"};

QStringList por_dias(const char* fecha, const char* latitud, const Huso& h) {
  return {"--date", fecha, "--time", "00:00:00", "--lat", latitud, "--lon", h.longitud, "--zone", h.huso,
          "--count", "3", "--interval", "1", "--unit", "dias"};
}

// Every run of the table: the daylight table, the Sun's rise, set and
// twilights, the Moon's rise and set in both modes, a planet's rise and set,
// and a planet's places asked by the hour (these kinds step a day whatever
// the unit: 30 days, or up to the end of the year from 23 December).
std::vector<QStringList> corridas() {
  std::vector<QStringList> r;
  int vuelta = 0;
  for (const char* latitud : LATITUDES)
    for (const Huso& h : HUSOS) {
      r.push_back({"--kind", "ilu", "--lat", latitud, "--lon", h.longitud, "--zone", h.huso});
      const char* fecha = FECHAS[vuelta++ % 3];
      const QStringList d = por_dias(fecha, latitud, h);
      r.push_back(QStringList{"--kind", "2"} + d);
      r.push_back(QStringList{"--kind", "4", "--mode", "0"} + d);
      r.push_back(QStringList{"--kind", "4", "--mode", "1"} + d);
      r.push_back(QStringList{"--kind", "8", "--planet", vuelta % 2 ? "4" : "1"} + d);
      QStringList horas = d;
      horas.replace(horas.indexOf("dias"), "horas");
      horas.replace(horas.indexOf("3"), qstrcmp(fecha, "23/12/2026") == 0 ? "9" : "30");
      r.push_back(QStringList{"--kind", vuelta % 2 ? "6" : "7", "--planet", "2"} + horas);
    }
  // The civil time of a sidereal time, at each place on the first and the
  // last day of the year and on two days when the sidereal time at 0 h UT is
  // near 0 h (just before, just after): sidereal times at the start, the
  // middle and the end of the day.
  const char* const dias[] = {"01/01/2026", "10/09/2026", "01/10/2026", "31/12/2026"};
  const char* const horas[] = {"00:20:00", "11:59:59", "23:59:59"};
  for (const Huso& h : HUSOS)
    for (const char* dia : dias)
      for (const char* hora : horas)
        r.push_back({"--kind", "sid", "--date", dia, "--time", hora, "--lon", h.longitud, "--zone", h.huso});
  return r;
}

// Whether a line is "Label2=hh:mm:ss" with a time of the day, 00:00:00 to
// 24:00:00.
bool hora_del_dia(const QString& linea) {
  static const QRegularExpression forma(QStringLiteral("^Label2=(\\d\\d):([0-5]\\d):([0-5]\\d)\n$"));
  const QRegularExpressionMatch m = forma.match(linea);
  if (!m.hasMatch()) return false;
  const int h = m.captured(1).toInt();
  return h < 24 || (h == 24 && m.captured(2) == QLatin1String("00") && m.captured(3) == QLatin1String("00"));
}

}  // namespace

TEST(LineaDeFecha, CadaCorridaTerminaConSuInforme) {
  const std::vector<QStringList> todas = corridas();
  // Four folders, each running its share of the table in its own thread.
  constexpr int HILOS = 4;
  std::vector<std::unique_ptr<CarpetaPrueba>> carpetas;
  for (int i = 0; i < HILOS; ++i) carpetas.push_back(std::make_unique<CarpetaPrueba>());
  std::vector<Corrida> resultados(todas.size());
  std::vector<std::thread> hilos;
  for (int i = 0; i < HILOS; ++i)
    hilos.emplace_back([&, i] {
      for (size_t k = size_t(i); k < todas.size(); k += HILOS) resultados[k] = correr(carpetas[size_t(i)]->ruta(), todas[k]);
    });
  for (std::thread& h : hilos) h.join();

  for (size_t k = 0; k < todas.size(); ++k) {
    const Corrida& c = resultados[k];
    SCOPED_TRACE(todas[k].join(' ').toStdString());
    EXPECT_EQ(c.codigo, 0) << c.error.toStdString();
    if (todas[k].contains(QLatin1String("sid"))) {
      EXPECT_TRUE(hora_del_dia(c.salida)) << c.salida.toStdString();
    }
  }
}
