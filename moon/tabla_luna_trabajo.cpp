#include "moon/tabla_luna_trabajo.h"

#include "platform/basedatos.h"

#include "platform/errores.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kBase = QStringLiteral("MULTIPLE_LU.MDB");

// One statement run once per row of values, inside the caller's transaction.
void insertar(platform::BaseDatos& db, const QString& sql, const std::vector<QVariantList>& filas) {
  QSqlQuery q(QSqlDatabase::database(db.conexion(), false));
  const auto fallo = [&] {
    throw platform::ErrorDatos(QStringLiteral("No se pudo escribir la base MULTIPLE_LU.MDB: %1").arg(q.lastError().text()));
  };
  if (!q.prepare(sql)) fallo();
  for (const QVariantList& valores : filas) {
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
    if (!q.exec()) fallo();
  }
}

QVariant numero(long n) { return QVariant::fromValue(qlonglong(n)); }

}  // namespace

void escribe_multiple_lu(const std::vector<FilaLu>& filas, const std::vector<FilaFechaTran>& transitos) {
  std::vector<QVariantList> valores;
  valores.reserve(filas.size());
  for (const FilaLu& f : filas)
    valores.push_back({numero(f.NUMERO), f.FECHA, f.PRI_FECHA, f.PRI_JULIANO, f.PRI, f.SEG_FECHA, f.SEG_JULIANO, f.SEG,
                       f.TER, f.QUI, f.CUA, f.SAL_AZI, f.PUE_AZI});
  std::vector<QVariantList> tr;
  tr.reserve(transitos.size());
  for (const FilaFechaTran& t : transitos) tr.push_back({t.FE_TRAN, t.HO_TRAN, t.AL_TRAN, t.AZ_TRAN});
  platform::BaseDatos db(kBase);
  db.transaccion([&] {
    insertar(db, QStringLiteral("INSERT INTO MULTIPLE_LU (NUMERO, FECHA, PRI_FECHA, PRI_JULIANO, PRI, SEG_FECHA, "
                                    "SEG_JULIANO, SEG, TER, QUI, CUA, SAL_AZI, PUE_AZI) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     valores);
    insertar(db, QStringLiteral("INSERT INTO FECHA_TRAN (FE_TRAN, HO_TRAN, AL_TRAN, AZ_TRAN) VALUES (?, ?, ?, ?)"), tr);
  });
}

std::vector<FilaLu> lee_multiple_lu() {
  platform::BaseDatos db(kBase);
  std::vector<FilaLu> r;
  for (const QSqlRecord& q : db.filas(QStringLiteral(
           "SELECT NUMERO, FECHA, PRI_FECHA, PRI_JULIANO, PRI, SEG_FECHA, SEG_JULIANO, SEG, TER, QUI, CUA, SAL_AZI, "
           "PUE_AZI FROM MULTIPLE_LU ORDER BY NUMERO, ORDEN"))) {
    FilaLu f;
    f.NUMERO = long(q.value(0).toLongLong());
    QString* textos[] = {&f.FECHA, &f.PRI_FECHA, &f.PRI_JULIANO, &f.PRI, &f.SEG_FECHA, &f.SEG_JULIANO,
                         &f.SEG,   &f.TER,       &f.QUI,         &f.CUA, &f.SAL_AZI,   &f.PUE_AZI};
    for (int i = 0; i < 12; ++i) *textos[i] = q.value(i + 1).toString();
    r.push_back(f);
  }
  return r;
}

std::vector<FilaFechaTran> lee_fecha_tran() {
  platform::BaseDatos db(kBase);
  std::vector<FilaFechaTran> r;
  for (const QSqlRecord& q :
       db.filas(QStringLiteral("SELECT FE_TRAN, HO_TRAN, AL_TRAN, AZ_TRAN FROM FECHA_TRAN ORDER BY ORDEN")))
    r.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
  return r;
}

void escribe_mul_transicion(const std::vector<FilaTransicion>& filas) {
  std::vector<QVariantList> valores;
  valores.reserve(filas.size());
  for (const FilaTransicion& f : filas)
    valores.push_back({numero(f.NUMERO), f.FEC_SOL, f.SOL_JUL, f.FEC_SAL, f.SAL_JUL, f.HOR_SAL, f.AZI_SAL, f.HOR_TRA,
                       f.ALT_TRA, f.FEC_PUE, f.PUE_JUL, f.HOR_PUE, f.AZI_PUE});
  platform::BaseDatos(kBase).ejecutar_lote(
      QStringLiteral("INSERT INTO MUL_TRANSICION (NUMERO, FEC_SOL, SOL_JUL, FEC_SAL, SAL_JUL, HOR_SAL, AZI_SAL, "
                     "HOR_TRA, ALT_TRA, FEC_PUE, PUE_JUL, HOR_PUE, AZI_PUE) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      valores);
}

std::vector<FilaTransicion> lee_mul_transicion() {
  platform::BaseDatos db(kBase);
  std::vector<FilaTransicion> r;
  for (const QSqlRecord& q : db.filas(QStringLiteral(
           "SELECT NUMERO, FEC_SOL, SOL_JUL, FEC_SAL, SAL_JUL, HOR_SAL, AZI_SAL, HOR_TRA, ALT_TRA, FEC_PUE, PUE_JUL, "
           "HOR_PUE, AZI_PUE FROM MUL_TRANSICION ORDER BY NUMERO, ORDEN"))) {
    FilaTransicion f;
    f.NUMERO = long(q.value(0).toLongLong());
    f.FEC_SOL = q.value(1).toString();
    f.SOL_JUL = q.value(2).toDouble();
    f.FEC_SAL = q.value(3).toString();
    f.SAL_JUL = q.value(4).toDouble();
    f.HOR_SAL = q.value(5).toString();
    f.AZI_SAL = q.value(6).toString();
    f.HOR_TRA = q.value(7).toString();
    f.ALT_TRA = q.value(8).toString();
    f.FEC_PUE = q.value(9).toString();
    f.PUE_JUL = q.value(10).toDouble();
    f.HOR_PUE = q.value(11).toString();
    f.AZI_PUE = q.value(12).toString();
    r.push_back(f);
  }
  return r;
}

void escribe_mul_transicion_i(const std::vector<FilaTransicionI>& filas) {
  std::vector<QVariantList> valores;
  valores.reserve(filas.size());
  for (const FilaTransicionI& f : filas)
    valores.push_back(
        {f.FEC_SAL, f.HOR_SAL, f.AZI_SAL, f.FEC_PUE, f.HOR_PUE, f.AZI_PUE, f.FEC_TRA, f.HOR_TRA, f.ALT_TRA});
  platform::BaseDatos(kBase).ejecutar_lote(
      QStringLiteral("INSERT INTO MUL_TRANSICION_I (FEC_SAL, HOR_SAL, AZI_SAL, FEC_PUE, HOR_PUE, AZI_PUE, FEC_TRA, "
                     "HOR_TRA, ALT_TRA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      valores);
}

std::vector<FilaTransicionI> lee_mul_transicion_i() {
  platform::BaseDatos db(kBase);
  std::vector<FilaTransicionI> r;
  for (const QSqlRecord& q : db.filas(QStringLiteral(
           "SELECT FEC_SAL, HOR_SAL, AZI_SAL, FEC_PUE, HOR_PUE, AZI_PUE, FEC_TRA, HOR_TRA, ALT_TRA "
           "FROM MUL_TRANSICION_I ORDER BY ORDEN")))
    r.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                 q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                 q.value(8).toString()});
  return r;
}
