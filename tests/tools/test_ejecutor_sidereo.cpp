// --kind sid of the headless driver: its arguments, the printed civil time,
// and the refusals and stops of the sidereal-to-civil request.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "tabla_aries.h"
#include "time/sidereo_oficial.h"
#include "tools/ejecutor.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

Corrida correr_sid(const QString& carpeta, const QStringList& args) {
  return correr(carpeta, QStringList{"--kind", "sid"} + args);
}

QStringList sid(const char* fecha, const char* hora, const char* lon, const char* huso) {
  return {"--date", fecha, "--time", hora, "--lat", "-34:36:00", "--lon", lon, "--zone", huso};
}

QStringList con(QStringList args, const QString& nombre, const QString& valor) {
  args[args.indexOf(nombre) + 1] = valor;
  return args;
}

}  // namespace

TEST(EjecutorSidereo, Argumentos) {
  ejecutor::Argumentos a;
  QString error;
  const QStringList bien = QStringList{"--folder", "/tmp", "--kind", "sid"} +
                           sid("15/03/2026", "17:48:27", "-058:22:54", "-03:00");
  ASSERT_TRUE(ejecutor::leer_argumentos(bien, a, error)) << error.toStdString();
  EXPECT_TRUE(a.sidereo);
  // --lat is optional; "0" is a zero without hemisphere.
  const QStringList sin_lat = bien.mid(0, 8) + bien.mid(10);
  EXPECT_TRUE(ejecutor::leer_argumentos(sin_lat, a, error)) << error.toStdString();
  EXPECT_TRUE(ejecutor::leer_argumentos(con(bien, "--lon", "0"), a, error)) << error.toStdString();
  EXPECT_TRUE(ejecutor::leer_argumentos(con(bien, "--zone", "0"), a, error)) << error.toStdString();

  const struct {
    const char *nombre, *valor;
  } malos[] = {{"--date", "15/03/2025"}, {"--date", "31/04/2026"}, {"--date", "15-03-2026"},
               {"--time", "17:48"},      {"--lon", "-180:00:00"},  {"--lon", "-58:61:00"},
               {"--lon", "W058:22:54"},  {"--zone", "-03:45"},     {"--zone", "-14:00"},
               {"--lat", "34:36:00"}};
  for (const auto& m : malos)
    EXPECT_FALSE(ejecutor::leer_argumentos(con(bien, m.nombre, m.valor), a, error)) << m.nombre << " " << m.valor;
  EXPECT_FALSE(ejecutor::leer_argumentos(bien + QStringList{"--count", "3"}, a, error));
  EXPECT_FALSE(ejecutor::leer_argumentos(bien.mid(0, bien.size() - 2), a, error));  // no --zone
}

TEST(EjecutorSidereo, ImprimeLaHoraOficial) {
  CarpetaPrueba c;
  const TablaSidereo tabla = TablaSidereo::cargar();
  const struct {
    QStringList args;
    double clave, h, m, s, longitud, huso;
  } casos[] = {
      {sid("15/03/2026", "17:48:27", "-058:22:54", "-03:00"), 20260315, 17, 48, 27,
       -(58 + 22 / 60.0 + 54 / 3600.0), -3},
      {sid("1/1/2026", "3:5:0", "+139:41:30", "+09:00"), 20260101, 3, 5, 0, 139 + 41 / 60.0 + 30 / 3600.0, 9},
      {sid("31/12/2026", "00:00:00", "0", "0"), 20261231, 0, 0, 0, 0, 0},
      {sid("30/06/2026", "12:00:00", "+005:00:00", "+00:30"), 20260630, 12, 0, 0, 5, 0.5},
  };
  for (const auto& k : casos) {
    const Corrida r = correr_sid(c.ruta(), k.args);
    EXPECT_EQ(r.codigo, 0) << r.error.toStdString();
    EXPECT_EQ(r.salida, QStringLiteral("Label2=") +
                            SIDEREO_A_OFICIAL(tabla, k.h, k.m, k.s, k.clave, k.longitud, k.huso) +
                            QLatin1Char('\n'));
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
  }
}

