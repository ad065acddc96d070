#include "display/lugar_entrega.h"

#include "foundations/estado.h"

namespace lugares {

void entregar_lugar(ReceptorLugar* receptor, const Coordenadas& lugar, const QString& horas_huso) {
  estado().LUGAR_DE_LISTA = 1;
  if (!receptor) return;
  const QString cero = QStringLiteral("00");
  const bool con_latitud = receptor->toma_latitud();
  // South and west: the first box of each pair cleared, the second ticked.
  if (con_latitud) receptor->poner_parte(ParteLugar::Latitud, {lugar.GRA_LAT, lugar.MIN_LAT, cero}, false, true);
  receptor->poner_parte(ParteLugar::Longitud, {lugar.GRA_LON, lugar.MIN_LON, cero}, false, true);
  receptor->poner_parte(ParteLugar::Huso, {horas_huso, cero}, false, true);
  if (con_latitud) receptor->flechas_a_cajas(ParteLugar::Latitud);
  receptor->flechas_a_cajas(ParteLugar::Longitud);
  receptor->flechas_a_cajas(ParteLugar::Huso);
}

}  // namespace lugares
