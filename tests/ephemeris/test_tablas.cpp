// Checks every generated ephemeris table as the build delivered it (a private
// copy of the delivery folder, never the folder the program runs in): names,
// columns and indexes; keys exact and without gaps; each change landing on the
// next row; value ranges; and published instants (equinoxes, solstices, Moon
// phases) found again from the tables to the minute.
#include "carpeta_prueba.h"
#include "ephemeris/posicion.h"
#include "fases_publicadas.h"
#include "ephemeris/tablas.h"
#include "platform/basedatos.h"
#include "platform/dbf.h"
#include "platform/sistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <shapefil.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace efemerides;

namespace {

constexpr double TOL = 1e-9;
constexpr double RAD = M_PI / 180.0;

int clave_de(const Fecha& f) { return clave(f); }

Fecha fecha_de_clave(double c) {
  const int k = int(c);
  return {k / 10000, k / 100 % 100, k % 100};
}

// The tables, read once for all tests from one private copy of the
// delivered files: what the user's runs of the program wrote in the system's
// folder (the work table LUN_LOC filled by a phase request) is never seen.
class Tablas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { carpeta_ = std::make_unique<CarpetaPrueba>(); }
  static void TearDownTestSuite() { carpeta_.reset(); }
  static QString carpeta() { return carpeta_->ruta(); }

  static const platform::TablaDbf& dbf(const QString& nombre) {
    static std::map<QString, std::unique_ptr<platform::TablaDbf>> cache;
    auto& t = cache[nombre];
    if (!t) t = std::make_unique<platform::TablaDbf>(platform::TablaDbf::cargar(nombre));
    return *t;
  }

  static std::vector<QSqlRecord> consulta(const QString& base, const QString& sql) {
    platform::BaseDatos db(base);
    return db.filas(sql);
  }

 private:
  static inline std::unique_ptr<CarpetaPrueba> carpeta_;
};

// --- Files, columns, indexes ------------------------------------------------

