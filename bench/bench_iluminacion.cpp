// veldrana-bench-iluminacion: times the daylight table, from the call of its
// computing entry to the written report files (366 days read from SI_SO.DBF,
// the rows stored, the post-pass through MULTIPLE_ILU, the report written).
//
//   veldrana-bench-iluminacion [SYSTEM_FOLDER] [REPETITIONS]
//
// The system's folder (by default the one of this build) is copied into a
// temporary folder first. Each figure is the median and the fastest of the
// repetitions; MULTIPLE is emptied between them, as the dispatcher does.
#include "app/dat_entra_ilu_solicitud.h"
#include "foundations/estado.h"
#include "foundations/trabajo.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/regional.h"
#include "platform/sistema.h"
#include "sun/iluminacion.h"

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
  double mediana_ms, minimo_ms, maximo_ms;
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
  return {ms[ms.size() / 2], ms.front(), ms.back()};
}

void imprimir(const char* que, const Cifras& c) {
  std::printf("%-52s mediana %7.2f ms   mínimo %7.2f ms   máximo %7.2f ms\n", que, c.mediana_ms, c.minimo_ms,
              c.maximo_ms);
}

CajasLugarIlu lugar(const char* g_lat, const char* m_lat, bool norte, const char* g_long, const char* m_long,
                    bool este, const char* h_huso, bool huso_este) {
  CajasLugarIlu c;
  c.g_lat = QLatin1String(g_lat), c.m_lat = QLatin1String(m_lat), c.s_lat = QStringLiteral("00");
  c.norte = norte, c.sur = !norte;
  c.g_long = QLatin1String(g_long), c.m_long = QLatin1String(m_long), c.s_long = QStringLiteral("00");
  c.este = este, c.oeste = !este;
  c.h_huso = QLatin1String(h_huso), c.m_huso = QStringLiteral("00");
  c.huso_este = huso_este, c.huso_oeste = !huso_este;
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString origen = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(VELDRANA_SYSTEM_DIR);
  const int veces = argc > 2 ? std::max(1, atoi(argv[2])) : 21;

  QTemporaryDir carpeta;
  for (const QFileInfo& f : QDir(origen).entryInfoList(QDir::Files))
    if (!f.isExecutable()) QFile::copy(f.absoluteFilePath(), carpeta.filePath(f.fileName()));
  platform::fijar_regional_almanaque();
  platform::fijar_carpeta_sistema(carpeta.path());

  int mensajes = 0;
  platform::instalar_manejador_mensajes([&](platform::Icono, const QString&, const QString& texto) {
    ++mensajes;
    std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
  });

  std::printf("Carpeta del sistema: %s (copia en %s), %d repeticiones\n\n", qPrintable(origen),
              qPrintable(carpeta.path()), veces);

  // The widths of a 1024-pixel screen with the main window maximised.
  Estado& e = estado();
  e.ANCHO_PANTALLA = 1024;
  e.ANCHO_PAGINA = 1024;
  const struct {
    const char* nombre;
    CajasLugarIlu cajas;
  } lugares[] = {
      {"Buenos Aires", lugar("34", "37", false, "058", "23", false, "03", false)},
      {"Base Belgrano II", lugar("77", "52", false, "034", "38", false, "03", false)},
      {"Nuuk", lugar("64", "12", true, "051", "44", false, "02", false)},
  };
  try {
    for (const auto& l : lugares) {
      // The computing entry alone.
      const QString titulo = QStringLiteral("CALC_ILUMINACION, 366 días, %1").arg(QLatin1String(l.nombre));
      imprimir(qPrintable(titulo), medir(veces, [&] { CALC_ILUMINACION(l.cajas); }));
    }
    // The whole request as "Calcular" makes it: checks, header texts, the
    // computation, the emptying of MULTIPLE.
    imprimir("Pedido completo (Calcular), Buenos Aires", medir(veces, [&] {
               iluminacion::calcular_iluminacion(lugares[0].cajas, iluminacion::titulo_iluminacion());
             }));
  } catch (const platform::ErrorAlmanaque& error) {
    std::fprintf(stderr, "%s\n", error.texto().toUtf8().constData());
    return 1;
  }
  std::printf("\nObjetivo: la tabla de 366 días y su informe en menos de 50 ms desde la llamada.\n");
  std::printf("Mensajes durante la medición: %d\n", mensajes);
  return mensajes == 0 ? 0 : 1;
}
