// The daily Aries table: the row chosen for an instant, and the failures that
// stop a request instead of giving another day's values.
#include "foundations/estado.h"
#include "foundations/sidereo.h"

#include "carpeta_prueba.h"
#include "platform/errores.h"
#include "tabla_aries.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Three consecutive days with values that tell the rows apart.
const std::vector<DiaAries> kTresDias = {
    {20260101, 100.5, 360.9856}, {20260102, 101.4856, 360.9856}, {20260103, 102.4712, 360.9856}};

}  // namespace

TEST(Sidereo, FilaElegidaParaCadaInstante) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  escribir_si_si(c.ruta(), kTresDias);
  const TablaSidereo tabla = TablaSidereo::cargar();
  struct Caso {
    const char* nombre;
    double hora, huso;
    double angulo, cambio, fraccion;
  };
  const Caso casos[] = {
      {"10 h, huso -3: el mismo día", 10, -3, 101.4856, 360.9856, 13.0 / 24},
      {"22 h, huso -3: el día siguiente", 22, -3, 102.4712, 360.9856, 1.0 / 24},
      {"1 h, huso +3: el día anterior", 1, 3, 100.5, 360.9856, 22.0 / 24},
      {"21 h, huso -3: fracción 1 del mismo día", 21, -3, 101.4856, 360.9856, 1},
      {"0 h, huso 0: fracción 0 del mismo día", 0, 0, 101.4856, 360.9856, 0},
  };
  for (const Caso& k : casos) {
    double angulo = -1, cambio = -1;
    const double fraccion = BUSCA_SIDEREO(tabla, 20260102, k.hora, k.huso, angulo, cambio);
    EXPECT_DOUBLE_EQ(angulo, k.angulo) << k.nombre;
    EXPECT_DOUBLE_EQ(cambio, k.cambio) << k.nombre;
    EXPECT_NEAR(fraccion, k.fraccion, 1e-15) << k.nombre;
  }
}

TEST(Sidereo, SinDiaOSinVecinoSeDetieneElPedido) {
  {
    // 4 January missing: the table is refused when read.
    CarpetaPrueba c{CarpetaPrueba::Vacia{}};
    std::vector<DiaAries> filas = kTresDias;
    filas.push_back({20260105, 104.4568, 360.9856});
    escribir_si_si(c.ruta(), filas);
    try {
      TablaSidereo::cargar();
      ADD_FAILURE() << "sin error";
    } catch (const platform::ErrorDatos& e) {
      EXPECT_EQ(e.texto(), QString::fromUtf8("La tabla SI_SI.DBF está dañada: el día 05/01/2026 tiene DIA = 20260105 "
                                             "(falta antes la fila del día 04/01/2026)."));
    }
  }
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  escribir_si_si(c.ruta(), kTresDias);
  const TablaSidereo tabla = TablaSidereo::cargar();
  struct Caso {
    const char* nombre;
    double clave, hora, huso;
  };
  const Caso casos[] = {
      {"un día que la tabla no tiene", 20260110, 10, -3},
      {"el anterior al primer día", 20260101, 1, 3},
      {"el siguiente al último día", 20260103, 22, -3},
  };
  for (const Caso& k : casos) {
    double angulo = 7, cambio = 8;
    EXPECT_THROW(BUSCA_SIDEREO(tabla, k.clave, k.hora, k.huso, angulo, cambio), platform::ErrorDatos) << k.nombre;
    // Nothing is left as if it had been found.
    EXPECT_EQ(angulo, 7) << k.nombre;
    EXPECT_EQ(cambio, 8) << k.nombre;
  }
  // The message names the day.
  try {
    double a = 0, b = 0;
    BUSCA_SIDEREO(tabla, 20260110, 10, -3, a, b);
  } catch (const platform::ErrorDatos& e) {
    EXPECT_TRUE(e.texto().contains(QStringLiteral("10/01/2026"))) << e.what();
  }
  // Days on which the neighbour rows are present still work at the edges.
  double angulo = 0, cambio = 0;
  BUSCA_SIDEREO(tabla, 20260101, 22, -3, angulo, cambio);
  EXPECT_DOUBLE_EQ(angulo, 101.4856);
  BUSCA_SIDEREO(tabla, 20260103, 10, -3, angulo, cambio);
  EXPECT_DOUBLE_EQ(angulo, 102.4712);
}

TEST(Sidereo, TablaVaciaOAusente) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  EXPECT_THROW(TablaSidereo::cargar(), platform::ErrorDatos);
  escribir_si_si(c.ruta(), {});
  try {
    TablaSidereo::cargar();
    ADD_FAILURE() << "una tabla vacía no sirve";
  } catch (const platform::ErrorDatos& e) {
    EXPECT_TRUE(e.texto().startsWith(QStringLiteral("Base vacía"))) << e.what();
  }
}
