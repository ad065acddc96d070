// The planet reports: column gaps, cells, the two forms and the repeated
// heads.
#include "carpeta_prueba.h"
#include "fixture_planetas.h"
#include "foundations/estado.h"
#include "planets/informe_planeta.h"
#include "platform/archivo_texto.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

std::string s(const QString& t) { return t.toStdString(); }

// Cells adding up to `n` characters.
QStringList de_largo(int n) { return {QString(n, QLatin1Char('x'))}; }

FilaMultiple fila_modo1(long numero) {
  FilaMultiple f;
  f.NUMERO = numero;
  f.FECHA = QStringLiteral("15/03/26");
  f.DIA_1 = QStringLiteral("21:30");
  f.PRI = QStringLiteral(" 45 07,5");
  f.SEG = QStringLiteral(" 8,8");
  f.TER = QStringLiteral(" -5 30,0");
  f.CUA = QStringLiteral("  3 05");
  return f;
}

void borrar_informes(const CarpetaPrueba& c) {
  for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) QFile::remove(c.archivo(f));
}

}  // namespace

TEST(InformePlaneta, Espacios) {
  // ((1024 - 9,75 * 48) / 7,42) / 7 = 10,70...
  EXPECT_NEAR(ESPACIO_COLUMNAS_PLANETA(de_largo(48), 1, 1024, 1024), 10.7047, 1e-4);
  // A screen of 800 pixels counts 8 per character, 801 counts 9,75; the
  // altitude table (mode 2) shares the rest among 8 gaps:
  // (1024 - 80) / 7,42 / 8 = 15,903 and (1024 - 97,5) / 7,42 / 8 = 15,608.
  EXPECT_NEAR(ESPACIO_COLUMNAS_PLANETA(de_largo(10), 2, 1024, 800), 15.9030, 1e-4);
  EXPECT_NEAR(ESPACIO_COLUMNAS_PLANETA(de_largo(10), 2, 1024, 801), 15.6082, 1e-4);
  // The same cells in mode 1, 7 gaps: 926,5 / 7,42 / 7 = 17,8379.
  EXPECT_NEAR(ESPACIO_COLUMNAS_PLANETA(de_largo(10), 1, 1024, 801), 17.8379, 1e-4);
  // A page narrower than the cells gives a negative gap (no blank written).
  EXPECT_LT(ESPACIO_COLUMNAS_PLANETA(de_largo(60), 1, 500, 1024), 0);
  // The rise and set table: dates of 8 characters and times of 5, 67 in all.
  FilaMultiple f;
  f.FECHA = f.PRI = f.SEG = f.TER = QStringLiteral("15/03/26");
  f.CUA = f.QUI = f.SEX = QStringLiteral("05 07");
  EXPECT_EQ(celdas_sal_pue_pla(f).join(QString()).size(), 67);
  EXPECT_NEAR(ESPACIO_COLUMNAS_PLA(celdas_sal_pue_pla(f), 1024), 7.14, 0.005);
}

TEST(InformePlaneta, CeldasDeRefraccion) {
  FilaMultiple f;
  const struct {
    const char* ter;
    const char* celda;
  } casos[] = {{"------", "  ------"}, {" 4,9", "    4,9 "}, {"12,5", "  12,5"}};
  for (const auto& k : casos) {
    f.TER = QLatin1String(k.ter);
    EXPECT_EQ(s(celdas_planeta(f, 2)[4]), k.celda);
  }
  // Mode 1: the declination before the parallax.
  const QStringList c1 = celdas_planeta(fila_modo1(1), 1);
  EXPECT_EQ(s(c1.join('|')), "15/03/26|21:30| 45 07,5|   -5 30,0  | 8,8  |    3 05");
}

