#pragma once
// The Moon's work tables in MULTIPLE_LU.MDB, through which the Moon runs pass
// their rows to their reports. Every column is a text already formatted for
// the report (the *_JUL columns of MUL_TRANSICION are numbers), given back
// exactly as stored.
//
// A run computes all its rows first, then stores them in one transaction:
// either every row or, on a failure, none. The reports are written from the
// same rows, in the order computed (NUMERO order), so they never depend on
// the order in which a query returns rows.
#include <QString>
#include <vector>

// MULTIPLE_LU. Altitude and azimuth run: NUMERO, FECHA (date), PRI_FECHA
// (time hh:mm), PRI (altitude), SEG (azimuth), SEG_JULIANO (distance).
// Rise, transit and set run: NUMERO the loop day, FECHA its date, PRI_FECHA,
// PRI_JULIANO, PRI the moonrise's date, Julian day number and time or
// marker, SEG_FECHA, SEG_JULIANO, SEG the moonset's, TER, QUI, CUA the
// transit's altitude, time and azimuth, SAL_AZI and PUE_AZI the rise and set
// azimuths.
struct FilaLu {
  long NUMERO = 0;
  QString FECHA, PRI_FECHA, PRI_JULIANO, PRI, SEG_FECHA, SEG_JULIANO, SEG, TER, QUI, CUA, SAL_AZI, PUE_AZI;
};

// FECHA_TRAN: one row per transit of the rise and set run.
struct FilaFechaTran {
  QString FE_TRAN, HO_TRAN, AL_TRAN, AZ_TRAN;
};

// MUL_TRANSICION: the daily table of both rise and set reports.
struct FilaTransicion {
  long NUMERO = 0;
  QString FEC_SOL;
  double SOL_JUL = 0;
  QString FEC_SAL;
  double SAL_JUL = 0;
  QString HOR_SAL, AZI_SAL, HOR_TRA, ALT_TRA, FEC_PUE;
  double PUE_JUL = 0;
  QString HOR_PUE, AZI_PUE;
};

// MUL_TRANSICION_I: one row per requested day, the events dated that day.
struct FilaTransicionI {
  QString FEC_SAL, HOR_SAL, AZI_SAL, FEC_PUE, HOR_PUE, AZI_PUE, FEC_TRA, HOR_TRA, ALT_TRA;
};

// The rows of a Moon run, table by table.
struct TablasLuna {
  std::vector<FilaLu> multiple_lu;
  std::vector<FilaFechaTran> fecha_tran;
  std::vector<FilaTransicion> mul_transicion;
  std::vector<FilaTransicionI> mul_transicion_i;
};

// Appends the rows to their tables, all in one transaction.
void escribe_tablas_luna(const TablasLuna& t);
