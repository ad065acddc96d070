#pragma once
// Small hand-made Aries tables (SI_SI.DBF) laid in a test's folder.
#include <QString>
#include <vector>

struct DiaAries {
  double dia;     // yyyymmdd
  double angulo;  // ANG_SI
  double cambio;  // cte_ang
};

// `dias` consecutive days from yyyy-mm-dd, the first with ANG_SI `angulo`,
// each next one `paso` degrees further, all with cte_ang `cambio`.
std::vector<DiaAries> dias_seguidos(int anio, int mes, int dia, int dias, double angulo, double paso,
                                    double cambio);

// Writes the rows as SI_SI.DBF into `carpeta`.
void escribir_si_si(const QString& carpeta, const std::vector<DiaAries>& filas);
