// The Julian-day calendar of a year in both kinds, its day table file, and
// the files it is printed through (JULIANO.TXT, SALIDA_J.TXT).
#include "carpeta_prueba.h"
#include "foundations/estado.h"
#include "platform/archivo_texto.h"
#include "platform/errores.h"
#include "platform/sistema.h"
#include "platform/texto.h"
#include "time/archivos_juliano.h"
#include "time/calendario_juliano.h"

#include <QDate>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// Indexed by QDate::dayOfWeek() % 7: Qt counts Monday 1 to Sunday 7, so Sunday's 7 becomes 0 and
// picks 'D'. For example, 1 January 2026 is a Thursday, 4, which gives 'J'.
const QString kLetras = QStringLiteral("DLMMJVS");  // Sunday to Saturday

// A cell as it should read, from Qt's own day count: the Julian date at 0 h
// of a date is QDate::toJulianDay() - 0.5, so its last four digits before the
// half day are those of toJulianDay() - 1.
QString celda_qt(const QDate& d, int modo) {
  // For 1 January 2026, toJulianDay() is 2461042. Minus 1 gives 2461041, whose last four digits
  // are 1041, so the cell is "1041". Counts under 1000 are padded to four digits, for example
  // "0000".
  const QString cuatro = QString::number((d.toJulianDay() - 1) % 10000).rightJustified(4, QLatin1Char('0'));
  // Any kind other than 1 takes the weekday letter after a blank instead of the ".5".
  return modo == 1 ? cuatro + QStringLiteral(".5") : cuatro + QLatin1Char(' ') + kLetras[d.dayOfWeek() % 7];
}

// Checks the whole grid. Row 0 is the heading row, with an empty corner and the month names. Rows
// 1 to 31 hold a zero-padded day label and then one cell per month. Days a month lacks must be
// empty cells, and c.dias must hold the bare count of each real day.
void comprobar_rejilla(int anio, int modo) {
  const CalendarioJuliano c = calcular_calendario_juliano(QString::number(anio), modo);
  // In a void helper, a failed ASSERT returns from this helper only. The calling loop then goes on
  // with the next year and kind.
  ASSERT_EQ(c.rejilla.size(), 32);
  EXPECT_EQ(c.rejilla[0][0], QString());
  EXPECT_EQ(c.rejilla[0].mid(1), encabezados_meses());
  for (int dia = 1; dia <= 31; ++dia) {
    ASSERT_EQ(c.rejilla[dia].size(), 13);
    EXPECT_EQ(c.rejilla[dia][0], QString::number(dia).rightJustified(2, QLatin1Char('0')));
    for (int mes = 1; mes <= 12; ++mes) {
      // QDate is invalid for a day the month does not have, such as QDate(2026, 2, 29), and that
      // choice expects an empty cell.
      const QDate d(anio, mes, dia);
      EXPECT_EQ(c.rejilla[dia][mes], d.isValid() ? celda_qt(d, modo) : QString())
          << anio << " kind " << modo << " " << dia << "/" << mes;
      if (d.isValid()) {
        EXPECT_EQ(c.dias[mes - 1][dia - 1], (d.toJulianDay() - 1) % 10000);
      }
    }
  }
}

}  // namespace

// Every cell of the years the edge cases name, in both kinds, against QDate.
TEST(CalendarioJuliano, CeldasContraQDate) {
  // 3100 is not divisible by 400, so it is a common century year, like 1900 and 2100.
  for (int anio : {2026, 2023, 2024, 2050, 2000, 2100, 1900, 3100})
    for (int modo : {1, 2}) comprobar_rejilla(anio, modo);
}

