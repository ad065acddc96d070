#pragma once
// Hand-made planet tables laid in a test's system folder, and the request a
// computing entry is given.
#include "foundations/pedidos.h"
#include "planets/tabla_planeta.h"

#include <QString>
#include <vector>

// A planet table file (SI_MAR.DBF, ...) in `carpeta` with the planet's field
// names and the rows given (the key in DiaPlaneta::clave).
void crear_tabla_planeta(const QString& carpeta, int cod_planeta, const std::vector<DiaPlaneta>& filas);

// `dias` consecutive rows from day `desde` (yyyymmdd), each with the hour
// angle advancing by `cte_ang` a day from `angulo` (reduced below 360) and
// the declination by `cte_dec` from `declin`; distance `dist`.
std::vector<DiaPlaneta> filas_uniformes(double desde, int dias, double angulo, double cte_ang, double declin,
                                        double cte_dec, double dist = 1.5);

// A request: date dd/mm/yyyy, civil time in hours, place in degrees (east and
// north positive), zone in hours, count, codes; page and screen widths 1024.
pedidos::Pedido pedido_planeta(int tipo, int cod_planeta, const QString& fecha, double hora, double latitud,
                               double longitud, double huso, double cantidad);

// The report header texts the dispatcher hands over for a request at
// Buenos Aires with the title given.
EncabezadoInforme encabezado_planeta(const QString& titulo);