TEST(InformePlaneta, FormasYCabezasRepetidas) {
  CarpetaPrueba c;
  const EncabezadoInforme enc =
      encabezado_planeta(QString::fromUtf8("Cálculo del Angulo Horario y Declinación de Marte"));
  // Rows of 48 characters: a gap of 10,70, so 11 blanks.
  std::vector<FilaMultiple> filas;
  for (int i = 1; i <= 40; ++i) filas.push_back(fila_modo1(i));
  const QString fila = QString(11, ' ') + "15/03/26" + QString(11, ' ') + "21:30" + QString(11, ' ') + " 45 07,5" +
                       QString(11, ' ') + "   -5 30,0  " + QString(11, ' ') + " 8,8  " + QString(11, ' ') + "    3 05";

  // A count of 33: the short form, whatever the number of rows; the heads
  // again after row 38.
  borrar_informes(c);
  EXPECT_EQ(IMPRIME_PLANETA(filas, 33, 1, 1024, 1024, enc), FormaInforme::Corta);
  EXPECT_EQ(estado().CANT_FILAS, 33);
  EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_TIT.TXT")));
  const QStringList l = platform::leer_lineas(c.archivo("SALIDA_M.TXT"));
  ASSERT_EQ(l.size(), 10 + 6 + 38 + 1 + 6 + 2);
  EXPECT_EQ(l[10], " ");
  EXPECT_EQ(s(l[11]), s(QString(11, ' ') + QString::fromUtf8(" Fecha  ") + QString(11, ' ') + "Hora " +
                        QString(11, ' ') + QString::fromUtf8("Ángulo ") + QString(11, ' ') +
                        QString::fromUtf8("Declinación") + QString(11, ' ') + "Paralaje" + QString(11, ' ') +
                        "Paso por el"));
  EXPECT_EQ(l[13], " ");
  EXPECT_EQ(l[15], " ");
  EXPECT_EQ(s(l[16]), s(fila));
  EXPECT_EQ(s(l[16 + 37]), s(fila));  // row 38
  EXPECT_EQ(l[16 + 38], " ");
  EXPECT_EQ(l[16 + 39], " ");
  EXPECT_EQ(l[16 + 40], l[11]);       // the heads again before row 39
  EXPECT_EQ(s(l.last()), s(fila));

  // A count of 34: the long form; every row spaced by the first row's gap.
  borrar_informes(c);
  filas[1].PRI = QStringLiteral("  7 30,0 longer");
  EXPECT_EQ(IMPRIME_PLANETA(filas, 34, 1, 1024, 1024, enc), FormaInforme::Larga);
  EXPECT_EQ(estado().CANT_FILAS, 34);
  EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_M.TXT")));
  const QStringList tit = platform::leer_lineas(c.archivo("SALIDA_TIT.TXT"));
  const QStringList filas_l = platform::leer_lineas(c.archivo("SALIDA.TXT"));
  ASSERT_EQ(tit.size(), 10 + 5);
  EXPECT_EQ(tit[11], l[11]);
  EXPECT_EQ(filas_l.size(), 40);
  EXPECT_EQ(s(filas_l[0]), s(fila));
  EXPECT_TRUE(filas_l[1].startsWith(QString(11, ' ') + "15/03/26" + QString(11, ' ')));
}

TEST(InformePlaneta, EspacioNegativoYSinFilas) {
  CarpetaPrueba c;
  const EncabezadoInforme enc = encabezado_planeta(QString::fromUtf8("Cálculo de la Salida y Puesta de Venus"));
  FilaMultiple f;
  f.NUMERO = 1;
  f.FECHA = f.PRI = f.SEG = f.TER = QStringLiteral("15/03/26");
  f.CUA = f.QUI = f.SEX = QStringLiteral("05 07");
  // A page narrower than the cells: no blanks between the columns.
  borrar_informes(c);
  IMPRIME_SAL_PUE_PLA({f}, 1, 300, enc);
  const QStringList l = platform::leer_lineas(c.archivo("SALIDA_M.TXT"));
  EXPECT_EQ(s(l.last()), s(celdas_sal_pue_pla(f).join(QString())));
  // No rows: the header alone, in either form.
  borrar_informes(c);
  EXPECT_EQ(IMPRIME_SAL_PUE_PLA({}, 5, 1024, enc), FormaInforme::Corta);
  EXPECT_EQ(platform::leer_lineas(c.archivo("SALIDA_M.TXT")).size(), 10);
  EXPECT_EQ(IMPRIME_SAL_PUE_PLA({}, 40, 1024, enc), FormaInforme::Larga);
  EXPECT_EQ(platform::leer_lineas(c.archivo("SALIDA_TIT.TXT")).size(), 15);
  EXPECT_TRUE(platform::leer_lineas(c.archivo("SALIDA.TXT")).isEmpty());
}
