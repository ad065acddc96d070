// The position run of kinds 6 and 7: the days computed, their numbering,
// the table row serving the instant, and the days a table lacks.
#include "carpeta_prueba.h"
#include "fixture_planetas.h"
#include "foundations/estado.h"
#include "foundations/trabajo.h"
#include "planets/posicion_planeta.h"
#include "platform/errores.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

std::string s(const QString& t) { return t.toStdString(); }

// From 25/01/2026: hour angle 100 + 1 degree a day at 0 h UT, advancing
// 361; declination -10 + 0,5 a day; 2 AU.
void tabla_marte(const CarpetaPrueba& c) {
  crear_tabla_planeta(c.ruta(), 1, filas_uniformes(20260125, 15, 100, 361, -10, 0.5, 2.0));
}

}  // namespace

TEST(PosicionPlaneta, FilaQueSirveAlInstante) {
  CarpetaPrueba c(CarpetaPrueba::Vacia{});
  tabla_marte(c);
  const TablaPlaneta t = TablaPlaneta::cargar(1);
  // Worked by hand from the rows: 30/01 has A = 105, dec = -7,5; 31/01 has
  // A = 106, dec = -7.
  const struct {
    double civil, huso;
    double lha, dec, paso;
  } casos[] = {
      // Civil 22 h in zone -3: 01 h UT of 31/01, from its row with t = 1.
      {22, -3, 106 + 361.0 / 24 - 58.5, -7 + 0.5 / 24, (360 - 106) * 24 / 361.0},
      // Civil 21 h in zone -3: 24 h UT of 30/01, still from 30/01's row.
      {21, -3, 105 + 361 - 360 - 58.5, -7.5 + 0.5, (360 - 105) * 24 / 361.0},
      // Civil 0 h in zone 0: 30/01's row at t = 0.
      {0, 0, 105 - 58.5, -7.5, (360 - 105) * 24 / 361.0},
      // Civil 01 h in zone +5: 20 h UT of 29/01, from its row.
      {1, 5, 104 + 361.0 * 20 / 24 - 58.5, -8 + 0.5 * 20 / 24, (360 - 104) * 24 / 361.0},
  };
  for (const auto& k : casos) {
    const PosicionPlaneta p = posicion_planeta(t, 20260130, k.civil, k.huso, -58.5);
    EXPECT_NEAR(p.lha, k.lha, 1e-9) << k.civil << " " << k.huso;
    EXPECT_NEAR(p.dec, k.dec, 1e-9) << k.civil << " " << k.huso;
    EXPECT_NEAR(p.paso, k.paso, 1e-9) << k.civil << " " << k.huso;
    EXPECT_NEAR(p.paralaje, 8.794148 / 2, 1e-12);
  }
  // The local hour angle is never negative.
  EXPECT_NEAR(posicion_planeta(t, 20260130, 0, 0, -150).lha, 105 - 150 + 360, 1e-9);
}

TEST(PosicionPlaneta, DiasDeLaCorridaNumerados) {
  CarpetaPrueba c;
  tabla_marte(c);
  const EncabezadoInforme enc =
      encabezado_planeta(QString::fromUtf8("Cálculo del Angulo Horario y Declinación de Marte"));
  const struct {
    int tipo;
    double cantidad;
    std::vector<const char*> fechas;
  } casos[] = {
      {6, 1, {"30/01/26"}},                          // one day, numbered 1
      {6, 2, {"30/01/26", "31/01/26", "01/02/26"}},  // the entered date and the 2 after it
      {7, 1, {"30/01/26"}},
      {7, 3, {"30/01/26", "31/01/26", "01/02/26", "02/02/26"}},
  };
  for (const auto& k : casos) {
    BLANQUEA_MULTIPLE();
    pedidos::Pedido p = pedido_planeta(k.tipo, 1, "30/01/2026", 21.5, -34.6, -58.5, -3, k.cantidad);
    p.encabezado = enc;
    EXPECT_EQ(CALCULO_PLANETA(p), FormaInforme::Corta);
    const auto filas = lee_multiple();
    ASSERT_EQ(filas.size(), k.fechas.size()) << k.tipo << " " << k.cantidad;
    for (size_t i = 0; i < filas.size(); ++i) {
      EXPECT_EQ(filas[i].NUMERO, long(i) + 1);
      EXPECT_EQ(s(filas[i].FECHA), k.fechas[i]);
      EXPECT_EQ(s(filas[i].DIA_1), "21:30");
      // Mode 1 has no distance; mode 2 has it with nine decimals.
      EXPECT_EQ(s(filas[i].QUI), k.tipo == 7 ? "2,000000000" : "");
    }
    EXPECT_EQ(estado().CANT_FILAS, k.cantidad);
  }
}

TEST(PosicionPlaneta, DiaQueFaltaDetieneSinEscribir) {
  CarpetaPrueba c;
  std::vector<DiaPlaneta> filas = filas_uniformes(20260125, 15, 100, 361, -10, 0.5, 2.0);
  filas.erase(filas.begin() + 7);  // no 01/02
  crear_tabla_planeta(c.ruta(), 1, filas);
  BLANQUEA_MULTIPLE();
  for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) QFile::remove(c.archivo(f));
  // 31/01 at 22 h in zone -3 needs 01/02's row: the table is refused, the
  // first day stops the run.
  for (double cantidad : {1.0, 5.0}) {
    try {
      CALCULO_PLANETA(pedido_planeta(6, 1, "31/01/2026", 22, -34.6, -58.5, -3, cantidad));
      FAIL();
    } catch (const platform::ErrorDatos& e) {
      EXPECT_EQ(s(e.texto()), "La tabla SI_MAR.DBF está dañada: el día 02/02/2026 tiene DIA = 20260202 (falta antes la "
                              "fila del día 01/02/2026).");
    }
  }
  EXPECT_TRUE(lee_multiple().empty());
  for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) EXPECT_FALSE(QFile::exists(c.archivo(f)));
}
