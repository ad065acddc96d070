// Moonrise and moonset pieces: the transit data around days without a
// transit, the local transit, the event texts and dates, the daily table and
// the events of each calendar day.
#include "moon/sal_pue_luna.h"

#include <gtest/gtest.h>

#include "../sun/qstring_gtest.h"

TEST(PreparaTransitos, DiasSinTransito) {
  const struct {
    TransitosLuna t;
    double transito, dA, dB;
    const char* caso;
  } casos[] = {
      {{10.0, 10.8, 11.6, 12.4, 13.2}, 11.6, 0.8, 0.8, "no 99"},
      {{23.2, 99, 0.8, 1.6, 2.4}, 0.8, 1.6, 0.8, "d-1 without transit: from d-2"},
      {{22.4, 23.2, 99, 0.1, 0.9}, 24.1, 0.9, 0.8, "d without transit: the next day's passage, + 24"},
      {{21.6, 22.4, 23.2, 99, 0.1}, 23.2, 0.8, 0.9, "d+1 without transit: from d+2"},
  };
  for (const auto& c : casos) {
    const DatosTransito d = prepara_transitos(c.t);
    EXPECT_NEAR(d.transito, c.transito, 1e-12) << c.caso;
    EXPECT_NEAR(d.dA, c.dA, 1e-12) << c.caso;
    EXPECT_NEAR(d.dB, c.dB, 1e-12) << c.caso;
    // The factors are checked as (d + 24) / 24 of the difference found, so 0.8 gives 24.8 / 24.
    EXPECT_NEAR(d.fA, (c.dA + 24) / 24, 1e-12) << c.caso;
    EXPECT_NEAR(d.fB, (c.dB + 24) / 24, 1e-12) << c.caso;
  }
}

TEST(TransitoLocal, LongitudYHuso) {
  const double dia = 11041.5;
  // Only the 12 h row holds nonzero values, so the distance and declination checks show they are
  // read from the day's 12 h row. This holds even when the local hour passes 24.
  const TablaLuna tabla({{dia, 0, 0, 0}, {dia + 0.5, 200, -10, 380000}, {dia + 1, 0, 0, 0}});
  // The transit at longitude 0 is 23.2 h, with dA = 0.7 and dB = 0.9; the last two values are
  // their factors (d + 24) / 24.
  const DatosTransito d{23.2, 0.7, 0.9, 24.7 / 24, 24.9 / 24};
  const struct {
    double lon, huso, hora;
  } casos[] = {
      {0, -3, 20.2},                              // at longitude 0, T + Z
      {-58, -3, 23.2 + 58 * 24.9 / 360 - 3},     // west: dB, about 24.2 h: the next day
      {139.75, 9, 23.2 - 139.75 * 24.7 / 360 + 9},  // east: dA
  };
  for (const auto& c : casos) {
    const TransitoLocal t = TRANSITO_LOCAL(tabla, dia, d, {c.lon, -34.6, c.huso});
    EXPECT_NEAR(t.hora, c.hora, 1e-12) << c.lon;
    EXPECT_EQ(t.distancia, 380000);
    EXPECT_EQ(t.declinacion, -10);
  }
}

