#include "carpeta_prueba.h"
#include "platform/basedatos.h"
#include "platform/errores.h"

#include <QSqlDatabase>
#include <QSqlQuery>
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
