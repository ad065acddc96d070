// The stored request: stores, the whole-request store and the loader.
#include "foundations/entra.h"

#include "carpeta_prueba.h"
#include "platform/basedatos.h"
#include "platform/errores.h"

#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The row as the table holds it.
QSqlRecord fila_entra() {
  platform::BaseDatos db(QStringLiteral("ENTRA.MDB"));
  const auto filas = db.filas(QStringLiteral("SELECT * FROM ENTRA"));
  EXPECT_EQ(filas.size(), 1u);
  return filas.empty() ? QSqlRecord() : filas.front();
}

QString campo(const QSqlRecord& r, const char* nombre) { return r.value(QLatin1String(nombre)).toString(); }

SolicitudEntra buenos_aires() {
  SolicitudEntra s;
  s.dia = QStringLiteral("05");
  s.mes = QStringLiteral("03");
  s.anio = QStringLiteral("2026");
  s.hora = QStringLiteral("10");
  s.minuto = QStringLiteral("30");
  s.segundo = QStringLiteral("15");
  s.g_lat = QStringLiteral("34");
  s.m_lat = QStringLiteral("36");
  s.s_lat = QStringLiteral("00");
  s.signo_lat = QStringLiteral("-");
  s.g_long = QStringLiteral("058");
  s.m_long = QStringLiteral("22");
  s.s_long = QStringLiteral("30");
  s.signo_long = QStringLiteral("-");
  s.h_huso = QStringLiteral("03");
  s.m_huso = QStringLiteral("00");
  s.signo_huso = QStringLiteral("-");
  return s;
}

}  // namespace

TEST(Entra, IdaYVueltaDeUnaSolicitud) {
  CarpetaPrueba c;
  GRABA_ENTRA(buenos_aires());
  const DATOS_ENTRA d = CARGA_ENTRA();
  // Date texts come back exactly as stored, not as numbers.
  EXPECT_EQ(d.anio, QStringLiteral("2026"));
  EXPECT_EQ(d.mes, QStringLiteral("03"));
  EXPECT_EQ(d.dia, QStringLiteral("05"));
  EXPECT_EQ(d.hora, 10);
  EXPECT_EQ(d.minuto, 30);
  EXPECT_EQ(d.segundo, 15);
  EXPECT_DOUBLE_EQ(d.longitud, -58.375);
  EXPECT_DOUBLE_EQ(d.latitud, -34.6);
  EXPECT_DOUBLE_EQ(d.huso, -3);
  const QSqlRecord r = fila_entra();
  EXPECT_EQ(campo(r, "G_LONG"), QStringLiteral("058"));
  EXPECT_EQ(campo(r, "SIGNO_LA"), QStringLiteral("-"));
}

