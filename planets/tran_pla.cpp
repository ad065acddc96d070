/*
 * Moves a run's rise, transit and set rows through the TRAN_PLA work table of MULTIPLE.MDB into
 * MULTIPLE. It also reads TRAN_PLA back and builds the same MULTIPLE rows in memory for the
 * report. Each function opens its own BaseDatos in work use. PASA_MULTIPLE_PLA inserts, copies and
 * empties inside one transaction, so after it succeeds TRAN_PLA holds none of that run's rows.
 * Ordering by NUMERO_PLA then rowid here, and the stable sort in como_multiple, both keep rows of
 * one number in insertion order.
 */
#include "planets/tran_pla.h"

#include "platform/basedatos.h"

#include <algorithm>


namespace {
const QString kBase = QStringLiteral("MULTIPLE.MDB");
}

std::vector<FilaTranPla> lee_tran_pla() {
  platform::BaseDatos db(kBase, platform::Uso::Trabajo);
  std::vector<FilaTranPla> filas;
  platform::Sentencia q(db, QStringLiteral("SELECT NUMERO_PLA, DI_SOLI, DI_SAL1, DI_TRA1, HO_SAL1, HO_TRA1, "
                                           "DI_PUE1, HO_PUE1 FROM TRAN_PLA ORDER BY NUMERO_PLA, rowid"));
  // Cells are read by position in SELECT order, which matches FilaTranPla's field order for brace
  // initialisation.
  while (q.siguiente())
    filas.push_back({long(q.entero(0)), q.texto(1), q.texto(2), q.texto(3), q.texto(4), q.texto(5), q.texto(6),
                     q.texto(7)});
  return filas;
}

void PASA_MULTIPLE_PLA(const std::vector<FilaTranPla>& filas) {
  platform::BaseDatos db(kBase, platform::Uso::Trabajo);
  db.transaccion([&] {
    // Prepared once for every row.
    platform::Sentencia q(db, QStringLiteral("INSERT INTO TRAN_PLA (NUMERO_PLA, DI_SOLI, DI_SAL1, DI_TRA1, HO_SAL1, "
                                             "HO_TRA1, DI_PUE1, HO_PUE1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const FilaTranPla& f : filas) {
      q.entero(0, f.NUMERO_PLA).texto(1, f.DI_SOLI).texto(2, f.DI_SAL1).texto(3, f.DI_TRA1).texto(4, f.HO_SAL1);
      q.texto(5, f.HO_TRA1).texto(6, f.DI_PUE1).texto(7, f.HO_PUE1);
      q.ejecutar();
    }
    // Dates DI_SAL1, DI_TRA1 and DI_PUE1 go to PRI, SEG and TER, and times to CUA, QUI and SEX;
    // como_multiple repeats this mapping and must stay in step with it.
    db.ejecutar(QStringLiteral("INSERT INTO MULTIPLE (NUMERO, FECHA, PRI, SEG, TER, CUA, QUI, SEX) "
                               "SELECT NUMERO_PLA, DI_SOLI, DI_SAL1, DI_TRA1, DI_PUE1, HO_SAL1, HO_TRA1, HO_PUE1 "
                               "FROM TRAN_PLA ORDER BY NUMERO_PLA, rowid"));
    // Emptied inside the same transaction, so a failure leaves both tables as they were.
    db.ejecutar(QStringLiteral("DELETE FROM TRAN_PLA"));
  });
}

std::vector<FilaMultiple> como_multiple(const std::vector<FilaTranPla>& filas) {
  // Pointers are sorted, so the caller's rows stay untouched and the strings are copied only once,
  // into r.
  std::vector<const FilaTranPla*> orden;
  orden.reserve(filas.size());
  for (const FilaTranPla& f : filas) orden.push_back(&f);
  // NUMERO_PLA order, rows of one number in the order stored.
  std::stable_sort(orden.begin(), orden.end(),
                   [](const FilaTranPla* a, const FilaTranPla* b) { return a->NUMERO_PLA < b->NUMERO_PLA; });
  std::vector<FilaMultiple> r;
  r.reserve(filas.size());
  for (const FilaTranPla* f : orden) {
    FilaMultiple m;
    m.NUMERO = f->NUMERO_PLA;
    m.FECHA = f->DI_SOLI;
    m.PRI = f->DI_SAL1;
    m.SEG = f->DI_TRA1;
    m.TER = f->DI_PUE1;
    m.CUA = f->HO_SAL1;
    m.QUI = f->HO_TRA1;
    m.SEX = f->HO_PUE1;
    r.push_back(std::move(m));
  }
  return r;
}
