// Easter, the movable and fixed feasts, the national days and the weekday
// names of the Gregorian calendar, 1900 to 2100.
#include "time/fiestas.h"

#include <QDate>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Easter Sunday of the published table (see the data file for its source).
QMap<int, QDate> pascuas_publicadas() {
  QMap<int, QDate> r;
  QFile f(QStringLiteral(DATOS_TIEMPO "/pascua_1900_2100.txt"));
  if (!f.open(QIODevice::ReadOnly)) return r;
  while (!f.atEnd()) {
    const QString linea = QString::fromLatin1(f.readLine()).trimmed();
    if (linea.isEmpty() || linea.startsWith(QLatin1Char('#'))) continue;
    const QStringList partes = linea.split(QRegularExpression(QStringLiteral("\\s+")));
    const int decada = partes[0].toInt();
    for (int i = 1; i < partes.size(); ++i)
      r[decada + i - 1] = QDate(decada + i - 1, partes[i].left(2).toInt(), partes[i].mid(2).toInt());
  }
  return r;
}

// A second route to Easter: the algorithm of J.-M. Oudin (1940), as given in
// the "Explanatory Supplement to the Astronomical Almanac" (Seidelmann ed.,
// 1992), chapter 12.
QDate pascua_oudin(int y) {
  const int g = y % 19;
  const int c = y / 100;
  const int h = (c - c / 4 - (8 * c + 13) / 25 + 19 * g + 15) % 30;
  const int i = h - (h / 28) * (1 - (h / 28) * (29 / (h + 1)) * ((21 - g) / 11));
  const int j = (y + y / 4 + i + 2 - c + c / 4) % 7;
  const int l = i - j;
  const int mes = 3 + (l + 40) / 44;
  return QDate(y, mes, l + 28 - 31 * (mes / 4));
}

const char* const kNombres[7] = {"Domingo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado"};

// The weekday of a date by Qt's own calendar (Monday 1 .. Sunday 7).
QString dia_qt(const QDate& d) { return QString::fromUtf8(kNombres[d.dayOfWeek() % 7]); }

// The three cells of a date as the calendar should show them, from QDate.
QString fecha_qt(const QDate& d) { return d.toString(QStringLiteral("dd/MM")); }
QString juliano_qt(const QDate& d) { return QString::number(d.toJulianDay() - 1) + QStringLiteral(",5"); }

const FilaCalendario& fila(const std::vector<FilaCalendario>& filas, const char* arreglo) {
  for (const FilaCalendario& f : filas)
    if (QLatin1String(f.arreglo) == QLatin1String(arreglo)) return f;
  static const FilaCalendario ninguna{"", {}, {}, {}};
  ADD_FAILURE() << "no row " << arreglo;
  return ninguna;
}

}  // namespace

TEST(Pascua, De1900A2100ComoLaTablaPublicadaYElSegundoAlgoritmo) {
  const QMap<int, QDate> publicadas = pascuas_publicadas();
  ASSERT_EQ(publicadas.size(), 201);
  for (int anio = 1900; anio <= 2100; ++anio) {
    const FechaPascua p = fecha_pascua(anio);
    const QDate calculada(anio, p.mes, p.dia);
    EXPECT_EQ(calculada, publicadas.value(anio)) << anio;
    EXPECT_EQ(calculada, pascua_oudin(anio)) << anio;
    EXPECT_EQ(calculada.dayOfWeek(), 7) << anio;
  }
  // The extremes of the range: 23 March (1913, 2008), 25 April (1943, 2038).
  EXPECT_EQ(publicadas.value(2008), QDate(2008, 3, 23));
  EXPECT_EQ(publicadas.value(2038), QDate(2038, 4, 25));
}