TEST(Entra, SignosYValoresAlCargar) {
  CarpetaPrueba c;
  struct Caso {
    const char* nombre;
    const char *signo, *g, *m, *s;  // latitude
    double latitud;
    const char *signo_hu, *h_hu, *m_hu;
    double huso;
  };
  const Caso casos[] = {
      // The pole loads as a whole degree short of it; a second past it does not.
      {"polo norte", "+", "90", "00", "00", 89, "+", "03", "30", 3.5},
      {"polo sur", "-", "90", "00", "00", -89, "-", "03", "30", -3.5},
      {"pasado el polo", "+", "90", "00", "01", 90 + 1.0 / 3600, "-", "03", "00", -3},
      {"casi el polo", "+", "89", "59", "59", 89 + 59.0 / 60 + 59.0 / 3600, " ", "00", "00", 0},
      // A blank sign with a value (a row written by hand) loads as positive.
      {"signo en blanco", " ", "12", "30", "00", 12.5, " ", "05", "00", 5},
      // Any sign other than "+" and " " counts as south or west.
      {"otro signo", "S", "12", "30", "00", -12.5, "", "05", "00", -5},
      // Texts that spell no number load as 0.
      {"sin números", "+", "X", "XX", "", 0, "+", "", "X", 0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    GRABA_LATITUD(QLatin1String(k.g), QLatin1String(k.m), QLatin1String(k.s), QLatin1String(k.signo));
    GRABA_HUSO(QLatin1String(k.h_hu), QLatin1String(k.m_hu), QLatin1String(k.signo_hu));
    const DATOS_ENTRA d = CARGA_ENTRA();
    EXPECT_DOUBLE_EQ(d.latitud, k.latitud);
    EXPECT_DOUBLE_EQ(d.huso, k.huso);
  }
  GRABA_LONGITUD(QStringLiteral("058"), QStringLiteral("22"), QStringLiteral("30"), QStringLiteral("+"));
  EXPECT_DOUBLE_EQ(CARGA_ENTRA().longitud, 58.375);
  // An empty box (a null text) is stored as an empty text.
  GRABA_HUSO(QString(), QString(), QStringLiteral("+"));
  EXPECT_DOUBLE_EQ(CARGA_ENTRA().huso, 0);
}

TEST(Entra, SinHoraOSinLatitudSeConservaLaAnterior) {
  CarpetaPrueba c;
  GRABA_ENTRA(buenos_aires());

  // A request that takes no time: the hour list shows "XX".
  SolicitudEntra s = buenos_aires();
  s.dia = QStringLiteral("20");
  s.hora = QStringLiteral("XX");
  s.minuto = QStringLiteral("XX");
  s.segundo = QStringLiteral("XX");
  GRABA_ENTRA(s);
  DATOS_ENTRA d = CARGA_ENTRA();
  EXPECT_EQ(d.dia, QStringLiteral("20"));
  EXPECT_EQ(d.hora, 10);
  EXPECT_EQ(d.minuto, 30);
  EXPECT_EQ(d.segundo, 15);

  // A request that takes no latitude: its boxes hold "X"; the four latitude
  // fields stay as they were, while longitude and zone are stored.
  s = buenos_aires();
  s.g_lat = s.m_lat = s.s_lat = QStringLiteral("X");
  s.signo_lat = QStringLiteral(" ");
  s.g_long = QStringLiteral("064");
  s.signo_huso = QStringLiteral("+");
  GRABA_ENTRA(s);
  const QSqlRecord r = fila_entra();
  EXPECT_EQ(campo(r, "G_LAT"), QStringLiteral("34"));
  EXPECT_EQ(campo(r, "M_LAT"), QStringLiteral("36"));
  EXPECT_EQ(campo(r, "S_LAT"), QStringLiteral("00"));
  EXPECT_EQ(campo(r, "SIGNO_LA"), QStringLiteral("-"));
  EXPECT_EQ(campo(r, "G_LONG"), QStringLiteral("064"));
  EXPECT_EQ(campo(r, "SIGNO_HU"), QStringLiteral("+"));
}

TEST(Entra, LasCincoOperacionesEscribenSusCampos) {
  CarpetaPrueba c;
  GRABA_FECHA(QStringLiteral("07"), QStringLiteral("11"), QStringLiteral("2026"));
  GRABA_HORA(QStringLiteral("23"), QStringLiteral("59"), QStringLiteral("58"));
  GRABA_LATITUD(QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral(" "));
  GRABA_LONGITUD(QStringLiteral("179"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("+"));
  GRABA_HUSO(QStringLiteral("12"), QStringLiteral("30"), QStringLiteral("+"));
  const QSqlRecord r = fila_entra();
  const char* esperados[][2] = {
      {"D_FECHA", "07"},   {"M_FECHA", "11"},  {"A_FECHA", "2026"}, {"H_OFICIAL", "23"}, {"M_OFICIAL", "59"},
      {"S_OFICIAL", "58"}, {"G_LAT", "00"},    {"M_LAT", "00"},     {"S_LAT", "00"},     {"SIGNO_LA", " "},
      {"G_LONG", "179"},   {"M_LONG", "01"},   {"S_LONG", "02"},    {"SIGNO_LO", "+"},   {"H_HUSO", "12"},
      {"M_HUSO", "30"},    {"SIGNO_HU", "+"},
  };
  for (const auto& e : esperados) EXPECT_EQ(campo(r, e[0]), QLatin1String(e[1])) << e[0];
}

TEST(Entra, UnFalloNoDejaUnaFilaAMedias) {
  CarpetaPrueba c;
  GRABA_ENTRA(buenos_aires());
  // The database refuses the last store of the request (a trigger stands in
  // for any failure there): the date written before it is rolled back too.
  {
    platform::BaseDatos db(QStringLiteral("ENTRA.MDB"));
    db.ejecutar(QStringLiteral("CREATE TRIGGER rechaza BEFORE UPDATE OF H_HUSO ON ENTRA "
                               "WHEN NEW.H_HUSO = '99' BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
  }
  SolicitudEntra s = buenos_aires();
  s.dia = QStringLiteral("28");
  s.h_huso = QStringLiteral("99");
  EXPECT_THROW(GRABA_ENTRA(s), platform::ErrorDatos);
  const DATOS_ENTRA d = CARGA_ENTRA();
  EXPECT_EQ(d.dia, QStringLiteral("05"));
  EXPECT_DOUBLE_EQ(d.huso, -3);
}

TEST(Entra, SinBaseOSinFilaHayUnErrorClaro) {
  {
    CarpetaPrueba vacia{CarpetaPrueba::Vacia{}};
    EXPECT_THROW(CARGA_ENTRA(), platform::ErrorDatos);
    EXPECT_THROW(GRABA_FECHA(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("2026")),
                 platform::ErrorDatos);
  }
  CarpetaPrueba c;
  platform::BaseDatos(QStringLiteral("ENTRA.MDB")).ejecutar(QStringLiteral("DELETE FROM ENTRA"));
  try {
    CARGA_ENTRA();
    ADD_FAILURE() << "sin fila no hay solicitud";
  } catch (const platform::ErrorDatos& e) {
    EXPECT_TRUE(e.texto().contains(QStringLiteral("ENTRA.MDB"))) << e.what();
  }
  EXPECT_THROW(GRABA_ENTRA(buenos_aires()), platform::ErrorDatos);
  EXPECT_THROW(GRABA_HUSO(QStringLiteral("03"), QStringLiteral("00"), QStringLiteral("-")), platform::ErrorDatos);
  // Nothing was added: the row is edited, never created.
  EXPECT_FALSE(platform::BaseDatos(QStringLiteral("ENTRA.MDB")).valor(QStringLiteral("SELECT count(*) FROM ENTRA")).toInt());
}

TEST(Entra, LaSolicitudGrabadaEsLaQueSeCarga) {
  // The value the store returns is the row a later load reads, whatever the
  // request skips or spells oddly.
  CarpetaPrueba c;
  GRABA_ENTRA(buenos_aires());
  struct Caso {
    const char* nombre;
    std::function<void(SolicitudEntra&)> cambio;
  };
  const Caso casos[] = {
      {"completa", [](SolicitudEntra&) {}},
      {"sin hora", [](SolicitudEntra& s) { s.hora = s.minuto = s.segundo = QStringLiteral("XX"); }},
      {"sin latitud", [](SolicitudEntra& s) {
         s.g_lat = s.m_lat = s.s_lat = QStringLiteral("X");
         s.signo_lat = QStringLiteral(" ");
       }},
      {"sin hora ni latitud", [](SolicitudEntra& s) {
         s.hora = QStringLiteral("XX");
         s.g_lat = QStringLiteral("X");
         s.dia = QStringLiteral("31");
       }},
      {"polo sur", [](SolicitudEntra& s) {
         s.g_lat = QStringLiteral("90");
         s.m_lat = s.s_lat = QStringLiteral("00");
       }},
      {"cajas vacías y signos en blanco", [](SolicitudEntra& s) {
         s.m_long = QString();
         s.s_long = QString();
         s.signo_long = QStringLiteral(" ");
         s.m_huso = QString();
         s.signo_huso = QStringLiteral("E");
       }},
      {"textos sin número", [](SolicitudEntra& s) {
         s.segundo = QStringLiteral("a");
         s.g_long = QStringLiteral("1x");
       }},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    // Each case starts from a different stored row, so kept fields show.
    SolicitudEntra antes = buenos_aires();
    antes.hora = QStringLiteral("07");
    antes.g_lat = QStringLiteral("12");
    GRABA_ENTRA(antes);
    SolicitudEntra s = buenos_aires();
    k.cambio(s);
    const DATOS_ENTRA dada = GRABA_ENTRA(s);
    const DATOS_ENTRA cargada = CARGA_ENTRA();
    EXPECT_EQ(dada.anio, cargada.anio);
    EXPECT_EQ(dada.mes, cargada.mes);
    EXPECT_EQ(dada.dia, cargada.dia);
    EXPECT_EQ(dada.hora, cargada.hora);
    EXPECT_EQ(dada.minuto, cargada.minuto);
    EXPECT_EQ(dada.segundo, cargada.segundo);
    EXPECT_EQ(dada.longitud, cargada.longitud);
    EXPECT_EQ(dada.latitud, cargada.latitud);
    EXPECT_EQ(dada.huso, cargada.huso);
  }
  // The kept fields are the earlier request's.
  SolicitudEntra s = buenos_aires();
  s.hora = QStringLiteral("XX");
  s.g_lat = QStringLiteral("X");
  const DATOS_ENTRA d = GRABA_ENTRA(s);
  EXPECT_EQ(d.hora, 10);
  EXPECT_DOUBLE_EQ(d.latitud, -34.6);
}
