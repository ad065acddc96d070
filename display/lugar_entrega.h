#pragma once
// Handing a chosen Argentine locality to the entry dialog that asked for it.
//
// The place goes through the dialog's ReceptorLugar, one part at a time and
// in a fixed order, as if the user had set each value: every write that
// changes a control lets the receiver's own rules run at once (the group
// rule that clears the hemisphere boxes of an all-zero group, the box rule
// that keeps a pair exclusive, the arrow rule that writes an arrow's value
// back into its box with leading zeros).
//
// The locality is always south and west, and the zone west of Greenwich in
// whole hours. Every part of the place the receiver takes is written, so
// nothing of a previous place stays behind: the seconds boxes and the zone
// minutes receive "00", and every arrow of a written box is set to the whole
// number of its box. A receiver that takes no latitude keeps its own.
#include "display/lugar_datos.h"
#include "display/receptor_lugar.h"

#include <QString>

namespace lugares {

// Writes the place into `receptor` (nothing when null) and sets
// LUGAR_DE_LISTA to 1. `horas_huso` is the zone hours text, "03" (winter) or
// "02" (summer).
void entregar_lugar(ReceptorLugar* receptor, const Coordenadas& lugar, const QString& horas_huso);

}  // namespace lugares
