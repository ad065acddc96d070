// The sidereal time table: the texts of one instant, the rows of a run (day
// stepping, the UT day's row, the civil date), and a day missing from the
// Aries table.
#include "carpeta_prueba.h"
#include "foundations/trabajo.h"
#include "platform/errores.h"
#include "tabla_aries.h"
#include "time/sidereo_tabla.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

DATOS_ENTRA pedido(const char* anio, const char* mes, const char* dia, double hora, double longitud, double huso) {
  DATOS_ENTRA d;
  d.anio = QLatin1String(anio);
  d.mes = QLatin1String(mes);
  d.dia = QLatin1String(dia);
  d.hora = hora;
  d.longitud = longitud;
  d.huso = huso;
  return d;
}

}  // namespace

TEST(SidereoTabla, TextosDeUnInstante) {
  struct Caso {
    const char* nombre;
    double angulo, fraccion, cambio, longitud;
    const char* pri;
    const char* seg;
  };
  const Caso casos[] = {
      // The worked examples of the table's texts.
      {"267° 6,96'", 267 + 6.96 / 60, 0, 360, 0, "267 07", "17 48 27"},
      {"72° 34,1': blancos delante", 72 + 34.1 / 60, 0, 360, 0, " 72 34", "04 50 16"},
      {"5° 36,9': dos blancos, hora con cero", 5 + 36.9 / 60, 0, 360, 0, "  5 37", "00 22 27"},
      // Half a minute rounds up, also when the subtraction leaves it a hair below.
      {"6,5' sube (100°)", 100 + 6.5 / 60, 0, 360, 0, "100 07", "06 40 25"},
      {"6,5' sube (10°)", 10 + 6.5 / 60, 0, 360, 0, " 10 07", "00 40 25"},
      // Minutes that round to 60 carry into the degrees.
      {"45° 59,7' es 46° 00'", 45 + 59.7 / 60, 0, 360, 0, " 46 00", "03 03 58"},
      {"359° 59,7' es 360° 00'", 359.995, 0, 360, 0, "360 00", "23 59 58"},
      // G above 360 loses 360 once; L out of 0..360 is corrected once.
      {"G pasa de 360", 350, 0.5, 360.98, -58.5, "111 59", "07 27 57"},
      {"L negativo", 10, 0, 360.98, -58.4, "311 36", "20 46 24"},
      {"L pasa de 360", 350, 0, 360, 20.5, " 10 30", "00 42 00"},
      // 0 and 360 stay as they are; the sidereal time is truncated.
      {"L = 0", 0, 0, 360, 0, "  0 00", "00 00 00"},
      {"L = 360", 360, 0, 360, 0, "360 00", "24 00 00"},
      {"segundos apenas bajo 48 se truncan", 10, 0, 360, -58.3, "311 42", "20 46 47"},
  };
  for (const Caso& k : casos) {
    const TextosSidereo t = ANGULO_HORARIO_ARIES({{k.angulo, k.cambio}, k.fraccion}, k.longitud);
    EXPECT_EQ(t.PRI.toStdString(), k.pri) << k.nombre;
    EXPECT_EQ(t.SEG.toStdString(), k.seg) << k.nombre;
  }
}

