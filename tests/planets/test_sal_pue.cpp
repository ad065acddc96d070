// The rise, transit and set table: transits of a day, the rise and the set
// around each, the markers, the rows and the days a table lacks.
#include "carpeta_prueba.h"
#include "fixture_planetas.h"
#include "foundations/fechas.h"
#include "foundations/trabajo.h"
#include "planets/sal_pue_planeta.h"
#include "planets/tran_pla.h"
#include "platform/errores.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

std::string s(const QString& t) { return t.toStdString(); }

// Hour angle at 0 h UT of the third row (13/03/2026) so that, at longitude 0
// in zone 0 with an advance of 361 degrees a day, the transit falls at T.
double angulo_para(double transito) { return 360 - 361 * transito / 24 - 2; }

// The rows of one day (the third row) of a uniform table.
std::vector<FilaTranPla> filas_del_dia(const CarpetaPrueba& c, double angulo, double cte_ang, double declin,
                                       double cte_dec, double latitud, double longitud = 0, double huso = 0) {
  crear_tabla_planeta(c.ruta(), 1, filas_uniformes(20260311, 6, angulo, cte_ang, declin, cte_dec));
  const TablaPlaneta t = TablaPlaneta::cargar(1);
  return TRANSITO_PLA(t, t.fila(20260313), longitud, latitud, huso);
}

}  // namespace

TEST(SalPuePlaneta, Semiarco) {
  // Latitude 35 S: declinations beyond 55 never set (south) or never rise (north).
  EXPECT_EQ(semiarco_planeta(-35, -60, 361).clase, Semiarco::SobreHorizonte);
  EXPECT_EQ(semiarco_planeta(-35, 60, 361).clase, Semiarco::BajoHorizonte);
  // On the equator at declination 0: H0 = 90 34' of hour angle.
  const Semiarco s0 = semiarco_planeta(0, 0, 361);
  EXPECT_EQ(s0.clase, Semiarco::Normal);
  EXPECT_NEAR(s0.horas, (360.0 / 361) * 90.56666667 / 15, 1e-6);
}

TEST(SalPuePlaneta, TransitosDelDia) {
  CarpetaPrueba c(CarpetaPrueba::Vacia{});
  const struct {
    const char* caso;
    double angulo_d, cte_ang;
    int cantidad;
    double t1, t2;
  } casos[] = {
      // The hour angle just below 360 at local 0 h, advancing 361: two transits.
      {"dos", 359.9, 361, 2, 24 * 0.1 / 361, 24 * 0.1 / 361 + 24 * 360 / 361.0},
      // Exactly 0 at local 0 h: that transit is the day before's; one at the end.
      {"cero", 0, 361, 1, 24 * 360 / 361.0, 0},
      // An advance below 360 with the transit just before local 0 h: the next
      // one falls after 24 h, so the day has none (not a transit at noon).
      {"ninguno", 0.2, 359.6, 0, 0, 0},
      {"uno", 180, 360.5, 1, 24 * 180 / 360.5, 0},
  };
  for (const auto& k : casos) {
    crear_tabla_planeta(c.ruta(), 2, filas_uniformes(20260311, 6, k.angulo_d - 2 * (k.cte_ang - 360), k.cte_ang, 0, 0));
    const TablaPlaneta t = TablaPlaneta::cargar(2);
    const TransitosDia r = transitos_dia(t, t.fila(20260313), 0, 0);
    EXPECT_EQ(r.cantidad, k.cantidad) << k.caso;
    if (r.cantidad >= 1) {
      EXPECT_NEAR(r.TRANSITO_1, k.t1, 1e-9) << k.caso;
    }
    if (r.cantidad == 2) {
      EXPECT_NEAR(r.TRANSITO_2, k.t2, 1e-9) << k.caso;
    }
  }
  // A day without transit gives no row.
  EXPECT_TRUE(filas_del_dia(c, 0.2 - 2 * -0.4, 359.6, 0, 0, -35).empty());
}

TEST(SalPuePlaneta, SalidaYPuestaEnDiasVecinos) {
  CarpetaPrueba c(CarpetaPrueba::Vacia{});
  // Equator, declination 0: semi-arc 6,0211 h (worked by hand).
  const struct {
    double transito;
    const char *d_sal, *h_sal, *h_tra, *d_pue, *h_pue;
  } casos[] = {
      {5.125, "12/03/26", "23 06", "05 07", "13/03/26", "11 08"},   // rise on the day before
      {20.125, "13/03/26", "14 06", "20 07", "14/03/26", "02 08"},  // set on the day after
  };
  for (const auto& k : casos) {
    const auto filas = filas_del_dia(c, angulo_para(k.transito), 361, 0, 0, 0);
    ASSERT_EQ(filas.size(), 1u);
    const FilaTranPla& f = filas[0];
    EXPECT_EQ(s(f.DI_SOLI), "13/03/26");
    EXPECT_EQ(s(f.DI_TRA1), "13/03/26");
    EXPECT_EQ(s(f.DI_SAL1), k.d_sal);
    EXPECT_EQ(s(f.HO_SAL1), k.h_sal);
    EXPECT_EQ(s(f.HO_TRA1), k.h_tra);
    EXPECT_EQ(s(f.DI_PUE1), k.d_pue);
    EXPECT_EQ(s(f.HO_PUE1), k.h_pue);
  }
}

