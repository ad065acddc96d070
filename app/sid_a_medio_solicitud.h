#pragma once
// The sidereal-to-civil request from its dialog's boxes to the civil time,
// without any window: the dialog SID_A_MEDIO and the headless driver both
// hand it the boxes and call calcular_sid_a_medio().
//
// calcular_sid_a_medio() does, in this order, what "Calcular" of SID_A_MEDIO
// does:
//   - the day key yyyymmdd from the year, month and day texts;
//   - the sidereal hours, minutes and seconds: the numbers of their texts;
//   - refuses a non-zero longitude or zone without its hemisphere (one
//     message each, longitude first);
//   - checks the zone against the longitude (VERIFICA_HUSO) even after those
//     messages, and on a refusal shows the zone notice
//     (Avisos::huso_inconsistente) and nothing else;
//   - converts (SIDEREO_A_OFICIAL) and gives the text of the civil time.
// Nothing is stored, no work table or report is written, and nothing of one
// request survives to the next. A day that SI_SI.DBF lacks stops the request
// with its one message and no time.
#include "app/solicitud.h"

#include <QString>

namespace sid_a_medio {

// FORM_ENTRADA of the sidereal-to-civil dialog.
inline constexpr int kFormEntrada = 2;

// The dialog's boxes, texts trimmed, hemisphere boxes as ticks.
struct Cajas {
  QString dia, mes, anio;         // Text1, first two characters of Combo1, Text3
  QString hora, minuto, segundo;  // Combo6..Combo8: the local sidereal time
  QString g_long, m_long, s_long;  // Text9..Text11
  bool este = false, oeste = false;  // Check3, Check4
  QString h_huso, m_huso;          // Text12, Text13
  bool huso_este = false, huso_oeste = false;  // Check5, Check6
};

enum class Resultado {
  FaltaHemisferio,    // a group with a value lacks its hemisphere
  HusoInconsistente,  // zone more than three hours from the longitude
  Error,              // a day missing from SI_SI.DBF, or the table unreadable (message shown)
  Calculado,
};

// Only the zone notice of the Avisos is used. On Calculado `hora_oficial`
// holds "hh:mm:ss"; otherwise it is left as it was.
Resultado calcular_sid_a_medio(const Cajas& cajas, QString& hora_oficial, const solicitud::Avisos& avisos = {});

}  // namespace sid_a_medio
