// The Moon's requests through the headless driver: golden report files of a
// short and a long run of each kind (altitude and azimuth; rise and set by
// the events of the day and by the transit) at Buenos Aires and at Tokyo,
// east of its zone meridian, compared byte for byte; and a request that
// stops with one message and no report.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "platform/basedatos.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QStringList kBuenosAires = {"--lat", "-34:36:00", "--lon", "-058:22:00", "--zone", "-03:00"};
const QStringList kTokio = {"--lat", "+35:41:00", "--lon", "+139:46:00", "--zone", "+09:00"};

QStringList dias(const char* modo, const char* fecha, const char* cantidad, const QStringList& lugar) {
  return QStringList{"--kind", "4", "--mode", modo, "--date", fecha, "--time", "00:00:00", "--count", cantidad,
                     "--interval", "1", "--unit", "dias"} +
         lugar;
}

QStringList instantes(const char* fecha, const char* hora, const char* cantidad, const char* intervalo,
                      const char* unidad, const QStringList& lugar) {
  return QStringList{"--kind", "5", "--date", fecha, "--time", hora, "--count", cantidad, "--interval", intervalo,
                     "--unit", unidad} +
         lugar;
}

}  // namespace

TEST(InformesLuna, Dorados) {
  // The golden files were written by the driver and checked line by line:
  // the events against an exact search on DE405 (test_moon_exacto), the
  // layout against the report's columns.
  const struct {
    const char* nombre;
    QStringList args;
  } casos[] = {
      {"luna_altura_corto_bsas", instantes("05/03/2026", "21:00:00", "12", "30", "minutos", kBuenosAires)},
      {"luna_altura_largo_bsas", instantes("31/12/2026", "00:00:00", "36", "1", "horas", kBuenosAires)},
      {"luna_altura_corto_tokio", instantes("20/06/2026", "23:00:00", "8", "20", "minutos", kTokio)},
      {"luna_altura_largo_tokio", instantes("01/02/2026", "06:00:00", "40", "2", "horas", kTokio)},
      {"luna_evento_corto_bsas", dias("1", "01/03/2026", "10", kBuenosAires)},
      {"luna_evento_largo_bsas", dias("1", "20/11/2026", "40", kBuenosAires)},
      {"luna_evento_corto_tokio", dias("1", "10/05/2026", "12", kTokio)},
      {"luna_evento_largo_tokio", dias("1", "01/03/2026", "40", kTokio)},
      {"luna_transito_corto_bsas", dias("0", "01/03/2026", "10", kBuenosAires)},
      {"luna_transito_largo_bsas", dias("0", "20/11/2026", "40", kBuenosAires)},
      {"luna_transito_corto_tokio", dias("0", "10/05/2026", "12", kTokio)},
      {"luna_transito_largo_tokio", dias("0", "01/03/2026", "40", kTokio)},
  };
  for (const auto& caso : casos) {
    CarpetaPrueba c;
    comparar_con_dorados(c, QStringLiteral(GOLDEN_DIR "/") + QLatin1String(caso.nombre), caso.args);
    // The dispatcher emptied the Moon's work tables.
    platform::BaseDatos lu(QStringLiteral("MULTIPLE_LU.MDB"));
    for (const char* t : {"MULTIPLE_LU", "FECHA_TRAN", "MUL_TRANSICION", "MUL_TRANSICION_I"})
      EXPECT_EQ(lu.valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;
  }
}

TEST(InformesLuna, UnDiaQueFaltaDaUnSoloMensaje) {
  CarpetaPrueba c;
  platform::BaseDatos(QStringLiteral("TRANSITO.mdb"))
      .ejecutar(QStringLiteral("DELETE FROM D_FTRANSITO WHERE J_TRANSITO = 11109.5"));
  borrar_informes(c);
  const Corrida r = correr(c.ruta(), dias("1", "01/03/2026", "20", kBuenosAires));
  EXPECT_EQ(r.codigo, 1);
  EXPECT_EQ(r.error,
            QString::fromUtf8("La tabla de tránsitos de la Luna TRANSITO.mdb no tiene los datos del día 10/03/2026.\n"));
  EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_M.TXT")));
}