TEST(SalPuePlaneta, MarcasBajoYSobreElHorizonte) {
  CarpetaPrueba c(CarpetaPrueba::Vacia{});
  const struct {
    const char* caso;
    double declin, cte_dec;
    const char *h_sal, *h_pue;
  } casos[] = {
      {"nunca sale", 60, 0, " BH  ", " BH  "},
      {"nunca se pone", -60, 0, " SH  ", " SH  "},
      // Never sets at the transit's declination (-54,6; the limit is
      // -54,43), but half a day before (-54,1) it does: a rise, and " SH  "
      // for the set. (A degree a day: as fast as a planet's declination goes.)
      {"sale medio dia antes", -54.6 + 2 * 1 + 12 / 24.0 * 1, -1, nullptr, " SH  "},
      // Rises at the transit's declination (55,565 N; the limit is
      // 55,56667 N), but not at the first estimate of the rise, 2,6 minutes
      // earlier (55,56678 N): the rise is marked, not computed; the set is
      // computed.
      {"deja de salir en el ajuste", 55.565 + 2 * 1 + 12 / 24.0 * 1, -1, " BH  ", nullptr},
  };
  for (const auto& k : casos) {
    const auto filas = filas_del_dia(c, angulo_para(12), 361, k.declin, k.cte_dec, -35);
    ASSERT_EQ(filas.size(), 1u) << k.caso;
    const FilaTranPla& f = filas[0];
    EXPECT_EQ(s(f.HO_TRA1), "12 00") << k.caso;
    if (k.h_sal) {
      EXPECT_EQ(s(f.HO_SAL1), k.h_sal) << k.caso;
    } else {
      EXPECT_EQ(f.HO_SAL1.size(), 5) << k.caso;
      EXPECT_TRUE(f.HO_SAL1[0].isDigit()) << k.caso;
    }
    if (k.h_pue) {
      EXPECT_EQ(s(f.HO_PUE1), k.h_pue) << k.caso;
    } else {
      EXPECT_EQ(f.HO_PUE1.size(), 5) << k.caso;
      EXPECT_TRUE(f.HO_PUE1[0].isDigit()) << k.caso;
    }
    for (const QString* d : {&f.DI_SOLI, &f.DI_SAL1, &f.DI_TRA1, &f.DI_PUE1}) EXPECT_EQ(s(*d), "13/03/26") << k.caso;
  }
}