// A prefix of 246 and a rest of 1041.5 together give JD 2461041.5, which is 0 h on 1 January 2026.
// Kind 1 marks the half day with "._" in the prefix line, and kind 2 leaves it off.
TEST(CalendarioJuliano, Anio2026) {
  const CalendarioJuliano uno = calcular_calendario_juliano(QStringLiteral("2026"), 1);
  EXPECT_EQ(uno.prefijo, QStringLiteral("246"));
  EXPECT_DOUBLE_EQ(uno.resto, 1041.5);
  EXPECT_EQ(uno.linea_prefijo(), QStringLiteral("246____._"));
  EXPECT_EQ(uno.rejilla[1][1], QStringLiteral("1041.5"));
  EXPECT_EQ(uno.rejilla[31][12], QStringLiteral("1405.5"));
  EXPECT_EQ(uno.rejilla[28][2], QStringLiteral("1099.5"));
  // February 2026 has 28 days, so its rows 29 to 31 are blank.
  for (int dia : {29, 30, 31}) EXPECT_EQ(uno.rejilla[dia][2], QString());
  EXPECT_FALSE(uno.bisiesto);
  EXPECT_FALSE(uno.cambio_prefijo);
  EXPECT_EQ(LINEA_ANO_JULIANO(QStringLiteral("2026"), uno), QStringLiteral("Año: 2026    Día Juliano: 246____._"));

  const CalendarioJuliano dos = calcular_calendario_juliano(QStringLiteral("2026"), 2);
  EXPECT_EQ(dos.linea_prefijo(), QStringLiteral("246____"));
  EXPECT_EQ(dos.rejilla[1][1], QStringLiteral("1041 J"));
  EXPECT_EQ(dos.rejilla[2][1], QStringLiteral("1042 V"));
  // 4 January 2026 is a Sunday, the first letter of the weekday string.
  EXPECT_EQ(dos.rejilla[4][1], QStringLiteral("1044 D"));
  EXPECT_EQ(LINEA_ANO_JULIANO(QStringLiteral("2026"), dos), QStringLiteral("Año: 2026    Día Juliano: 246____"));
}

// 2023: the count passes 9999 on 25 February (JD 2460000.5); 2050 on 13 July.
TEST(CalendarioJuliano, CambioDePrefijo) {
  // 24 February 2023 is JD 2459999.5, so the next day wraps the four digits to 0000. The year
  // keeps 245 as its prefix and records 246 as the new one.
  const CalendarioJuliano uno = calcular_calendario_juliano(QStringLiteral("2023"), 1);
  EXPECT_EQ(uno.rejilla[24][2], QStringLiteral("9999.5"));
  EXPECT_EQ(uno.rejilla[25][2], QStringLiteral("0000.5"));
  EXPECT_TRUE(uno.cambio_prefijo);
  EXPECT_EQ(uno.prefijo, QStringLiteral("245"));
  EXPECT_EQ(uno.prefijo_nuevo, QStringLiteral("246"));
  EXPECT_EQ(uno.fecha_cambio, QStringLiteral("25/02/23"));
  // Once the prefix changes, the year line goes on with the date of the change (dd/MM/yy) and the
  // new prefix.
  EXPECT_EQ(LINEA_ANO_JULIANO(QStringLiteral("2023"), uno),
            QStringLiteral("Año: 2023    Día Juliano: 245____._         A Partir del: 25/02/23 246____._"));

  const CalendarioJuliano dos = calcular_calendario_juliano(QStringLiteral("2023"), 2);
  EXPECT_EQ(dos.rejilla[24][2], QStringLiteral("9999 V"));
  EXPECT_EQ(dos.rejilla[25][2], QStringLiteral("0000 S"));
  EXPECT_EQ(dos.linea_prefijo_nuevo(), QStringLiteral("246____"));

  // 2050 is the next crossing, from 246 to 247.
  const CalendarioJuliano c2050 = calcular_calendario_juliano(QStringLiteral("2050"), 1);
  EXPECT_EQ(c2050.fecha_cambio, QStringLiteral("13/07/50"));
  EXPECT_EQ(c2050.prefijo_nuevo, QStringLiteral("247"));
  EXPECT_EQ(c2050.rejilla[13][7], QStringLiteral("0000.5"));
}

