#include "carpeta_prueba.h"
#include "platform/basedatos.h"
#include "platform/errores.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <iterator>
#include <gtest/gtest.h>

using namespace platform;

namespace {
void crear(const QString& ruta) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "crear");
    db.setDatabaseName(ruta);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("CREATE TABLE MULTIPLE (NUMERO INTEGER, FECHA TEXT)"));
  }
  QSqlDatabase::removeDatabase("crear");
}
}  // namespace

TEST(BaseDatos, ValoresAtadosYOrdenNumerico) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  crear(c.archivo("MULTIPLE.MDB"));
  BaseDatos db("multiple.mdb");
  std::vector<QVariantList> filas;
  for (int i = 366; i >= 1; --i) filas.push_back({i, QStringLiteral("'; DROP TABLE MULTIPLE; --%1").arg(i)});
  db.ejecutar_lote("INSERT INTO MULTIPLE (NUMERO, FECHA) VALUES (?, ?)", filas);
  const auto leidas = db.filas("SELECT * FROM MULTIPLE order by NUMERO");
  ASSERT_EQ(leidas.size(), 366u);
  for (int i = 0; i < 366; ++i) EXPECT_EQ(leidas[i].value("numero").toInt(), i + 1);
  EXPECT_EQ(leidas[0].value("FECHA").toString(), QStringLiteral("'; DROP TABLE MULTIPLE; --1"));
}

// Texts bound into one prepared statement row after row, each row's text
// stored as given (plain, accented, empty, null, long, the same twice), read
// back through Qt's own driver; and the statement's rows read back the same.
TEST(BaseDatos, TextosDeUnaSentenciaFilaTrasFila) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  crear(c.archivo("MULTIPLE.MDB"));
  const QString textos[] = {QStringLiteral("01/01/26"),
                            QString::fromUtf8("Año ±12° 30′"),
                            QStringLiteral(""),
                            QString(),
                            QStringLiteral("x").repeated(5000),
                            QStringLiteral("17:05"),
                            QStringLiteral("17:05"),
                            QStringLiteral("a"),
                            QString::fromUtf8("ñ")};
  const int n = int(std::size(textos));
  BaseDatos db("MULTIPLE.MDB");
  db.transaccion([&] {
    Sentencia q(db, QStringLiteral("INSERT INTO MULTIPLE (NUMERO, FECHA) VALUES (?, ?)"));
    for (int i = 0; i < n; ++i) {
      q.entero(0, i).texto(1, textos[i]);
      q.ejecutar();
    }
  });
  const auto leidas = db.filas("SELECT NUMERO, FECHA FROM MULTIPLE ORDER BY NUMERO");
  ASSERT_EQ(int(leidas.size()), n);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(leidas[size_t(i)].value(0).toInt(), i);
    EXPECT_EQ(leidas[size_t(i)].value(1).toString(), textos[i]) << i;
    EXPECT_EQ(leidas[size_t(i)].isNull(1), textos[i].isNull()) << i;
  }
  Sentencia q(db, QStringLiteral("SELECT FECHA FROM MULTIPLE ORDER BY NUMERO"));
  for (int i = 0; i < n; ++i) {
    ASSERT_TRUE(q.siguiente());
    EXPECT_EQ(q.texto(0), textos[i]) << i;
    EXPECT_EQ(q.texto(0).isNull(), textos[i].isNull()) << i;
  }
  EXPECT_FALSE(q.siguiente());
}

// Numbers read straight from the engine: row after row, bound values, NULL
// as 0, and a faulty query as one ErrorDatos.
TEST(BaseDatos, NumerosFilaTrasFila) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  crear(c.archivo("MULTIPLE.MDB"));
  BaseDatos db("MULTIPLE.MDB");
  db.ejecutar_lote("INSERT INTO MULTIPLE (NUMERO, FECHA) VALUES (?, ?)", {{3, "2.5"}, {1, "0.25"}, {2, QVariant()}});
  EXPECT_EQ(db.numeros("SELECT NUMERO, FECHA FROM MULTIPLE WHERE NUMERO >= ? ORDER BY NUMERO", {1.5}),
            (std::vector<double>{2, 0, 3, 2.5}));
  EXPECT_TRUE(db.numeros("SELECT NUMERO FROM MULTIPLE WHERE NUMERO > ?", {5}).empty());
  EXPECT_THROW(db.numeros("SELECT X FROM NO_EXISTE"), ErrorDatos);
}

