#include "planets/tran_pla.h"

#include "platform/basedatos.h"

#include <QSqlRecord>

namespace {
const QString kBase = QStringLiteral("MULTIPLE.MDB");
}

std::vector<FilaTranPla> lee_tran_pla() {
  platform::BaseDatos db(kBase);
  std::vector<FilaTranPla> filas;
  for (const QSqlRecord& r : db.filas(QStringLiteral("SELECT NUMERO_PLA, DI_SOLI, DI_SAL1, DI_TRA1, HO_SAL1, HO_TRA1, "
                                                     "DI_PUE1, HO_PUE1 FROM TRAN_PLA ORDER BY NUMERO_PLA, rowid")))
    filas.push_back({long(r.value(0).toLongLong()), r.value(1).toString(), r.value(2).toString(),
                     r.value(3).toString(), r.value(4).toString(), r.value(5).toString(), r.value(6).toString(),
                     r.value(7).toString()});
  return filas;
}

void PASA_MULTIPLE_PLA(const std::vector<FilaTranPla>& filas) {
  platform::BaseDatos db(kBase);
  db.transaccion([&] {
    for (const FilaTranPla& f : filas)
      db.ejecutar(QStringLiteral("INSERT INTO TRAN_PLA (NUMERO_PLA, DI_SOLI, DI_SAL1, DI_TRA1, HO_SAL1, HO_TRA1, "
                                 "DI_PUE1, HO_PUE1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QVariant::fromValue(qlonglong(f.NUMERO_PLA)), f.DI_SOLI, f.DI_SAL1, f.DI_TRA1, f.HO_SAL1,
                   f.HO_TRA1, f.DI_PUE1, f.HO_PUE1});
    db.ejecutar(QStringLiteral("INSERT INTO MULTIPLE (NUMERO, FECHA, PRI, SEG, TER, CUA, QUI, SEX) "
                               "SELECT NUMERO_PLA, DI_SOLI, DI_SAL1, DI_TRA1, DI_PUE1, HO_SAL1, HO_TRA1, HO_PUE1 "
                               "FROM TRAN_PLA ORDER BY NUMERO_PLA, rowid"));
    db.ejecutar(QStringLiteral("DELETE FROM TRAN_PLA"));
  });
}
