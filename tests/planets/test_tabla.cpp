// The planet daily tables: field names per planet, the row of a day, the row
// serving an instant, and the days a table lacks.
#include "carpeta_prueba.h"
#include "fixture_planetas.h"
#include "planets/tabla_planeta.h"
#include "platform/errores.h"

#include <gtest/gtest.h>

namespace {
// Ten days from 10/03/2026, values easy to follow by hand.
std::vector<DiaPlaneta> diez_dias() { return filas_uniformes(20260310, 10, 100, 361, 10, 0.5, 2.0); }
}  // namespace

TEST(TablaPlaneta, CadaPlanetaConSusCampos) {
  CarpetaPrueba c(CarpetaPrueba::Vacia{});
  for (int cod = 1; cod <= 4; ++cod) {
    crear_tabla_planeta(c.ruta(), cod, diez_dias());
    const TablaPlaneta t = TablaPlaneta::cargar(cod);
    const DiaPlaneta d = t.dia(t.fila(20260312));
    EXPECT_EQ(d.clave, 20260312);
    EXPECT_DOUBLE_EQ(d.angulo, 102);
    EXPECT_DOUBLE_EQ(d.declin, 11);
    EXPECT_DOUBLE_EQ(d.cte_ang, 361);
    EXPECT_DOUBLE_EQ(d.dist, 2.0);
  }
  // Venus's fields end in the one letter V.
  EXPECT_EQ(sufijo_planeta(4), "V");
  EXPECT_EQ(archivo_planeta(4), "SI_VEN.DBF");
  EXPECT_EQ(nombre_planeta(2), QString::fromUtf8("Júpiter"));
  EXPECT_THROW(TablaPlaneta::cargar(5), platform::ErrorDatos);
}

TEST(TablaPlaneta, PrimeraFilaYDiaRepetido) {
  CarpetaPrueba c(CarpetaPrueba::Vacia{});
  crear_tabla_planeta(c.ruta(), 1, diez_dias());
  EXPECT_EQ(TablaPlaneta::cargar(1).fila(20260310), 0);
  // A second row of 12/03: a table holds each day once, so it is damaged.
  std::vector<DiaPlaneta> filas = diez_dias();
  filas.insert(filas.begin() + 3, filas[2]);
  filas[3].angulo = 250;
  crear_tabla_planeta(c.ruta(), 1, filas);
  try {
    TablaPlaneta::cargar(1);
    FAIL() << "un día dos veces";
  } catch (const platform::ErrorDatos& e) {
    EXPECT_EQ(e.texto(), QString::fromUtf8("La tabla SI_MAR.DBF está dañada: el día 12/03/2026 de la fila 4 no "
                                           "sigue al día 12/03/2026 de la fila anterior."));
  }
}

TEST(TablaPlaneta, FilaDeUnInstante) {
  CarpetaPrueba c(CarpetaPrueba::Vacia{});
  crear_tabla_planeta(c.ruta(), 3, diez_dias());
  const TablaPlaneta t = TablaPlaneta::cargar(3);
  const int f = t.fila(20260315);
  const struct {
    double u;
    double clave, t;
  } casos[] = {
      {25, 20260316, 1},   // civil 22 h in zone -3: next day's row, t = 1
      {-4, 20260314, 20},  // civil 01 h in zone +5: previous day's row, t = 20
      {0, 20260315, 0},
      {23.5, 20260315, 23.5},
      {24, 20260316, 0},   // the next 0 h
      {-24.5, 20260313, 23.5},
  };
  for (const auto& k : casos) {
    const InstantePlaneta i = t.en(f, k.u);
    EXPECT_EQ(i.dia.clave, k.clave) << k.u;
    EXPECT_DOUBLE_EQ(i.t, k.t) << k.u;
  }
}

TEST(TablaPlaneta, DiasQueFaltan) {
  CarpetaPrueba c(CarpetaPrueba::Vacia{});
  std::vector<DiaPlaneta> filas = diez_dias();
  filas.erase(filas.begin() + 5);  // no 15/03: the table is refused when read
  crear_tabla_planeta(c.ruta(), 2, filas);
  try {
    TablaPlaneta::cargar(2);
    FAIL();
  } catch (const platform::ErrorDatos& e) {
    EXPECT_EQ(e.texto(), QString::fromUtf8("La tabla SI_JUP.DBF está dañada: el día 16/03/2026 tiene DIA = 20260316 "
                                           "(falta antes la fila del día 15/03/2026)."));
  }
  crear_tabla_planeta(c.ruta(), 2, diez_dias());
  const TablaPlaneta t = TablaPlaneta::cargar(2);
  try {
    t.fila(20260320);
    FAIL();
  } catch (const platform::ErrorDatos& e) {
    EXPECT_EQ(e.texto(), QString::fromUtf8("La tabla SI_JUP.DBF no tiene los datos del día 20/03/2026."));
  }
  // Before the first row and after the last.
  EXPECT_THROW(t.en(t.fila(20260310), -1), platform::ErrorDatos);
  EXPECT_THROW(t.en(t.fila(20260319), 24), platform::ErrorDatos);

  // An empty table, and a table without its files.
  crear_tabla_planeta(c.ruta(), 4, {});
  try {
    TablaPlaneta::cargar(4);
    FAIL();
  } catch (const platform::ErrorDatos& e) {
    EXPECT_TRUE(e.texto().startsWith(QString::fromUtf8("Base vacía"))) << e.texto().toStdString();
  }
  EXPECT_THROW(TablaPlaneta::cargar(1), platform::ErrorDatos);
}