// Hours are rounded to the minute. 23:59.6 becomes 24:00, which moves the date to 02/01/26 and the
// Julian day up by one. Half minutes go as the cases show: 22.5 gives 22 and 37.5 gives 38. 5.05 h
// is 05:03. A text event keeps its text as the hour and the day's date.
TEST(FormateaEvento, HoraYFechaDelEvento) {
  const double dia = 11041.5;  // 01/01/2026
  const struct {
    EventoLuna e;
    const char *fecha, *hora;
    double juliano;
  } casos[] = {
      {{QString(), 14 - 0.4 / 60, dia}, "01/01/26", "14:00", 2461041.5 + 0.5},
      {{QString(), 24 - 0.4 / 60, dia}, "02/01/26", "00:00", 2461043},
      {{QString(), 7 + 0.75 / 60, dia}, "01/01/26", "07:01", 2461042},
      {{QString(), 7 + 22.5 / 60, dia - 1}, "31/12/25", "07:22", 2461041},
      {{QString(), 7 + 37.5 / 60, dia}, "01/01/26", "07:38", 2461042},
      {{QString(), 5.05, dia}, "01/01/26", "05:03", 2461042},
      {{QStringLiteral(" B/H "), 0, dia}, "01/01/26", " B/H ", 2461042},
  };
  for (const auto& c : casos) {
    const TextoEvento t = FORMATEA_EVENTO(c.e);
    EXPECT_EQ(t.fecha, QLatin1String(c.fecha)) << c.hora;
    EXPECT_EQ(t.hora, QLatin1String(c.hora)) << c.hora;
    // The Julian day is the table day plus 2450000.5, so day 11041.5 gives 2461042 and the day
    // before gives 2461041.
    EXPECT_EQ(t.juliano, c.juliano) << c.hora;
  }
}

namespace {
// Builds one row with the rise dated 05/03/26 and the set dated 06/03/26, a transit at 23:10 with
// altitude " 45 10", and both azimuths. Only the rise and set texts vary between cases.
FilaLu fila(long n, const char* salida, const char* puesta) {
  FilaLu f;
  f.NUMERO = n;
  f.FECHA = QStringLiteral("05/03/26");
  f.PRI_FECHA = QStringLiteral("05/03/26");
  f.SEG_FECHA = QStringLiteral("06/03/26");
  f.PRI = QLatin1String(salida);
  f.SEG = QLatin1String(puesta);
  f.TER = QStringLiteral(" 45 10");
  f.QUI = QStringLiteral("23:10");
  f.SAL_AZI = QStringLiteral(" 95 20");
  f.PUE_AZI = QStringLiteral("265 40");
  return f;
}
}  // namespace

// A B/H on either the rise or the set blanks the whole row to B/H and dashes. An S/H rise keeps
// the transit and the set and marks its azimuth with asterisks.
TEST(ArmaTransicion, MarcasDelHorizonte) {
  const struct {
    const char *salida, *puesta;
    const char *hor_sal, *azi_sal, *hor_tra, *alt_tra, *hor_pue, *azi_pue;
  } casos[] = {
      {"18:20", "06:40", "18:20", " 95 20", "23:10", " 45 10", "06:40", "265 40"},
      {" B/H ", "06:40", " B/H ", "--- --", "-- -- ", "-- --", " B/H ", "--- --"},
      {"18:20", " B/H ", " B/H ", "--- --", "-- -- ", "-- --", " B/H ", "--- --"},
      {" S/H ", "06:40", " S/H ", "*** **", "23:10", " 45 10", "06:40", "265 40"},
      {" S/H ", " B/H ", " B/H ", "--- --", "-- -- ", "-- --", " B/H ", "--- --"},
  };
  for (const auto& c : casos) {
    const std::vector<FilaTransicion> r = ARMA_TRANSICION({fila(2, c.salida, c.puesta)});
    ASSERT_EQ(r.size(), 1u);
    const FilaTransicion& t = r[0];
    EXPECT_EQ(t.NUMERO, 2);
    EXPECT_EQ(t.FEC_SOL, "05/03/26");
    EXPECT_EQ(t.FEC_SAL, "05/03/26");
    EXPECT_EQ(t.FEC_PUE, "06/03/26");
    // These are the day numbers of FEC_SAL and FEC_PUE: 05/03/26 is 11041.5 + 63 = 11104.5.
    EXPECT_EQ(t.SAL_JUL, 11104.5);
    EXPECT_EQ(t.PUE_JUL, 11105.5);
    EXPECT_EQ(t.HOR_SAL, QLatin1String(c.hor_sal)) << c.salida << c.puesta;
    EXPECT_EQ(t.AZI_SAL, QLatin1String(c.azi_sal)) << c.salida << c.puesta;
    EXPECT_EQ(t.HOR_TRA, QLatin1String(c.hor_tra)) << c.salida << c.puesta;
    EXPECT_EQ(t.ALT_TRA, QLatin1String(c.alt_tra)) << c.salida << c.puesta;
    EXPECT_EQ(t.HOR_PUE, QLatin1String(c.hor_pue)) << c.salida << c.puesta;
    EXPECT_EQ(t.AZI_PUE, QLatin1String(c.azi_pue)) << c.salida << c.puesta;
  }
}

