// The illuminated fraction: the arithmetic on chosen values (rounding,
// reductions of the hour angles), and a date missing from each of the three
// tables it reads.
#include "carpeta_prueba.h"
#include "moon/fases.h"
#include "moon/iluminada.h"
#include "platform/basedatos.h"
#include "platform/dbf_archivo.h"
#include "platform/sello.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/sistema.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <shapefil.h>

#include <cmath>
#include <functional>

namespace {

// The values for an elongation E between Sun and Moon, both on the equator:
// the Moon E degrees east of the Sun (a smaller hour angle).
AstrosMediodia elongacion(double e) {
  AstrosMediodia a;
  a.angulo_sol = 100;
  a.angulo_aries = 300;
  a.angulo_luna = 100 - e;
  return a;
}

}  // namespace

TEST(Iluminada, FraccionPorElongacionYRedondeo) {
  const struct {
    double e, k;
  } casos[] = {{0, 0}, {180, 100}, {90, 50}, {60, 25}, {120, 75}};
  for (const auto& c : casos) EXPECT_NEAR(fraccion_iluminada(elongacion(c.e)), c.k, 1e-9) << c.e;
  // Half up: 49.5 shows 50, just below shows 49.
  EXPECT_EQ(porcentaje_mostrado(49.5), 50);
  EXPECT_EQ(porcentaje_mostrado(49.4999), 49);
  EXPECT_EQ(porcentaje_mostrado(0.2), 0);
  EXPECT_EQ(porcentaje_mostrado(99.7), 100);
}

TEST(Iluminada, HorariosReducidosYAscensionesRectas) {
  // At 12 h the Sun's hour angle is its 0 h value plus half the day's
  // change (close to 360): reduced below 360 before the right ascension.
  AstrosMediodia a = elongacion(90);
  a.angulo_sol = 280;
  a.cte_angulo_sol = 360;  // 280 + 180 = 460 -> 100
  EXPECT_NEAR(fraccion_iluminada(a), 50, 1e-9);
  // Aries likewise.
  a = elongacion(60);
  a.angulo_aries = 250;
  a.cte_aries = 361;  // 250 + 180.5 = 430.5 -> 70.5, below both hour angles
  EXPECT_NEAR(fraccion_iluminada(a), 25, 1e-9);
  // The declinations at 12 h: the Sun's moves by half its change.
  a = elongacion(0);
  a.declinacion_sol = -10;
  a.cte_declin_sol = 20;  // 0 at 12 h
  a.declinacion_luna = 0;
  EXPECT_NEAR(fraccion_iluminada(a), 0, 1e-9);
  a.declinacion_luna = 90;  // 90 degrees from the Sun
  EXPECT_NEAR(fraccion_iluminada(a), 50, 1e-9);
}

namespace {

// Moves the SI_SI.DBF row of a date to another key, so the table lacks it.
void quitar_dia_aries(const QString& ruta, double clave) {
  DBFHandle h = platform::abrir_dbf(ruta, "rb+");
  ASSERT_NE(h, nullptr);
  const int dia = DBFGetFieldIndex(h, "DIA");
  for (int i = 0; i < DBFGetRecordCount(h); ++i)
    if (DBFReadDoubleAttribute(h, i, dia) == clave) platform::escribir_numero_dbf(h, i, dia, 19000101);
  DBFClose(h);
}

}  // namespace

TEST(Iluminada, UnDiaQueFaltaEnCadaTablaDaUnMensajeYNingunPorcentaje) {
  const struct {
    const char* tabla;
    std::function<void(const CarpetaPrueba&)> quitar;
  } casos[] = {
      {"LUNA.mdb", [](const CarpetaPrueba&) {
         const platform::SinSellos como_el_build;  // written as the build writes it: a sealed table is otherwise read-only
         platform::BaseDatos("LUNA.mdb").ejecutar("DELETE FROM B_LUNA WHERE DIA = ?", {11136.0});
       }},
      {"SI_SO.MDB", [](const CarpetaPrueba&) {
         const platform::SinSellos como_el_build;  // written as the build writes it: a sealed table is otherwise read-only
         platform::BaseDatos("SI_SO.MDB").ejecutar("DELETE FROM SI_SO WHERE DIA = ?", {11135.5});
       }},
      {"SI_SI.DBF", [](const CarpetaPrueba& c) { quitar_dia_aries(c.archivo("SI_SI.DBF"), 20260405); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabla);
    CarpetaPrueba carpeta;
    QStringList vistos;
    const auto anterior = platform::instalar_manejador_mensajes(
        [&](platform::Icono, const QString&, const QString& x) { vistos << x; });
    // 05/04/2026: 0 h is 11135.5, 12 h is 11136.
    EXPECT_NO_THROW(PORCENTAJE_ILUMINADO("04/04/2026"));
    c.quitar(carpeta);
    EXPECT_THROW(PORCENTAJE_ILUMINADO("05/04/2026"), platform::ErrorDatos);
    const ResultadoFase r = CALC_FASE_DIA({"05", "04-Abril", "2026", {}});
    EXPECT_EQ(r.Label8, "");
    EXPECT_FALSE(r.Label1.isEmpty());
    // The error is returned for the dialog to show, never shown from here.
    EXPECT_TRUE(vistos.isEmpty());
    ASSERT_TRUE(r.error_iluminada.has_value());
    EXPECT_TRUE(r.error_iluminada->texto().contains(QString(c.tabla).left(5), Qt::CaseInsensitive))
        << r.error_iluminada->texto().toStdString();
    platform::instalar_manejador_mensajes(anterior);
  }
}
