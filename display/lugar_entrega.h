#pragma once
// Handing a chosen Argentine locality to the entry dialog that asked for it.
//
// The place is written into the receiving dialog's own controls, found by
// their names, one control at a time and in a fixed order, as if the user had
// set each value: every write that changes a control lets the receiver's own
// rules run at once (the group rule that clears the hemisphere boxes of an
// all-zero group, the box rule that keeps a pair exclusive, the arrow rule
// that writes an arrow's value back into its box with leading zeros).
//
// Receivers (ORIGEN_LUGAR): 1 the general entry dialog, 2 the daylight entry
// dialog, 4 the sidereal-to-civil dialog (no latitude). The locality is
// always south and west, and the zone west of Greenwich in whole hours.
//
// Every part of the place is written, so nothing of a previous place stays
// behind: the seconds boxes and the zone minutes receive "00", and every
// arrow of a written box is set to the whole number of its box. Only the
// general dialog's latitude, for the request kinds that use none (1, 6 and
// 9, whose latitude boxes hold "X"), is left alone.
#include "display/lugar_datos.h"

#include <QString>

class QWidget;

namespace lugares {

// Writes the place into `receptor` (the dialog named by `origen`) and sets
// LUGAR_DE_LISTA to 1. `horas_huso` is the zone hours text, "03" (winter) or
// "02" (summer). `tipo_calculo` is the request kind in force (TIPO_CALCULO).
// A control the receiver lacks is skipped.
void entregar_lugar(QWidget* receptor, int origen, const Coordenadas& lugar, const QString& horas_huso,
                    int tipo_calculo);

}  // namespace lugares