TEST(EjecutorSidereo, HoraDelDiaPedidoConElHusoAUnDiaDelLugar) {
  // Zones that keep a date a day ahead of, or behind, the place's mean time.
  // The times the mean sidereal time of the IAU 1982 expression (Meeus,
  // Astronomical Algorithms, eq. 12.4) gives, to a tenth of a second, are in
  // the comments; the table holds the apparent time, which the equation of
  // the equinoxes puts 0.3 to 0.65 s earlier in 2026, and the text truncates
  // the seconds.
  CarpetaPrueba c;
  const struct {
    QStringList args;
    const char* hora;
  } casos[] = {
      // 00:53:05.0
      {sid("01/10/2026", "23:59:59", "-179:59:59", "+13:30"), "Label2=00:53:04\n"},
      // 09:47:57.8, the first day of the year: the Aries row of the day before.
      {sid("01/01/2026", "15:00:00", "-179:59:59", "+13:30"), "Label2=09:47:57\n"},
      // 18:46:57.1, the last day of the year: the Aries row of the day after.
      {sid("31/12/2026", "03:00:00", "+179:59:59", "-13:30"), "Label2=18:46:56\n"},
  };
  for (const auto& k : casos) {
    const Corrida r = correr_sid(c.ruta(), k.args);
    EXPECT_EQ(r.codigo, 0) << r.error.toStdString();
    EXPECT_EQ(r.salida, QLatin1String(k.hora)) << k.args.join(' ').toStdString();
  }
}

TEST(EjecutorSidereo, RechazosYDiaQueFalta) {
  CarpetaPrueba c;
  const struct {
    QStringList args;
    const char* mensaje;
  } casos[] = {
      // 30" of longitude, and 30 min of zone, without their hemisphere.
      {sid("15/03/2026", "10:00:00", "0000:00:30", "0"), "Debe ingresar la ubicación (Este/Oeste) de la Longitud"},
      {sid("15/03/2026", "10:00:00", "0", "000:30"), "Debe Ingresar la Ubicación (Este/Oeste) del Huso"},
      {sid("15/03/2026", "10:00:00", "-058:22:54", "+03:00"), "Existe una Inconsistencia entre el Huso y la Longitud"},
      // Both hemispheres missing, and the zone far off (an unticked pair
      // counts as east): both messages, then the notice.
      {sid("15/03/2026", "10:00:00", "0058:22:54", "009:00"),
       "Debe ingresar la ubicación (Este/Oeste) de la Longitud\nDebe Ingresar la Ubicación (Este/Oeste) del "
       "Huso\nExiste una Inconsistencia entre el Huso y la Longitud"},
  };
  for (const auto& k : casos) {
    const Corrida r = correr_sid(c.ruta(), k.args);
    EXPECT_EQ(r.codigo, 1) << k.mensaje;
    EXPECT_EQ(r.error.trimmed(), QString::fromUtf8(k.mensaje));
    EXPECT_TRUE(r.salida.isEmpty()) << k.mensaje;
  }

  // An Aries table without 20 March: one message naming the day, no time.
  escribir_si_si(c.ruta(), dias_seguidos(2026, 3, 10, 5, 170, 1, 361));
  const Corrida r = correr_sid(c.ruta(), sid("20/03/2026", "10:00:00", "-058:22:54", "-03:00"));
  EXPECT_EQ(r.codigo, 1);
  EXPECT_EQ(r.error, QString::fromUtf8("La tabla SI_SI.DBF no tiene el día 20/03/2026.\n"));
  EXPECT_TRUE(r.salida.isEmpty());
  EXPECT_EQ(correr_sid(c.ruta(), sid("12/03/2026", "10:00:00", "-058:22:54", "-03:00")).codigo, 0);
}