TEST(BaseDatos, UnaTransaccionQueFallaNoDejaNada) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  crear(c.archivo("MULTIPLE.MDB"));
  BaseDatos db("MULTIPLE.MDB");
  EXPECT_THROW(db.transaccion([&] {
    db.ejecutar("INSERT INTO MULTIPLE (NUMERO) VALUES (1)");
    db.ejecutar("INSERT INTO NO_EXISTE (NUMERO) VALUES (2)");
  }),
               ErrorDatos);
  EXPECT_EQ(db.valor("SELECT count(*) FROM MULTIPLE").toInt(), 0);
  EXPECT_TRUE(db.tiene_tabla("multiple"));
  EXPECT_FALSE(db.tiene_tabla("NO_EXISTE"));
}

TEST(BaseDatos, UnaBaseQueFaltaNoSeCrea) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  EXPECT_THROW(BaseDatos("ENTRA.MDB"), ErrorDatos);
  EXPECT_FALSE(QFile::exists(c.archivo("ENTRA.MDB")));
}

// A damaged base is an error of the request that names the file, never an
// empty answer: a file that is no database, and a page ruined part-way
// through a table, whose first rows still read.
TEST(BaseDatos, UnaBaseDaniadaEsUnErrorQueLaNombra) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  const QString danada = QString::fromUtf8("La base SI_SO.MDB está dañada.");

  escribir_bytes(c.archivo("SI_SO.MDB"), QByteArray(8192, 'x'));
  try {
    BaseDatos db("SI_SO.MDB");
    db.valor("SELECT count(*) FROM SI_SO");
    ADD_FAILURE() << "una base que no es base";
  } catch (const ErrorDatos& e) {
    EXPECT_TRUE(e.texto().startsWith(danada)) << e.texto().toStdString();
  }

  QFile::remove(c.archivo("SI_SO.MDB"));
  crear(c.archivo("SI_SO.MDB"));
  {
    BaseDatos db("SI_SO.MDB");
    std::vector<QVariantList> filas;
    for (int i = 1; i <= 2000; ++i) filas.push_back({i, QString(200, QLatin1Char('a' + i % 26))});
    db.ejecutar_lote("INSERT INTO MULTIPLE (NUMERO, FECHA) VALUES (?, ?)", filas);
  }
  QByteArray b = leer_bytes(c.archivo("SI_SO.MDB"));
  ASSERT_GT(b.size(), 40 * 4096);
  b.replace(30 * 4096, 2 * 4096, QByteArray(2 * 4096, '\xff'));
  escribir_bytes(c.archivo("SI_SO.MDB"), b);
  BaseDatos db("SI_SO.MDB");
  const struct {
    const char* caso;
    std::function<void()> leer;
  } lecturas[] = {
      {"filas", [&] { db.filas("SELECT * FROM MULTIPLE"); }},
      {"valor", [&] { db.valor("SELECT NUMERO FROM MULTIPLE WHERE FECHA = 'nada'"); }},
  };
  for (const auto& l : lecturas) {
    try {
      l.leer();
      ADD_FAILURE() << l.caso << ": una lectura a medias no es el fin de las filas";
    } catch (const ErrorDatos& e) {
      EXPECT_TRUE(e.texto().startsWith(danada)) << l.caso << ": " << e.texto().toStdString();
    }
  }
  EXPECT_EQ(db.valor("SELECT FECHA FROM MULTIPLE WHERE NUMERO = 1").toString(), QString(200, QLatin1Char('b')));
}

// The engine's failures reach the user as one Spanish sentence naming the
// file, without the engine's own words.
TEST(BaseDatos, ElMensajeEsEnCastellano) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  crear(c.archivo("ENTRA.MDB"));
  BaseDatos db("ENTRA.MDB");
  const struct {
    const char* sql;
    const char* frase;
  } casos[] = {
      {"SELECT * FROM ENTRA", "La base ENTRA.MDB no tiene la tabla ENTRA."},
      {"SELECT DIA FROM MULTIPLE", "La base ENTRA.MDB no tiene el campo DIA."},
  };
  for (const auto& caso : casos) {
    try {
      db.filas(QLatin1String(caso.sql));
      ADD_FAILURE() << caso.sql;
    } catch (const ErrorDatos& e) {
      EXPECT_EQ(e.texto(), QString::fromUtf8(caso.frase));
    }
  }
}
