// The report of the Sun instant table: the gaps between columns, the head
// lines of each mode, and the short and long forms.
#include "carpeta_prueba.h"
#include "foundations/estado.h"
#include "foundations/trabajo.h"
#include "platform/archivo_texto.h"
#include "sun/informe_sol.h"

#include <QFile>
#include <gtest/gtest.h>

#include "qstring_gtest.h"

namespace {
// The report's layout; the shared state holds another, which the report
// must not use.
MarcoSol pantalla(int modo, int ancho_pantalla, int ancho_pagina) {
  Estado& e = estado();
  // The shared state gets a table mode and widths unlike those returned, so a report that read
  // them instead of the frame would print other lines and fail.
  e.MODO_TABLA = std::int16_t(modo == 1 ? 3 : 1);
  e.ANCHO_PANTALLA = 640;
  e.ANCHO_PAGINA = 2000;
  // The frame takes the page width before the screen width, the reverse of this helper's parameter
  // order.
  return MarcoSol{modo, ancho_pagina, ancho_pantalla};
}

// The header texts handed to the report.
EncabezadoInforme encabezado() { return {.titulo = QStringLiteral("Prueba")}; }

// Rows of the hour-angle table (64 characters of text once padded).
std::vector<FilaMultiple> filas_modo_1(int n) {
  std::vector<FilaMultiple> r;
  for (int i = 1; i <= n; ++i) {
    FilaMultiple f;
    f.NUMERO = i;
    f.FECHA = QStringLiteral("01/01/26");
    // The hour is i modulo 24 in two zero-padded digits: row 1 reads 01:00 and row 24 reads 00:00.
    f.DIA_1 = QStringLiteral("%1:00").arg(i % 24, 2, 10, QLatin1Char('0'));
    f.PRI = QStringLiteral("123 45,6");
    f.SEG = QStringLiteral("-23 26,4");
    f.TER = QStringLiteral("-03 19,8");
    f.CUA = QStringLiteral("16,2");
    f.QUI = QStringLiteral("8,94");
    r.push_back(f);
  }
  return r;
}

QStringList lineas(const CarpetaPrueba& c, const char* archivo) {
  return platform::leer_lineas(c.archivo(QLatin1String(archivo)));
}

// Lines after the opening blank and the nine header lines.
QStringList tras_encabezado(const QStringList& l) { return l.mid(10); }

void borrar_informes(const CarpetaPrueba& c) {
  // Removing all three report files first lets the existence checks see only what this test's
  // report wrote.
  for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) QFile::remove(c.archivo(QLatin1String(f)));
}
}  // namespace

TEST(EspacioColumnasSol, HuecoPorAnchoDePagina) {
  const struct {
    int modo, pantalla, pagina;
    // The text lengths of the seven columns; mode 3 sets the last two to 0.
    int largos[7];
    double espacio;
  } casos[] = {
      {1, 1024, 1024, {8, 5, 8, 11, 12, 12, 8}, 7.3931},  // 7 blanks
      {1, 800, 800, {8, 5, 8, 11, 12, 12, 8}, 5.5449},    // 6 blanks on a small screen
      {3, 1280, 1280, {8, 5, 7, 7, 12, 0, 0}, 19.9910},   // 20 blanks; six parts for five columns
      {1, 1024, 500, {8, 5, 8, 11, 12, 12, 8}, -2.6954},  // a window narrower than the row
  };
  for (const auto& c : casos) {
    const MarcoSol m = pantalla(c.modo, c.pantalla, c.pagina);
    QString t[7];
    for (int i = 0; i < 7; ++i) t[i] = QString(c.largos[i], QLatin1Char('x'));
    // Starting at -99 makes a call that never sets the gap fail the comparison.
    double espacio = -99;
    ESPACIO_COLUMNAS_SOL(t[0], t[1], t[2], t[3], t[4], t[5], t[6], m, espacio);
    EXPECT_NEAR(espacio, c.espacio, 1e-4) << c.modo << " " << c.pagina;
  }
  // In mode 2 the call keeps the gap it was given, so 4.5 must come back unchanged.
  double sin_cambio = 4.5;
  ESPACIO_COLUMNAS_SOL("a", "b", "c", "d", "e", "f", "g", pantalla(2, 1024, 1024), sin_cambio);
  EXPECT_EQ(sin_cambio, 4.5);
}

