#pragma once
// Work tables and the report template.
//
// The table-producing computations keep their rows in work tables of the
// delivered databases (MULTIPLE.MDB, MULTIPLE_LU.MDB, SALIDA_IMP.MDB,
// F_LUNA.mdb); the report writers read them back. The emptiers clear one
// table each, at start-up, after each run and at a few other moments. A
// missing database or table raises platform::ErrorDatos; emptying an empty
// table changes nothing and says nothing.
#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

// The emptiers, one per work table.
void BLANQUEA_MULTIPLE();          // MULTIPLE of MULTIPLE.MDB
void BLANQUEA_MULTIPLE_ILU();      // MULTIPLE_ILU of MULTIPLE.MDB
void BLANQUEA_TRAN_PLA();          // TRAN_PLA of MULTIPLE.MDB
void BLANQUEA_MULTIPLE_LU();       // MULTIPLE_LU of MULTIPLE_LU.MDB
void BLANQUEA_MUL_TRANSICION();    // MUL_TRANSICION of MULTIPLE_LU.MDB
void BLANQUEA_MUL_TRANSICION_I();  // MUL_TRANSICION_I of MULTIPLE_LU.MDB
void BLANQUEA_FECHA_TRAN();        // FECHA_TRAN of MULTIPLE_LU.MDB
void BLANQUEA_FECHA_T_FIN();       // FECHA_T_FIN of MULTIPLE_LU.MDB
void BLANQUEA_SALIDA_IMP();        // SALIDA_IMP of SALIDA_IMP.MDB
void BLANQUEA_LUN_LOC();           // LUN_LOC of F_LUNA.mdb

// Removes from the system's folder the new files that a killed process left
// while it put a damaged file back from its delivered copy (the files of
// platform/archivos_sistema.h that have one). Called by
// whoever takes the folder, before the first request.
void quitar_nuevos_de_trabajo();

// Puts the template SALIDAX.TXT over the rows file SALIDA.TXT (created when
// missing). A missing template raises platform::ErrorArchivo.
void COPIA_SALIDA_VACIA();

// One row of the general work table MULTIPLE. NUMERO is the row's sequence
// number in the run, the only order key; every other column is a text already
// formatted for the report, given back exactly as stored. What each column
// means depends on the computation that writes it; a column it does not set
// comes back empty.
struct FilaMultiple {
  long NUMERO = 0;
  QString FECHA;
  QString DIA_1, DIA_2, DIA_3, DIA_4, DIA_5, DIA_6, DIA_7, DIA_8, DIA_9;
  QString PRI, SEG, TER, CUA, QUI, SEX, SEP, Oct, NOV, DEC;
};

// Appends the rows of a run to MULTIPLE, all in one transaction: either every
// row is stored or, on a failure, none.
void escribe_multiple(const std::vector<FilaMultiple>& filas);

// The same for `cuantas` rows made one at a time: fila(i), i = 0 .. cuantas
// - 1, is stored before fila(i + 1) is asked for, so that a long run never
// holds all its rows at once. The reference need only last until the next
// call. Still one transaction: every row or none.
void escribe_multiple(size_t cuantas, const std::function<const FilaMultiple&(size_t)>& fila);

// The rows of MULTIPLE in ascending NUMERO order (2 before 10).
std::vector<FilaMultiple> lee_multiple();
