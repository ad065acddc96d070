/*
 * Implements the shared bench helper. Construction copies the source folder's files into a
 * temporary folder, points the system folder and the regional settings at that copy, and counts
 * every message the almanac shows. medir times repeated runs of a piece of work, and terminar
 * turns the message count into the exit status.
 */
#include "bench/banco.h"

#include "foundations/pedidos.h"
#include "foundations/trabajo.h"
#include "platform/mensajes.h"
#include "platform/regional.h"
#include "platform/sistema.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace banco {

Banco::Banco(int argc, char** argv, Columnas columnas)
    : veces_(argc > 2 ? std::max(1, std::atoi(argv[2])) : 21), columnas_(columnas) {
  const QString origen = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(VELDRANA_SYSTEM_DIR);
  for (const QFileInfo& f : QDir(origen).entryInfoList(QDir::Files))
    if (!f.isExecutable()) QFile::copy(f.absoluteFilePath(), carpeta_.filePath(f.fileName()));
  platform::fijar_regional_almanaque();
  platform::fijar_carpeta_sistema(carpeta_.path());

  platform::instalar_manejador_mensajes([this](platform::Icono, const QString&, const QString& texto) {
    ++mensajes_;
    std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
  });

  std::printf("Carpeta del sistema: %s (copia en %s), %d repeticiones\n\n", qPrintable(origen),
              qPrintable(carpeta_.path()), veces_);
}

void Banco::medir(const char* que, const std::function<void()>& trabajo) const {
  std::vector<double> ms;
  for (int i = 0; i < veces_; ++i) {
    QElapsedTimer t;
    t.start();
    trabajo();
    ms.push_back(double(t.nsecsElapsed()) / 1e6);
    // The tables are emptied after the clock has been read, so the emptying is not part of the
    // timing.
    pedidos::vaciar(~0u);
  }
  std::sort(ms.begin(), ms.end());
  // The median is ms[size/2]: for 21 runs that is index 10, the 11th fastest; for an even count it
  // is the upper of the two middle values. The list is never empty because veces_ is at least 1.
  std::printf("%-*s mediana %7.2f ms   mínimo %7.2f ms", columnas_.ancho_nombre, que, ms[ms.size() / 2], ms.front());
  if (columnas_.con_maximo) std::printf("   máximo %7.2f ms", ms.back());
  std::printf("\n");
}

int Banco::terminar() const {
  std::printf("Mensajes durante la medición: %d\n", mensajes_);
  // Any message during the measurements makes the exit status 1.
  return mensajes_ == 0 ? 0 : 1;
}

}  // namespace banco
