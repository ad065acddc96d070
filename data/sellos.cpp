// veldrana-sellos: writes the list of seals (SELLOS.txt) of the delivered
// tables that no request writes, made beforehand in the given folder, and of
// the delivered fields of the files that requests write beside them
// (platform/archivos_sistema.h).
//
//   veldrana-sellos CARPETA
//
// Prints nothing on success.
#include <QCoreApplication>
#include <QTextStream>

#include "platform/archivos_sistema.h"
#include "platform/errores.h"
#include "platform/sello.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  QTextStream err(stderr);
  if (args.size() != 2) {
    err << "Uso: veldrana-sellos CARPETA\n";
    return 2;
  }
  try {
    platform::escribir_sellos(args[1], platform::sellos_de_campos(args[1]));
  } catch (const platform::ErrorAlmanaque& e) {
    err << "veldrana-sellos: " << e.texto() << "\n";
    return 1;
  }
  return 0;
}
