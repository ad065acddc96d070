/*
 * Builds day rows for a hand-made Aries table and writes them as SI_SI.DBF, with three double
 * fields created in the order DIA, ANG_SI, cte_ang; the field indexes 0, 1 and 2 passed to
 * escribir_numero_dbf follow that order.
 */
#include "tabla_aries.h"
#include "carpeta_prueba.h"
#include "platform/dbf_archivo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

std::vector<DiaAries> dias_seguidos(int anio, int mes, int dia, int dias, double angulo, double paso,
                                    double cambio) {
  std::vector<DiaAries> filas;
  QDate d(anio, mes, dia);
  for (int i = 0; i < dias; ++i, d = d.addDays(1))
    filas.push_back({d.year() * 10000.0 + d.month() * 100 + d.day(), angulo + i * paso, cambio});
  return filas;
}

void escribir_si_si(const QString& carpeta, const std::vector<DiaAries>& filas) {
  const QString ruta = QDir(carpeta).filePath(QStringLiteral("SI_SI.DBF"));
  // Any earlier table at this path is removed before the new one is created.
  QFile::remove(ruta);
  DBFHandle h = platform::crear_dbf(ruta);
  ASSERT_NE(h, nullptr);
  DBFAddField(h, "DIA", FTDouble, 8, 0);
  DBFAddField(h, "ANG_SI", FTDouble, 19, 11);
  DBFAddField(h, "cte_ang", FTDouble, 19, 11);
  for (int i = 0; i < int(filas.size()); ++i) {
    platform::escribir_numero_dbf(h, i, 0, filas[i].dia);
    platform::escribir_numero_dbf(h, i, 1, filas[i].angulo);
    platform::escribir_numero_dbf(h, i, 2, filas[i].cambio);
  }
  // The handle is closed before tabla_propia_puesta is called on the folder.
  DBFClose(h);
  tabla_propia_puesta(carpeta);
}
