#pragma once
// The daylight request from the daylight dialog's boxes to the daylight
// table, without any window: the dialog DAT_ENTRA_ILU and the headless
// driver both hand it the boxes and call calcular_iluminacion().
//
// calcular_iluminacion() does, in this order, what "Calcular" of the
// daylight dialog does:
//   - reads the numbers of the boxes, once (leer_ubicacion): every check and
//     the computation take them;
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

// The place as the daylight dialog's boxes hold it: the texts of Text6 to
// Text13 and the ticks of the hemisphere pairs Check1 to Check6.
struct CajasLugarIlu {
  QString g_lat, m_lat, s_lat;  // Text6, Text7, Text8
  bool norte = false, sur = false;  // Check1, Check2
  QString g_long, m_long, s_long;  // Text9, Text10, Text11
  bool este = false, oeste = false;  // Check3, Check4
  QString h_huso, m_huso;  // Text12, Text13
  bool huso_este = false, huso_oeste = false;  // Check5, Check6
};

namespace iluminacion {

// The code of the daylight dialog in FORM_ENTRADA (0 is the general dialog,
// 2 the sidereal-to-civil one).
inline constexpr int kFormEntradaIlu = 1;

// The daylight dialog's title, the report's title.
QString titulo_iluminacion();

// The numbers of the boxes, each text read by its leading number (0 when it
// spells none), with the ticks of each pair.
UbicacionIlu leer_ubicacion(const CajasLugarIlu& cajas);

// Only the notice of the zone and the closing step of the Avisos are used.
solicitud::Resultado calcular_iluminacion(const CajasLugarIlu& cajas, const QString& titulo,
                                          const solicitud::Avisos& avisos = {});

}  // namespace iluminacion
