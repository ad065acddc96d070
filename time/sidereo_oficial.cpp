/*
 * Turns a local sidereal time into zone time. SIDEREO_A_OFICIAL picks the Aries row of the place's
 * mean day, hora_oficial computes T in hours from that row, and texto_hora_oficial writes T as
 * hh:mm:ss.
 */
#include "time/sidereo_oficial.h"

#include "foundations/fechas.h"
#include "platform/texto.h"

double hora_oficial(const FilaAries& fila, double horas, double minutos, double segundos, double longitud,
                    double huso) {
  const double s = 15 * (platform::vb_fix(horas) + platform::vb_fix(minutos) / 60 + platform::vb_fix(segundos) / 3600);
  double x = s - longitud - fila.angulo;
  if (x < 0) x += 360;
  // Example with S 97.5°, longitude -58.5, ANG_SI 100 and a change of 361: x is 56, and 56 * 360 /
  // 361 / 15 gives about 3.72 h, to which the zone is added.
  double t = (x * 360 / fila.cambio) / 15 + huso;
  if (t < 0)
    t += kDiaSidereoHoras;
  else if (t > 24)
    t -= kDiaSidereoHoras;
  return t;
}

QString texto_hora_oficial(double t) {
  const auto dos = [](double n) { return platform::dos_cifras(qint64(n)); };
  const double hh = platform::vb_fix(t);
  const double mf = 60 * (t - hh);
  const double mm = platform::vb_fix(mf);
  const double ss = platform::vb_fix(60 * (mf - mm));
  return dos(hh) + QLatin1Char(':') + dos(mm) + QLatin1Char(':') + dos(ss);
}

QString SIDEREO_A_OFICIAL(const TablaSidereo& tabla, double horas, double minutos, double segundos, double clave,
                          double longitud, double huso) {
  // The mean day around the zone's day; a key that is no date is looked up
  // as it is, so that the message names it.
  const int n = dias_del_huso(longitud, huso);
  const double medio = n == 0 ? clave : clave_vecina(clave, -n);
  const FilaAries fila = fila_aries(tabla, medio < 0 ? clave : medio);
  return texto_hora_oficial(hora_oficial(fila, horas, minutos, segundos, longitud, huso - 24 * n));
}