// 2000 is leap because it is divisible by 400, while 1900 and 2100 are not. The leap flag, the 29
// February cell and the table's file name must all agree.
TEST(CalendarioJuliano, FebreroGregoriano) {
  struct Caso {
    int anio;
    bool bisiesto;
    const char* archivo;
  };
  for (const Caso& c : {Caso{2024, true, "JulianLeap.txt"}, Caso{2000, true, "JulianLeap.txt"},
                        Caso{2100, false, "JulianNonLeap.txt"}, Caso{1900, false, "JulianNonLeap.txt"}}) {
    const CalendarioJuliano cal = calcular_calendario_juliano(QString::number(c.anio), 1);
    EXPECT_EQ(cal.bisiesto, c.bisiesto) << c.anio;
    EXPECT_EQ(cal.rejilla[29][2].isEmpty(), !c.bisiesto) << c.anio;
    EXPECT_EQ(archivo_tabla_dias(cal), QLatin1String(c.archivo)) << c.anio;
  }
}

// Each test starts from a fresh shared state and points the system folder at its own empty folder,
// so every file written lands there. TearDown empties that setting again.
class ArchivosCalendario : public ::testing::Test {
 protected:
  void SetUp() override {
    estado() = Estado{};
    platform::fijar_carpeta_sistema(carpeta.ruta());
  }
  void TearDown() override { platform::fijar_carpeta_sistema(QString()); }
  QStringList lineas(const char* nombre) { return platform::leer_lineas(carpeta.archivo(QLatin1String(nombre))); }

  CarpetaPrueba carpeta{CarpetaPrueba::Vacia{}};
};

// 41 lines make up the table: 9 heading lines, 31 day rows and a closing rule.
TEST_F(ArchivosCalendario, TablaDeDias2026) {
  GRABA_CALENDARIO_TXT(calcular_calendario_juliano(QStringLiteral("2026"), 1));
  const QByteArray bytes = leer_bytes(carpeta.archivo("JulianNonLeap.txt"));
  // Both counts are equal, so every line ends in CRLF and none in a bare LF.
  EXPECT_EQ(bytes.count("\r\n"), 41);
  EXPECT_EQ(bytes.count('\n'), 41);
  const QStringList l = lineas("JulianNonLeap.txt");
  ASSERT_EQ(l.size(), 41);
  EXPECT_EQ(l[0], QString());
  EXPECT_EQ(l[1], QString());
  EXPECT_EQ(l[2], QString(34, ' ') + "JULIAN DATE CALENDAR");
  EXPECT_EQ(l[3], QString(37, ' '));
  EXPECT_EQ(l[4], QString(34, ' ') + QString(20, '-'));
  EXPECT_EQ(l[5], QString());
  EXPECT_EQ(l[6], QString(6, ' ') + QString(77, '_'));
  EXPECT_EQ(l[7], "     |Day|   Jan   Feb   Mar   Apr   May   Jun   Jul   Aug   Sep   Oct   Nov   Dec |");
  EXPECT_EQ(l[7].size(), 84);
  EXPECT_EQ(l[8], "     |___|" + QString(73, '_') + "|");
  // The table shows the bare count, with no half day.
  EXPECT_EQ(l[9], "     |01 |   1041   1072   1100   1131   1161   1192   1222   1253   1284   1314   1345   1375 |");
  // Day 29: no February; day 31: nor April, June, September, November.
  EXPECT_EQ(l[37], "     |29 |   1069      1128   1159   1189   1220   1250   1281   1312   1342   1373   1403 |");
  EXPECT_EQ(l[39], "     |31 |   1071      1130      1191      1252   1283      1344      1405 |");
  // The closing rule repeats the top rule.
  EXPECT_EQ(l[40], l[6]);
}

// February 2023 begins at 9976 and March at 0004. The table writes 4 as "004" and 0 as "000".
TEST_F(ArchivosCalendario, TablaDeDiasConCuentasDeMenosDeTresCifras) {
  // 2023 runs from 9945 through 0000 to 0309: short counts take three digits.
  GRABA_CALENDARIO_TXT(calcular_calendario_juliano(QStringLiteral("2023"), 1));
  const QStringList l = lineas("JulianNonLeap.txt");
  ASSERT_EQ(l.size(), 41);
  // On row 25, January is 9969 and February is the wrap to 000.
  EXPECT_TRUE(l[9 + 24].startsWith("     |25 |   9969   000   ")) << l[33].toStdString();
  EXPECT_TRUE(l[9 + 0].contains("   9976   004   ")) << l[9].toStdString();
}

