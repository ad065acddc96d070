// Writes every daily ephemeris table the almanac reads into the folder given
// as the only argument. Silent on success but for one line with the time
// taken; on failure, a message on the error output and exit status 1.
#include "archivos.h"
#include "jpl.h"
#include "tablas.h"

#include "platform/errores.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "Uso: %s <carpeta de salida>\n", argv[0]);
    return 2;
  }
  QElapsedTimer reloj;
  reloj.start();
  try {
    QTemporaryDir trabajo;
    if (!trabajo.isValid()) throw platform::ErrorArchivo(QStringLiteral("No se pudo crear una carpeta temporal."));
    efemerides::jpl::abrir(VELDRANA_DE405_DIR, trabajo.path().toStdString());
    const efemerides::Tablas tablas = efemerides::calcular_tablas();
    efemerides::escribir_tablas(tablas, QString::fromLocal8Bit(argv[1]));
  } catch (const platform::ErrorAlmanaque& e) {
    std::fprintf(stderr, "veldrana-ephemeris: %s\n", qPrintable(e.texto()));
    return 1;
  }
  std::printf("Tablas de efemérides generadas en %s s\n",
              QByteArray::number(reloj.nsecsElapsed() / 1e9, 'f', 2).constData());
  return 0;
}
