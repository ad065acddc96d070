#pragma once
// The sidereal time table (request kind 9): for a place's
// longitude and a civil time of day, the local hour angle of Aries and the
// local sidereal time on each day of the request's run, one MULTIPLE row per
// day, and its report.
//
// Inputs: the stored request (date, civil time T in hours, longitude in
// degrees east positive, zone in hours east positive) and the count of days.
// The Aries values come from SI_SI.DBF (foundations/sidereo.h): the row of
// the UT day that holds the instant, and the instant's fraction f of it.
//
// Row columns: NUMERO 1..N; FECHA the civil date dd/mm/yy; DIA_1 the civil
// time hh:mm:ss; PRI the local hour angle "ddd mm" (degrees right-aligned in
// three characters with blanks, minutes rounded, two digits); SEG the local
// sidereal time "hh mm ss" (truncated, never rounded).
#include "foundations/informe.h"
#include "foundations/pedidos.h"
#include "foundations/sidereo.h"
#include "foundations/trabajo.h"

#include <QString>
#include <vector>

// The two texts of one instant.
struct TextosSidereo {
  QString PRI;  // local hour angle of Aries, "ddd mm"
  QString SEG;  // local sidereal time, "hh mm ss"
};

// The texts of one instant from its Aries row and fraction and the longitude.
//  G = ANG_SI + f * cte_ang, less 360 once when above 360;
//  L = G + longitude, corrected once by 360 into 0..360 (0 and 360 stay);
//  PRI: the whole degrees of L and its minutes rounded, halves up. Minutes
//  that round to 60 carry into the degrees (45° 59.7' is " 46 00").
//  SEG: L / 15 hours, minutes and seconds, each truncated.
TextosSidereo ANGULO_HORARIO_ARIES(const AriesInstante& aries, double longitud);

// The rows of a run: `dias` days from the request's date (one day when
// `dias` is 1 or less), each at the request's civil time. A day, or the
// neighbour day the instant's UT falls on, that SI_SI.DBF lacks stops the
// run with one platform::ErrorDatos naming it; no row is made up.
std::vector<FilaMultiple> filas_sidereo(const TablaSidereo& tabla, const DATOS_ENTRA& entra, double dias);

// The computing entry of kind 9: reads SI_SI.DBF once, computes every row,
// stores them in MULTIPLE in one transaction and writes the report
// (IMPRIME_SIDEREO). A failure writes nothing.
FormaInforme CALC_SIDEREO(const pedidos::Pedido& pedido);