TEST(InformeSol, FormaCortaDelAnguloHorario) {
  CarpetaPrueba c;
  borrar_informes(c);
  const MarcoSol m = pantalla(1, 1024, 1024);
  escribe_multiple(filas_modo_1(33));
  const long instantes = 33;
  // 33 instants is still the short form: heads and rows share SALIDA_M.TXT and no title file is
  // written.
  EXPECT_EQ(INFORME_SOL(instantes, m, encabezado()), FormaInforme::Corta);
  EXPECT_EQ(estado().CANT_FILAS, 33);
  EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_TIT.TXT")));
  const QStringList l = tras_encabezado(lineas(c, "SALIDA_M.TXT"));
  // Six head lines (blank, two title lines, blank, units, blank), then one line per row.
  ASSERT_EQ(l.size(), 6 + 33);
  // Seven blanks, as in the first gap case, where a 1024-wide page gives a gap of 7.3931.
  const QString s(7, QLatin1Char(' '));
  EXPECT_EQ(l[0], " ");
  EXPECT_EQ(l[1], s + " Fecha  " + s + "Hora " + s + QString::fromUtf8("Ángulo ") + s + QString::fromUtf8("Declinación") +
                      s + QString::fromUtf8("Ecuación del") + s + QString::fromUtf8("Semidiámetro") + s + "Paralaje");
  EXPECT_EQ(l[2], s + QString(8, ' ') + s + QString(5, ' ') + s + "Horario " + s + QString(11, ' ') + s +
                      "   Tiempo   " + s + QString(12, ' ') + s + QString(8, ' '));
  EXPECT_EQ(l[3], " ");
  EXPECT_EQ(l[4], s + "dd mm aa" + s + "hh mm" + s + QString::fromUtf8("  °  '  ") + s +
                      QString::fromUtf8("   °  '    ") + s + "    m  s    " + s + "     '      " + s + "  \"    ");
  EXPECT_EQ(l[5], " ");
  EXPECT_EQ(l[6], s + "01/01/26" + s + "01:00" + s + "123 45,6" + s + " -23 26,4  " + s + "  -03 19,8  " + s +
                      "    16,2    " + s + "  8,94  ");
  // 113 = seven gaps of 7 blanks (49) plus the cells' 64 characters (8+5+8+11+12+12+8).
  EXPECT_EQ(l[6].size(), 113);
}

TEST(InformeSol, FormaLargaDelAnguloHorario) {
  CarpetaPrueba c;
  borrar_informes(c);
  const MarcoSol m = pantalla(1, 1024, 1024);
  escribe_multiple(filas_modo_1(34));
  const long instantes = 34;
  // One instant more, 34, switches to the long form: titles in SALIDA_TIT.TXT, rows in SALIDA.TXT,
  // and no SALIDA_M.TXT.
  EXPECT_EQ(INFORME_SOL(instantes, m, encabezado()), FormaInforme::Larga);
  EXPECT_EQ(estado().CANT_FILAS, 34);
  EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_M.TXT")));
  const QStringList tit = tras_encabezado(lineas(c, "SALIDA_TIT.TXT"));
  // " " after the header, " " on a wide screen, A, B, " ", C.
  ASSERT_EQ(tit.size(), 6);
  EXPECT_EQ(tit[0], " ");
  EXPECT_EQ(tit[1], " ");
  EXPECT_TRUE(tit[2].contains("Fecha"));
  EXPECT_TRUE(tit[5].contains("dd mm aa"));
  const QStringList filas = lineas(c, "SALIDA.TXT");
  // The rows file has exactly one line per instant, with no header before them.
  ASSERT_EQ(filas.size(), 34);
  EXPECT_TRUE(filas[0].startsWith(QString(7, ' ') + "01/01/26"));
}

TEST(InformeSol, FormaLargaEnPantallaChica) {
  CarpetaPrueba c;
  const MarcoSol m = pantalla(1, 800, 800);
  escribe_multiple(filas_modo_1(40));
  const long instantes = 40;
  // Forty instants go to the long form; only the title file's layout is checked here.
  INFORME_SOL(instantes, m, encabezado());
  const QStringList tit = tras_encabezado(lineas(c, "SALIDA_TIT.TXT"));
  // On the 800-wide screen the title file lacks the extra blank line, and the 5.5449 gap gives six
  // blanks before the date heading.
  ASSERT_EQ(tit.size(), 5);
  EXPECT_EQ(tit[0], " ");
  EXPECT_TRUE(tit[1].startsWith(QString(6, ' ') + " Fecha  "));
}

TEST(InformeSol, AlturaYAzimutYHuecoNegativo) {
  CarpetaPrueba c;
  borrar_informes(c);
  // A page narrower than the row: the columns touch, nothing fails.
  const MarcoSol m = pantalla(3, 1024, 300);
  FilaMultiple f;
  f.NUMERO = 1;
  f.FECHA = QStringLiteral("05/03/26");
  f.DIA_1 = QStringLiteral("12:00");
  f.PRI = QStringLiteral("  45 30");
  f.SEG = QStringLiteral("305 07");
  f.TER = QStringLiteral("0,983290000");
  escribe_multiple({f});
  const long instantes = 1;
  INFORME_SOL(instantes, m, encabezado());
  const QStringList l = tras_encabezado(lineas(c, "SALIDA_M.TXT"));
  // Mode 3 has a single title line: blank, title, blank, units, blank, then the row.
  ASSERT_EQ(l.size(), 6);
  EXPECT_EQ(l[1], QString::fromUtf8(" Fecha  Hora   AlturaAzimut  Distancia  "));
  EXPECT_EQ(l[3], QString::fromUtf8("dd mm aahh mm   °  '   °  '     UA     "));
  // With a negative gap no blanks separate the cells, so date, time and values run together.
  EXPECT_EQ(l[5], "05/03/2612:00  45 30 305 07 0,983290000");
}

TEST(InformeSol, SinFilasSoloElEncabezado) {
  CarpetaPrueba c;
  borrar_informes(c);
  const MarcoSol m = pantalla(3, 1024, 1024);
  const long instantes = 0;
  INFORME_SOL(instantes, m, encabezado());
  // With no instants only the opening blank and the nine header lines are written, ten lines in
  // all.
  EXPECT_EQ(lineas(c, "SALIDA_M.TXT").size(), 10);
}
