#pragma once
// Reading the daily tables of the bodies: the row of a day, the UT day that
// holds an instant, and the values between two rows.
#include <algorithm>
#include <cmath>
#include <vector>

// ---------------------------------------------------------------------------
// posicion_de_clave: the row whose key is exactly `clave`.
//
// Given:    filas   the table's rows, sorted by the key field
//           clave   the key sought (a day key, or a Julian instant)
//           campo   the rows' key field
// Returned: its position in `filas`, or -1 when no row has that key (the
//           caller says which table lacks which day).
// ---------------------------------------------------------------------------
template <class Fila>
int posicion_de_clave(const std::vector<Fila>& filas, double clave, double Fila::*campo) {
  const auto it = std::lower_bound(filas.begin(), filas.end(), clave,
                                   [campo](const Fila& f, double k) { return f.*campo < k; });
  if (it == filas.end() || (*it).*campo != clave) return -1;
  return int(it - filas.begin());
}

// ---------------------------------------------------------------------------
// dia_del_instante: an instant counted in hours from 0 h of a day, split into
// the whole days from that day and the hours within the day they reach.
//
// Given:    horas   hours from 0 h of the day (any sign, any size)
// Returned: dias = floor(horas / 24) and hora = horas - 24 * dias, so that
//           0 <= hora < 24 (24 itself only where rounding puts it there).
// The rows to read are then the day's, `dias` rows on.
// ---------------------------------------------------------------------------
struct DiaDelInstante {
  int dias = 0;
  double hora = 0;
};

inline DiaDelInstante dia_del_instante(double horas) {
  const double dias = std::floor(horas / 24);
  return {int(dias), horas - 24 * dias};
}

// ---------------------------------------------------------------------------
// entre_filas: the value at a fraction of the way from one row to the next,
// a + (b - a) * f (f = 0 the first row, 1 the second; beyond them it
// extrapolates).
// ---------------------------------------------------------------------------
inline double entre_filas(double a, double b, double fraccion) { return a + (b - a) * fraccion; }

// ---------------------------------------------------------------------------
// con_cambio: a daily value at a fraction of its day, from the day's value and
// its change over the day: valor + cambio * fraccion.
// ---------------------------------------------------------------------------
inline double con_cambio(double valor, double cambio, double fraccion) { return valor + cambio * fraccion; }
