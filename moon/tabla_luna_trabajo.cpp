#include "moon/tabla_luna_trabajo.h"

#include "platform/basedatos.h"
#include "platform/errores.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kBase = QStringLiteral("MULTIPLE_LU.MDB");

// One statement run once per row of values, inside the caller's transaction.
void insertar(platform::BaseDatos& db, const QString& sql, const std::vector<QVariantList>& filas) {
  QSqlQuery q(QSqlDatabase::database(db.conexion(), false));
  const auto fallo = [&] {
    throw platform::ErrorDatos(QStringLiteral("No se pudo escribir la base MULTIPLE_LU.MDB: %1").arg(q.lastError().text()));
  };
  if (filas.empty()) return;
  if (!q.prepare(sql)) fallo();
  for (const QVariantList& valores : filas) {
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
    if (!q.exec()) fallo();
  }
}

QVariant numero(long n) { return QVariant::fromValue(qlonglong(n)); }

}  // namespace

void escribe_tablas_luna(const TablasLuna& t) {
  std::vector<QVariantList> lu, tr, mt, mi;
  lu.reserve(t.multiple_lu.size());
  for (const FilaLu& f : t.multiple_lu)
    lu.push_back({numero(f.NUMERO), f.FECHA, f.PRI_FECHA, f.PRI_JULIANO, f.PRI, f.SEG_FECHA, f.SEG_JULIANO, f.SEG,
                  f.TER, f.QUI, f.CUA, f.SAL_AZI, f.PUE_AZI});
  tr.reserve(t.fecha_tran.size());
  for (const FilaFechaTran& f : t.fecha_tran) tr.push_back({f.FE_TRAN, f.HO_TRAN, f.AL_TRAN, f.AZ_TRAN});
  mt.reserve(t.mul_transicion.size());
  for (const FilaTransicion& f : t.mul_transicion)
    mt.push_back({numero(f.NUMERO), f.FEC_SOL, f.SOL_JUL, f.FEC_SAL, f.SAL_JUL, f.HOR_SAL, f.AZI_SAL, f.HOR_TRA,
                  f.ALT_TRA, f.FEC_PUE, f.PUE_JUL, f.HOR_PUE, f.AZI_PUE});
  mi.reserve(t.mul_transicion_i.size());
  for (const FilaTransicionI& f : t.mul_transicion_i)
    mi.push_back({f.FEC_SAL, f.HOR_SAL, f.AZI_SAL, f.FEC_PUE, f.HOR_PUE, f.AZI_PUE, f.FEC_TRA, f.HOR_TRA, f.ALT_TRA});

  platform::BaseDatos db(kBase);
  // Work rows live for one request and are rebuilt by the next: no wait for
  // the disk on each write.
  db.ejecutar(QStringLiteral("PRAGMA synchronous = OFF"));
  db.transaccion([&] {
    insertar(db,
             QStringLiteral("INSERT INTO MULTIPLE_LU (NUMERO, FECHA, PRI_FECHA, PRI_JULIANO, PRI, SEG_FECHA, "
                            "SEG_JULIANO, SEG, TER, QUI, CUA, SAL_AZI, PUE_AZI) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             lu);
    insertar(db, QStringLiteral("INSERT INTO FECHA_TRAN (FE_TRAN, HO_TRAN, AL_TRAN, AZ_TRAN) VALUES (?, ?, ?, ?)"),
             tr);
    insertar(db,
             QStringLiteral("INSERT INTO MUL_TRANSICION (NUMERO, FEC_SOL, SOL_JUL, FEC_SAL, SAL_JUL, HOR_SAL, AZI_SAL, "
                            "HOR_TRA, ALT_TRA, FEC_PUE, PUE_JUL, HOR_PUE, AZI_PUE) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             mt);
    insertar(db,
             QStringLiteral("INSERT INTO MUL_TRANSICION_I (FEC_SAL, HOR_SAL, AZI_SAL, FEC_PUE, HOR_PUE, AZI_PUE, "
                            "FEC_TRA, HOR_TRA, ALT_TRA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             mi);
  });
}
