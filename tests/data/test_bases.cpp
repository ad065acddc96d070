// The delivered databases of the built system's folder: names of files,
// tables, columns and indexes, the delivered rows, and the orders readers rely
// on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <array>
#include <map>
#include <vector>

#include "carpeta_prueba.h"
#include "data/datos.h"
#include "platform/archivos_sistema.h"
#include "platform/basedatos.h"
#include "platform/sistema.h"

using platform::BaseDatos;

namespace {

QString fuente(const QString& nombre) { return QDir(QStringLiteral(VELDRANA_DATOS_FUENTES)).filePath(nombre); }

// Reads the built folder in place (nothing here writes).
class Entregadas : public ::testing::Test {
 protected:
  void SetUp() override { platform::fijar_carpeta_sistema(carpeta_entrega()); }
};

QStringList tablas(BaseDatos& db) {
  QStringList r;
  for (const auto& f : db.filas(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
    r.append(f.value(0).toString());
  return r;
}

// "NAME:TYPE" for each column in order; TEXT unless stated.
QStringList columnas(BaseDatos& db, const QString& tabla) {
  QStringList r;
  for (const auto& f : db.filas(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {tabla}))
    r.append(f.value(0).toString() + QLatin1Char(':') + f.value(1).toString());
  return r;
}

QStringList esperadas(const QString& lista) {
  QStringList r;
  for (const QString& c : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    r.append(c.contains(QLatin1Char(':')) ? c : c + QStringLiteral(":TEXT"));
  return r;
}

// The databases of work tables only, each delivered a second time empty
// under the name of its copy, as the list of the system's files gives them.
std::vector<platform::ArchivoSistema> bases_de_trabajo() {
  std::vector<platform::ArchivoSistema> r;
  for (const platform::ArchivoSistema& a : platform::archivos_sistema())
    if (a.papel == platform::Papel::TrabajoConCopiaVacia) r.push_back(a);
  return r;
}

QStringList columna_ordenada(BaseDatos& db, const QString& sql) {
  QStringList r;
  for (const auto& f : db.filas(sql)) r.append(f.value(0).toString());
  return r;
}

}  // namespace

// Every database holds exactly the tables the almanac reads and writes, with
// the columns in the spelling its code uses (`Oct` in mixed case included).
TEST_F(Entregadas, TablasYColumnas) {
  const QString localidad =
      QStringLiteral("Id:INTEGER lugar LAT_GRA:INTEGER LAT_MIN:INTEGER LON_GRA:INTEGER LON_MIN:INTEGER");
  struct Tabla {
    QString base, tabla, columnas;
  };
  std::vector<Tabla> casos = {
      {"ENTRA.MDB", "ENTRA",
       "A_FECHA M_FECHA D_FECHA H_OFICIAL M_OFICIAL S_OFICIAL SIGNO_HU H_HUSO M_HUSO "
       "SIGNO_LO G_LONG M_LONG S_LONG SIGNO_LA G_LAT M_LAT S_LAT"},
      {"MULTIPLE.MDB", "MULTIPLE",
       "NUMERO:INTEGER FECHA DIA_1 DIA_2 DIA_3 DIA_4 DIA_5 DIA_6 DIA_7 DIA_8 DIA_9 "
       "PRI SEG TER CUA QUI SEX SEP Oct NOV DEC"},
      {"MULTIPLE.MDB", "MULTIPLE_ILU", "NUMERO:INTEGER FECHA DIA_1 PRI DIA_2 SEG"},
      {"MULTIPLE.MDB", "TRAN_PLA", "NUMERO_PLA:INTEGER DI_SOLI DI_SAL1 DI_TRA1 HO_SAL1 HO_TRA1 DI_PUE1 HO_PUE1"},
      {"MULTIPLE_LU.MDB", "MULTIPLE_LU",
       "NUMERO:INTEGER FECHA PRI_FECHA PRI_JULIANO PRI SEG_FECHA SEG_JULIANO SEG TER QUI CUA "
       "SAL_AZI PUE_AZI ORDEN:INTEGER"},
      {"MULTIPLE_LU.MDB", "FECHA_TRAN", "FE_TRAN HO_TRAN AL_TRAN AZ_TRAN ORDEN:INTEGER"},
      {"MULTIPLE_LU.MDB", "MUL_TRANSICION",
       "NUMERO:INTEGER FEC_SOL SOL_JUL:REAL FEC_SAL SAL_JUL:REAL HOR_SAL AZI_SAL HOR_TRA ALT_TRA "
       "FEC_PUE PUE_JUL:REAL HOR_PUE AZI_PUE ORDEN:INTEGER"},
      {"MULTIPLE_LU.MDB", "MUL_TRANSICION_I",
       "FEC_SOL FEC_SAL HOR_SAL AZI_SAL FEC_PUE HOR_PUE AZI_PUE FEC_TRA HOR_TRA ALT_TRA ORDEN:INTEGER"},
      {"MULTIPLE_LU.MDB", "FECHA_T_FIN", "DE_TRAN DO_TRAN DL_TRAN"},
      {"SALIDA_IMP.MDB", "SALIDA_IMP", "SALIDA_IMP ORDEN:INTEGER"},
      {"MESES.mdb", "MESES", "MESES ORDEN:INTEGER"},
      {"NOM_PROVINCIAS.mdb", "NOM_PROVINCIAS", "NOM_PROV ORDEN:INTEGER"},
      {"P_CIUDADES.mdb", "INTERNACIONAL", "lugar HUSO LATITUD LONGITUD ORDEN:INTEGER"},
  };
  for (const auto& [codigo, nombre] : datos::provincias()) casos.push_back({"PRUEBA_BSAS.mdb", codigo, localidad});

  std::map<QString, QStringList> por_base;
  for (const Tabla& t : casos) {
    BaseDatos db(t.base);
    EXPECT_EQ(columnas(db, t.tabla), esperadas(t.columnas)) << qPrintable(t.base + " " + t.tabla);
    por_base[t.base].append(t.tabla);
  }
  // No table beyond those, and every delivered database is among them.
  for (auto& [base, lista] : por_base) {
    BaseDatos db(base);
    lista.sort();
    EXPECT_EQ(tablas(db), lista) << qPrintable(base);
  }
  QStringList bases;
  for (const QString& a : datos::archivos_entregados())
    if (a.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) bases.append(a);
  // The empty copies of the work databases are checked below.
  for (const platform::ArchivoSistema& b : bases_de_trabajo()) bases.removeAll(b.copia);
  for (const QString& b : bases) EXPECT_TRUE(por_base.count(b)) << qPrintable(b);
  EXPECT_EQ(int(por_base.size()), int(bases.size()));
}

// Each database of work tables is delivered a second time, empty, under the
// name of its copy: the same tables, columns and indexes, no row.
TEST_F(Entregadas, CadaBaseDeTrabajoTieneSuCopiaVacia) {
  const QString esquema = QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name");
  const std::vector<platform::ArchivoSistema> bases = bases_de_trabajo();
  ASSERT_FALSE(bases.empty());
  for (const platform::ArchivoSistema& b : bases) {
    BaseDatos base(b.nombre);
    BaseDatos copia(b.copia);
    const auto filas_base = base.filas(esquema);
    const auto filas_copia = copia.filas(esquema);
    ASSERT_EQ(filas_copia.size(), filas_base.size()) << qPrintable(b.nombre);
    for (size_t i = 0; i < filas_base.size(); ++i)
      for (int c = 0; c < 4; ++c)
        EXPECT_EQ(filas_copia[i].value(c).toString(), filas_base[i].value(c).toString()) << qPrintable(b.nombre);
    for (const QString& t : tablas(copia))
      EXPECT_EQ(copia.valor(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)).toInt(), 0)
          << qPrintable(b.copia + " " + t);
  }
}

// The named indexes of the Moon tables, which allow repeated dates; and the
// Id key of every locality table.
TEST_F(Entregadas, Indices) {
  BaseDatos lu(QStringLiteral("MULTIPLE_LU.MDB"));
  const std::vector<std::array<QString, 3>> indices = {
      {"FE_TRAN", "FECHA_TRAN", "FE_TRAN"},
      {"F_SALID", "MUL_TRANSICION", "FEC_SAL"},
      {"F_PUEST", "MUL_TRANSICION", "FEC_PUE"},
  };
  for (const auto& [indice, tabla, campo] : indices) {
    const auto lista =
        lu.filas(QStringLiteral("SELECT \"unique\" FROM pragma_index_list(?) WHERE name = ?"), {tabla, indice});
    ASSERT_EQ(lista.size(), 1u) << qPrintable(indice);
    EXPECT_EQ(lista[0].value(0).toInt(), 0) << qPrintable(indice) << " must allow repeated dates";
    EXPECT_EQ(lu.valor(QStringLiteral("SELECT name FROM pragma_index_info(?) WHERE seqno = 0"), {indice}).toString(),
              campo);
  }

  // Index names are unique within an SQLite file: the ID index of each
  // province table is its primary key on Id.
  BaseDatos loc(QStringLiteral("PRUEBA_BSAS.mdb"));
  for (const auto& [codigo, nombre] : datos::provincias())
    EXPECT_EQ(loc.valor(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk = 1"), {codigo}).toString(),
              QStringLiteral("Id"))
        << qPrintable(codigo);
}

// The delivered request: one row, every field a text of the form the entry
// dialog writes, holding 01/01/2026 12:00:00 at Buenos Aires, zone -3:00.
TEST_F(Entregadas, PedidoEntregado) {
  BaseDatos db(QStringLiteral("entra.mdb"));
  const auto filas = db.filas(QStringLiteral("SELECT * FROM ENTRA"));
  ASSERT_EQ(filas.size(), 1u);
  const QSqlRecord& f = filas[0];
  struct Campo {
    const char* nombre;
    const char* forma;
    const char* valor;
  };
  const Campo campos[] = {
      {"A_FECHA", "^\\d{4}$", "2026"},
      {"M_FECHA", "^(0[1-9]|1[0-2])$", "01"},
      {"D_FECHA", "^(0[1-9]|[12]\\d|3[01])$", "01"},
      {"H_OFICIAL", "^([01]\\d|2[0-3])$", "12"},
      {"M_OFICIAL", "^[0-5]\\d$", "00"},
      {"S_OFICIAL", "^[0-5]\\d$", "00"},
      {"SIGNO_HU", "^[-+ ]$", "-"},
      {"H_HUSO", "^(0\\d|1[0-3])$", "03"},
      {"M_HUSO", "^(00|30)$", "00"},
      {"SIGNO_LO", "^[-+ ]$", "-"},
      {"G_LONG", "^(0\\d\\d|1[0-7]\\d)$", "058"},
      {"M_LONG", "^[0-5]\\d$", "22"},
      {"S_LONG", "^[0-5]\\d$", "00"},
      {"SIGNO_LA", "^[-+ ]$", "-"},
      {"G_LAT", "^([0-7]\\d|8[01])$", "34"},
      {"M_LAT", "^[0-5]\\d$", "36"},
      {"S_LAT", "^[0-5]\\d$", "00"},
  };
  ASSERT_EQ(f.count(), int(std::size(campos)));
  for (const Campo& c : campos) {
    const QVariant v = f.value(QLatin1String(c.nombre));
    ASSERT_FALSE(v.isNull()) << c.nombre;
    EXPECT_EQ(v.typeId(), QMetaType::QString) << c.nombre;
    EXPECT_TRUE(QRegularExpression(QLatin1String(c.forma)).match(v.toString()).hasMatch())
        << c.nombre << " = \"" << qPrintable(v.toString()) << "\"";
    EXPECT_EQ(v.toString(), QString::fromUtf8(c.valor)) << c.nombre;
  }
}

// Months in calendar order, each beginning with its two-digit number.
TEST_F(Entregadas, Meses) {
  BaseDatos db(QStringLiteral("MESES.mdb"));
  const QStringList meses = columna_ordenada(db, QStringLiteral("SELECT MESES FROM MESES ORDER BY ORDEN"));
  EXPECT_EQ(meses, QStringList({"01-Enero", "02-Febrero", "03-Marzo", "04-Abril", "05-Mayo", "06-Junio", "07-Julio",
                                "08-Agosto", "09-Septiembre", "10-Octubre", "11-Noviembre", "12-Diciembre"}));
}

// Position i of the province list names the province whose locality table is
// code i, and every such table offers at least one locality.
TEST_F(Entregadas, ProvinciasYSusTablas) {
  BaseDatos nombres(QStringLiteral("NOM_PROVINCIAS.mdb"));
  const QStringList lista =
      columna_ordenada(nombres, QStringLiteral("SELECT NOM_PROV FROM NOM_PROVINCIAS ORDER BY ORDEN"));
  ASSERT_EQ(lista.size(), 25);
  const QList<datos::Provincia> provincias = datos::provincias();
  ASSERT_EQ(provincias.size(), 25);
  // A few fixed points of the list the place dialog shows.
  EXPECT_EQ(provincias[0].tabla, "BSAS");
  EXPECT_EQ(lista[0], "Buenos Aires");
  EXPECT_EQ(provincias[20].tabla, "MAAN");
  EXPECT_EQ(lista[20], QString::fromUtf8("Antártida e Islas del Atlántico Sur"));
  EXPECT_EQ(provincias[24].tabla, "CIAU");
  EXPECT_EQ(lista[24], QString::fromUtf8("Ciudad Autónoma de Buenos Aires"));
  BaseDatos loc(QStringLiteral("PRUEBA_BSAS.mdb"));
  for (int i = 0; i < 25; ++i) {
    const auto& [codigo, nombre] = provincias[i];
    EXPECT_EQ(lista[i], nombre) << "position " << i;
    EXPECT_GE(loc.valor(QStringLiteral("SELECT COUNT(*) FROM ") + codigo).toInt(), 1) << qPrintable(codigo);
  }
}

// No locality outside the ranges of the entry dialogs' arrows, none without
// a value, and every locality of the source is there unless it was left out.
TEST_F(Entregadas, LocalidadesDentroDeLasFlechas) {
  BaseDatos loc(QStringLiteral("PRUEBA_BSAS.mdb"));
  int total = 0;
  for (const auto& [codigo, nombre] : datos::provincias()) {
    const auto filas = loc.filas(QStringLiteral("SELECT * FROM %1 ORDER BY Id").arg(codigo));
    total += int(filas.size());
    for (const QSqlRecord& f : filas) {
      const QString quien = codigo + QLatin1Char(' ') + f.value("lugar").toString();
      for (const char* c : {"Id", "lugar", "LAT_GRA", "LAT_MIN", "LON_GRA", "LON_MIN"})
        EXPECT_FALSE(f.value(c).isNull()) << qPrintable(quien) << " " << c;
      EXPECT_FALSE(f.value("lugar").toString().trimmed().isEmpty()) << qPrintable(quien);
      EXPECT_LE(f.value("LAT_GRA").toInt(), 81) << qPrintable(quien);
      EXPECT_LE(f.value("LON_GRA").toInt(), 179) << qPrintable(quien);
      EXPECT_LE(f.value("LAT_MIN").toInt(), 59) << qPrintable(quien);
      EXPECT_LE(f.value("LON_MIN").toInt(), 59) << qPrintable(quien);
      for (const char* c : {"LAT_GRA", "LAT_MIN", "LON_GRA", "LON_MIN"})
        EXPECT_GE(f.value(c).toInt(), 0) << qPrintable(quien);
    }
  }
  const auto fuente_csv = datos::leer_csv(fuente(QStringLiteral("localidades.csv")));
  const QString omitidos = QString::fromUtf8([] {
    QFile f(fuente(QStringLiteral("omitidos.txt")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }());
  const int omitidas = int(omitidos.count(QStringLiteral("\nlocalidades.csv:")));
  EXPECT_EQ(total, int(fuente_csv.filas.size()) - omitidas);
}

// World cities in the text forms read by character position, within the
// arrows' ranges, in the order of the source; the left-out ones are absent.
TEST_F(Entregadas, CiudadesDentroDeLasFlechas) {
  BaseDatos db(QStringLiteral("P_CIUDADES.mdb"));
  const auto filas =
      db.filas(QStringLiteral("SELECT lugar, HUSO, LATITUD, LONGITUD, ORDEN FROM INTERNACIONAL ORDER BY ORDEN"));
  const QRegularExpression huso(QStringLiteral("^[+-](0\\d|1[0-3])(00|30)$"));
  const QRegularExpression latitud(QStringLiteral("^[+-]([0-7]\\d|8[01])[0-5]\\d$"));
  const QRegularExpression longitud(QStringLiteral("^[+-](0\\d\\d|1[0-7]\\d)[0-5]\\d$"));
  QStringList nombres;
  for (const QSqlRecord& f : filas) {
    const QString lugar = f.value(0).toString();
    nombres.append(lugar);
    EXPECT_TRUE(huso.match(f.value(1).toString()).hasMatch()) << qPrintable(lugar + " " + f.value(1).toString());
    EXPECT_TRUE(latitud.match(f.value(2).toString()).hasMatch()) << qPrintable(lugar + " " + f.value(2).toString());
    EXPECT_TRUE(longitud.match(f.value(3).toString()).hasMatch()) << qPrintable(lugar + " " + f.value(3).toString());
  }
  // The list shows the source's order; names come through in UTF-8 unchanged.
  QStringList esperados;
  QStringList omitidos;
  const auto fuente_csv = datos::leer_csv(fuente(QStringLiteral("ciudades.csv")));
  for (const QStringList& f : fuente_csv.filas) {
    if (datos::motivo_omision_ciudad(f[1], f[2], f[3]).isEmpty())
      esperados.append(f[0]);
    else
      omitidos.append(f[0]);
  }
  EXPECT_EQ(nombres, esperados);
  EXPECT_TRUE(nombres.contains(QStringLiteral("Adís Abeba")));
  EXPECT_TRUE(omitidos.contains(QStringLiteral("Katmandú")));  // zone +05:45
  for (const QString& o : omitidos) EXPECT_FALSE(nombres.contains(o)) << qPrintable(o);
}

// One row a city: no name listed twice and no place under two names (a city
// once held both its Spanish and its own name); the names are the Spanish
// ones the tests and users look for.
TEST_F(Entregadas, CiudadesUnaFilaCadaUna) {
  BaseDatos db(QStringLiteral("P_CIUDADES.mdb"));
  QSet<QString> nombres, lugares;
  for (const QSqlRecord& f : db.filas(QStringLiteral("SELECT lugar, LATITUD, LONGITUD FROM INTERNACIONAL"))) {
    const QString lugar = f.value(0).toString().trimmed();
    EXPECT_FALSE(nombres.contains(lugar)) << qPrintable(lugar);
    const QString donde = f.value(1).toString() + f.value(2).toString();
    EXPECT_FALSE(lugares.contains(donde)) << qPrintable(lugar + " " + donde);
    nombres.insert(lugar);
    lugares.insert(donde);
  }
  for (const char* n : {"Copenhague", "Jartum", "La Haya", "Belgrado", "Ciudad del Vaticano", "Shenyang", "San José",
                        "Montreal", "Puerto Príncipe", "Puerto España", "Calcuta"})
    EXPECT_TRUE(nombres.contains(QString::fromUtf8(n))) << n;
  for (const char* n : {"København", "Khartoum", "The Hague", "Belgrade", "Vatican City", "Shenyeng", "San Jose",
                        "Montréal", "Port-au-Prince", "Port-of-Spain", "Kolkata"})
    EXPECT_FALSE(nombres.contains(QString::fromUtf8(n))) << n;
}

// A place of the Argentine locality list is never also a world city: the
// South Atlantic islands are there under their Argentine names (Puerto
// Argentino, Grytviken), not as Stanley or Grytviken of the world list.
TEST_F(Entregadas, NingunaCiudadDelMundoEsUnaLocalidadArgentina) {
  QSet<QString> localidades;  // "-DDMM -DDDMM": south and west, as the cities write them
  const auto csv = datos::leer_csv(fuente(QStringLiteral("localidades.csv")));
  const int lat_gra = int(csv.cabecera.indexOf(QStringLiteral("LAT_GRA")));
  ASSERT_GE(lat_gra, 0);
  for (const QStringList& f : csv.filas)
    localidades.insert(QStringLiteral("-%1%2 -%3%4")
                           .arg(f[lat_gra].toInt(), 2, 10, QLatin1Char('0'))
                           .arg(f[lat_gra + 1].toInt(), 2, 10, QLatin1Char('0'))
                           .arg(f[lat_gra + 2].toInt(), 3, 10, QLatin1Char('0'))
                           .arg(f[lat_gra + 3].toInt(), 2, 10, QLatin1Char('0')));
  ASSERT_TRUE(localidades.contains(QStringLiteral("-5142 -05751")));  // Puerto Argentino
  BaseDatos db(QStringLiteral("P_CIUDADES.mdb"));
  QStringList nombres;
  for (const QSqlRecord& f : db.filas(QStringLiteral("SELECT lugar, LATITUD, LONGITUD FROM INTERNACIONAL"))) {
    const QString lugar = f.value(0).toString().trimmed();
    nombres.append(lugar);
    EXPECT_FALSE(localidades.contains(f.value(1).toString() + QLatin1Char(' ') + f.value(2).toString()))
        << qPrintable(lugar);
  }
  EXPECT_FALSE(nombres.contains(QStringLiteral("Stanley")));
  EXPECT_FALSE(nombres.contains(QStringLiteral("Grytviken")));
}

// Work tables are delivered empty; the template is one line holding a blank,
// and the rows file starts equal to it.
TEST_F(Entregadas, TablasDeTrabajoVaciasYPlantilla) {
  for (const QString& base :
       {QStringLiteral("MULTIPLE.MDB"), QStringLiteral("MULTIPLE_LU.MDB"), QStringLiteral("SALIDA_IMP.MDB")}) {
    BaseDatos db(base);
    for (const QString& t : tablas(db))
      EXPECT_EQ(db.valor(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(), 0) << qPrintable(base + " " + t);
  }
  for (const QString& nombre : {QStringLiteral("SALIDAX.TXT"), QStringLiteral("SALIDA.TXT")}) {
    QFile f(platform::archivo_sistema(nombre));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(nombre);
    EXPECT_EQ(f.readAll(), QByteArray(" \r\n")) << qPrintable(nombre);
  }
}

// On a copy of the folder: the orders the work tables' readers rely on, and
// texts that come back exactly as written.
TEST(TablasDeTrabajo, NumeroOrdenaComoNumeroYLosTextosVuelvenIguales) {
  CarpetaPrueba c;
  BaseDatos db(QStringLiteral("MULTIPLE.MDB"));
  std::vector<QVariantList> filas;
  for (int i = 366; i >= 1; --i)  // written backwards, NUMERO given as text
    filas.push_back({QString::number(i), QStringLiteral(" B/H "), QStringLiteral("058"), QString()});
  db.ejecutar_lote(QStringLiteral("INSERT INTO MULTIPLE (NUMERO, PRI, Oct, DEC) VALUES (?, ?, ?, ?)"), filas);
  const auto leidas = db.filas(QStringLiteral("SELECT NUMERO, PRI, Oct, DEC FROM MULTIPLE ORDER BY NUMERO"));
  ASSERT_EQ(leidas.size(), 366u);
  for (int i = 0; i < 366; ++i) ASSERT_EQ(leidas[i].value(0).toInt(), i + 1);
  EXPECT_EQ(leidas[0].value(1).toString(), QStringLiteral(" B/H "));
  EXPECT_EQ(leidas[0].value(2).toString(), QStringLiteral("058"));
  EXPECT_EQ(leidas[0].value(3).toString(), QString());

  BaseDatos lu(QStringLiteral("MULTIPLE_LU.MDB"));
  lu.ejecutar(QStringLiteral("INSERT INTO MUL_TRANSICION (SOL_JUL) VALUES (?)"), {11041.5});
  EXPECT_EQ(lu.valor(QStringLiteral("SELECT SOL_JUL FROM MUL_TRANSICION")).toDouble(), 11041.5);
  lu.ejecutar(QStringLiteral("INSERT INTO MULTIPLE_LU (SEG_JULIANO) VALUES (?)"), {QStringLiteral("0,002570123")});
  EXPECT_EQ(lu.valor(QStringLiteral("SELECT SEG_JULIANO FROM MULTIPLE_LU")).toString(), QStringLiteral("0,002570123"));
}

// Tables whose readers take the rows in the order written, without a key of
// their own (or with a key that repeats), give them back in that order
// through ORDEN, also after being emptied and filled again.
TEST(TablasDeTrabajo, ElOrdenDeEscrituraSeConserva) {
  CarpetaPrueba c;
  struct Caso {
    QString base, tabla, campo, orden;
  };
  const Caso casos[] = {
      {"SALIDA_IMP.MDB", "SALIDA_IMP", "SALIDA_IMP", "ORDER BY ORDEN"},
      {"MULTIPLE_LU.MDB", "MUL_TRANSICION_I", "FEC_SAL", "ORDER BY ORDEN"},
      {"MULTIPLE_LU.MDB", "MULTIPLE_LU", "FECHA", "ORDER BY NUMERO, ORDEN"},
      {"MULTIPLE_LU.MDB", "MUL_TRANSICION", "FEC_SOL", "ORDER BY NUMERO, ORDEN"},
  };
  const QStringList lineas = {QStringLiteral("zeta"),     QString(),
                              QStringLiteral("        "), QStringLiteral("alfa"),
                              QStringLiteral("medio"),    QStringLiteral("01/01/26")};
  for (const Caso& caso : casos) {
    BaseDatos db(caso.base);
    const QString insertar = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(caso.tabla, caso.campo);
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
      db.ejecutar(QStringLiteral("DELETE FROM ") + caso.tabla);
      for (const QString& l : lineas) db.ejecutar(insertar, {l});
      EXPECT_EQ(columna_ordenada(db, QStringLiteral("SELECT %1 FROM %2 %3").arg(caso.campo, caso.tabla, caso.orden)),
                lineas)
          << qPrintable(caso.tabla);
    }
  }

  // Repeated transit dates through the FE_TRAN index: date order, and the
  // rows of one date in the order written.
  BaseDatos lu(QStringLiteral("MULTIPLE_LU.MDB"));
  const std::vector<QVariantList> transitos = {
      {"03/01/26", "a"}, {"02/01/26", "b"}, {"03/01/26", "c"}, {"02/01/26", "d"}, {"03/01/26", "e"}};
  lu.ejecutar_lote(QStringLiteral("INSERT INTO FECHA_TRAN (FE_TRAN, HO_TRAN) VALUES (?, ?)"), transitos);
  EXPECT_EQ(
      columna_ordenada(lu, QStringLiteral("SELECT HO_TRAN FROM FECHA_TRAN WHERE FE_TRAN = '03/01/26' ORDER BY ORDEN")),
      QStringList({"a", "c", "e"}));
  EXPECT_EQ(columna_ordenada(lu, QStringLiteral("SELECT HO_TRAN FROM FECHA_TRAN ORDER BY FE_TRAN, ORDEN")),
            QStringList({"b", "d", "a", "c", "e"}));
}

// What the build put into the delivery folder is what its list ENTREGA.txt
// names, nothing more or less: every file of the list of the system's files
// and the copy it is put back from among them, none empty, and the copy of
// a data file byte for byte the file as delivered.
TEST(CarpetaDePrueba, LaEntregaEsSuLista) {
  const QStringList lista = archivos_entregados(carpeta_entrega());
  QStringList en_la_carpeta =
      QDir(carpeta_entrega()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  en_la_carpeta.removeAll(QStringLiteral("ENTREGA.txt"));
  QStringList esperados = lista;
  en_la_carpeta.sort();
  esperados.sort();
  EXPECT_EQ(en_la_carpeta, esperados);
  EXPECT_EQ(lista.size(), QSet<QString>(lista.begin(), lista.end()).size()) << "un nombre repetido en ENTREGA.txt";
  for (const QString& n : lista) EXPECT_GT(QFileInfo(QDir(carpeta_entrega()).filePath(n)).size(), 0) << qPrintable(n);
  for (const platform::ArchivoSistema& a : platform::archivos_sistema()) {
    EXPECT_TRUE(lista.contains(a.nombre)) << a.nombre.toStdString();
    if (a.copia.isEmpty()) continue;
    EXPECT_TRUE(lista.contains(a.copia)) << a.copia.toStdString();
    if (a.papel == platform::Papel::DatosConCopiaEntregada) {
      EXPECT_EQ(leer_bytes(QDir(carpeta_entrega()).filePath(a.copia)),
                leer_bytes(QDir(carpeta_entrega()).filePath(a.nombre)))
          << a.copia.toStdString();
    }
  }
}

// The tests' private copy of the system's folder holds the delivered files
// and nothing else, each as the build made it: what a run of the program left
// in the built system's folder (its lock, its report files, used work
// tables), or anything else that lies beside the delivered files, never
// comes into it.
TEST(CarpetaDePrueba, SoloLosArchivosEntregados) {
  const QStringList lista = archivos_entregados(carpeta_entrega());
  for (const char* n : {"P_CIUDADES.mdb", "MULTIPLE.MDB", "LUNA.mdb", "SI_SO.DBF", "AVISO.ICO", "Ayuda_e.html",
                        "FASES.htm", "LiberationSans-Regular.ttf", "LiberationMono-BoldItalic.ttf"})
    EXPECT_TRUE(lista.contains(QLatin1String(n))) << n;

  // A delivery folder with what a killed run leaves beside the delivered
  // files: a lock that is a folder, report files, a work table's journal.
  QTemporaryDir entrega;
  copiar_entregados(carpeta_entrega(), entrega.path());
  QFile::copy(QDir(carpeta_entrega()).filePath(QStringLiteral("ENTREGA.txt")),
              entrega.filePath(QStringLiteral("ENTREGA.txt")));
  ASSERT_TRUE(QDir(entrega.path()).mkdir(QStringLiteral("VELDRANA.LCK")));
  for (const char* n : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "JULIANO.TXT", "MULTIPLE.MDB-journal"})
    escribir_bytes(entrega.filePath(QLatin1String(n)), "de una corrida");

  QTemporaryDir copia;
  copiar_entregados(entrega.path(), copia.path());
  QStringList en_la_copia = QDir(copia.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
  QStringList esperados = lista;
  en_la_copia.sort();
  esperados.sort();
  EXPECT_EQ(en_la_copia, esperados);

  // And the private copy of a test is the build's delivery, byte for byte.
  CarpetaPrueba c;
  QStringList en_la_prueba = QDir(c.ruta()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
  en_la_prueba.sort();
  EXPECT_EQ(en_la_prueba, esperados);
  for (const QString& n : lista)
    EXPECT_EQ(leer_bytes(c.archivo(n)), leer_bytes(QDir(carpeta_entrega()).filePath(n))) << qPrintable(n);
}
