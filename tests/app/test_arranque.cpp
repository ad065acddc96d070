// The program's start in a system folder held by another request or
// program: a notice, and no program; the holder's work tables untouched.
// Once started, the program holds its folder for its whole life.
#include "app/arranque.h"
#include "app/ventana_principal.h"
#include "carpeta_prueba.h"
#include "platform/basedatos.h"
#include "platform/cerrojo.h"
#include "platform/mensajes.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Arranque, CarpetaEnUsoAvisaYNoArranca) {
  CarpetaPrueba c;
  platform::BaseDatos("MULTIPLE.MDB").ejecutar("INSERT INTO MULTIPLE (NUMERO) VALUES (7)");
  QStringList avisos;
  // The notice is a window: it is read and closed as a user would.
  QTimer cerrar;
  QObject::connect(&cerrar, &QTimer::timeout, [&] {
    if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      avisos << caja->text();
      caja->accept();
    }
  });
  cerrar.start(20);
  {
    platform::CerrojoCarpeta otro;  // another request holds the folder
    ASSERT_TRUE(otro.tomar(c.ruta(), 0));
    const auto ventana = app::arrancar();
    EXPECT_FALSE(ventana);
    EXPECT_EQ(avisos, QStringList{QString::fromUtf8("La carpeta del sistema está en uso por otro cálculo.")});
    // The holder's work table as it was: the program did not start.
    EXPECT_EQ(platform::BaseDatos("MULTIPLE.MDB").valor("SELECT COUNT(*) FROM MULTIPLE").toInt(), 1);
  }
  // Free again: the program starts, empties its work tables, and holds the
  // folder while it lives.
  avisos.clear();
  auto ventana = app::arrancar();
  ASSERT_TRUE(ventana);
  EXPECT_TRUE(avisos.isEmpty());
  EXPECT_EQ(platform::BaseDatos("MULTIPLE.MDB").valor("SELECT COUNT(*) FROM MULTIPLE").toInt(), 0);
  platform::CerrojoCarpeta otro;
  EXPECT_FALSE(otro.tomar(c.ruta(), 100));
  platform::instalar_manejador_mensajes({});
}

// A request killed while it put its long report in place (the titles in
// place, the rows still beside theirs, the change told in its journal) and a
// new file of another killed request: the program's start finishes the
// report and removes what was left, before any viewer reads the files.
TEST(Arranque, TerminaElInformeQueUnPedidoCortadoDejoAMedias) {
  CarpetaPrueba c;
  escribir_bytes(c.archivo("SALIDA_TIT.TXT"), "titulos nuevos\r\n");
  escribir_bytes(c.archivo("SALIDA.TXT"), "filas viejas\r\n");
  escribir_bytes(c.archivo(".SALIDA.TXT.4242.nuevo"), "filas nuevas\r\n");
  escribir_bytes(c.archivo(".SALIDA.cambio"),
                 ".SALIDA_TIT.TXT.4242.nuevo\tSALIDA_TIT.TXT\r\n.SALIDA.TXT.4242.nuevo\tSALIDA.TXT\r\n");
  escribir_bytes(c.archivo(".SALIDA_M.TXT.77.nuevo"), "a medio escribir");
  auto ventana = app::arrancar();
  ASSERT_TRUE(ventana);
  EXPECT_EQ(leer_bytes(c.archivo("SALIDA_TIT.TXT")), "titulos nuevos\r\n");
  EXPECT_EQ(leer_bytes(c.archivo("SALIDA.TXT")), "filas nuevas\r\n");
  EXPECT_EQ(QDir(c.ruta()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());
}