// A file that cannot be written says which one it is.
TEST_F(ArchivosCalendario, UnaTablaQueNoSePuedeEscribirLoDice) {
  // 2024 is leap, so the table goes to JulianLeap.txt, and a folder of that name makes opening it
  // for writing fail.
  QDir(carpeta.ruta()).mkdir("JulianLeap.txt");  // a folder where the file should be
  try {
    GRABA_CALENDARIO_TXT(calcular_calendario_juliano(QStringLiteral("2024"), 1));
    // Reached only when no ErrorArchivo was thrown.
    FAIL() << "no error";
  } catch (const platform::ErrorArchivo& e) {
    EXPECT_TRUE(e.texto().contains("JulianLeap.txt")) << e.texto().toStdString();
    EXPECT_FALSE(e.texto().contains("9999")) << e.texto().toStdString();
  }
}

TEST_F(ArchivosCalendario, RejillaSeparadaPorTabuladores) {
  for (int modo : {1, 2}) {
    const CalendarioJuliano c = calcular_calendario_juliano(QStringLiteral("2026"), modo);
    // The grid file is JULIANO.TXT in the system folder, written as 32 rows of 13 cells joined by
    // tabs.
    escribir_rejilla(c.rejilla, platform::archivo_sistema(kArchivoRejilla), QLatin1Char('\t'));
    const QByteArray bytes = leer_bytes(carpeta.archivo("JULIANO.TXT"));
    EXPECT_EQ(bytes.count("\r\n"), 32);
    const QStringList l = lineas("JULIANO.TXT");
    ASSERT_EQ(l.size(), 32);
    // An empty cell keeps its tabs, so every row has exactly 12, as February's "\t\t" on rows 29
    // to 31 shows.
    for (const QString& linea : l) EXPECT_EQ(linea.count('\t'), 12);
    EXPECT_EQ(l[0], "\tEnero\tFebre.\tMarzo\tAbril\tMayo\tJunio\tJulio\tAgost.\tSetie.\tOctub.\tNovie.\tDicie.");
    if (modo == 1) {
      EXPECT_EQ(l[1], "01\t1041.5\t1072.5\t1100.5\t1131.5\t1161.5\t1192.5\t1222.5\t1253.5\t1284.5\t1314.5\t1345.5\t1375.5");
      EXPECT_EQ(l[29], "29\t1069.5\t\t1128.5\t1159.5\t1189.5\t1220.5\t1250.5\t1281.5\t1312.5\t1342.5\t1373.5\t1403.5");
      EXPECT_EQ(l[31], "31\t1071.5\t\t1130.5\t\t1191.5\t\t1252.5\t1283.5\t\t1344.5\t\t1405.5");
    } else {
      EXPECT_TRUE(l[1].startsWith("01\t1041 J\t")) << l[1].toStdString();
    }
  }
}

