#include "posicion.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>

namespace efemerides {

namespace {

// Speed of light in AU per day.
constexpr double C_AU_DIA = ERFA_DAYSEC / ERFA_AULT;

void diferencia(const jpl::Estado& a, const jpl::Estado& b, double r[3]) {
  for (int i = 0; i < 3; ++i) r[i] = a[i] - b[i];
}

}  // namespace

double a_360(double grados) {
  const double g = std::fmod(grados, 360.0);
  return g < 0 ? g + 360.0 : g;
}

double a_180(double grados) {
  const double g = a_360(grados);
  return g > 180.0 ? g - 360.0 : g;
}

Instante instante_ut(double dia) {
  return {2450000.0, dia, 2450000.0, dia + DELTA_T_SEGUNDOS / ERFA_DAYSEC};
}

Orientacion orientacion(const Instante& t) {
  Orientacion o;
  double dpsi, deps, epsa, rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
  eraNut06a(t.tt1, t.tt2, &dpsi, &deps);
  eraPn06(t.tt1, t.tt2, dpsi, deps, &epsa, rb, rp, rbp, rn, o.npb);
  o.oblicuidad = epsa + deps;
  o.gast = eraGst06(t.ut1, t.ut2, t.tt1, t.tt2, o.npb);
  return o;
}

Lugar lugar_aparente(jpl::Cuerpo cuerpo, const Instante& t, const Orientacion& o) {
  const jpl::Estado tierra = jpl::baricentrico(jpl::Cuerpo::Tierra, t.tt1, t.tt2);
  const jpl::Estado sol = jpl::baricentrico(jpl::Cuerpo::Sol, t.tt1, t.tt2);
  const jpl::Estado ahora = cuerpo == jpl::Cuerpo::Sol ? sol : jpl::baricentrico(cuerpo, t.tt1, t.tt2);

  Lugar l;
  double geo[3];
  diferencia(ahora, tierra, geo);
  l.distancia = eraPm(geo);

  // Light time: the body where it was when the light now arriving left it.
  // Three rounds settle it below a microsecond even for Saturn.
  double p[3], q[3];
  double tau = l.distancia / C_AU_DIA;
  jpl::Estado antes = ahora;
  for (int i = 0; i < 3; ++i) {
    antes = jpl::baricentrico(cuerpo, t.tt1, t.tt2 - tau);
    diferencia(antes, tierra, p);
    tau = eraPm(p) / C_AU_DIA;
  }
  diferencia(antes, jpl::baricentrico(jpl::Cuerpo::Sol, t.tt1, t.tt2 - tau), q);

  // Deflection of light by the Sun (none for the Sun's own light).
  double e[3], em, pn[3];
  diferencia(tierra, sol, e);
  em = eraPm(e);
  eraSxp(1.0 / em, e, e);
  double dist_p;
  eraPn(p, &dist_p, pn);
  double pd[3];
  if (cuerpo == jpl::Cuerpo::Sol) {
    eraCp(pn, pd);
  } else {
    double qn[3], dist_q;
    eraPn(q, &dist_q, qn);
    eraLd(1.0, pn, qn, e, em, 1e-6 / std::max(em * em, 1.0), pd);
  }

  // Annual aberration from the Earth's barycentric velocity.
  double v[3];
  for (int i = 0; i < 3; ++i) v[i] = tierra[3 + i] / C_AU_DIA;
  const double bm1 = std::sqrt(1.0 - eraPm(v) * eraPm(v));
  double pa[3];
  eraAb(pd, v, em, bm1, pa);

  // To the true equator and equinox of date.
  for (int i = 0; i < 3; ++i) l.u[i] = o.npb[i][0] * pa[0] + o.npb[i][1] * pa[1] + o.npb[i][2] * pa[2];
  double ra, dec;
  eraC2s(l.u, &ra, &dec);
  l.ra = eraAnp(ra);
  l.dec = dec;
  return l;
}

double angulo_horario(const Lugar& l, const Orientacion& o) {
  return a_360((o.gast - l.ra) * ERFA_DR2D);
}

double longitud_ecliptica(const Lugar& l, const Orientacion& o) {
  const double c = std::cos(o.oblicuidad), s = std::sin(o.oblicuidad);
  const double y = l.u[1] * c + l.u[2] * s;
  return a_360(std::atan2(y, l.u[0]) * ERFA_DR2D);
}

}  // namespace efemerides
