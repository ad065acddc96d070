// veldrana-bench: times the Sun's requests (kinds 1, 2 and 3) through the
// headless driver's code, whole and their computing entries alone (from the
// call of the entry to the written report files), on the runs of the
// request-kind bench: 1,000 and 30,000 instants 10 minutes apart, 365 days.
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
  // The runs of the speed figures: 1,000 and 30,000 instants 10 minutes apart, a year of days.
  auto a = pedido(1, "999", "minutos");
  a.intervalo = QStringLiteral("10");
  a.carpeta = banco.carpeta();
  banco.medir("Pedido completo: ángulo horario, 1.000 instantes", [&] { ejecutor::ejecutar(a); });
  a.cantidad = QStringLiteral("30000");
  banco.medir("Pedido completo: ángulo horario, 30.000 instantes", [&] { ejecutor::ejecutar(a); });
  a = pedido(2, "365", "dias");
  a.carpeta = banco.carpeta();
  banco.medir("Pedido completo: salida y puesta, 365 días", [&] { ejecutor::ejecutar(a); });
  a = pedido(3, "999", "minutos");
  a.intervalo = QStringLiteral("10");
  a.carpeta = banco.carpeta();
  banco.medir("Pedido completo: altura y azimut, 1.000 instantes", [&] { ejecutor::ejecutar(a); });

  // The computing entries themselves, on the request the driver stored last
  // (01/01/2026 at Buenos Aires).
  Estado& e = estado();
  e.TIPO_CALCULO = 2;
  banco.medir("CALC_SAL_PUESTA, 365 días", [&] { CALC_SAL_PUESTA(CARGA_ENTRA(), 365, {}); });
  const double inicio = GREG_A_JULIANO(QStringLiteral("01/01/2026"), 0);
  const double paso = 10.0 / 1440;
  const struct {
    const char* nombre;
    int modo;
    double instantes;
  } entradas[] = {{"CALCULO_SOL, ángulo horario, 1.000 instantes", 1, 1000},
                  {"CALCULO_SOL, ángulo horario, 30.000 instantes", 1, 30001},
                  {"CALCULO_SOL, altura y azimut, 1.000 instantes", 3, 1000}};
  for (const auto& k : entradas) {
    e.TIPO_CALCULO = k.modo;
    e.MODO_TABLA = std::int16_t(k.modo);
    banco.medir(k.nombre, [&] {
      CALCULO_SOL(CARGA_ENTRA(), k.modo, inicio, inicio + (k.instantes - 1) * paso, paso, e.ANCHO_PAGINA,
                  e.ANCHO_PANTALLA, {});
    });
  }
  e.TIPO_CALCULO = 0;
  std::printf("\n");
  return banco.terminar();
}
