// The sidereal time report: the blanks before the columns, the two forms and
// their lines, the columns under their units, and whole reports of a short
// and a long run compared with golden files.
#include "carpeta_prueba.h"
#include "doradas.h"
#include "foundations/estado.h"
#include "platform/archivo_texto.h"
#include "time/sidereo_informe.h"
#include "time/sidereo_tabla.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

FilaMultiple fila(long n, const char* fecha = "15/03/26", const char* hora = "12:00:00") {
  FilaMultiple f;
  f.NUMERO = n;
  f.FECHA = QLatin1String(fecha);
  f.DIA_1 = QLatin1String(hora);
  f.PRI = QStringLiteral("267 07");
  f.SEG = QStringLiteral("17 48 27");
  return f;
}

std::vector<FilaMultiple> filas(long n) {
  std::vector<FilaMultiple> v;
  for (long i = 1; i <= n; ++i) v.push_back(fila(i));
  return v;
}

// The header texts as the dispatcher makes them for a request without latitude.
EncabezadoInforme encabezado(const char* longitud, const char* huso) {
  return {.titulo = QString::fromUtf8("Cálculo del Tiempo Sidéreo"),
          .latitud = QString::fromUtf8(" X°X'X\" "),
          .longitud = QString::fromUtf8(longitud),
          .huso = QString::fromUtf8(huso)};
}

void borrar_informes(const CarpetaPrueba& c) {
  for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) QFile::remove(c.archivo(QLatin1String(f)));
}

int blancos_delante(const QString& linea) {
  int n = 0;
  while (n < linea.size() && linea[n] == QLatin1Char(' ')) ++n;
  return n;
}

}  // namespace

TEST(SidereoInforme, BlancosSegunElAnchoDePagina) {
  const CeldasSidereo c = celdas_sidereo(fila(1));
  EXPECT_EQ(c.c1.size() + c.c2.size() + c.c3.size() + c.c4.size(), 69);
  CarpetaPrueba carpeta;
  const EncabezadoInforme enc = encabezado("Oeste 058°22'54\"", "Oeste 03h00m");
  const struct {
    int ancho;
    double hueco;
    int blancos;
  } casos[] = {{800, 3.43, 3}, {1024, 9.47, 9}, {1280, 16.37, 16}, {1366, 18.69, 19}, {1920, 33.62, 34},
               // Too narrow a page: the gap is negative and no blank is put.
               {600, -1.96, 0}};
  for (const auto& k : casos) {
    EXPECT_NEAR(ESPACIO_COLUMNAS_SID(c.c1, c.c2, c.c3, c.c4, k.ancho), k.hueco, 0.005) << k.ancho;
    IMPRIME_SIDEREO(filas(1), k.ancho, enc);
    const QString linea = platform::leer_lineas(carpeta.archivo("SALIDA_M.TXT")).last();
    EXPECT_EQ(blancos_delante(linea), k.blancos) << k.ancho;
    EXPECT_EQ(linea.size(), 69 + 4 * k.blancos) << k.ancho;
  }
}