// Every movable day from 1900 to 2100, by its definition counted on Easter
// Sunday E (the published table): Ash Wednesday E - 46, Palm Sunday E - 7,
// Maundy Thursday E - 3, Good Friday E - 2, Ascension E + 39 (a Thursday),
// Pentecost E + 49 (a Sunday), Corpus Christi E + 60 (the Thursday after
// Trinity Sunday); the first Sunday of Advent is the Sunday from 27 November
// to 3 December. Dates and weekdays by QDate, Julian days by QDate's count.
TEST(Fiestas, MovilesDe1900A2100) {
  const QMap<int, QDate> publicadas = pascuas_publicadas();
  struct Movil {
    const char* arreglo;
    int dias;
    const char* dia;  // the weekday cell, or none when the row leaves it
  };
  const Movil moviles[] = {
      {"Label35", -46, nullptr}, {"Label36", -7, nullptr},  {"Label37", -3, nullptr},
      {"Label41", -2, nullptr},  {"Label42", 0, nullptr},   {"Label43", 39, "Jueves"},
      {"Label45", 49, "Domingo"}, {"Label46", 60, "Jueves"},
  };
  for (int anio = 1900; anio <= 2100; ++anio) {
    const std::vector<FilaCalendario> filas = FIESTAS_RELIGIOSAS(anio);
    ASSERT_EQ(filas.size(), 12u);
    const QDate e = publicadas.value(anio);
    for (const Movil& m : moviles) {
      const QDate d = e.addDays(m.dias);
      const FilaCalendario& f = fila(filas, m.arreglo);
      EXPECT_EQ(f.fecha, fecha_qt(d)) << anio << " " << m.arreglo;
      EXPECT_EQ(f.juliano, juliano_qt(d)) << anio << " " << m.arreglo;
      if (m.dia) {
        ASSERT_TRUE(f.dia_semana.has_value()) << anio << " " << m.arreglo;
        EXPECT_EQ(*f.dia_semana, QString::fromUtf8(m.dia)) << anio << " " << m.arreglo;
        EXPECT_EQ(*f.dia_semana, dia_qt(d)) << anio << " " << m.arreglo;
      } else {
        EXPECT_FALSE(f.dia_semana.has_value()) << anio << " " << m.arreglo;
      }
    }
    QDate adviento(anio, 11, 27);
    while (adviento.dayOfWeek() != 7) adviento = adviento.addDays(1);
    const FilaCalendario& a = fila(filas, "Label47");
    EXPECT_EQ(a.fecha, fecha_qt(adviento)) << anio;
    EXPECT_EQ(a.juliano, juliano_qt(adviento)) << anio;
    EXPECT_FALSE(a.dia_semana.has_value()) << anio;
  }
}

// The fixed days, religious and civic, every year: the date as given, its
// Julian day at 0 h and its weekday by QDate.
TEST(Fiestas, FijasYPatriasDe1900A2100) {
  struct Fija {
    const char* arreglo;
    int dia, mes;
  };
  const Fija religiosas[] = {{"Label34", 6, 1}, {"Label48", 8, 12}, {"Label49", 25, 12}};
  const Fija patrias[] = {{"Label17", 1, 1},  {"Label18", 2, 4},  {"Label21", 1, 5},   {"Label22", 25, 5},
                          {"Label23", 10, 6}, {"Label24", 20, 6}, {"Label25", 9, 7},   {"Label27", 16, 8},
                          {"Label29", 17, 8}, {"Label33", 12, 10}};
  for (int anio = 1900; anio <= 2100; ++anio) {
    const std::vector<FilaCalendario> rel = FIESTAS_RELIGIOSAS(anio);
    const std::vector<FilaCalendario> pat = FECHAS_PATRIAS(anio);
    ASSERT_EQ(pat.size(), 10u);
    for (std::size_t i = 0; i < pat.size(); ++i) EXPECT_STREQ(pat[i].arreglo, patrias[i].arreglo);
    auto comprobar = [&](const std::vector<FilaCalendario>& filas, const Fija& fx) {
      const QDate d(anio, fx.mes, fx.dia);
      const FilaCalendario& f = fila(filas, fx.arreglo);
      EXPECT_EQ(f.fecha, fecha_qt(d)) << anio << " " << fx.arreglo;
      EXPECT_EQ(f.juliano, juliano_qt(d)) << anio << " " << fx.arreglo;
      EXPECT_EQ(f.dia_semana.value_or(QString()), dia_qt(d)) << anio << " " << fx.arreglo;
    };
    for (const Fija& fx : religiosas) comprobar(rel, fx);
    for (const Fija& fx : patrias) comprobar(pat, fx);
  }
}

