#include "foundations/verificaciones.h"

#include "foundations/fechas.h"
#include "platform/texto.h"

#include <cmath>

QString VERIFICA_HUSO(const QString& signo_huso, const QString& horas_huso, const QString& minutos_huso,
                      const QString& signo_long, const QString& grados_long, const QString& minutos_long,
                      const QString& segundos_long) {
  const QString menos = QStringLiteral("-");
  return VERIFICA_HUSO(signo_huso == menos, platform::val(horas_huso), platform::val(minutos_huso),
                       signo_long == menos, platform::val(grados_long), platform::val(minutos_long),
                       platform::val(segundos_long));
}

QString VERIFICA_HUSO(bool huso_oeste, double horas_huso, double minutos_huso, bool longitud_oeste,
                      double grados_long, double minutos_long, double segundos_long) {
  double huso = horas_huso + minutos_huso / 60;
  if (huso_oeste) huso = -huso;

  const double signo = grados_long < 0 ? -1 : 1;
  double lambda = signo * (std::fabs(grados_long) + minutos_long / 60 + segundos_long / 3600) / 15;
  if (longitud_oeste) lambda = -lambda;

  // Take the longitude's zone a whole day round when that brings it nearer:
  // zone and longitude are compared on a circle of 24 hours. Half a day apart
  // either way is far off whichever way round it is taken.
  lambda += 24 * dias_de_vuelta(huso - lambda);
  return huso < lambda - 3 || huso > lambda + 3 ? QStringLiteral("2") : QStringLiteral("1");
}

void VAL_CANT_DIAS(double fin, std::int16_t& bandera, const QString& anio_texto) {
  // 31 December of the year at 0 h, plus a day and a half: noon of 1 January.
  const double limite = GREG_A_JULIANO(QStringLiteral("31/12/") + anio_texto, 0) + 1.5;
  if (fin > limite) bandera = 1;
}
