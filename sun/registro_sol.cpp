#include "sun/registro_sol.h"

#include "app/solicitud.h"
#include "sun/instantes_sol.h"
#include "sun/sal_puesta.h"

void registrar_calculos_sol() {
  const auto instantes = [](const solicitud::Tramo& t) { CALCULO_SOL(t.inicio, t.fin, t.paso, t.unidades_dia); };
  solicitud::registrar_calculo(1, instantes);
  solicitud::registrar_calculo(2, [](const solicitud::Tramo&) { CALC_SAL_PUESTA(); });
  solicitud::registrar_calculo(3, instantes);
}