// The year 2026 as the calendar shows it. Published dates of 2026: Ash
// Wednesday 18 February, Easter 5 April, Ascension 14 May, Pentecost 24 May,
// Corpus Christi 4 June, first Sunday of Advent 29 November (the Roman
// Catholic liturgical calendar for 2026).
TEST(Fiestas, Calendario2026) {
  const std::vector<FilaCalendario> rel = FIESTAS_RELIGIOSAS(2026);
  struct Celdas {
    const char* arreglo;
    const char* fecha;
    const char* juliano;
    const char* dia;
  };
  const Celdas esperadas[] = {
      {"Label34", "06/01", "2461046,5", "Martes"},  {"Label35", "18/02", "2461089,5", nullptr},
      {"Label36", "29/03", "2461128,5", nullptr},   {"Label37", "02/04", "2461132,5", nullptr},
      {"Label41", "03/04", "2461133,5", nullptr},   {"Label42", "05/04", "2461135,5", nullptr},
      {"Label43", "14/05", "2461174,5", "Jueves"},  {"Label45", "24/05", "2461184,5", "Domingo"},
      {"Label46", "04/06", "2461195,5", "Jueves"},  {"Label47", "29/11", "2461373,5", nullptr},
      {"Label48", "08/12", "2461382,5", "Martes"},  {"Label49", "25/12", "2461399,5", "Viernes"},
  };
  for (const Celdas& c : esperadas) {
    const FilaCalendario& f = fila(rel, c.arreglo);
    EXPECT_EQ(f.fecha, QLatin1String(c.fecha)) << c.arreglo;
    EXPECT_EQ(f.juliano, QLatin1String(c.juliano)) << c.arreglo;
    EXPECT_EQ(f.dia_semana, c.dia ? std::optional<QString>(QString::fromUtf8(c.dia)) : std::nullopt) << c.arreglo;
  }
  const std::vector<FilaCalendario> pat = FECHAS_PATRIAS(2026);
  EXPECT_EQ(fila(pat, "Label17").dia_semana, QStringLiteral("Jueves"));
  EXPECT_EQ(fila(pat, "Label27").dia_semana, QStringLiteral("Domingo"));
  for (const auto* filas : {&rel, &pat})
    for (const FilaCalendario& f : *filas)
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{7},5$")).match(f.juliano).hasMatch()) << f.arreglo;
}

// Published first Sundays of Advent around Christmas on a Sunday, a Monday
// and a Saturday; Ash Wednesday at the ends of the range and on a leap day.
TEST(Fiestas, AdvientoYCenizaEnSusCasosLimite) {
  struct Caso {
    int anio;
    const char* arreglo;
    const char* fecha;
  };
  const Caso casos[] = {
      {2021, "Label47", "28/11"}, {2022, "Label47", "27/11"}, {2023, "Label47", "03/12"},
      {2024, "Label47", "01/12"}, {1900, "Label35", "28/02"}, {2100, "Label35", "10/02"},
      {2096, "Label35", "29/02"}, {2024, "Label35", "14/02"}, {2025, "Label35", "05/03"},
  };
  for (const Caso& c : casos) EXPECT_EQ(fila(FIESTAS_RELIGIOSAS(c.anio), c.arreglo).fecha, QLatin1String(c.fecha)) << c.anio;
}

TEST(DiaSemana, CadaDiaDe1900A2100ContraQDate) {
  for (QDate d(1900, 1, 1); d <= QDate(2100, 12, 31); d = d.addDays(1))
    ASSERT_EQ(DIA_SEMANA(double(d.toJulianDay()) - 0.5), dia_qt(d)) << d.toString().toStdString();
  EXPECT_EQ(DIA_SEMANA(2461041.5), QStringLiteral("Jueves"));
  EXPECT_EQ(DIA_SEMANA(2415020.5), QStringLiteral("Lunes"));    // 1 January 1900
  EXPECT_EQ(DIA_SEMANA(2488069.5), QStringLiteral("Viernes"));  // 1 January 2100
}

TEST(DiaSemana, DosDigitos) {
  EXPECT_EQ(DOS_DIGITOS(5), QStringLiteral("05"));
  EXPECT_EQ(DOS_DIGITOS(0), QStringLiteral("00"));
  EXPECT_EQ(DOS_DIGITOS(12), QStringLiteral("12"));
}
