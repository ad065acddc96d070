#include "sun/posicion_sol.h"

#include "foundations/angulos.h"
#include "foundations/tablas_diarias.h"

#include <algorithm>
#include <cmath>


PosicionSol ANG_HOR_SOL(const TablaSiSo& tabla, double hora, double clave, double longitud, double huso) {
  const ValoresSiSo dia = tabla.LEE_SI_SO(hora, clave);

  PosicionSol p;
  p.hora_ut = hora - huso;
  p.eq_tiempo = dia.eq_tiempo;
  p.distancia = dia.distancia;

  // The UT day that holds the instant, and the fraction of it: from 0 h to
  // 24 h, both included, the civil date's own row.
  double angulo = dia.angulo, cte_angulo = dia.cte_angulo, declinacion = dia.declinacion, cte_declin = dia.cte_declin;
  double f = p.hora_ut / 24.0;
  if (p.hora_ut > 24.0 || p.hora_ut < 0.0) {
    const DiaDelInstante u = dia_del_instante(p.hora_ut);
    const FilaSiSo& vecina = tabla.fila(clave + double(u.dias));
    angulo = vecina.ANGULO;
    cte_angulo = vecina.cte_angulo;
    declinacion = vecina.DECLINACIO;
    cte_declin = vecina.cte_declin;
    f = u.hora / 24.0;
  }

  double gha = con_cambio(angulo, cte_angulo, f);
  if (gha >= 360.0) gha -= 360.0;
  double lha = gha + longitud;
  if (lha < 0.0) lha += 360.0;
  if (lha > 360.0) lha -= 360.0;
  p.lha = lha;
  p.declinacion = con_cambio(declinacion, cte_declin, f);
  return p;
}

AlturaAzimut ALT_AZI_SOL(double lha, double latitud, double declinacion) {
  const double fi = latitud * RAD, de = declinacion * RAD;
  // On the meridian the sine of the hour angle is exactly zero, whatever the
  // last digit of pi makes of it.
  double sen_h = std::sin(lha * RAD), cos_h = std::cos(lha * RAD);
  if (lha == 0.0 || lha == 360.0) {
    sen_h = 0.0;
    cos_h = 1.0;
  } else if (lha == 180.0) {
    sen_h = 0.0;
    cos_h = -1.0;
  }

  const HorizonteLocal local = horizonte_local(fi, de, cos_h);
  const double h = std::asin(std::clamp(local.seno_altura, -1.0, 1.0));

  // Azimuth from north through east: the Sun is east of the meridian when
  // the hour angle is above 180 (its sine negative). On the meridian it is
  // due north or due south.
  const double este = -std::cos(de) * sen_h;
  const double norte = local.norte;
  double azimut = 0;
  if (sen_h == 0.0) {
    azimut = norte >= 0.0 ? 0.0 : 180.0;
  } else {
    double a = std::atan2(este, norte);
    if (a < 0.0) a += 2.0 * PI;
    azimut = a / RAD;
    if (azimut >= 360.0) azimut -= 360.0;
  }
  return {h / RAD, azimut};
}
