// The Moon's computing entries on the delivered tables: the work rows they
// leave, the form and length of their reports, and the requests that stop
// with one message and nothing written when a table lacks a day.
#include "../sun/fixture_sol.h"
#include "carpeta_prueba.h"
#include "foundations/entra.h"
#include "foundations/estado.h"
#include "foundations/fechas.h"
#include "foundations/pedidos.h"
#include "moon/alt_azi_luna.h"
#include "moon/sal_pue_luna.h"
#include "platform/sello.h"
#include "platform/archivo_texto.h"
#include "platform/basedatos.h"
#include "platform/errores.h"

#include <QFile>
#include <gtest/gtest.h>

#include "../sun/qstring_gtest.h"

namespace {

// The stored request's date and time; an interval in days.
pedidos::Pedido pedido(int tipo, int modo, double cantidad, const QString& fecha, double hora, double paso = 1) {
  pedidos::Pedido p;
  p.tipo = tipo;
  p.codigos.MODO_SP_LUNA = std::int16_t(modo);
  p.cantidad = cantidad;
  p.tramo.inicio = GREG_A_JULIANO(fecha, hora / 24);
  p.tramo.paso = paso;
  p.tramo.fin = p.tramo.inicio + paso * cantidad;
  p.entra = CARGA_ENTRA();
  p.ancho_pagina = 1024;
  return p;
}

void borrar_informes(const CarpetaPrueba& c) {
  for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) QFile::remove(c.archivo(QLatin1String(f)));
}

QStringList lineas(const CarpetaPrueba& c, const char* archivo) {
  QString t = QString::fromLatin1(leer_bytes(c.archivo(QLatin1String(archivo))));
  QStringList l = t.split(QStringLiteral("\r\n"));
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

int filas(const char* tabla) {
  return platform::BaseDatos(QStringLiteral("MULTIPLE_LU.MDB"))
      .valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla)))
      .toInt();
}

}  // namespace

// The altitude table has count + 1 instants, numbered, and ends with its
// line of blanks; 33 is the short form, 34 the long one.
TEST(PedidosLuna, AlturaYAzimutCortaYLarga) {
  CarpetaPrueba c;
  guarda_pedido("05/03/2026", "23:30:00", "-34:36:00", "-058:22:00", "-03:00");
  for (double cantidad : {33.0, 34.0, 2.0}) {
    pedidos::vaciar(pedidos::kTablasLuna);
    borrar_informes(c);
    const FormaInforme forma = ALT_AZI_LUNA(pedido(5, 0, cantidad, "05/03/2026", 23.5, 30.0 / 1440));
    EXPECT_EQ(forma, cantidad > 33 ? FormaInforme::Larga : FormaInforme::Corta);
    EXPECT_EQ(estado().CANT_FILAS, cantidad);
    EXPECT_EQ(filas("MULTIPLE_LU"), cantidad + 1);
    const QStringList l = lineas(c, forma == FormaInforme::Larga ? "SALIDA.TXT" : "SALIDA_M.TXT");
    ASSERT_FALSE(l.isEmpty());
    EXPECT_TRUE(l.last().trimmed().isEmpty());
    EXPECT_FALSE(l.last().isEmpty());
    if (forma == FormaInforme::Larga) {
      EXPECT_EQ(l.size(), cantidad + 2);
      EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_M.TXT")));
    }
  }
  // 23:30, 00:00 and 00:30: the rows carry the next date from the second on.
  const auto r = platform::BaseDatos(QStringLiteral("MULTIPLE_LU.MDB"))
                     .filas(QStringLiteral("SELECT NUMERO, FECHA, PRI_FECHA FROM MULTIPLE_LU ORDER BY NUMERO"));
  ASSERT_EQ(r.size(), 3u);
  const char* esperadas[][2] = {{"05/03/26", "23:30"}, {"06/03/26", "00:00"}, {"06/03/26", "00:30"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r[size_t(i)].value(0).toInt(), i + 1);
    EXPECT_EQ(r[size_t(i)].value(1).toString(), QLatin1String(esperadas[i][0]));
    EXPECT_EQ(r[size_t(i)].value(2).toString(), QLatin1String(esperadas[i][1]));
  }
}

// No end row: past 9,998 instants the rows keep their order and the report
// its single closing line.
TEST(PedidosLuna, MasDeNueveMilInstantes) {
  CarpetaPrueba c;
  guarda_pedido("01/01/2026", "00:00:00", "-34:36:00", "-058:22:00", "-03:00");
  const FormaInforme forma = ALT_AZI_LUNA(pedido(5, 0, 10000, "01/01/2026", 0, 1.0 / 1440));
  EXPECT_EQ(forma, FormaInforme::Larga);
  EXPECT_EQ(filas("MULTIPLE_LU"), 10001);
  const QStringList l = lineas(c, "SALIDA.TXT");
  ASSERT_EQ(l.size(), 10002);
  for (int i = 0; i < 10001; ++i) ASSERT_FALSE(l[i].trimmed().isEmpty()) << i;
  EXPECT_TRUE(l.last().trimmed().isEmpty());
  // The last instant: 10000 minutes after the start, 07/01/26 22:40.
  EXPECT_TRUE(l[10000].contains(QLatin1String("07/01/26"))) << l[10000].toStdString();
  EXPECT_TRUE(l[10000].contains(QLatin1String("22:40"))) << l[10000].toStdString();
}

