// veldrana-bench: times the Sun's computing entries through the headless
// driver's code, from the call of the entry to the written report files.
//
//   veldrana-bench [SYSTEM_FOLDER] [REPETITIONS]
//
// The system's folder (by default the one of this build) is copied into a
// temporary folder first. Each figure is the median and the fastest of the
// repetitions; the work table is emptied between them, as after a request.
#include "foundations/estado.h"
#include "foundations/fechas.h"
#include "foundations/trabajo.h"
#include "platform/mensajes.h"
#include "sun/instantes_sol.h"
#include "sun/sal_puesta.h"
#include "tools/ejecutor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Cifras {
  double mediana_ms, minimo_ms;
};

Cifras medir(int veces, const std::function<void()>& trabajo) {
  std::vector<double> ms;
  for (int i = 0; i < veces; ++i) {
    QElapsedTimer t;
    t.start();
    trabajo();
    ms.push_back(double(t.nsecsElapsed()) / 1e6);
    BLANQUEA_MULTIPLE();
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.front()};
}

void imprimir(const char* que, const Cifras& c) {
  std::printf("%-58s mediana %7.2f ms   mínimo %7.2f ms\n", que, c.mediana_ms, c.minimo_ms);
}

ejecutor::Argumentos pedido(int tipo, const char* cantidad, const char* unidad) {
  ejecutor::Argumentos a;
  a.tipo = tipo;
  a.fecha = QStringLiteral("01/01/2026");
  a.hora = QStringLiteral("00:00:00");
  a.latitud = QStringLiteral("-34:36:00");
  a.longitud = QStringLiteral("-058:22:00");
  a.huso = QStringLiteral("-03:00");
  a.cantidad = QLatin1String(cantidad);
  a.intervalo = QStringLiteral("1");
  a.unidad = QLatin1String(unidad);
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString origen = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(VELDRANA_SYSTEM_DIR);
  const int veces = argc > 2 ? std::max(1, atoi(argv[2])) : 21;

  QTemporaryDir carpeta;
  for (const QFileInfo& f : QDir(origen).entryInfoList(QDir::Files))
    if (!f.isExecutable()) QFile::copy(f.absoluteFilePath(), carpeta.filePath(f.fileName()));

  int mensajes = 0;
  platform::instalar_manejador_mensajes([&](platform::Icono, const QString&, const QString& texto) {
    ++mensajes;
    std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
  });

  std::printf("Carpeta del sistema: %s (copia en %s), %d repeticiones\n\n", qPrintable(origen),
              qPrintable(carpeta.path()), veces);

  // Whole requests through the driver: checks, store in ENTRA, entry, report, emptying.
  auto a = pedido(2, "365", "dias");
  a.carpeta = carpeta.path();
  imprimir("Pedido completo: salida y puesta, 365 días", medir(veces, [&] { ejecutor::ejecutar(a); }));
  a = pedido(1, "365", "horas");
  a.carpeta = carpeta.path();
  imprimir("Pedido completo: ángulo horario, 366 instantes horarios", medir(veces, [&] { ejecutor::ejecutar(a); }));
  a = pedido(3, "365", "horas");
  a.carpeta = carpeta.path();
  imprimir("Pedido completo: altura y azimut, 366 instantes horarios", medir(veces, [&] { ejecutor::ejecutar(a); }));

  // The computing entries themselves, on the request the driver stored last
  // (01/01/2026 at Buenos Aires) and the header texts it set.
  Estado& e = estado();
  e.TIPO_CALCULO = 2;
  imprimir("CALC_SAL_PUESTA, 366 días", medir(veces, [&] {
             e.CANT_DIAS = 366;
             CALC_SAL_PUESTA();
           }));
  const double inicio = GREG_A_JULIANO(QStringLiteral("01/01/2026"), 0);
  for (int modo : {1, 3}) {
    e.TIPO_CALCULO = modo;
    e.MODO_TABLA = std::int16_t(modo);
    e.CANT_DIAS = 365;
    imprimir(modo == 1 ? "CALCULO_SOL, ángulo horario, 366 instantes horarios"
                       : "CALCULO_SOL, altura y azimut, 366 instantes horarios",
             medir(veces, [&] { CALCULO_SOL(inicio, inicio + 365.0 / 24, 1.0 / 24, 24); }));
  }
  e.TIPO_CALCULO = 0;
  std::printf("\nMensajes durante la medición: %d\n", mensajes);
  return mensajes == 0 ? 0 : 1;
}
