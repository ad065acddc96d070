// veldrana-run: one request of the general dialog from the command line.
#include "platform/mensajes.h"
#include "tools/ejecutor.h"
#include "tools/ejecutor_carpeta.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
    std::fputs(ejecutor::ayuda().toUtf8().constData(), stdout);
    return 0;
  }
  ejecutor::Argumentos a;
  QString error;
  if (!ejecutor::leer_argumentos(args, a, error)) {
    // One line: what is wrong, and where the options are told.
    std::fprintf(stderr, "%s. Use --help para ver las opciones.\n", error.toUtf8().constData());
    return 2;
  }
  // Every message of the request is printed as its text.
  platform::instalar_manejador_mensajes([](platform::Icono, const QString&, const QString& texto) {
    std::fprintf(stderr, "%s\n", texto.trimmed().toUtf8().constData());
  });
  return ejecutor::ejecutar_en_carpeta(a);
}