// One day: three loop days, numbered 1 to 3, each row the day written.
TEST(PedidosLuna, SalidaYPuestaDeUnDia) {
  CarpetaPrueba c;
  guarda_pedido("05/03/2026", "00:00:00", "-34:36:00", "-058:22:00", "-03:00");
  for (int modo : {0, 1}) {
    pedidos::vaciar(pedidos::kTablasLuna);
    borrar_informes(c);
    EXPECT_EQ(CALC_SAL_PUE_LUNA(pedido(4, modo, 1, "05/03/2026", 0)), FormaInforme::Corta);
    const auto r = platform::BaseDatos(QStringLiteral("MULTIPLE_LU.MDB"))
                       .filas(QStringLiteral("SELECT NUMERO, FECHA FROM MULTIPLE_LU ORDER BY NUMERO, ORDEN"));
    ASSERT_EQ(r.size(), 3u);
    const char* fechas[] = {"04/03/26", "05/03/26", "06/03/26"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(r[size_t(i)].value(0).toInt(), i + 1);
      EXPECT_EQ(r[size_t(i)].value(1).toString(), QLatin1String(fechas[i]));
    }
    EXPECT_EQ(filas("FECHA_TRAN"), 3);
    EXPECT_EQ(filas("MUL_TRANSICION"), 3);
    EXPECT_EQ(filas("MUL_TRANSICION_I"), modo == 1 ? 1 : 0);
    const QStringList l = lineas(c, "SALIDA_M.TXT");
    ASSERT_FALSE(l.isEmpty());
    // The one row printed is the requested day's.
    EXPECT_TRUE(l.last().startsWith(QString(modo == 1 ? 22 : 21, QLatin1Char(' ')) + QStringLiteral("05/03/26")))
        << l.last().toStdString();
    EXPECT_EQ(estado().CANT_FILAS, 1);
  }
}

// 33 days: the short form; 34 days: the long form, 34 row lines and titles
// that end with their third line.
TEST(PedidosLuna, SalidaYPuestaCortaYLarga) {
  CarpetaPrueba c;
  guarda_pedido("05/03/2026", "00:00:00", "35:41:00", "+139:46:00", "+09:00");
  for (int modo : {0, 1})
    for (double dias : {33.0, 34.0}) {
      pedidos::vaciar(pedidos::kTablasLuna);
      borrar_informes(c);
      const FormaInforme forma = CALC_SAL_PUE_LUNA(pedido(4, modo, dias, "05/03/2026", 0));
      EXPECT_EQ(estado().CANT_FILAS, dias);
      if (dias > 33) {
        ASSERT_EQ(forma, FormaInforme::Larga);
        EXPECT_EQ(lineas(c, "SALIDA.TXT").size(), 34);
        EXPECT_TRUE(lineas(c, "SALIDA_TIT.TXT").last().contains(QLatin1String("hh mm")));
      } else {
        ASSERT_EQ(forma, FormaInforme::Corta);
      }
    }
}

// A table that lacks a row between two it holds, where the request reads:
// one message naming the table and the row missing, no work row and no
// report.
TEST(PedidosLuna, UnDiaQueFaltaDetieneElPedido) {
  const platform::SinSellos como_el_build;  // written as the build writes it: a sealed table is otherwise read-only
  const struct {
    const char* base;
    const char* sql;
    int tipo;
    const char* mensaje;
  } casos[] = {
      {"TRANSITO.mdb", "DELETE FROM D_FTRANSITO WHERE J_TRANSITO = 11109.5", 4,
       "La tabla TRANSITO.mdb está dañada: el día 11/03/2026 tiene J_TRANSITO = 11110,5 (falta antes la fila del día "
       "10/03/2026)."},
      {"LUNA.mdb", "DELETE FROM B_LUNA WHERE DIA = 11110", 4,
       "La tabla LUNA.mdb está dañada: el día 10/03/2026 tiene DIA = 11110,013889 (falta antes la fila de las 12:00 "
       "del día 10/03/2026)."},
      {"LUNA.mdb", "DELETE FROM B_LUNA WHERE DIA = 11109.5", 4,
       "La tabla LUNA.mdb está dañada: el día 10/03/2026 tiene DIA = 11109,513889 (falta antes la fila de las 00:00 "
       "del día 10/03/2026)."},
      {"LUNA.mdb", "DELETE FROM B_LUNA WHERE DIA = 11109.5", 5,
       "La tabla LUNA.mdb está dañada: el día 10/03/2026 tiene DIA = 11109,513889 (falta antes la fila de las 00:00 "
       "del día 10/03/2026)."},
  };
  for (const auto& caso : casos) {
    CarpetaPrueba c;
    guarda_pedido("05/03/2026", "12:00:00", "-34:36:00", "-058:22:00", "-03:00");
    platform::BaseDatos(QLatin1String(caso.base)).ejecutar(QLatin1String(caso.sql));
    borrar_informes(c);
    estado().CANT_FILAS = 7;
    try {
      if (caso.tipo == 4)
        CALC_SAL_PUE_LUNA(pedido(4, 1, 10, "05/03/2026", 0));
      else
        ALT_AZI_LUNA(pedido(5, 0, 20, "05/03/2026", 12, 0.5));
      ADD_FAILURE() << caso.sql;
    } catch (const platform::ErrorDatos& e) {
      EXPECT_EQ(e.texto(), QString::fromUtf8(caso.mensaje)) << caso.sql;
    }
    for (const char* t : {"MULTIPLE_LU", "FECHA_TRAN", "MUL_TRANSICION", "MUL_TRANSICION_I"})
      EXPECT_EQ(filas(t), 0) << t << " " << caso.sql;
    for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"})
      EXPECT_FALSE(QFile::exists(c.archivo(QLatin1String(f)))) << f << " " << caso.sql;
    EXPECT_EQ(estado().CANT_FILAS, 7);
  }
}
