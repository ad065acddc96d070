// The Moon's table read by the hour against the same span read whole, on the
// delivered table and on copies of it with rows missing or moved across the
// hours' bounds: every lookup gives the same rows, the same fraction and the
// same message, or on a damaged copy stops with the message of a damaged
// table.
#include "carpeta_prueba.h"
#include "moon/tabla_luna.h"
#include "platform/basedatos.h"
#include "platform/sello.h"
#include "platform/errores.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>

#include "../sun/qstring_gtest.h"

namespace {

// What a lookup gave: the two rows and the fraction, or the message.
struct Resultado {
  double j1 = 0, j2 = 0, a1 = 0, a2 = 0, d1 = 0, d2 = 0, r1 = 0, r2 = 0, fraccion = 0;
  QString mensaje;
  bool operator==(const Resultado&) const = default;
};

Resultado de(const std::function<TramoLuna()>& buscar) {
  try {
    const TramoLuna b = buscar();
    return {b.primera.DIA_JULIA, b.segunda.DIA_JULIA, b.primera.ANGULO,    b.segunda.ANGULO,    b.primera.DECLINACION,
            b.segunda.DECLINACION, b.primera.DISTANCIA, b.segunda.DISTANCIA, b.fraccion,         QString()};
  } catch (const platform::ErrorDatos& e) {
    return {0, 0, 0, 0, 0, 0, 0, 0, 0, e.texto()};
  }
}

Resultado de_fila(const TablaLuna& t, double instante) {
  return de([&] { return TramoLuna{t.fila(instante), t.fila(instante), 0}; });
}

constexpr double kDesde = 11099.5;  // 28/02/2026
constexpr double kHasta = 11104.5;  // 05/03/2026

// Compares both readings over the days around the span: every row's instant
// and instants a few seconds either side (where the 4-decimal rounding of
// BUSCA_B_LUNA decides), 24 h, and instants at random. With `entregada`, the
// table of the folder is a damaged copy of the delivered one, read whole
// into `entregada` before: the span read whole is refused, and each lookup
// by the hour gives what the delivered table gives or stops with a message
// (some with that of a damaged table), never a row bridged over a gap.
void comparar(const char* caso, const TablaLuna* entregada = nullptr) {
  SCOPED_TRACE(caso);
  const QString danada = QStringLiteral("La tabla LUNA.mdb está dañada: ");
  std::optional<TablaLuna> leida;
  if (entregada) {
    EXPECT_TRUE(de([] { return TablaLuna::cargar(kDesde, kHasta).BUSCA_B_LUNA(kDesde, 0); }).mensaje.startsWith(danada));
  } else {
    leida = TablaLuna::cargar(kDesde, kHasta);
  }
  const TablaLuna& entera = entregada ? *entregada : *leida;
  const TablaLuna horas = TablaLuna::por_horas(kDesde, kHasta);
  std::mt19937 azar(7);
  std::uniform_real_distribution<double> hora(0, 24);
  int comparadas = 0, detenidas = 0;
  const auto igual = [&](const Resultado& por_horas, const Resultado& de_entera, double clave, double ut) {
    if (entregada && por_horas != de_entera && !por_horas.mensaje.isEmpty()) {
      // A row the lookup needs is missing in a stretch with none left
      // (a whole day), or a row beside it is damaged.
      detenidas += por_horas.mensaje.startsWith(danada);
      return;
    }
    EXPECT_EQ(por_horas, de_entera) << clave << " " << ut;
  };
  for (double clave = kDesde - 1; clave <= kHasta + 2; ++clave) {
    std::vector<double> uts{0, 24, 12, 1e-9, 24 - 1e-9};
    for (int n = 0; n <= 72; ++n)
      for (double s : {-6.0, -4.4, -4.3, -1.0, 0.0, 1.0, 4.3, 4.4, 6.0}) uts.push_back(n / 3.0 + s / 3600);
    for (int n = 0; n < 200; ++n) uts.push_back(hora(azar));
    for (double ut : uts) {
      igual(de([&] { return horas.BUSCA_B_LUNA(clave, ut); }), de([&] { return entera.BUSCA_B_LUNA(clave, ut); }), clave,
            ut);
      igual(de([&] { return horas.tramo_exacto(clave, ut); }), de([&] { return entera.tramo_exacto(clave, ut); }), clave,
            ut);
      comparadas += 2;
    }
    igual(de_fila(horas, clave + 0.5), de_fila(entera, clave + 0.5), clave, 12);
  }
  EXPECT_GT(comparadas, 5000);
  if (entregada) {
    EXPECT_GT(detenidas, 0);
  }
}

}  // namespace

