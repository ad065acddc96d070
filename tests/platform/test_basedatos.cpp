#include "carpeta_prueba.h"
#include "carpeta_profunda_prueba.h"
#include "destinos_prueba.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/sistema.h"
#include "permisos_prueba.h"
#include "../sun/qstring_gtest.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <iterator>
#include <optional>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// A system's folder whose path is too long for the database engine (the
// engine opens no database whose journal's name would not fit its longest
// path) is told in one sentence, with the folder's length and the longest
// the engine takes: the longest in which the engine opens every delivered
// database, whatever each is named. A path is measured as the engine names
// it, its links followed, also past the longest path the engine names (a
// short link to such a folder, or to a folder that holds one). The database
// layer says the same of a base the engine does not open, and writes
// nothing in the folder; every database opens in the longest folder, and
// one that does not open there for another reason is told by that reason.
TEST(BaseDatos, UnaCarpetaDemasiadoLargaParaElMotorSeDice) {
  RaizProfunda raiz;
  const qsizetype mayor = mayor_carpeta_del_motor(raiz);
  ASSERT_GT(mayor, raiz.desde());
  const auto motivo = [&](qsizetype largo) {
    QString m = carpeta_demasiado_larga(largo, mayor);
    m[0] = m[0].toUpper();
    return m + QLatin1Char('.');
  };
  // A short link to a folder too long, and a path too long that a link at
  // its end takes to a short folder.
  const QString larga = raiz.carpeta(mayor + 1);
  const QString enlace = raiz.ruta() + QStringLiteral("/enlace");
  ASSERT_TRUE(QFile::link(larga, enlace));
  const QString corta = raiz.carpeta(raiz.desde());
  const QString antes_del_enlace = raiz.carpeta(mayor - 5);
  const QString por_enlace = antes_del_enlace + QStringLiteral("/a_una_carpeta_corta");
  ASSERT_TRUE(QFile::link(corta, por_enlace));
  ASSERT_GT(QFile::encodeName(por_enlace).size(), mayor);
  // A folder longer than any path the engine names, reached by a short
  // link, and by a link to a folder that holds a link to it.
  ASSERT_GT(raiz.hasta(), ruta_mas_larga_del_motor());
  const QString lejana = raiz.sistema(raiz.hasta());
  const QString con_enlace = raiz.carpeta(raiz.desde());
  ASSERT_TRUE(QFile::link(lejana, con_enlace + QStringLiteral("/dentro")));
  const struct {
    const char* caso;
    QString carpeta;
    QString motivo;
  } casos[] = {
      {"la más larga", raiz.carpeta(mayor), QString()},
      {"un byte menos", raiz.carpeta(mayor - 1), QString()},
      {"un byte más", larga, motivo(mayor + 1)},
      {"catorce bytes más", raiz.carpeta(mayor + 14), motivo(mayor + 14)},
      {"enlace corto a una carpeta larga", enlace, motivo(mayor + 1)},
      {"ruta larga hasta un enlace a una carpeta corta", por_enlace, QString()},
      {"enlace corto a una carpeta que el motor no nombra", raiz.enlace(lejana), motivo(raiz.hasta())},
      {"enlace a una carpeta con un enlace a una carpeta que el motor no nombra",
       raiz.enlace(con_enlace) + QStringLiteral("/dentro"), motivo(raiz.hasta())},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    EXPECT_EQ(motivo_carpeta_larga(k.carpeta).toStdString(), k.motivo.toStdString());
    EXPECT_EQ(el_motor_abre(k.carpeta, bases_entregadas()), k.motivo.isEmpty());
  }

  // Through the database layer: every database of the longest folder, and
  // ENTRA.MDB in the longest folder where the engine opens it, there in a
  // file this process may not read, in one byte more, and through a short
  // link to a folder the engine does not name.
  struct Volver {
    ~Volver() { fijar_carpeta_sistema(QString()); }
  } volver;
  fijar_carpeta_sistema(raiz.sistema(mayor));
  for (const QString& n : bases_entregadas()) {
    SCOPED_TRACE(n.toStdString());
    EXPECT_NO_THROW(BaseDatos(n).valor(QStringLiteral("SELECT count(*) FROM sqlite_master")));
  }
  const qsizetype entra = mayor_carpeta_del_motor(raiz, {QStringLiteral("ENTRA.MDB")});
  ASSERT_GT(entra, mayor);
  const auto no_se_abre = [&](qsizetype largo) {
    return QStringLiteral("No se pudo abrir la base ENTRA.MDB: %1.").arg(carpeta_demasiado_larga(largo, mayor));
  };
  const struct {
    const char* caso;
    QString carpeta;
    bool sin_permiso;  // ENTRA.MDB that this process may not read
    QString error;     // empty: it opens
  } aperturas[] = {
      {"la más larga", raiz.sistema(entra), false, QString()},
      {"un byte más", raiz.sistema(entra + 1), false, no_se_abre(entra + 1)},
      {"enlace corto a una carpeta que el motor no nombra", raiz.enlace(lejana), false, no_se_abre(raiz.hasta())},
      // Last: a process that cannot be stopped by permissions skips it.
      {"la más larga, sin permiso de lectura", raiz.sistema(entra), true,
       QStringLiteral("No se pudo abrir la base ENTRA.MDB. (permiso denegado)")},
  };
  for (const auto& k : aperturas) {
    SCOPED_TRACE(k.caso);
    fijar_carpeta_sistema(k.carpeta);
    if (k.sin_permiso) {
      ASSERT_EQ(::chmod(QFile::encodeName(QDir(k.carpeta).filePath("ENTRA.MDB")).constData(), 0), 0);
    }
    const auto antes = foto(k.carpeta);
    bool abierta = false;
    {
      std::optional<SinPasarPermisos> sin;
      if (k.sin_permiso && !sin.emplace().activo()) GTEST_SKIP() << "este proceso no puede dejar de pasar los permisos";
      try {
        BaseDatos("ENTRA.MDB").valor(QStringLiteral("SELECT count(*) FROM ENTRA"));
        abierta = true;
      } catch (const ErrorDatos& e) {
        EXPECT_EQ(e.texto().toStdString(), k.error.toStdString());
      }
    }
    EXPECT_EQ(abierta, k.error.isEmpty());
    if (!abierta) {
      EXPECT_EQ(foto(k.carpeta), antes);
    }
  }
}

// A folder that the database engine cannot name at all (here one inside a
// folder that cannot be looked into) is refused with the system's reason,
// whatever its length: no database would open in it.
TEST(BaseDatos, UnaCarpetaQueElMotorNoNombraSeRechaza) {
  QTemporaryDir dir;
  const QString cerrada = QDir(dir.path()).filePath(QStringLiteral("cerrada"));
  ASSERT_TRUE(QDir().mkpath(cerrada + QStringLiteral("/sistema")));
  ASSERT_EQ(::chmod(QFile::encodeName(cerrada).constData(), 0), 0);
  struct Abrir {
    QString ruta;
    ~Abrir() { ::chmod(QFile::encodeName(ruta).constData(), 0700); }
  } abrir{cerrada};
  SinPasarPermisos sin;
  if (!sin.activo()) GTEST_SKIP() << "este proceso no puede dejar de pasar los permisos";
  EXPECT_EQ(motivo_carpeta_larga(cerrada + QStringLiteral("/sistema")).toStdString(),
            "No se pudo medir la ruta de la carpeta del sistema para el motor de las bases de datos. "
            "(permiso denegado)");
}
