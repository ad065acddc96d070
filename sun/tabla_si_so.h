#pragma once
// The Sun's daily table for the instant tables: SI_SO.MDB, table SI_SO, one
// row per day at 0 h UT keyed by DIA (JD_REDUCIDO, ending in .5). It is read
// whole once per request; LEE_SI_SO then looks rows up in memory.
//
// Row values: ANGULO, the Greenwich hour angle (degrees, 0 to 360);
// DECLINACIO (degrees, north positive); cte_angulo and cte_declin, their
// changes over the next 24 hours (the hour angle's with its full turn, close
// to 360); DISTANCIA, Earth-Sun distance (AU); eq_tiempo, the equation of
// time (minutes).
//
// A day the table does not hold stops the request: every look-up that misses
// raises platform::ErrorDatos naming the date, so that no value is ever made
// from zeros or from another day.
#include <vector>

struct FilaSiSo {
  double DIA = 0;
  double ANGULO = 0, DECLINACIO = 0, cte_angulo = 0, cte_declin = 0, DISTANCIA = 0, eq_tiempo = 0;
};

// What LEE_SI_SO returns: the row's own values at 0 h UT, and the distance
// interpolated at the hour asked for.
struct ValoresSiSo {
  double angulo = 0, declinacion = 0, cte_angulo = 0, cte_declin = 0, distancia = 0, eq_tiempo = 0;
};

class TablaSiSo {
 public:
  // Reads SI_SO.MDB of the system's folder in DIA order and checks it
  // whole (revision_tablas). A missing file or table, a table without rows
  // ("Base vacía") or a damaged one raises ErrorDatos.
  static TablaSiSo cargar();
  explicit TablaSiSo(std::vector<FilaSiSo> filas);

  // Position of the row whose DIA equals the key exactly, or -1.
  int posicion(double clave) const;
  // The row of a key; raises ErrorDatos when the table lacks that day.
  const FilaSiSo& fila(double clave) const;

  // The row of `clave` (the 0 h key of a date), and the Earth-Sun distance at
  // `hora` hours after its 0 h by three-point Newton interpolation over that
  // row and the next two, on the rows' own DIA values.
  ValoresSiSo LEE_SI_SO(double hora, double clave) const;

 private:
  std::vector<FilaSiSo> filas_;
};

// For a caller that needs the Sun of one date only: reads the table and
// returns LEE_SI_SO(hora, clave) in the six outputs, in the reader's order.
void LEE_SI_SO(double hora, double clave, double& angulo, double& declinacion, double& cte_angulo,
               double& cte_declin, double& distancia, double& eq_tiempo);