// The events of each calendar day: of two rows with the day's date the later
// one; blanks when no event falls on the day.
TEST(ArmaTransicionI, EventosDeCadaDia) {
  // The azimuths carry their row's hour after "a" or "b", so each check also shows which row an
  // azimuth was taken from.
  const auto t = [](const char* fs, const char* hs, const char* fp, const char* hp) {
    FilaTransicion f;
    f.FEC_SAL = QLatin1String(fs);
    f.HOR_SAL = QLatin1String(hs);
    f.AZI_SAL = QStringLiteral("a") + QLatin1String(hs);
    f.FEC_PUE = QLatin1String(fp);
    f.HOR_PUE = QLatin1String(hp);
    f.AZI_PUE = QStringLiteral("b") + QLatin1String(hp);
    return f;
  };
  // 4 to 8 March 2026 (the run's day before and day after included).
  const std::vector<FilaTransicion> tabla = {
      t("04/03/26", "23:50", "05/03/26", "10:00"),  // the day before: its rise on 4 March
      t("06/03/26", "00:40", "06/03/26", "11:00"),  // 5 March: no rise that day
      t("07/03/26", "01:30", "07/03/26", "12:00"),
      t("07/03/26", "01:31", "08/03/26", "13:00"),  // the same rise computed twice: the later wins
      t("08/03/26", "02:20", "09/03/26", "14:00"),
  };
  // No transit is dated 7 March, and the 8 March dashes are passed through unchanged.
  const std::vector<FilaFechaTran> transitos = {
      {"05/03/26", "04:50", " 40 10", ""}, {"06/03/26", "05:40", " 41 10", ""}, {"08/03/26", "-- --", " -- --", ""}};
  const double primer_dia = 11104.5;  // 5 March 2026
  // Four days from 5 March give one row each. On 5 March no row has a rise dated that day, so the
  // rise is blank and the set is 10:00. On 7 March two rises share the date and the later row's
  // 01:31 is kept. Blank fields keep their widths: 5 spaces for an hour, 6 for an azimuth or
  // altitude, 8 for a date.
  const std::vector<FilaTransicionI> r = ARMA_TRANSICION_I(tabla, transitos, primer_dia, 4);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].FEC_SAL, "05/03/26");
  EXPECT_EQ(r[0].HOR_SAL, "     ");
  EXPECT_EQ(r[0].AZI_SAL, "      ");
  EXPECT_EQ(r[0].HOR_PUE, "10:00");
  EXPECT_EQ(r[0].FEC_TRA, "05/03/26");
  EXPECT_EQ(r[0].HOR_TRA, "04:50");
  EXPECT_EQ(r[1].HOR_SAL, "00:40");
  EXPECT_EQ(r[1].HOR_PUE, "11:00");
  EXPECT_EQ(r[2].HOR_SAL, "01:31");
  EXPECT_EQ(r[2].AZI_SAL, "a01:31");
  EXPECT_EQ(r[2].HOR_PUE, "12:00");
  EXPECT_EQ(r[2].FEC_TRA, "        ");  // no transit dated 7 March
  EXPECT_EQ(r[2].HOR_TRA, "     ");
  EXPECT_EQ(r[2].ALT_TRA, "      ");
  EXPECT_EQ(r[3].FEC_PUE, "08/03/26");
  EXPECT_EQ(r[3].HOR_PUE, "13:00");
  EXPECT_EQ(r[3].HOR_TRA, "-- --");
  EXPECT_EQ(r[3].ALT_TRA, " -- --");
}