TEST(SidereoInforme, FormaCortaYLarga) {
  CarpetaPrueba c;
  const EncabezadoInforme enc = encabezado("Oeste 058°22'54\"", "Oeste 03h00m");

  // 33 rows: the short form alone, with one blank line before and after the header.
  borrar_informes(c);
  EXPECT_EQ(IMPRIME_SIDEREO(filas(33), 1024, enc), FormaInforme::Corta);
  EXPECT_EQ(estado().CANT_FILAS, 33);
  EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_TIT.TXT")));
  QStringList l = platform::leer_lineas(c.archivo("SALIDA_M.TXT"));
  ASSERT_EQ(l.size(), 1 + 9 + 5 + 33);
  EXPECT_EQ(l[0], " ");
  EXPECT_EQ(l[10], " ");
  EXPECT_TRUE(l[11].contains(QString::fromUtf8("Ángulo Horario Local de Aries")));
  EXPECT_EQ(l[12], " ");
  EXPECT_TRUE(l[13].contains("hh mm ss"));
  EXPECT_EQ(l[14], " ");

  // 34 rows: the title file with its two blank lines before and after the
  // header and its closing empty line, the rows alone in SALIDA.TXT.
  borrar_informes(c);
  EXPECT_EQ(IMPRIME_SIDEREO(filas(34), 1024, enc), FormaInforme::Larga);
  EXPECT_EQ(estado().CANT_FILAS, 34);
  EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_M.TXT")));
  l = platform::leer_lineas(c.archivo("SALIDA_TIT.TXT"));
  ASSERT_EQ(l.size(), 2 + 9 + 2 + 5);
  EXPECT_EQ(l[0], " ");
  EXPECT_EQ(l[1], " ");
  EXPECT_EQ(l[11], " ");
  EXPECT_EQ(l[12], " ");
  EXPECT_TRUE(l[13].contains(QString::fromUtf8("Hora Sidérea Local")));
  EXPECT_EQ(l[16], " ");
  EXPECT_EQ(l[17], "");
  EXPECT_EQ(platform::leer_lineas(c.archivo("SALIDA.TXT")).size(), 34);
}

TEST(SidereoInforme, ColumnasBajoSusUnidades) {
  CarpetaPrueba c;
  const EncabezadoInforme enc = encabezado("Oeste 058°22'54\"", "Oeste 03h00m");
  // A page of 1280 gives 16 blanks; one of 1024, 9.
  std::vector<FilaMultiple> v = filas(2);
  v[1].DIA_1 = QStringLiteral("7:00:00");  // narrower than the first row
  IMPRIME_SIDEREO(v, 1024, enc);
  const QStringList l = platform::leer_lineas(c.archivo("SALIDA_M.TXT"));
  const QString unidades = l[13], primera = l[15], segunda = l[16];
  // Positions counted from 1, with 9 blanks before each column.
  EXPECT_EQ(primera.mid(9, 8), "15/03/26");
  EXPECT_EQ(primera.mid(28, 8), "12:00:00");
  EXPECT_EQ(primera.mid(57, 6), "267 07");
  EXPECT_EQ(unidades.mid(59, 1), QString::fromUtf8("°"));
  EXPECT_EQ(unidades.mid(62, 1), "'");
  EXPECT_EQ(primera.mid(91, 8), "17 48 27");
  EXPECT_EQ(unidades.mid(91, 8), "hh mm ss");
  EXPECT_EQ(primera.size(), 105);
  // The narrower row keeps the first row's blanks: its later columns shift.
  EXPECT_EQ(segunda.mid(56, 6), "267 07");
}

TEST(SidereoInforme, IgualAlGolden) {
  struct Caso {
    const char* nombre;
    DATOS_ENTRA d;
    double dias;
    const char* longitud;
    const char* huso;
  };
  // 21:30 at zone -3 falls on the next UT day; 06:00 at zone +9 on the
  // day before.
  DATOS_ENTRA bsas{"2026", "01", "01", 21, 30, 0, -(58 + 22 / 60.0 + 54 / 3600.0), 0, -3};
  DATOS_ENTRA tokio{"2026", "02", "20", 6, 0, 0, 139 + 41 / 60.0 + 30 / 3600.0, 0, 9};
  const Caso casos[] = {
      {"sidereo_366_dias", bsas, 366, "Oeste 058°22'54\"", "Oeste 03h00m"},
      {"sidereo_24_dias", tokio, 24, "Este 139°41'30\"", "Este 09h00m"},
  };
  for (const Caso& k : casos) {
    CarpetaPrueba c;
    pedidos::Pedido p;
    p.encabezado = encabezado(k.longitud, k.huso);
    p.tipo = 9;
    p.entra = k.d;
    p.cantidad = k.dias;
    p.ancho_pagina = 1024;
    CALC_SIDEREO(p);
    EXPECT_EQ(lee_multiple().size(), size_t(k.dias)) << k.nombre;
    EXPECT_TRUE(comparar_doradas(VELDRANA_DORADAS, k.nombre, c.ruta()));
  }
}
