// veldrana-sellos: writes the list of seals (SELLOS.txt) of the delivered
// tables that no request writes, made beforehand in the given folder, and of
// the delivered fields of the files that requests write beside them
// (platform/archivos_sistema.h).
//
//   veldrana-sellos CARPETA
//
// Prints nothing on success.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <sqlite3.h>

#include "platform/archivos_sistema.h"
#include "platform/errores.h"
#include "platform/sello.h"

namespace {

// The seals of the sealed fields of every file of the list that has some,
// read from the files of `carpeta` opened for reading only.
std::vector<std::pair<QString, quint64>> sellos_de_campos(const QString& carpeta) {
  std::vector<std::pair<QString, quint64>> r;
  for (const platform::ArchivoSistema& a : platform::archivos_sistema()) {
    if (a.tabla_sellada.isEmpty()) continue;
    const QByteArray ruta = QFile::encodeName(QDir(carpeta).filePath(a.nombre));
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(ruta.constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(h);
      throw platform::ErrorArchivo(QStringLiteral("No se encuentra la tabla %1 en %2.").arg(a.nombre, carpeta));
    }
    try {
      r.emplace_back(platform::nombre_sello_campos(a), platform::huella_campos(h, a));
    } catch (...) {
      sqlite3_close(h);
      throw;
    }
    sqlite3_close(h);
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  QTextStream err(stderr);
  if (args.size() != 2) {
    err << "Uso: veldrana-sellos CARPETA\n";
    return 2;
  }
  try {
    platform::escribir_sellos(args[1], sellos_de_campos(args[1]));
  } catch (const platform::ErrorAlmanaque& e) {
    err << "veldrana-sellos: " << e.texto() << "\n";
    return 1;
  }
  return 0;
}
