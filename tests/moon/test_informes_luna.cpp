// A Moon request through the headless driver that stops with one message
// and no report. (The golden report files of the Moon's kinds, under
// golden/, are run by the driver's golden test.)
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "platform/sello.h"
#include "platform/basedatos.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QStringList kBuenosAires = {"--lat", "-34:36:00", "--lon", "-058:22:00", "--zone", "-03:00"};

QStringList dias(const char* modo, const char* fecha, const char* cantidad, const QStringList& lugar) {
  return QStringList{"--kind", "4", "--mode", modo, "--date", fecha, "--time", "00:00:00", "--count", cantidad,
                     "--interval", "1", "--unit", "dias"} +
         lugar;
}

}  // namespace

TEST(InformesLuna, UnDiaQueFaltaDaUnSoloMensaje) {
  const platform::SinSellos como_el_build;  // written as the build writes it: a sealed table is otherwise read-only
  CarpetaPrueba c;
  platform::BaseDatos(QStringLiteral("TRANSITO.mdb"))
      .ejecutar(QStringLiteral("DELETE FROM D_FTRANSITO WHERE J_TRANSITO = 11109.5"));
  sellar(c);
  borrar_informes(c);
  const Corrida r = correr(c.ruta(), dias("1", "01/03/2026", "20", kBuenosAires));
  EXPECT_EQ(r.codigo, 1);
  EXPECT_EQ(r.error,
            QString::fromUtf8("La tabla TRANSITO.mdb está dañada: el día 11/03/2026 tiene J_TRANSITO = 11110,5 (falta antes "
                              "la fila del día 10/03/2026).\n"));
  EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_M.TXT")));
}