TEST(SalPuePlaneta, CorridaNumeraLasFilasYPasaAMultiple) {
  CarpetaPrueba c;
  BLANQUEA_MULTIPLE();
  BLANQUEA_TRAN_PLA();
  // Jupiter from the delivered table, three days at Buenos Aires.
  pedidos::Pedido p = pedido_planeta(8, 2, "30/01/2026", 0, -34.6, -58.37, -3, 3);
  p.encabezado = encabezado_planeta(QString::fromUtf8("Cálculo de la Salida y Puesta de Júpiter"));
  const FormaInforme forma = SAL_PUE_PLANETA(p);
  EXPECT_EQ(forma, FormaInforme::Corta);
  const auto filas = lee_multiple();
  ASSERT_EQ(filas.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(filas[i].NUMERO, i + 1);
  EXPECT_EQ(s(filas[0].FECHA), "30/01/26");
  EXPECT_EQ(s(filas[2].FECHA), "01/02/26");
  EXPECT_TRUE(lee_tran_pla().empty());
}

// The report is made from the rows in memory: they must be what MULTIPLE
// holds once the rows are moved there, cell for cell (a null cell as null,
// an empty one as empty), in the same order.
TEST(SalPuePlaneta, LasFilasEnMemoriaSonLasDeMultiple) {
  CarpetaPrueba c;
  BLANQUEA_MULTIPLE();
  BLANQUEA_TRAN_PLA();
  std::vector<FilaTranPla> filas;
  for (long n = 1; n <= 40; ++n) {
    FilaTranPla f;
    f.NUMERO_PLA = n <= 30 ? n : 61 - n;  // the last ten numbered again, backwards
    f.DI_SOLI = QStringLiteral("%1/03/26").arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
    f.DI_SAL1 = f.DI_TRA1 = f.DI_PUE1 = f.DI_SOLI;
    f.HO_SAL1 = n % 7 == 0 ? QStringLiteral(" BH  ") : QStringLiteral("06 %1").arg(n % 60, 2, 10, QLatin1Char('0'));
    f.HO_TRA1 = n % 5 == 0 ? QString() : QStringLiteral("12 00");
    f.HO_PUE1 = n % 6 == 0 ? QStringLiteral("") : QString::fromUtf8("18 3%1 ñ").arg(n % 10);
    filas.push_back(f);
  }
  PASA_MULTIPLE_PLA(filas);
  const std::vector<FilaMultiple> guardadas = lee_multiple(), en_memoria = como_multiple(filas);
  ASSERT_EQ(guardadas.size(), en_memoria.size());
  for (size_t i = 0; i < guardadas.size(); ++i) {
    const FilaMultiple &g = guardadas[i], &m = en_memoria[i];
    EXPECT_EQ(g.NUMERO, m.NUMERO) << i;
    for (QString FilaMultiple::*campo :
         {&FilaMultiple::FECHA, &FilaMultiple::DIA_1, &FilaMultiple::DIA_9, &FilaMultiple::PRI, &FilaMultiple::SEG,
          &FilaMultiple::TER, &FilaMultiple::CUA, &FilaMultiple::QUI, &FilaMultiple::SEX, &FilaMultiple::SEP,
          &FilaMultiple::DEC}) {
      EXPECT_EQ(g.*campo, m.*campo) << i;
      EXPECT_EQ((g.*campo).isNull(), (m.*campo).isNull()) << i;
    }
  }
}

TEST(SalPuePlaneta, DiaQueFaltaDetieneSinEscribir) {
  CarpetaPrueba c;
  BLANQUEA_MULTIPLE();
  BLANQUEA_TRAN_PLA();
  for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) QFile::remove(c.archivo(f));
  std::vector<DiaPlaneta> filas = filas_uniformes(20260301, 20, 100, 361, 0, 0);
  filas.erase(filas.begin() + 12);  // no 13/03
  crear_tabla_planeta(c.ruta(), 3, filas);
  try {
    SAL_PUE_PLANETA(pedido_planeta(8, 3, "10/03/2026", 0, -34.6, -58.37, -3, 5));
    FAIL();
  } catch (const platform::ErrorDatos& e) {
    // The table is refused: the days before the 13th are not written either.
    EXPECT_EQ(s(e.texto()), "La tabla SI_SAT.DBF está dañada: el día 14/03/2026 tiene DIA = 20260314 (falta antes la "
                            "fila del día 13/03/2026).");
  }
  EXPECT_TRUE(lee_multiple().empty());
  EXPECT_TRUE(lee_tran_pla().empty());
  for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) EXPECT_FALSE(QFile::exists(c.archivo(f)));
}

TEST(SalPuePlaneta, DiasDeDosTransitosDeLasTablasEntregadas) {
  // Near opposition the transit comes about 4 minutes earlier each day; the
  // day it passes local midnight has one transit just after 0 h and the next
  // just before 24 h. Buenos Aires (34 36 S, 58 22 W, zone -3). The same days
  // have two transits in the exact search of test_exacto.cpp.
  CarpetaPrueba c;
  const struct {
    int cod;
    double dia;
    const char *t1, *t2, *puesta_t2;
  } casos[] = {
      {2, 20260123, "00 03", "23 59", "24/01/26"},  // Jupiter
      {3, 20261015, "00 01", "23 57", "16/10/26"},  // Saturn
  };
  for (const auto& k : casos) {
    const TablaPlaneta t = TablaPlaneta::cargar(k.cod);
    for (int d = -1; d <= 1; ++d) {
      const auto filas = TRANSITO_PLA(t, t.fila(clave_vecina(k.dia, d)), -(58 + 22.0 / 60), -34.6, -3);
      ASSERT_EQ(filas.size(), d == 0 ? 2u : 1u) << k.cod << " " << d;
      if (d != 0) continue;
      EXPECT_EQ(s(filas[0].HO_TRA1), k.t1);
      EXPECT_EQ(s(filas[1].HO_TRA1), k.t2);
      EXPECT_EQ(filas[0].DI_SOLI, filas[1].DI_SOLI);
      EXPECT_EQ(filas[0].DI_TRA1, filas[1].DI_TRA1);
      // Each transit with its own rise and set: the first rose the evening
      // before, the second sets the next morning.
      EXPECT_EQ(s(filas[0].DI_SAL1), s(FECHA_DMA_PLA(clave_vecina(k.dia, -1))));
      EXPECT_EQ(s(filas[1].DI_PUE1), k.puesta_t2);
      EXPECT_NE(filas[0].HO_SAL1, filas[1].HO_SAL1);
    }
  }
}