TEST(TablaLunaPorHoras, CadaBusquedaComoConElTramoEntero) {
  {
    CarpetaPrueba carpeta;
    comparar("la tabla entregada");
  }
  {
    // The table's end: lookups past it say the day is missing, both ways.
    CarpetaPrueba carpeta;
    const platform::SinSellos como_el_build;  // written as the build writes it: a sealed table is otherwise read-only
    EXPECT_GT(platform::BaseDatos(QStringLiteral("LUNA.mdb")).ejecutar(QStringLiteral("DELETE FROM B_LUNA WHERE DIA >= 11105.5")), 0);
    comparar("sin el día que sigue al tramo");
  }
  // Rows missing between two rows, or off their 20-minute steps: never
  // bridged by the lookups.
  const struct {
    const char* caso;
    const char* sql;
  } danadas[] = {
      {"sin las filas de 3 h a 5 h de un día", "DELETE FROM B_LUNA WHERE DIA > 11101.5 + 2.9 / 24 AND DIA < 11101.5 + 5.1 / 24"},
      {"sin la fila de 0 h de un día", "DELETE FROM B_LUNA WHERE DIA = 11102.5"},
      {"sin la fila de 12 h de un día", "DELETE FROM B_LUNA WHERE DIA = 11103"},
      {"sin un día entero", "DELETE FROM B_LUNA WHERE DIA > 11100.5 AND DIA < 11101.5"},
      // The rows on each hour's bound moved 3 s back, into the hour before,
      // or 5 s on.
      {"las filas de cada hora 3 s antes",
       "UPDATE B_LUNA SET DIA = DIA - 3.0 / 86400, DIA_JULIA = DIA_JULIA - 3.0 / 86400 "
       "WHERE DIA > 11100 AND DIA < 11104 AND abs(DIA * 24 - round(DIA * 24)) < 1e-6 AND DIA * 2 != round(DIA * 2)"},
      {"las filas de cada hora 5 s después",
       "UPDATE B_LUNA SET DIA = DIA + 5.0 / 86400, DIA_JULIA = DIA_JULIA + 5.0 / 86400 "
       "WHERE DIA > 11100 AND DIA < 11104 AND abs(DIA * 24 - round(DIA * 24)) < 1e-6 AND DIA * 2 != round(DIA * 2)"},
  };
  for (const auto& c : danadas) {
    CarpetaPrueba carpeta;
    const TablaLuna entregada = TablaLuna::cargar(kDesde, kHasta);
    const platform::SinSellos como_el_build;  // written as the build writes it: a sealed table is otherwise read-only
    EXPECT_GT(platform::BaseDatos(QStringLiteral("LUNA.mdb")).ejecutar(QString::fromLatin1(c.sql)), 0) << c.caso;
    comparar(c.caso, &entregada);
  }
}

// A damaged value stops the lookup that reads its hour with the message of
// the table read whole; a missing table stops the reading at once.
TEST(TablaLunaPorHoras, UnValorDanadoSeDiceAlLeerSuHora) {
  CarpetaPrueba c;
  const platform::SinSellos como_el_build;  // written as the build writes it: a sealed table is otherwise read-only
  platform::BaseDatos(QStringLiteral("LUNA.mdb"))
      .ejecutar(QStringLiteral("UPDATE B_LUNA SET ANGULO = ANGULO + 30 WHERE DIA = 11100.5 + 5.0 / 72"));
  QString entera;
  try {
    TablaLuna::cargar(kDesde, kHasta);
  } catch (const platform::ErrorDatos& e) {
    entera = e.texto();
  }
  ASSERT_TRUE(entera.startsWith(QStringLiteral("La tabla LUNA.mdb está dañada: el día 01/03/2026 tiene ANGULO = ")))
      << entera.toStdString();
  const TablaLuna horas = TablaLuna::por_horas(kDesde, kHasta);
  EXPECT_NO_THROW(horas.tramo_exacto(11100.5, 5.5));  // another hour of the same day
  try {
    horas.tramo_exacto(11100.5, 1.5);
    ADD_FAILURE() << "sin mensaje";
  } catch (const platform::ErrorDatos& e) {
    EXPECT_EQ(e.texto(), entera);
  }

  // Half the file gone: the hours past its end stop the lookup with the
  // base's message, read through the map of the file as through reads.
  CarpetaPrueba cortada;
  const QString ruta = cortada.archivo(QStringLiteral("LUNA.mdb"));
  escribir_bytes(ruta, leer_bytes(ruta).left(1 << 20));
  sellar(cortada);
  QString mensaje;
  try {
    const TablaLuna t = TablaLuna::por_horas(11300.5, 11400.5);
    for (double clave = 11300.5; clave <= 11400.5; ++clave) t.tramo_exacto(clave, 12);
  } catch (const platform::ErrorDatos& e) {
    mensaje = e.texto();
  }
  EXPECT_TRUE(mensaje.startsWith(QStringLiteral("La base LUNA.mdb está dañada."))) << mensaje.toStdString();

  CarpetaPrueba sin_tabla;
  platform::BaseDatos(QStringLiteral("LUNA.mdb")).ejecutar(QStringLiteral("DROP TABLE B_LUNA"));
  EXPECT_THROW(TablaLuna::por_horas(kDesde, kHasta), platform::ErrorDatos);
}

