/*
 * Builds test input for the sun code. crear_si_so_dbf writes SI_SO.DBF in a folder, one row per
 * day, each value carried from one DiaSol by its daily change, then calls tabla_propia_puesta on
 * that folder. guarda_pedido splits date, time and coordinate texts into a SolicitudEntra and
 * passes it to GRABA_ENTRA.
 */
#include "fixture_sol.h"
#include "carpeta_prueba.h"

#include "foundations/entra.h"
#include "platform/dbf_archivo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

void crear_si_so_dbf(const QString& carpeta, int anio, int mes, int primer_dia, int dias, const DiaSol& d,
                     int dia_de_d) {
  const QString ruta = QDir(carpeta).filePath(QStringLiteral("SI_SO.DBF"));
  QFile::remove(ruta);
  DBFHandle h = platform::crear_dbf(ruta);
  ASSERT_TRUE(h);
  DBFAddField(h, "DIA", FTInteger, 8, 0);
  const char* campos[] = {"ANGULO", "DECLINACIO", "cte_angulo", "cte_declin", "eq_tiempo", "cte_eq_tie"};
  for (const char* c : campos) DBFAddField(h, c, FTDouble, 19, 11);
  QDate f(anio, mes, primer_dia);
  // d describes dia_de_d, or primer_dia when dia_de_d is 0 or less; n is negative for rows before
  // that day.
  const QDate referencia(anio, mes, dia_de_d > 0 ? dia_de_d : primer_dia);
  for (int i = 0; i < dias; ++i, f = f.addDays(1)) {
    // Each value moves by its change a day, so that the table's changes are
    // those of its rows.
    const double n = double(referencia.daysTo(f));
    // The angle moves by cte_angulo - 360 a day, then is taken modulo 360: ANGULO 10 with
    // cte_angulo 359 gives 9 the next day.
    const double valores[] = {std::fmod(d.ANGULO + n * (d.cte_angulo - 360) + 360, 360), d.DECLINACIO + n * d.cte_declin,
                              d.cte_angulo, d.cte_declin, d.eq_tiempo + n * d.cte_eq_tie, d.cte_eq_tie};
    // DIA holds the date as one yyyymmdd number, e.g. 20260305.
    ASSERT_TRUE(platform::escribir_numero_dbf(h, i, 0, f.year() * 10000 + f.month() * 100 + f.day()));
    for (int c = 0; c < 6; ++c) ASSERT_TRUE(platform::escribir_numero_dbf(h, i, c + 1, valores[c]));
  }
  DBFClose(h);
  tabla_propia_puesta(carpeta);
}

void guarda_pedido(const QString& fecha, const QString& hora, const QString& lat, const QString& lon,
                   const QString& huso) {
  // lat "-34:36:00", lon "-058:27:00", huso "-03:00".
  SolicitudEntra s;
  const QStringList f = fecha.split('/'), h = hora.split(':');
  s.dia = f[0];
  s.mes = f[1];
  s.anio = f[2];
  s.hora = h[0];
  s.minuto = h[1];
  s.segundo = h[2];
  // mid(1) drops the sign, kept apart in the signo fields: "-058:27:00" gives "-", "058", "27" and
  // "00".
  const QStringList la = lat.mid(1).split(':'), lo = lon.mid(1).split(':'), hu = huso.mid(1).split(':');
  s.signo_lat = lat.left(1);
  s.g_lat = la[0];
  s.m_lat = la[1];
  s.s_lat = la[2];
  s.signo_long = lon.left(1);
  s.g_long = lo[0];
  s.m_long = lo[1];
  s.s_long = lo[2];
  s.signo_huso = huso.left(1);
  s.h_huso = hu[0];
  s.m_huso = hu[1];
  GRABA_ENTRA(s);
}
