// veldrana-bench-iluminacion: times the daylight table, from the call of its
// computing entry to the written report files (366 days read from SI_SO.DBF,
// the rows stored, the post-pass through MULTIPLE_ILU, the report written).
//
//   veldrana-bench-iluminacion [SYSTEM_FOLDER] [REPETITIONS]
//
// Each figure is the median, the fastest and the slowest of the
// repetitions, on a copy of the system's folder (bench/banco.h).
#include "app/dat_entra_ilu_solicitud.h"
#include "bench/banco.h"
#include "foundations/estado.h"
#include "platform/errores.h"
#include "sun/iluminacion.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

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
  const banco::Banco banco(argc, argv, {52, true});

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
      const UbicacionIlu ubicacion = iluminacion::leer_ubicacion(l.cajas);
      banco.medir(qPrintable(titulo), [&] { CALC_ILUMINACION(ubicacion, e.ANCHO_PAGINA, e.ANCHO_PANTALLA, {}); });
    }
    // The whole request as "Calcular" makes it: checks, header texts, the
    // computation, the emptying of MULTIPLE.
    banco.medir("Pedido completo (Calcular), Buenos Aires", [&] {
      iluminacion::calcular_iluminacion(lugares[0].cajas, iluminacion::titulo_iluminacion());
    });
  } catch (const platform::ErrorAlmanaque& error) {
    std::fprintf(stderr, "%s\n", error.texto().toUtf8().constData());
    return 1;
  }
  std::printf("\nObjetivo: la tabla de 366 días y su informe en menos de 50 ms desde la llamada.\n");
  return banco.terminar();
}