// A value moved by less than its bound on the second difference, on each row
// of an hour (the 12 h of 10/03/2026: its first row, its middle one, its
// last): the hour read alone is checked against the rows beside it and stops
// with the message of the span read whole.
TEST(TablaLunaPorHoras, LasFilasDelBordeDeUnaHoraSeRevisanConSusVecinas) {
  const platform::SinSellos como_el_build;  // written as the build writes it: a sealed table is otherwise read-only
  const struct {
    const char* campo;
    double cambio;
  } campos[] = {{"ANGULO", 0.0004}, {"DECLINACION", 0.0006}, {"DISTANCIA", 0.55}};
  for (const auto& c : campos)
    for (int fila = 0; fila < 3; ++fila) {
      SCOPED_TRACE(std::string(c.campo) + " " + std::to_string(fila));
      CarpetaPrueba carpeta;
      platform::BaseDatos(QStringLiteral("LUNA.mdb"))
          .ejecutar(QStringLiteral("UPDATE B_LUNA SET %1 = %1 + %2 WHERE DIA = 11110 + %3 / 72.0")
                        .arg(QLatin1String(c.campo))
                        .arg(c.cambio)
                        .arg(fila));
      const Resultado entera = de([] { return TablaLuna::cargar(kDesde, kHasta + 5).tramo_exacto(11109.5, 12.5); });
      ASSERT_TRUE(entera.mensaje.startsWith(QStringLiteral("La tabla LUNA.mdb está dañada: el día 10/03/2026 tiene ")))
          << entera.mensaje.toStdString();
      const TablaLuna horas = TablaLuna::por_horas(kDesde, kHasta + 5);
      EXPECT_EQ(de([&] { return horas.tramo_exacto(11109.5, 12.5); }), entera);
    }
}

// Over forty days only the hours of the last few are kept: lookups that go
// back weeks, or hop about, read their hours again and give the same rows,
// and a damaged value is reported again each time its hour is read.
TEST(TablaLunaPorHoras, LasHorasDejadasSeLeenDeNuevo) {
  const platform::SinSellos como_el_build;  // written as the build writes it: a sealed table is otherwise read-only
  CarpetaPrueba carpeta;
  constexpr double desde = 11060.5, hasta = 11100.5;
  {  // the delivered table
    const TablaLuna entera = TablaLuna::cargar(desde, hasta);
    const TablaLuna horas = TablaLuna::por_horas(desde, hasta);
    std::vector<double> claves;
    for (double c = desde; c <= hasta; ++c) claves.push_back(c);
    for (double c = hasta; c >= desde; c -= 3) claves.push_back(c);
    std::mt19937 azar(11);
    std::uniform_int_distribution<int> dia(0, int(hasta - desde));
    std::uniform_real_distribution<double> hora(0, 24);
    for (int n = 0; n < 300; ++n) claves.push_back(desde + dia(azar));
    for (double clave : claves) {
      const double ut = hora(azar);
      EXPECT_EQ(de([&] { return horas.BUSCA_B_LUNA(clave, ut); }), de([&] { return entera.BUSCA_B_LUNA(clave, ut); }))
          << clave << " " << ut;
      EXPECT_EQ(de([&] { return horas.tramo_exacto(clave, ut); }), de([&] { return entera.tramo_exacto(clave, ut); }))
          << clave << " " << ut;
      EXPECT_EQ(de_fila(horas, clave + 0.5), de_fila(entera, clave + 0.5)) << clave;
    }
  }

  platform::BaseDatos(QStringLiteral("LUNA.mdb"))
      .ejecutar(QStringLiteral("UPDATE B_LUNA SET DECLINACION = 95 WHERE DIA = 11061.5 + 1.0 / 24"));
  const TablaLuna danada = TablaLuna::por_horas(desde, hasta);
  const Resultado primera = de([&] { return danada.tramo_exacto(11061.5, 1.2); });
  EXPECT_TRUE(primera.mensaje.startsWith(QStringLiteral("La tabla LUNA.mdb está dañada: el día 21/01/2026 tiene DECLINACION = 95")))
      << primera.mensaje.toStdString();
  for (double clave = 11062.5; clave <= hasta; ++clave) danada.tramo_exacto(clave, 12);
  EXPECT_EQ(de([&] { return danada.tramo_exacto(11061.5, 1.2); }), primera);
}
