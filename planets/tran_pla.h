#pragma once
// The rise, transit and set work table TRAN_PLA of MULTIPLE.MDB: one row per
// transit of the planet, numbered in the order of the transits, all cells
// texts already formatted for the report:
//   DI_SOLI the requested day, DI_SAL1 / DI_TRA1 / DI_PUE1 the dates of the
//   rise, transit and set (dd/mm/yy); HO_SAL1 / HO_TRA1 / HO_PUE1 their zone
//   times (hh mm), or " BH  " (never rises) / " SH  " (never sets) for the
//   rise and the set.
#include "foundations/trabajo.h"

#include <QString>
#include <vector>

struct FilaTranPla {
  long NUMERO_PLA = 0;
  QString DI_SOLI, DI_SAL1, DI_TRA1, HO_SAL1, HO_TRA1, DI_PUE1, HO_PUE1;
};

// The rows of TRAN_PLA in NUMERO_PLA order.
std::vector<FilaTranPla> lee_tran_pla();

// Stores the rows of a run in TRAN_PLA and moves them into MULTIPLE, all in
// one transaction (every row or, on a failure, none): NUMERO_PLA to NUMERO,
// DI_SOLI to FECHA, DI_SAL1 to PRI, DI_TRA1 to SEG, DI_PUE1 to TER, HO_SAL1
// to CUA, HO_TRA1 to QUI, HO_PUE1 to SEX. TRAN_PLA is empty afterwards.
void PASA_MULTIPLE_PLA(const std::vector<FilaTranPla>& filas);

// The rows PASA_MULTIPLE_PLA puts in MULTIPLE, made from the same rows in
// memory (the same columns, in NUMERO_PLA order), for the report.
std::vector<FilaMultiple> como_multiple(const std::vector<FilaTranPla>& filas);
