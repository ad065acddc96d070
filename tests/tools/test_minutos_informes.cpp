// Minutes that round to 60 carry into the degrees or hours in every report:
// the cases where a report printed "60" minutes, run through the driver,
// each row checked for its carried value; and no row of these reports holds
// a minutes field of 60.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The report's rows (Latin-1 files), short or long form.
QStringList filas_informe(const CarpetaPrueba& c) {
  QStringList filas;
  for (const char* nombre : {"SALIDA_M.TXT", "SALIDA.TXT"}) {
    QFile f(c.archivo(QLatin1String(nombre)));
    if (f.open(QIODevice::ReadOnly)) filas += QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
  }
  return filas;
}

}  // namespace

TEST(MinutosInformes, SesentaMinutosPasanALaUnidad) {
  const QStringList madrid = {"--lat", "+40:25:00", "--lon", "-003:42:00", "--zone", "+01:00"};
  const QStringList buenos_aires = {"--lat", "-34:36:00", "--lon", "-058:22:00", "--zone", "-03:00"};
  const QStringList tokio = {"--lat", "+35:41:00", "--lon", "+139:45:00", "--zone", "+09:00"};
  const struct {
    const char* caso;
    QStringList args;
    const char* clave;  // text that picks the row
    const char* valor;  // the carried value the row shows
  } casos[] = {
      {"Marte, paso por el meridiano del 23/07 (antes 8 60)",
       QStringList{"--kind", "6", "--planet", "1", "--date", "21/06/2026", "--time", "22:00:00", "--count", "100",
                   "--interval", "1", "--unit", "dias"} + madrid,
       "23/07/26", "  9 00"},
      {"Marte, paso por el meridiano del 15/09 (antes 7 60)", QStringList{"--kind", "6", "--planet", "1", "--date", "21/06/2026",
                                                         "--time", "22:00:00", "--count", "100", "--interval", "1",
                                                         "--unit", "dias"} + madrid,
       "15/09/26", "  8 00"},
      {"Saturno, altura en Buenos Aires (antes 4 60)", QStringList{"--kind", "7", "--planet", "3", "--date", "02/03/2026", "--time",
                                                     "20:00:00", "--count", "1", "--interval", "1", "--unit",
                                                     "horas"} + buenos_aires,
       "02/03/26", "  5 00"},
      {"Sol, altura de las 00:26 en Tokio (antes -29 60)", QStringList{"--kind", "3", "--date", "21/06/2026", "--time", "00:00:00",
                                                "--count", "120", "--interval", "1", "--unit", "minutos"} + tokio,
       "00:26", "-30 00"},
      {"Sol, azimut de las 01:55 en Tokio (antes 32 60)", QStringList{"--kind", "3", "--date", "21/06/2026", "--time", "00:00:00", "--count",
                                         "120", "--interval", "1", "--unit", "minutos"} + tokio,
       "01:55", " 33 00"},
      {"Sol, altura de las 01:56 en Tokio (antes -22 60)", QStringList{"--kind", "3", "--date", "21/06/2026", "--time", "00:00:00", "--count",
                                         "120", "--interval", "1", "--unit", "minutos"} + tokio,
       "01:56", "-23 00"},
  };
  // A degrees-or-hours field followed by a minutes field of 60 ("8 60",
  // "-22 60,0").
  static const QRegularExpression sesenta(QStringLiteral("(^|\\s)-?\\d{1,3} 60(,\\d)?(?=\\s|$)"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    CarpetaPrueba carpeta;
    borrar_informes(carpeta);
    const Corrida r = correr(carpeta.ruta(), c.args);
    ASSERT_EQ(r.codigo, 0) << r.error.toStdString();
    const QStringList filas = filas_informe(carpeta);
    bool vista = false;
    for (const QString& f : filas) {
      EXPECT_FALSE(sesenta.match(f).hasMatch()) << f.toStdString();
      if (f.contains(QLatin1String(c.clave))) {
        vista = true;
        EXPECT_TRUE(f.contains(QLatin1String(c.valor))) << f.toStdString();
      }
    }
    EXPECT_TRUE(vista) << c.clave;
  }
}
