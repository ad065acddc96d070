#include "display/lugar_entrega.h"

#include "foundations/estado.h"
#include "platform/texto.h"

namespace lugares {

void entregar_lugar(ReceptorLugar* receptor, const Coordenadas& lugar, const QString& horas_huso) {
  estado().LUGAR_DE_LISTA = 1;
  if (!receptor) return;
  // The locality, whole (south, west, zone west in whole hours), as the
  // place last picked: a dialog that shows no latitude still stores it.
  estado().LUGAR_ELEGIDO.recordar(platform::dos_cifras(qint64(platform::val(lugar.GRA_LAT))),
                                  platform::dos_cifras(qint64(platform::val(lugar.MIN_LAT))), QStringLiteral("-"),
                                  -(platform::val(lugar.GRA_LON) + platform::val(lugar.MIN_LON) / 60),
                                  -platform::val(horas_huso));

  const QString cero = QStringLiteral("00");
  const bool con_latitud = receptor->toma_latitud();
  // South and west: the first box of each pair cleared, the second ticked.
  if (con_latitud) poner_parte(*receptor, ParteLugar::Latitud, {lugar.GRA_LAT, lugar.MIN_LAT, cero}, false, true);
  poner_parte(*receptor, ParteLugar::Longitud, {lugar.GRA_LON, lugar.MIN_LON, cero}, false, true);
  poner_parte(*receptor, ParteLugar::Huso, {horas_huso, cero}, false, true);
  if (con_latitud) flechas_a_cajas(*receptor, ParteLugar::Latitud);
  flechas_a_cajas(*receptor, ParteLugar::Longitud);
  flechas_a_cajas(*receptor, ParteLugar::Huso);
}

}  // namespace lugares
