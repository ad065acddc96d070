#pragma once
// The planet rise, transit and set table, request kind 8: for each requested
// local day D of the planet of COD_PLANETA, the transit or transits across
// the local meridian and, around each, the rise before it and the set after
// it, one TRAN_PLA row per transit, then the report.
//
// Times are zone times (UT + zone, hours); the local day of D runs from 0 h
// to 24 h of zone time. The UT day of an instant gives the table row its
// values come from (X + CTE_X * t / 24, t hours after that row's 0 h UT).
// Rise and set: zenith distance 90.56666667 degrees (90 34').
#include "foundations/informe.h"
#include "foundations/pedidos.h"
#include "planets/tabla_planeta.h"
#include "planets/tran_pla.h"

#include <QString>
#include <vector>

// Markers of a rise or set that does not happen.
inline const QString kBajoHorizonte = QStringLiteral(" BH  ");  // never rises
inline const QString kSobreHorizonte = QStringLiteral(" SH  ");  // never sets

// hh mm of decimal hours, both parts truncated (never rounded): 9.5 gives
// "09 30", 0.01 gives "00 00".
QString HORA_MIN(double horas);
QString HORA_TEXTO_PLA(long horas, long minutos);

// dd/mm/yy of a key yyyymmdd.
QString FECHA_DMA_PLA(double clave);

// The semi-arc of a declination with an hour-angle rate c (degrees a day):
// cos H0 = (cos z0 - sin lat sin dec) / (cos lat cos dec); above 1 the planet
// stays below the horizon, below -1 above it; otherwise the hours
// (360 / c) * H0 / 15.
struct Semiarco {
  enum Clase { Normal, BajoHorizonte, SobreHorizonte } clase = Normal;
  double horas = 0;
};
Semiarco semiarco_planeta(double latitud, double declinacion, double cte_ang);

// The transits of local day D (the table's row `fila`): their zone times,
// 0 < T <= 24, in order. None when the local hour angle does not reach 360
// within the day, two when it passes it twice.
struct TransitosDia {
  int cantidad = 0;
  double TRANSITO_1 = 0, TRANSITO_2 = 0;
};
TransitosDia transitos_dia(const TablaPlaneta& tabla, int fila, double longitud, double huso);

// The row of one transit T of day D with the declination and the rate of the
// table row that gave them. A rise or set whose refinement finds the planet
// never setting is " SH  "; one that finds it never rising is " BH  ".
FilaTranPla SAL_PUE_PLA(const TablaPlaneta& tabla, int fila, double huso, double latitud, double dec_transito,
                        double cte_transito, double transito);

// The rows of local day D: one per transit (TRANSITO_PLA).
std::vector<FilaTranPla> TRANSITO_PLA(const TablaPlaneta& tabla, int fila, double longitud, double latitud,
                                      double huso);

// The computing entry of kind 8: reads the planet's table once, computes the
// requested day (a count of 1) or `cantidad` days from it, numbers the rows,
// stores them through TRAN_PLA into MULTIPLE and writes the report for the
// count of days. A day missing from the table stops the run with one
// platform::ErrorDatos naming it; nothing is stored or written then.
FormaInforme SAL_PUE_PLANETA(const pedidos::Pedido& pedido);