TEST_F(Tablas, CadaArchivoLlevaSuNombreExacto) {
  // As the generator delivered them.
  const QStringList nombres = QDir(carpeta_entrega()).entryList(QDir::Files);
  for (const char* n : {"SI_SO.MDB", "SI_SO.DBF", "SI_SI.DBF", "SI_MAR.DBF", "SI_JUP.DBF", "SI_SAT.DBF", "SI_VEN.DBF",
                        "LUNA.mdb", "TRANSITO.mdb", "F_LUNA.mdb"})
    EXPECT_TRUE(nombres.contains(QString::fromLatin1(n))) << n;
  // No scratch folder of the generator is left behind.
  EXPECT_TRUE(QDir(carpeta_entrega()).entryList({QStringLiteral(".efemerides-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
}

struct EsquemaSqlite {
  const char* archivo;
  const char* tabla;
  std::vector<std::string> columnas;
  const char* indice;  // named index on the first column, or nullptr
};

TEST_F(Tablas, BasesSqliteConSusTablasColumnasEIndices) {
  const std::vector<EsquemaSqlite> casos{
      {"SI_SO.MDB", "SI_SO", {"DIA", "ANGULO", "DECLINACIO", "cte_angulo", "cte_declin", "DISTANCIA", "eq_tiempo"}, "DIA"},
      {"LUNA.mdb", "B_LUNA", {"DIA", "DIA_JULIA", "ANGULO", "DECLINACION", "DISTANCIA", "DIA_CALEN"}, "DIA"},
      {"TRANSITO.mdb", "D_FTRANSITO", {"J_TRANSITO", "TRANSITO"}, "J_TRANSITO"},
      {"F_LUNA.mdb",
       "F_LUNA",
       {"MES", "DIA", "HORA", "LUNA", "F_JUL", "MES_UTC", "DIA_UTC", "HOR_UTC", "MIN_UTC", "LUN_UTC"},
       nullptr},
      {"F_LUNA.mdb", "LUN_LOC", {"F_JUL", "GREGO", "LUNA", "HORA", "MINU"}, nullptr},
  };
  for (const EsquemaSqlite& c : casos) {
    SCOPED_TRACE(c.tabla);
    platform::BaseDatos db(QString::fromLatin1(c.archivo));
    std::vector<std::string> columnas;
    for (const QSqlRecord& r : db.filas(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"),
                                         {QString::fromLatin1(c.tabla)})) {
      columnas.push_back(r.value(0).toString().toStdString());
      if (columnas.size() == 1 && c.indice) {
        EXPECT_EQ(r.value(1).toString(), QStringLiteral("REAL"));
      }
    }
    EXPECT_EQ(columnas, c.columnas);
    if (!c.indice) continue;
    EXPECT_EQ(db.valor(QStringLiteral("SELECT name FROM pragma_index_info(?)"), {QString::fromLatin1(c.indice)}).toString(),
              QString::fromStdString(c.columnas[0]));
    EXPECT_EQ(db.valor(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?"),
                       {QString::fromLatin1(c.indice)})
                  .toString(),
              QString::fromLatin1(c.tabla));
  }
  EXPECT_EQ(consulta(QStringLiteral("F_LUNA.mdb"), QStringLiteral("SELECT * FROM LUN_LOC")).size(), 0u);
}

struct EsquemaDbf {
  const char* archivo;
  std::vector<std::string> campos;  // after DIA
};

TEST_F(Tablas, TablasDbaseIIIConSusCampos) {
  const std::vector<EsquemaDbf> casos{
      {"SI_SO.DBF", {"ANGULO", "DECLINACIO", "cte_angulo", "cte_declin", "eq_tiempo", "cte_eq_tie"}},
      {"SI_SI.DBF", {"ANG_SI", "cte_ang"}},
      {"SI_MAR.DBF", {"ANGULO_MA", "DECLIN_MA", "CTE_ANG_MA", "CTE_DEC_MA", "DIST_MA"}},
      {"SI_JUP.DBF", {"ANGULO_JU", "DECLIN_JU", "CTE_ANG_JU", "CTE_DEC_JU", "DIST_JU"}},
      {"SI_SAT.DBF", {"ANGULO_SA", "DECLIN_SA", "CTE_ANG_SA", "CTE_DEC_SA", "DIST_SA"}},
      {"SI_VEN.DBF", {"ANGULO_V", "DECLIN_V", "CTE_ANG_V", "CTE_DEC_V", "DIST_V"}},
  };
  for (const EsquemaDbf& c : casos) {
    SCOPED_TRACE(c.archivo);
    const QString ruta = QDir(carpeta()).filePath(QString::fromLatin1(c.archivo));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(1).at(0), char(0x03));  // dBASE III without memo
    f.close();

    DBFHandle h = DBFOpen(QFile::encodeName(ruta).constData(), "rb");
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(DBFGetFieldCount(h), int(c.campos.size()) + 1);
    for (int i = 0; i < DBFGetFieldCount(h); ++i) {
      char nombre[XBASE_FLDNAME_LEN_READ + 1] = {};
      int ancho = 0, decimales = 0;
      DBFGetFieldInfo(h, i, nombre, &ancho, &decimales);
      EXPECT_EQ(DBFGetNativeFieldType(h, i), 'N') << nombre;
      if (i == 0) {
        EXPECT_STREQ(nombre, "DIA");
        EXPECT_EQ(decimales, 0);
      } else {
        EXPECT_EQ(std::string(nombre), c.campos[i - 1]);
        EXPECT_GE(decimales, 11) << nombre;
        EXPECT_GE(ancho, 19) << nombre;
      }
    }
    DBFClose(h);
  }
}

// --- Daily tables -------------------------------------------------------------

struct Diaria {
  const char* archivo;
  const char* angulo;
  const char* declinacion;
  const char* cte_angulo;
  const char* cte_declin;
  const char* distancia;  // nullptr when the table has none
  double cte_min, cte_max;  // range of the hour angle's daily change
  double dec_max;
  double dist_min, dist_max;
};

const std::vector<Diaria> DIARIAS{
    {"SI_SO.DBF", "ANGULO", "DECLINACIO", "cte_angulo", "cte_declin", nullptr, 359.85, 360.15, 23.45, 0, 0},
    {"SI_SI.DBF", "ANG_SI", nullptr, "cte_ang", nullptr, nullptr, 360.98, 360.99, 0, 0, 0},
    {"SI_VEN.DBF", "ANGULO_V", "DECLIN_V", "CTE_ANG_V", "CTE_DEC_V", "DIST_V", 359.0, 362.0, 28.0, 0.26, 1.74},
    {"SI_MAR.DBF", "ANGULO_MA", "DECLIN_MA", "CTE_ANG_MA", "CTE_DEC_MA", "DIST_MA", 359.0, 362.0, 28.0, 0.37, 2.68},
    {"SI_JUP.DBF", "ANGULO_JU", "DECLIN_JU", "CTE_ANG_JU", "CTE_DEC_JU", "DIST_JU", 359.0, 362.0, 28.0, 3.9, 6.5},
    {"SI_SAT.DBF", "ANGULO_SA", "DECLIN_SA", "CTE_ANG_SA", "CTE_DEC_SA", "DIST_SA", 359.0, 362.0, 28.0, 7.9, 11.1},
};

TEST_F(Tablas, DiariasCubrenCadaDiaSinHuecoYCadaCambioLlegaALaFilaSiguiente) {
  const double primero = jd_reducido(PRIMER_DIA);
  const int dias = int(jd_reducido(ULTIMO_DIA) - primero) + 1;
  for (const Diaria& d : DIARIAS) {
    SCOPED_TRACE(d.archivo);
    const platform::TablaDbf& t = dbf(QString::fromLatin1(d.archivo));
    ASSERT_EQ(t.filas(), dias);
    const auto v = [&](int fila, const char* campo) { return t.numero(fila, QString::fromLatin1(campo)); };
    for (int i = 0; i < t.filas(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(v(i, "DIA"), clave_de(fecha_de(primero + i)));
      const double a = v(i, d.angulo), c = v(i, d.cte_angulo);
      EXPECT_GE(a, 0);
      EXPECT_LT(a, 360);
      EXPECT_GT(c, d.cte_min);
      EXPECT_LT(c, d.cte_max);
      if (i + 1 < t.filas()) {
        EXPECT_NEAR(a_180(a + c - v(i + 1, d.angulo)), 0, TOL);
      }
      if (d.declinacion) {
        EXPECT_LE(std::abs(v(i, d.declinacion)), d.dec_max);
        if (i + 1 < t.filas()) {
          EXPECT_NEAR(v(i, d.declinacion) + v(i, d.cte_declin), v(i + 1, d.declinacion), TOL);
        }
      }
      if (d.distancia) {
        EXPECT_GT(v(i, d.distancia), d.dist_min);
        EXPECT_LT(v(i, d.distancia), d.dist_max);
      }
    }
  }
}

TEST_F(Tablas, SolDeLaBaseIgualAlDbaseYEcuacionDelTiempoConElSignoDelAnguloHorario) {
  const platform::TablaDbf& t = dbf(QStringLiteral("SI_SO.DBF"));
  const auto mdb = consulta(QStringLiteral("SI_SO.MDB"),
                            QStringLiteral("SELECT DIA, ANGULO, DECLINACIO, cte_angulo, cte_declin, DISTANCIA, eq_tiempo "
                                           "FROM SI_SO ORDER BY DIA"));
  ASSERT_EQ(int(mdb.size()), t.filas());
  for (int i = 0; i < t.filas(); ++i) {
    SCOPED_TRACE(i);
    const QSqlRecord& r = mdb[i];
    // The key: JD_REDUCIDO of 0 h UT, exactly x.5 (11041.5 is 1 January 2026).
    EXPECT_EQ(r.value(0).toDouble(), jd_reducido(fecha_de_clave(t.numero(i, QStringLiteral("DIA")))));
    EXPECT_EQ(std::fmod(r.value(0).toDouble(), 1.0), 0.5);
    EXPECT_NEAR(r.value(1).toDouble(), t.numero(i, QStringLiteral("ANGULO")), 1e-10);
    EXPECT_NEAR(r.value(2).toDouble(), t.numero(i, QStringLiteral("DECLINACIO")), 1e-10);
    EXPECT_NEAR(r.value(3).toDouble(), t.numero(i, QStringLiteral("cte_angulo")), 1e-10);
    EXPECT_NEAR(r.value(4).toDouble(), t.numero(i, QStringLiteral("cte_declin")), 1e-10);
    EXPECT_NEAR(r.value(6).toDouble(), t.numero(i, QStringLiteral("eq_tiempo")), 1e-10);
    EXPECT_GT(r.value(5).toDouble(), 0.9832);
    EXPECT_LT(r.value(5).toDouble(), 1.0168);
    if (i + 1 < t.filas()) {
      EXPECT_EQ(mdb[i + 1].value(0).toDouble(), r.value(0).toDouble() + 1);
    }

    // eq_tiempo = 4 (ANGULO - 180), the angle in (-180, 180]: an hour angle
    // below 180 at 0 h UT puts noon after 12 h, so the value is negative
    // (the worked day: ANGULO 177.75 with eq_tiempo -9.0).
    const double eq = t.numero(i, QStringLiteral("eq_tiempo"));
    EXPECT_NEAR(eq, 4 * a_180(t.numero(i, QStringLiteral("ANGULO")) - 180), 1e-9);
    EXPECT_NEAR(t.numero(i, QStringLiteral("cte_angulo")) - 360, t.numero(i, QStringLiteral("cte_eq_tie")) / 4, 1e-9);
    if (i + 1 < t.filas()) {
      EXPECT_NEAR(eq + t.numero(i, QStringLiteral("cte_eq_tie")), t.numero(i + 1, QStringLiteral("eq_tiempo")), TOL);
    }
  }
}

// The equation of time's extremes of the year, as every almanac gives them:
// about -14 min 15 s near 11 February (the Sun crosses the meridian after
// 12 h mean time) and +16 min 30 s near 3 November (before).
TEST_F(Tablas, EcuacionDelTiempoExtremosDelAnio) {
  const platform::TablaDbf& t = dbf(QStringLiteral("SI_SO.DBF"));
  int imin = -1, imax = -1;
  for (int i = 0; i < t.filas(); ++i) {
    if (int(t.numero(i, QStringLiteral("DIA"))) / 10000 != 2026) continue;
    const double eq = t.numero(i, QStringLiteral("eq_tiempo"));
    if (imin < 0 || eq < t.numero(imin, QStringLiteral("eq_tiempo"))) imin = i;
    if (imax < 0 || eq > t.numero(imax, QStringLiteral("eq_tiempo"))) imax = i;
  }
  EXPECT_NEAR(t.numero(imin, QStringLiteral("eq_tiempo")), -14.25, 0.1);
  EXPECT_NEAR(t.numero(imin, QStringLiteral("DIA")), 20260211, 2);
  EXPECT_NEAR(t.numero(imax, QStringLiteral("eq_tiempo")), 16.5, 0.1);
  EXPECT_NEAR(t.numero(imax, QStringLiteral("DIA")), 20261103, 2);
}

// --- Published instants found again from the Sun and Aries tables ---------------

// UT instant (JD_REDUCIDO) at which the Sun's apparent longitude, formed from
// the right ascension (Aries' hour angle - the Sun's) and the declination,
// each interpolated linearly within the day as the almanac reads them,
// reaches `meta` degrees within two days of `cerca`; -1 when it does not.
double sol_en_longitud(const platform::TablaDbf& sol, const platform::TablaDbf& aries, double meta, double cerca) {
  const double eps = 23.436 * RAD;  // true obliquity of 2026; at 0 and 90 degrees the result barely depends on it
  const auto longitud = [&](int i, double f) {
    const double ra = (aries.numero(i, QStringLiteral("ANG_SI")) + f * aries.numero(i, QStringLiteral("cte_ang")) -
                       sol.numero(i, QStringLiteral("ANGULO")) - f * sol.numero(i, QStringLiteral("cte_angulo"))) *
                      RAD;
    const double dec =
        (sol.numero(i, QStringLiteral("DECLINACIO")) + f * sol.numero(i, QStringLiteral("cte_declin"))) * RAD;
    const double x = std::cos(dec) * std::cos(ra), y = std::cos(dec) * std::sin(ra), z = std::sin(dec);
    return a_180(std::atan2(y * std::cos(eps) + z * std::sin(eps), x) / RAD - meta);
  };
  for (int i = 0; i < sol.filas(); ++i) {
    const double dia = jd_reducido(fecha_de_clave(sol.numero(i, QStringLiteral("DIA"))));
    if (std::abs(dia - cerca) > 2 || !(longitud(i, 0) <= 0 && longitud(i, 1) > 0)) continue;
    double a = 0, b = 1;
    for (int k = 0; k < 60; ++k) ((longitud(i, (a + b) / 2) <= 0) ? a : b) = (a + b) / 2;
    return dia + a;
  }
  return -1;
}

struct Publicado {
  Fecha fecha;
  int hora, minuto;
  double dato;  // longitude of the Sun, or the phase code's angle
};

double instante(const Publicado& p) { return jd_reducido(p.fecha) + (p.hora * 60 + p.minuto) / 1440.0; }

TEST_F(Tablas, EquinocciosYSolsticiosPublicadosAlMinuto) {
  // U.S. Naval Observatory, "Earth's Seasons and Apsides" for 2026 (UT).
  const std::vector<Publicado> estaciones{
      {{2026, 3, 20}, 14, 46, 0},     // March equinox
      {{2026, 6, 21}, 8, 24, 90},     // June solstice
      {{2026, 9, 23}, 0, 5, 180},     // September equinox
      {{2026, 12, 21}, 20, 50, 270},  // December solstice
  };
  const platform::TablaDbf& sol = dbf(QStringLiteral("SI_SO.DBF"));
  const platform::TablaDbf& aries = dbf(QStringLiteral("SI_SI.DBF"));
  for (const Publicado& p : estaciones) {
    const double t = sol_en_longitud(sol, aries, p.dato, instante(p));
    ASSERT_GT(t, 0) << p.dato;
    EXPECT_NEAR((t - instante(p)) * 1440.0, 0, 1.0) << "longitud " << p.dato;
  }
}

TEST_F(Tablas, FasesPublicadasAlMinuto) {
  std::vector<std::pair<Publicado, const char*>> fases;
  for (const FasePublicada& f : fases_publicadas())
    fases.push_back({{{f.anio, f.mes, f.dia}, f.hora, f.minuto, 0}, f.luna});
  const auto filas = consulta(QStringLiteral("F_LUNA.mdb"), QStringLiteral("SELECT F_JUL, HORA, LUNA FROM F_LUNA ORDER BY rowid"));
  for (const auto& [p, codigo] : fases) {
    SCOPED_TRACE(clave(p.fecha));
    bool hallada = false;
    for (const QSqlRecord& r : filas) {
      const double t = r.value(0).toDouble() + (r.value(1).toString().left(2).toInt() * 60 +
                                                r.value(1).toString().mid(2).toInt()) / 1440.0;
      if (std::abs(t - instante(p)) > 1.0) continue;
      hallada = true;
      EXPECT_EQ(r.value(2).toString(), QString::fromLatin1(codigo));
      EXPECT_NEAR((t - instante(p)) * 1440.0, 0, 1.0);
    }
    EXPECT_TRUE(hallada);
  }
}

// --- Moon ---------------------------------------------------------------------

TEST_F(Tablas, LunaCadaVeinteMinutosConClavesExactas) {
  const auto filas = consulta(QStringLiteral("LUNA.mdb"),
                              QStringLiteral("SELECT DIA, DIA_JULIA, ANGULO, DECLINACION, DISTANCIA FROM B_LUNA ORDER BY DIA"));
  const double primero = jd_reducido(PRIMER_DIA);
  const int dias = int(jd_reducido(ULTIMO_DIA) - primero) + 1;
  ASSERT_EQ(int(filas.size()), dias * FILAS_LUNA_POR_DIA);
  for (size_t k = 0; k < filas.size(); ++k) {
    SCOPED_TRACE(k);
    const double dia = filas[k].value(0).toDouble();
    const int n = int(k % FILAS_LUNA_POR_DIA);
    const double clave_dia = primero + double(k / FILAS_LUNA_POR_DIA);
    EXPECT_EQ(dia, clave_dia + double(n) / FILAS_LUNA_POR_DIA);
    if (n == 0) {
      EXPECT_EQ(std::fmod(dia, 1.0), 0.5);
    }
    if (n == FILAS_LUNA_POR_DIA / 2) {
      EXPECT_EQ(dia, std::floor(dia));
    }
    EXPECT_EQ(filas[k].value(1).toDouble(), dia);
    const double a = filas[k].value(2).toDouble();
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 360);
    EXPECT_LE(std::abs(filas[k].value(3).toDouble()), 29.0);
    EXPECT_GT(filas[k].value(4).toDouble(), 356000.0);
    EXPECT_LT(filas[k].value(4).toDouble(), 407000.0);
    if (k + 1 < filas.size()) {
      const double siguiente = filas[k + 1].value(1).toDouble();
      EXPECT_LT(std::round(dia * 1e4), std::round(siguiente * 1e4));
      // About 14.5 degrees an hour, a little less at 20 minutes.
      const double paso = a_360(filas[k + 1].value(2).toDouble() - a);
      EXPECT_GT(paso, 4.6);
      EXPECT_LT(paso, 5.0);
    }
  }
}

TEST_F(Tablas, TransitoPorGreenwichConcuerdaConLaTablaDeLaLuna) {
  const auto transitos = consulta(QStringLiteral("TRANSITO.mdb"),
                                  QStringLiteral("SELECT J_TRANSITO, TRANSITO FROM D_FTRANSITO ORDER BY J_TRANSITO"));
  const auto luna = consulta(QStringLiteral("LUNA.mdb"), QStringLiteral("SELECT DIA, ANGULO FROM B_LUNA ORDER BY DIA"));
  const double primero = jd_reducido(PRIMER_DIA);
  ASSERT_EQ(int(transitos.size()) * FILAS_LUNA_POR_DIA, int(luna.size()));
  int sin_transito = 0;
  for (size_t d = 0; d < transitos.size(); ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(transitos[d].value(0).toDouble(), primero + double(d));
    const double h = transitos[d].value(1).toDouble();
    if (h == SIN_TRANSITO) {
      ++sin_transito;
      if (d > 0) {
        EXPECT_NE(transitos[d - 1].value(1).toDouble(), SIN_TRANSITO);
      }
      // No row pair of that day crosses the Greenwich meridian.
      for (size_t k = d * FILAS_LUNA_POR_DIA; k < (d + 1) * FILAS_LUNA_POR_DIA && k + 1 < luna.size(); ++k)
        EXPECT_FALSE(a_180(luna[k].value(1).toDouble()) <= 0 && a_180(luna[k + 1].value(1).toDouble()) > 0);
      continue;
    }
    ASSERT_GE(h, 0);
    ASSERT_LT(h, 24);
    // The hour angle interpolated from the 20-minute rows is 0 there.
    const size_t k = d * FILAS_LUNA_POR_DIA + size_t(h * 3);
    if (k + 1 >= luna.size()) continue;
    const double f = (transitos[d].value(0).toDouble() + h / 24 - luna[k].value(0).toDouble()) * FILAS_LUNA_POR_DIA;
    const double a0 = luna[k].value(1).toDouble();
    const double a1 = a0 + a_360(luna[k + 1].value(1).toDouble() - a0);
    EXPECT_NEAR(a_180(a0 + f * (a1 - a0)), 0, 0.005);
    // The passage is about 50 minutes later each day.
    if (d > 0 && transitos[d - 1].value(1).toDouble() != SIN_TRANSITO) {
      EXPECT_NEAR(h - transitos[d - 1].value(1).toDouble(), 0.85, 0.35);
    }
  }
  // About one day a lunation has no passage.
  EXPECT_GE(sin_transito, 13);
  EXPECT_LE(sin_transito, 16);
}

TEST_F(Tablas, FasesEnOrdenSinHuecosDesdeLaUltimaLunaNuevaDe2025) {
  const auto filas = consulta(QStringLiteral("F_LUNA.mdb"),
                              QStringLiteral("SELECT MES, DIA, HORA, LUNA, F_JUL, MES_UTC, DIA_UTC, HOR_UTC, MIN_UTC, "
                                             "LUN_UTC FROM F_LUNA ORDER BY rowid"));
  const QStringList ciclo{QStringLiteral("LN"), QStringLiteral("CC"), QStringLiteral("LL"), QStringLiteral("CM")};
  const QStringList meses{QStringLiteral("Ene"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                          QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                          QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dic")};
  ASSERT_GT(filas.size(), 52u);
  EXPECT_EQ(filas.front().value(3).toString(), QStringLiteral("LN"));
  EXPECT_EQ(clave(fecha_de(filas.front().value(4).toDouble())) / 100, 202512);
  EXPECT_EQ(clave(fecha_de(filas.back().value(4).toDouble())) / 100, 202701);
  double antes = 0;
  for (size_t i = 0; i < filas.size(); ++i) {
    SCOPED_TRACE(i);
    const QSqlRecord& r = filas[i];
    const Fecha f = fecha_de(r.value(4).toDouble());
    EXPECT_EQ(std::fmod(r.value(4).toDouble(), 1.0), 0.5);
    EXPECT_EQ(r.value(0).toString(), meses[f.mes - 1]);
    EXPECT_EQ(r.value(1).toInt(), f.dia);
    const QString hora = r.value(2).toString();
    ASSERT_EQ(hora.size(), 4);
    EXPECT_LT(hora.left(2).toInt(), 24);
    EXPECT_LT(hora.mid(2).toInt(), 60);
    EXPECT_EQ(r.value(3).toString(), ciclo[int(i) % 4]);
    for (int c = 5; c < 10; ++c) EXPECT_TRUE(r.value(c).toString().isEmpty());
    // A quarter of a lunation apart: from about 6.5 to 8.5 days.
    const double t = r.value(4).toDouble() + (hora.left(2).toInt() * 60 + hora.mid(2).toInt()) / 1440.0;
    if (i > 0) {
      EXPECT_GT(t - antes, 6.4);
      EXPECT_LT(t - antes, 8.6);
    }
    antes = t;
  }
  // The last new moon of 2025 opens the table: the next one is in 2026.
  EXPECT_EQ(clave(fecha_de(filas[4].value(4).toDouble())) / 10000, 2026);
}

}  // namespace