TEST_F(ArchivosCalendario, CopiaImpresaConSuEncabezado) {
  const CalendarioJuliano c = calcular_calendario_juliano(QStringLiteral("2026"), 1);
  escribir_rejilla(c.rejilla, platform::archivo_sistema(kArchivoRejilla), QLatin1Char('\t'));
  const QString titulo = titulo_impresion(QStringLiteral(" Día Juliano Anual "),
                                          QStringLiteral("Cálculo Realizado para la 0 Hr. UTC."));
  EXPECT_EQ(titulo, QStringLiteral("Día Juliano Anual      Cálculo Realizado para la 0 Hr. UTC."));
  // 17 characters of "Día Juliano Anual", 6 blanks and 36 of the second text give 59.
  EXPECT_EQ(titulo.size(), 59);
  const QString ano = LINEA_ANO_JULIANO(QStringLiteral("2026"), c);
  // "Año: 2026" (9), 4 blanks, "Día Juliano: " (13) and "246____._" (9) give 35.
  EXPECT_EQ(ano.size(), 35);
  // The calendar is centred on its own page width; the request's page width
  // in the shared state stays as it was.
  estado().ANCHO_PAGINA = 777;
  escribir_salida_j(titulo, ano);
  EXPECT_EQ(estado().ANCHO_PAGINA, 777);

  const QByteArray bytes = leer_bytes(carpeta.archivo("SALIDA_J.TXT"));
  const QStringList l = lineas("SALIDA_J.TXT");
  // 12 heading lines, the month line, a blank line and 31 day rows give 45, each ending in CRLF.
  ASSERT_EQ(l.size(), 12 + 2 + 31);
  EXPECT_EQ(bytes.count("\r\n"), 45);
  // The heading: six centred texts, each followed by " ".
  const QStringList organizacion = lineas_organizacion();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(l[2 * i].trimmed(), organizacion[i]);
    EXPECT_LE(organizacion[i].size(), 130);
  }
  for (int i = 1; i < 12; i += 2) EXPECT_EQ(l[i], " ");
  // The centring of the prefix-change test applies here too. (1040 - 8 x 59) / 7.42 / 2 = 38.3
  // gives 38 blanks for the title, and 35 characters give 51.2, so 51.
  EXPECT_EQ(l[8], QString(38, ' ') + titulo);
  EXPECT_EQ(l[10], QString(51, ' ') + ano);
  EXPECT_EQ(l[12], "               Día      Enero   Febre.  Marzo   Abril   Mayo    Junio   Julio   Agost.  "
                   "Setie.  Octub.  Novie.  Dicie.");
  EXPECT_EQ(l[13], QString());
  const QStringList rejilla = lineas("JULIANO.TXT");
  // The day rows are the grid file's rows 1 to 31, each indented by 15 blanks. The grid's own
  // heading row is not copied; the month line above replaces it.
  for (int i = 0; i < 31; ++i) EXPECT_EQ(l[14 + i], QString(15, ' ') + rejilla[i + 1]);
  // In Windows-1252: the "í" of "Día" is one byte.
  EXPECT_TRUE(bytes.contains("               D\xed" "a      Enero"));

  // On paper the Tabs fall on the month line's columns.
  const QStringList papel = texto_impresion_juliano().split('\n');
  // The print text has two empty lines before the 45 file lines, so file line n is print line n +
  // 2.
  ASSERT_GE(papel.size(), 2 + 45);
  EXPECT_EQ(papel[0], QString());
  EXPECT_EQ(papel[1], QString());
  const QString meses = papel[2 + 12];
  const QString dia1 = papel[2 + 14];
  EXPECT_FALSE(dia1.contains('\t'));
  // Tabs are expanded, so each count starts in the same column as its month name.
  EXPECT_EQ(dia1.indexOf("1041.5"), meses.indexOf("Enero"));
  EXPECT_EQ(dia1.indexOf("1375.5"), meses.indexOf("Dicie."));
  // Day 31 leaves five months empty, yet December's 1405.5 still falls under "Dicie.", because
  // each empty cell keeps its tab.
  EXPECT_EQ(papel[2 + 14 + 30].indexOf("1405.5"), meses.indexOf("Dicie."));
}

// The heading of a year with a prefix change is centred by its own length.
TEST_F(ArchivosCalendario, EncabezadoTrasUnCambioDePrefijo) {
  const CalendarioJuliano c = calcular_calendario_juliano(QStringLiteral("2023"), 1);
  const QString ano = LINEA_ANO_JULIANO(QStringLiteral("2023"), c);
  const QStringList t = TITULOS_JULIANO(QStringLiteral("Día Juliano Anual"), ano);
  // TITULOS_JULIANO gives the same 12 heading lines that the print begins with.
  ASSERT_EQ(t.size(), 12);
  // 35 characters up to the old prefix, 41 more for the change: on the print's
  // page of 1040 pixels, (1040 - 8 x 76) / 7.42 / 2 = 29.1, so 29 blanks where
  // a year without a change (35 characters) gets 51.
  ASSERT_EQ(ano.size(), 76);
  EXPECT_EQ(t[10], QString(29, ' ') + ano);
  EXPECT_TRUE(t[10].endsWith("A Partir del: 25/02/23 246____._"));
}
