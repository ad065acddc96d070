// veldrana-datos: writes the databases and text files delivered in the
// system's folder, from the sources committed in data/.
//
//   veldrana-datos CARPETA_SALIDA CARPETA_DATOS [LISTA_OMITIDOS]
//
// Prints nothing on success. With LISTA_OMITIDOS, also writes there the
// source rows left out and why (data/omitidos.txt is made this way).
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "data/datos.h"
#include "platform/errores.h"
#include "platform/sistema.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  QTextStream err(stderr);
  if (args.size() < 3 || args.size() > 4) {
    err << "Uso: veldrana-datos CARPETA_SALIDA CARPETA_DATOS [LISTA_OMITIDOS]\n";
    return 2;
  }
  try {
    platform::fijar_carpeta_sistema(args[1]);
    const QList<datos::Omitida> omitidas = datos::construir(args[2]);
    if (args.size() == 4) {
      QFile lista(args[3]);
      const QByteArray texto = datos::texto_omitidos(omitidas).toUtf8();
      if (!lista.open(QIODevice::WriteOnly | QIODevice::Truncate) || lista.write(texto) != texto.size())
        throw platform::ErrorArchivo(QStringLiteral("No se puede escribir %1: %2").arg(args[3], lista.errorString()));
    }
  } catch (const platform::ErrorAlmanaque& e) {
    err << "veldrana-datos: " << e.texto() << "\n";
    return 1;
  }
  return 0;
}