TEST(SidereoTabla, FilasDeUnaCorrida) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  // Each day 1 degree further, so the row used shows in the hour angle.
  escribir_si_si(c.ruta(), dias_seguidos(2028, 2, 20, 20, 100, 1, 361));
  const TablaSidereo tabla = TablaSidereo::cargar();
  struct Caso {
    const char* nombre;
    DATOS_ENTRA d;
    double dias;
    std::vector<const char*> fechas;
    std::vector<const char*> pri;
  };
  const Caso casos[] = {
      // 12 h at zone 0: f = 0.5, 180,5 degrees more than the day's own row.
      {"un día", pedido("2028", "02", "25", 12, 0, 0), 1, {"25/02/28"}, {"285 30"}},
      {"cantidad 0 es un día", pedido("2028", "02", "25", 12, 0, 0), 0, {"25/02/28"}, {"285 30"}},
      {"fin de febrero bisiesto", pedido("2028", "02", "28", 12, 0, 0), 3,
       {"28/02/28", "29/02/28", "01/03/28"}, {"288 30", "289 30", "290 30"}},
      {"fin de mes", pedido("2028", "03", "01", 12, 0, 0), 2, {"01/03/28", "02/03/28"}, {"290 30", "291 30"}},
      // 23 h at zone -3: UT 2 h of the next day, whose row is used (361 / 12
      // degrees on); the date stays the civil one.
      {"UT del día siguiente", pedido("2028", "02", "25", 23, 0, -3), 2, {"25/02/28", "26/02/28"},
       {"136 05", "137 05"}},
      // 1 h at zone +3: UT 22 h of the day before (104 + 361 * 22 / 24 - 360).
      {"UT del día anterior", pedido("2028", "02", "25", 1, 0, 3), 1, {"25/02/28"}, {" 74 55"}},
  };
  for (const Caso& k : casos) {
    const std::vector<FilaMultiple> filas = filas_sidereo(tabla, k.d, k.dias);
    ASSERT_EQ(filas.size(), k.fechas.size()) << k.nombre;
    for (size_t i = 0; i < filas.size(); ++i) {
      EXPECT_EQ(filas[i].NUMERO, long(i) + 1) << k.nombre;
      EXPECT_EQ(filas[i].FECHA.toStdString(), k.fechas[i]) << k.nombre;
      EXPECT_EQ(filas[i].PRI.toStdString(), k.pri[i]) << k.nombre;
    }
  }
}

TEST(SidereoTabla, HoraCivilDeCadaFila) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  escribir_si_si(c.ruta(), dias_seguidos(2026, 3, 10, 10, 100, 1, 361));
  DATOS_ENTRA d = pedido("2026", "03", "15", 7, -58.5, -3);
  d.minuto = 5;
  d.segundo = 9;
  for (const FilaMultiple& f : filas_sidereo(TablaSidereo::cargar(), d, 3)) {
    EXPECT_EQ(f.DIA_1, QStringLiteral("07:05:09"));
    EXPECT_TRUE(f.DIA_2.isEmpty() && f.TER.isEmpty());
  }
}

TEST(SidereoTabla, DiaQueFaltaDetieneElPedidoSinEscribir) {
  CarpetaPrueba c;
  // 17 March is missing.
  std::vector<DiaAries> filas = dias_seguidos(2026, 3, 10, 7, 100, 1, 361);
  const std::vector<DiaAries> despues = dias_seguidos(2026, 3, 18, 5, 108, 1, 361);
  filas.insert(filas.end(), despues.begin(), despues.end());
  escribir_si_si(c.ruta(), filas);
  for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) QFile::remove(c.archivo(QLatin1String(f)));

  struct Caso {
    const char* nombre;
    DATOS_ENTRA d;
    double dias;
  };
  const Caso casos[] = {
      {"el día mismo", pedido("2026", "03", "15", 12, 0, 0), 4},
      {"el siguiente al que cae la hora UT", pedido("2026", "03", "16", 23, 0, -3), 1},
      {"el anterior al que cae la hora UT", pedido("2026", "03", "18", 1, 0, 3), 1},
      {"un día fuera de la tabla", pedido("2026", "04", "01", 12, 0, 0), 1},
  };
  for (const Caso& k : casos) {
    pedidos::Pedido p;
    p.tipo = 9;
    p.entra = k.d;
    p.cantidad = k.dias;
    p.ancho_pagina = 1024;
    try {
      CALC_SIDEREO(p);
      ADD_FAILURE() << k.nombre << ": no se detuvo";
    } catch (const platform::ErrorDatos& e) {
      EXPECT_TRUE(e.texto().contains(QStringLiteral("SI_SI.DBF"))) << e.what();
    }
    EXPECT_TRUE(lee_multiple().empty()) << k.nombre;
    for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"})
      EXPECT_FALSE(QFile::exists(c.archivo(QLatin1String(f)))) << k.nombre << " " << f;
  }
}
