#pragma once
// Small hand-made Sun tables laid in a test's system folder: SI_SO.DBF with
// a row moving by its own changes for a run of days, and the stored request.
#include "sun/eventos_sol.h"

#include <QString>

// SI_SO.DBF in `carpeta`, one row per day from `desde` (yyyymmdd, day 1 of a
// month) for `dias` days within that month and the next.
// The row of day `dia_de_d` of the month (the first day when 0) holds `dia`;
// the others move from it by its changes, a day at a time.
void crear_si_so_dbf(const QString& carpeta, int anio, int mes, int primer_dia, int dias, const DiaSol& dia,
                     int dia_de_d = 0);

// Stores a request in ENTRA of the system's folder: the date, time and place
// texts as the dialog gives them ("-", "034", ...).
void guarda_pedido(const QString& fecha_ddmmyyyy, const QString& hora_hhmmss, const QString& lat,
                   const QString& lon, const QString& huso);
