#pragma once
// The daylight request from the daylight dialog's boxes to the daylight
// table, without any window: the dialog DAT_ENTRA_ILU and the headless
// driver both hand it the boxes and call calcular_iluminacion().
//
// calcular_iluminacion() does, in this order, what "Calcular" of the
// daylight dialog does:
//   - checks the zone against the longitude (VERIFICA_HUSO), each pair
//     counting as west unless its east box is ticked, and on a refusal shows
//     the zone notice (Avisos::huso_inconsistente);
//   - refuses a non-zero latitude, longitude or zone without its hemisphere
//     (one message per group, in that order);
//   - refuses a place the dialog's arrows cannot hold (one message);
//   - makes the report's header texts (the title and the place), sets
//     HAY_SALIDA, runs CALC_ILUMINACION with those texts and the widths the
//     main window handed over, and shows the report it wrote;
//   - closes as every request does (solicitud::cerrar_pedido): the window
//     closes its dialog and switches the six top menus on, MULTIPLE is
//     emptied and TIPO_CALCULO returns to 0.
// A refused request leaves the dialog open with its boxes; a request that
// stops inside the computation (a day missing from SI_SO.DBF) shows its one
// message and ends like a computed one, with nothing to save. The stored
// request ENTRA is never written.
#include "app/solicitud.h"
#include "sun/iluminacion.h"

#include <QString>

namespace iluminacion {

// The code of the daylight dialog in FORM_ENTRADA (0 is the general dialog,
// 2 the sidereal-to-civil one).
inline constexpr int kFormEntradaIlu = 1;

// The daylight dialog's title, the report's title.
QString titulo_iluminacion();

// Only the notice of the zone and the closing step of the Avisos are used.
solicitud::Resultado calcular_iluminacion(const CajasLugarIlu& cajas, const QString& titulo,
                                          const solicitud::Avisos& avisos = {});

}  // namespace iluminacion
