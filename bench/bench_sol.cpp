// veldrana-bench: times the Sun's computing entries through the headless
// driver's code, from the call of the entry to the written report files.
//
//   veldrana-bench [SYSTEM_FOLDER] [REPETITIONS]
//
// Each figure is the median and the fastest of the repetitions, on a copy of
// the system's folder (bench/banco.h).
#include "bench/banco.h"
#include "foundations/entra.h"
#include "foundations/estado.h"
#include "foundations/fechas.h"
#include "sun/instantes_sol.h"
#include "sun/sal_puesta.h"
#include "tools/ejecutor.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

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
  const banco::Banco banco(argc, argv, {58, false});

  // Whole requests through the driver: checks, store in ENTRA, entry, report, emptying.
  auto a = pedido(2, "365", "dias");
  a.carpeta = banco.carpeta();
  banco.medir("Pedido completo: salida y puesta, 365 días", [&] { ejecutor::ejecutar(a); });
  a = pedido(1, "365", "horas");
  a.carpeta = banco.carpeta();
  banco.medir("Pedido completo: ángulo horario, 366 instantes horarios", [&] { ejecutor::ejecutar(a); });
  a = pedido(3, "365", "horas");
  a.carpeta = banco.carpeta();
  banco.medir("Pedido completo: altura y azimut, 366 instantes horarios", [&] { ejecutor::ejecutar(a); });

  // The computing entries themselves, on the request the driver stored last
  // (01/01/2026 at Buenos Aires).
  Estado& e = estado();
  e.TIPO_CALCULO = 2;
  banco.medir("CALC_SAL_PUESTA, 366 días", [&] {
    CALC_SAL_PUESTA(CARGA_ENTRA(), 366, {});
  });
  const double inicio = GREG_A_JULIANO(QStringLiteral("01/01/2026"), 0);
  for (int modo : {1, 3}) {
    e.TIPO_CALCULO = modo;
    e.MODO_TABLA = std::int16_t(modo);
    banco.medir(modo == 1 ? "CALCULO_SOL, ángulo horario, 366 instantes horarios"
                          : "CALCULO_SOL, altura y azimut, 366 instantes horarios",
                [&] {
                  CALCULO_SOL(CARGA_ENTRA(), modo, inicio, inicio + 365.0 / 24, 1.0 / 24, e.ANCHO_PAGINA,
                              e.ANCHO_PANTALLA, {});
                });
  }
  e.TIPO_CALCULO = 0;
  std::printf("\n");
  return banco.terminar();
}
