// Through the driver: a damaged ENTRA.MDB or F_LUNA.mdb is put back from its
// delivered copy, with one line, and the request goes on; the runs after it
// say nothing.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

TEST(ReposicionRun, EntraYFasesDaniadasSeReponenYElPedidoSigue) {
  const QStringList dias = {"--kind", "2", "--date", "15/06/2026", "--time", "12:00:00", "--lat", "-34:36:00",
                            "--lon", "-058:22:00", "--zone", "-03:00", "--count", "3", "--interval", "1",
                            "--unit", "dias"};
  const QStringList fases = {"--kind", "fases", "--date", "10/04/2026", "--zone", "-03:00"};
  const struct {
    const char* archivo;
    QStringList pedido;
  } casos[] = {{"ENTRA.MDB", dias}, {"F_LUNA.mdb", fases}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.archivo);
    CarpetaPrueba sana;
    const Corrida esperada = correr(sana.ruta(), k.pedido);
    ASSERT_EQ(esperada.codigo, 0) << esperada.error.toStdString();
    CarpetaPrueba c;
    // A write version the engine cannot write: it would take the file for
    // read-only.
    QByteArray b = leer_bytes(c.archivo(k.archivo));
    b[18] = '\xff';
    escribir_bytes(c.archivo(k.archivo), b);
    const Corrida r = correr(c.ruta(), k.pedido);
    EXPECT_EQ(r.codigo, 0) << r.error.toStdString();
    EXPECT_EQ(r.error.toStdString(), std::string("La base ") + k.archivo +
                                         " estaba dañada: se puso en su lugar la base que se entrega con el "
                                         "sistema.\n");
    EXPECT_EQ(r.salida, esperada.salida);
    for (int i = 0; i < 2; ++i) {
      const Corrida otra = correr(c.ruta(), k.pedido);
      EXPECT_EQ(otra.codigo, 0);
      EXPECT_EQ(otra.error.toStdString(), "");
      EXPECT_EQ(otra.salida, esperada.salida);
    }
  }
}

// The report template is delivered and sealed: a link at its name or a
// changed template stops the request with one line, and nothing of it
// reaches the rows file.
TEST(ReposicionRun, LaPlantillaEsLaEntregada) {
  const QStringList dias = {"--kind", "2", "--date", "15/06/2026", "--time", "12:00:00", "--lat", "-34:36:00",
                            "--lon", "-058:22:00", "--zone", "-03:00", "--count", "3", "--interval", "1",
                            "--unit", "dias"};
  QTemporaryDir afuera;
  const QString ajeno = QDir(afuera.path()).filePath(QStringLiteral("ajeno.txt"));
  const struct {
    const char* caso;
    std::function<void(const QString&)> poner;
    const char* error;
  } casos[] = {
      {"enlace a un archivo de afuera",
       [&](const QString& plantilla) {
         escribir_bytes(ajeno, "contenido ajeno\r\n");
         ASSERT_TRUE(QFile::setPermissions(ajeno, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
         QFile::remove(plantilla);
         ASSERT_TRUE(QFile::link(ajeno, plantilla));
       },
       "El archivo SALIDAX.TXT de la carpeta del sistema no es un archivo común.\n"},
      {"cambiada",
       [](const QString& plantilla) { escribir_bytes(plantilla, leer_bytes(plantilla) + "contenido ajeno\r\n"); },
       "La tabla SALIDAX.TXT no es la entregada con el sistema.\n"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    CarpetaPrueba c;
    const QString salida = c.archivo(QStringLiteral("SALIDA.TXT"));
    escribir_bytes(salida, "filas del informe anterior\r\n");
    k.poner(c.archivo(QStringLiteral("SALIDAX.TXT")));
    const Corrida r = correr(c.ruta(), dias);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.error.toStdString(), k.error);
    EXPECT_EQ(leer_bytes(salida), QByteArray("filas del informe anterior\r\n"));
  }
}
