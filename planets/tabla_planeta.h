#pragma once
// The planets' daily tables SI_MAR.DBF (Mars), SI_JUP.DBF (Jupiter),
// SI_SAT.DBF (Saturn) and SI_VEN.DBF (Venus): one row per UT day, in
// ascending day order with no day missing, holding
//   DIA         the day as the number yyyymmdd;
//   ANGULO_xx   Greenwich hour angle at 0 h UT of the day, degrees [0, 360);
//   DECLIN_xx   declination at 0 h UT, degrees, north positive;
//   CTE_ANG_xx  increase of the hour angle to 0 h UT of the next day, degrees,
//               with its whole turn (close to 360, never reduced);
//   CTE_DEC_xx  change of the declination over the same 24 hours, degrees;
//   DIST_xx     distance from the Earth at 0 h UT, astronomical units.
// xx is MA, JU, SA, or the one letter V for Venus. A value t hours after 0 h
// UT of a row's day is X + CTE_X * t / 24.
//
// A table is read whole once per request. A day the request needs and the
// table lacks stops the request: every look-up that misses raises
// platform::ErrorDatos naming the date, so that no row is ever computed from
// another day's values or from zeros.
#include "platform/dbf.h"

#include <QString>

// The values of one row.
struct DiaPlaneta {
  double clave = 0;    // DIA, yyyymmdd
  double angulo = 0;   // ANGULO_xx
  double declin = 0;   // DECLIN_xx
  double cte_ang = 0;  // CTE_ANG_xx
  double cte_dec = 0;  // CTE_DEC_xx
  double dist = 0;     // DIST_xx
};

// A row chosen for an instant, and the hours t from 0 h UT of its day.
struct InstantePlaneta {
  DiaPlaneta dia;
  double t = 0;
};

// The planet's name, table file and field suffix of a COD_PLANETA (1 Mars,
// 2 Jupiter, 3 Saturn, 4 Venus); empty texts for any other code.
QString nombre_planeta(int cod_planeta);
QString archivo_planeta(int cod_planeta);
QString sufijo_planeta(int cod_planeta);

class TablaPlaneta {
 public:
  // Reads the table of the planet. A code other than 1 to 4, a missing or
  // unreadable file, a missing field, or a table without rows ("Base vacía")
  // raises platform::ErrorDatos.
  static TablaPlaneta cargar(int cod_planeta);

  const QString& archivo() const { return archivo_; }

  // Position of the row of a day (yyyymmdd); raises ErrorDatos naming the
  // date when the table has no row for it. Two rows of one day: the first.
  int fila(double clave) const;

  // The values of the row `dias` days after (before, when negative) the row
  // `fila`; raises ErrorDatos naming the day when the row there is not that
  // day's (outside the table, or a gap).
  DiaPlaneta dia(int fila, int dias = 0) const;

  // The row serving an instant u hours of UT after 0 h UT of the day of row
  // `fila`: the day's own row for 0 <= u < 24 (t = u), the row of the day
  // floor(u / 24) away otherwise (t = u - 24 * floor(u / 24)).
  InstantePlaneta en(int fila, double u) const;

 private:
  platform::TablaDbf tabla_;
  QString archivo_;
  int c_dia_ = -1, c_ang_ = -1, c_dec_ = -1, c_cte_ang_ = -1, c_cte_dec_ = -1, c_dist_ = -1;
};
