/*
 * Stores a Moon run's rows in the four work tables of MULTIPLE_LU.MDB, inside one transaction on a
 * database opened for work use. For each table that has rows, one INSERT statement is prepared,
 * and each row's fields are bound to its placeholders in column order and then run. The field's
 * type picks how it is bound: text, whole number or real. An empty table is skipped, and no
 * statement is prepared for it.
 */
#include "moon/tabla_luna_trabajo.h"

#include "platform/basedatos.h"
#include "platform/errores.h"


namespace {

const QString kBase = QStringLiteral("MULTIPLE_LU.MDB");

// Overloads chosen by each field's static type: NUMERO (long) binds as an integer, the *_JUL
// fields (double) as reals, and every QString as text.
void atar(platform::Sentencia& q, int i, const QString& t) { q.texto(i, t); }
void atar(platform::Sentencia& q, int i, long n) { q.entero(i, n); }
void atar(platform::Sentencia& q, int i, double x) { q.real(i, x); }

// One row of values, bound in order, then run.
template <typename... Valores>
void fila(platform::Sentencia& q, const Valores&... v) {
  int i = 0;
  (atar(q, i++, v), ...);
  // Runs only after every placeholder of the row is bound, so the statement can be reused for the
  // next row.
  q.ejecutar();
}

}  // namespace

void escribe_tablas_luna(const TablasLuna& t) {
  platform::BaseDatos db(kBase, platform::Uso::Trabajo);
  // Each statement prepared once, its values bound straight into the engine.
  db.transaccion([&] {
    if (!t.multiple_lu.empty()) {
      // The column list and the argument order passed to fila below must stay in step; nothing
      // checks the match.
      platform::Sentencia q(db, QStringLiteral("INSERT INTO MULTIPLE_LU (NUMERO, FECHA, PRI_FECHA, PRI_JULIANO, PRI, "
                                               "SEG_FECHA, SEG_JULIANO, SEG, TER, QUI, CUA, SAL_AZI, PUE_AZI) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
      for (const FilaLu& f : t.multiple_lu)
        fila(q, f.NUMERO, f.FECHA, f.PRI_FECHA, f.PRI_JULIANO, f.PRI, f.SEG_FECHA, f.SEG_JULIANO, f.SEG, f.TER, f.QUI,
             f.CUA, f.SAL_AZI, f.PUE_AZI);
    }
    if (!t.fecha_tran.empty()) {
      platform::Sentencia q(
          db, QStringLiteral("INSERT INTO FECHA_TRAN (FE_TRAN, HO_TRAN, AL_TRAN, AZ_TRAN) VALUES (?, ?, ?, ?)"));
      for (const FilaFechaTran& f : t.fecha_tran) fila(q, f.FE_TRAN, f.HO_TRAN, f.AL_TRAN, f.AZ_TRAN);
    }
    if (!t.mul_transicion.empty()) {
      platform::Sentencia q(db, QStringLiteral("INSERT INTO MUL_TRANSICION (NUMERO, FEC_SOL, SOL_JUL, FEC_SAL, "
                                               "SAL_JUL, HOR_SAL, AZI_SAL, HOR_TRA, ALT_TRA, FEC_PUE, PUE_JUL, "
                                               "HOR_PUE, AZI_PUE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
      for (const FilaTransicion& f : t.mul_transicion)
        fila(q, f.NUMERO, f.FEC_SOL, f.SOL_JUL, f.FEC_SAL, f.SAL_JUL, f.HOR_SAL, f.AZI_SAL, f.HOR_TRA, f.ALT_TRA,
             f.FEC_PUE, f.PUE_JUL, f.HOR_PUE, f.AZI_PUE);
    }
    if (!t.mul_transicion_i.empty()) {
      platform::Sentencia q(db, QStringLiteral("INSERT INTO MUL_TRANSICION_I (FEC_SAL, HOR_SAL, AZI_SAL, FEC_PUE, "
                                               "HOR_PUE, AZI_PUE, FEC_TRA, HOR_TRA, ALT_TRA) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
      for (const FilaTransicionI& f : t.mul_transicion_i)
        fila(q, f.FEC_SAL, f.HOR_SAL, f.AZI_SAL, f.FEC_PUE, f.HOR_PUE, f.AZI_PUE, f.FEC_TRA, f.HOR_TRA, f.ALT_TRA);
    }
  });
}
