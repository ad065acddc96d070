// The work databases: one found damaged is put back from its delivered empty
// copy with one line, and only a work database is; the engine's failures on
// a full or read-only disk reach the user in Spanish.
#include "carpeta_prueba.h"
#include "permisos_prueba.h"
#include "disco_chico.h"
#include "mensajes_prueba.h"
#include "platform/archivos_sistema.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/sello.h"
#include "platform/sistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtEndian>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <random>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

using namespace platform;

namespace {

const QString kRepuesta = QString::fromUtf8(
    "La base MULTIPLE.MDB estaba dañada: se puso en su lugar la base vacía que se entrega con el sistema.");

// Rows of MULTIPLE, written as a program that keeps them would (the file is
// then left unchecked for the work opening that follows).
void llenar(int filas, bool y_vaciar = false) {
  BaseDatos db(QStringLiteral("MULTIPLE.MDB"));
  std::vector<QVariantList> v;
  for (int i = 1; i <= filas; ++i) v.push_back({i, QString(300, QLatin1Char('a' + i % 26))});
  db.ejecutar_lote(QStringLiteral("INSERT INTO MULTIPLE (NUMERO, FECHA) VALUES (?, ?)"), v);
  if (y_vaciar) db.ejecutar(QStringLiteral("DELETE FROM MULTIPLE"));
}

// Page `n` (from 1) of a 4096-byte-page file overwritten with 0xff.
void arruinar_pagina(const QString& ruta, quint32 n) {
  QByteArray b = leer_bytes(ruta);
  ASSERT_GE(b.size(), qsizetype(n) * 4096) << n;
  b.replace(qsizetype(n - 1) * 4096, 4096, QByteArray(4096, '\xff'));
  escribir_bytes(ruta, b);
}

int filas_multiple(BaseDatos& db) { return db.valor(QStringLiteral("SELECT count(*) FROM MULTIPLE")).toInt(); }

// One byte of a file set to `valor`.
void poner_byte(const QString& ruta, qsizetype donde, char valor) {
  QByteArray b = leer_bytes(ruta);
  ASSERT_LT(donde, b.size());
  b[donde] = valor;
  escribir_bytes(ruta, b);
}

// A statement run on the file through a connection of the engine's own,
// outside the system's layer (as another program would).
void sql_directo(const QString& ruta, const char* sql) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &h), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
  sqlite3_close(h);
}

// The hidden new files left in a folder.
QStringList nuevos_en(const QString& carpeta) {
  return QDir(carpeta).entryList({QStringLiteral(".*.nuevo")}, QDir::Files | QDir::Hidden | QDir::System);
}

}  // namespace

// Damage of every kind the engine can meet: the work opening finds it, puts
// the delivered empty copy in its place (a journal left beside the damaged
// file goes with it), says so in one line, and the file then takes rows.
TEST(BasesDeTrabajo, UnaDaniadaSeReponeVaciaConUnaLinea) {
  const struct {
    const char* caso;
    std::function<void(const QString&)> daniar;
  } casos[] = {
      {"no es una base", [](const QString& r) { escribir_bytes(r, QByteArray(16384, 'x')); }},
      {"una página de la tabla",
       [](const QString& r) {
         llenar(3000);
         arruinar_pagina(r, 40);
       }},
      {"la mitad del archivo",
       [](const QString& r) {
         llenar(3000);
         QByteArray b = leer_bytes(r);
         b.truncate(b.size() / 2);
         escribir_bytes(r, b);
       }},
      // Only the check finds this one: emptying a table reads no free page.
      {"la lista de páginas libres",
       [](const QString& r) {
         llenar(3000, true);
         const QByteArray b = leer_bytes(r);
         const quint32 tronco = qFromBigEndian<quint32>(b.constData() + 32);
         ASSERT_GT(tronco, 1u);
         arruinar_pagina(r, tronco);
       }},
      {"con un diario ajeno al lado",
       [](const QString& r) {
         escribir_bytes(r, QByteArray(16384, 'x'));
         escribir_bytes(r + "-journal", QByteArray(8192, 'j'));
       }},
      // What a stopped put-back of the file in place left: the engine takes
      // it for a sound database without tables.
      {"vacía, de 0 bytes", [](const QString& r) { escribir_bytes(r, QByteArray()); }},
      // Headers the engine refuses for good: a read version it cannot write
      // ("de solo lectura"), a schema format it does not know.
      {"versión de lectura 255", [](const QString& r) { poner_byte(r, 18, '\xff'); }},
      {"formato del esquema 5", [](const QString& r) { poner_byte(r, 47, 5); }},
      {"sin la tabla", [](const QString& r) { sql_directo(r, "DROP TABLE MULTIPLE"); }},
      {"sin un campo", [](const QString& r) { sql_directo(r, "ALTER TABLE MULTIPLE DROP COLUMN FECHA"); }},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    CarpetaPrueba c;
    const QString ruta = c.archivo("MULTIPLE.MDB");
    k.daniar(ruta);
    MensajesPrueba m;
    try {
      BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo);
      EXPECT_EQ(m.textos, QStringList{kRepuesta});
      EXPECT_EQ(leer_bytes(ruta), leer_bytes(c.archivo("MULTIPLE_VACIA.MDB")));
      EXPECT_FALSE(QFile::exists(ruta + "-journal"));
      EXPECT_EQ(filas_multiple(db), 0);
      db.ejecutar(QStringLiteral("INSERT INTO MULTIPLE (NUMERO) VALUES (1)"));
      EXPECT_EQ(filas_multiple(db), 1);
    } catch (const ErrorAlmanaque& e) {
      ADD_FAILURE() << e.texto().toStdString();
    }
  }
}

// A whole work file keeps its rows and says nothing.
TEST(BasesDeTrabajo, UnaEnteraNoSeToca) {
  CarpetaPrueba c;
  llenar(500);
  MensajesPrueba m;
  BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo);
  EXPECT_EQ(filas_multiple(db), 500);
  EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join('\n').toStdString();
}

// Looked at once a process, a work file found damaged later by a statement
// fails that statement, and is put back when next opened.
TEST(BasesDeTrabajo, UnDanioHalladoDespuesSeReponeAlAbrirlaOtraVez) {
  CarpetaPrueba c;
  llenar(3000);
  { BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo); }
  arruinar_pagina(c.archivo("MULTIPLE.MDB"), 40);
  MensajesPrueba m;
  try {
    BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo);
    db.filas(QStringLiteral("SELECT * FROM MULTIPLE"));
    ADD_FAILURE() << "una tabla dañada se leyó entera";
  } catch (const ErrorDatos& e) {
    EXPECT_EQ(e.texto().toStdString(), "La base MULTIPLE.MDB está dañada.");
  }
  EXPECT_TRUE(m.textos.isEmpty());
  BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo);
  EXPECT_EQ(m.textos, QStringList{kRepuesta});
  EXPECT_EQ(filas_multiple(db), 0);
}

// What is not put back: a damaged file without a sound copy (missing, or
// damaged too). Each is refused with one line naming it, and left as it was.
TEST(BasesDeTrabajo, LoQueNoSeRepone) {
  const struct {
    const char* archivo;
    Uso uso;
    const char* quitar;  // another file damaged ("!" first) or removed, or nullptr
    const char* frase;
  } casos[] = {
      {"ENTRA.MDB", Uso::Datos, "ENTRA_ENTREGADA.MDB",
       "La base ENTRA.MDB está dañada y no se encuentra su copia entregada ENTRA_ENTREGADA.MDB en la carpeta del "
       "sistema."},
      {"F_LUNA.mdb", Uso::TrabajoJuntoADatos, "!F_LUNA_ENTREGADA.mdb",
       "La base F_LUNA.mdb está dañada, y también su copia entregada F_LUNA_ENTREGADA.mdb."},
      {"MULTIPLE.MDB", Uso::Trabajo, "MULTIPLE_VACIA.MDB",
       "La base MULTIPLE.MDB está dañada y no se encuentra su copia vacía MULTIPLE_VACIA.MDB en la carpeta del "
       "sistema."},
      {"MULTIPLE.MDB", Uso::Trabajo, "!MULTIPLE_VACIA.MDB",
       "La base MULTIPLE.MDB está dañada, y también su copia vacía MULTIPLE_VACIA.MDB."},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.archivo) + " " + (k.quitar ? k.quitar : ""));
    CarpetaPrueba c;
    const QByteArray danado(16384, 'x');
    escribir_bytes(c.archivo(k.archivo), danado);
    if (k.quitar && k.quitar[0] == '!') {
      // Sealed again: the damaged copy is found by the database's own check.
      escribir_bytes(c.archivo(k.quitar + 1), danado);
      sellar(c);
    } else if (k.quitar) {
      QFile::remove(c.archivo(k.quitar));
    }
    MensajesPrueba m;
    try {
      BaseDatos db(QLatin1String(k.archivo), k.uso);
      db.valor(QStringLiteral("SELECT count(*) FROM sqlite_master"));
      ADD_FAILURE() << "una base dañada se leyó";
    } catch (const ErrorDatos& e) {
      EXPECT_EQ(e.texto().toStdString(), k.frase);
    }
    EXPECT_TRUE(m.textos.isEmpty());
    EXPECT_EQ(leer_bytes(c.archivo(k.archivo)), danado);
  }
}

// A full disk and a read-only one: one Spanish sentence naming the file, and
// the file whole afterwards.
TEST(BasesDeTrabajo, SinLugarYSoloLecturaSeDicenEnCastellano) {
  DiscoChico disco(256);
  if (!disco.montado()) GTEST_SKIP() << "este proceso no puede montar un tmpfs";
  const QString ruta = QDir(disco.ruta()).filePath("MULTIPLE.MDB");
  ASSERT_TRUE(QFile::copy(QDir(carpeta_entrega()).filePath("MULTIPLE.MDB"), ruta));
  fijar_carpeta_sistema(disco.ruta());
  std::vector<QVariantList> filas;
  for (int i = 1; i <= 3000; ++i) filas.push_back({i, QString(300, QLatin1Char('z'))});
  {
    BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo);
    try {
      db.ejecutar_lote(QStringLiteral("INSERT INTO MULTIPLE (NUMERO, FECHA) VALUES (?, ?)"), filas);
      ADD_FAILURE() << "un megabyte en un disco de 256 KB";
    } catch (const ErrorDatos& e) {
      EXPECT_EQ(e.texto().toStdString(),
                "No hay lugar en el disco para escribir la base MULTIPLE.MDB. (no queda espacio en el disco)");
    }
    EXPECT_EQ(filas_multiple(db), 0);
    db.ejecutar(QStringLiteral("INSERT INTO MULTIPLE (NUMERO) VALUES (1)"));
  }
  ASSERT_TRUE(disco.solo_lectura());
  {
    BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo);
    try {
      db.ejecutar(QStringLiteral("DELETE FROM MULTIPLE"));
      ADD_FAILURE() << "se escribió en un disco de solo lectura";
    } catch (const ErrorDatos& e) {
      EXPECT_EQ(e.texto(),
                QStringLiteral("La base MULTIPLE.MDB no se puede modificar: el archivo o su carpeta son de solo "
                               "lectura. (sistema de archivos de solo lectura)"));
    }
    EXPECT_EQ(filas_multiple(db), 1);
  }
  fijar_carpeta_sistema(QString());
}

namespace {

}  // namespace

// Random damage to a work file's header, a byte at a time: each time, the file is found damaged and put back, or is sound; either way the
// file then takes rows, gives them back and is emptied, and opened again it
// says nothing more.
TEST(BasesDeTrabajo, DaniosAlAzarDejanLaBaseUsable) {
  std::mt19937 azar(20260315);
  int repuestas = 0;
  for (int i = 0; i < 120; ++i) {
    CarpetaPrueba c{CarpetaPrueba::Vacia{}};
    c.copiar(QStringLiteral("MULTIPLE.MDB"));
    c.copiar(QStringLiteral("MULTIPLE_VACIA.MDB"));
    const QString ruta = c.archivo("MULTIPLE.MDB");
    const qsizetype donde = qsizetype(azar() % 100);
    const char valor = char(azar() % 256);
    SCOPED_TRACE("byte " + std::to_string(donde) + " = " + std::to_string(int(quint8(valor))));
    poner_byte(ruta, donde, valor);
    MensajesPrueba m;
    try {
      BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo);
      db.ejecutar_lote(QStringLiteral("INSERT INTO MULTIPLE (NUMERO, FECHA) VALUES (?, ?)"),
                       {{1, QStringLiteral("01/03/26")}, {2, QStringLiteral("02/03/26")}});
      EXPECT_EQ(db.valor(QStringLiteral("SELECT FECHA FROM MULTIPLE WHERE NUMERO = 2")).toString(), "02/03/26");
      db.ejecutar(QStringLiteral("DELETE FROM MULTIPLE"));
      EXPECT_EQ(filas_multiple(db), 0);
    } catch (const ErrorAlmanaque& e) {
      ADD_FAILURE() << e.texto().toStdString();
    }
    EXPECT_LE(m.textos.size(), 1);
    repuestas += int(m.textos.size());
    EXPECT_TRUE(m.textos.isEmpty() || m.textos == QStringList{kRepuesta}) << m.textos.join('\n').toStdString();
  }
  std::printf("[ cifras ] 120 daños al azar, %d bases repuestas\n", repuestas);
}

// A sound work file that another program is writing is never put back: a
// write of its own still open is not seen, and a lock held for good is told
// as "en uso" with the file left as it was.
TEST(BasesDeTrabajo, UnaOcupadaNoSeRepone) {
  const struct {
    const char* caso;
    const char* toma;
    const char* frase;  // nullptr: opened and read
  } casos[] = {
      {"escribiendo", "BEGIN IMMEDIATE; DELETE FROM MULTIPLE;", nullptr},
      {"con el archivo tomado", "BEGIN EXCLUSIVE; DELETE FROM MULTIPLE;",
       "La base MULTIPLE.MDB está en uso por otro programa."},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    CarpetaPrueba c;
    llenar(50);
    const QString ruta = c.archivo("MULTIPLE.MDB");
    const QByteArray antes = leer_bytes(ruta);
    sqlite3* otro = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &otro), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otro, k.toma, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(otro);
    MensajesPrueba m;
    try {
      BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo);
      EXPECT_EQ(filas_multiple(db), 50);
      EXPECT_EQ(k.frase, nullptr);
    } catch (const ErrorDatos& e) {
      EXPECT_NE(k.frase, nullptr) << e.texto().toStdString();
      if (k.frase) {
        EXPECT_EQ(e.texto().toStdString(), k.frase);
      }
    }
    EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join('\n').toStdString();
    EXPECT_EQ(leer_bytes(ruta), antes);
    EXPECT_EQ(sqlite3_exec(otro, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(otro);
    sqlite3_close(otro);
    BaseDatos db(QStringLiteral("MULTIPLE.MDB"));
    EXPECT_EQ(filas_multiple(db), 0);
  }
}

// A damaged work file on a full disk: the put-back stops with one line that
// names the full disk, and the file is left as it was, no new file beside
// it; with room again it is put back and takes rows.
TEST(BasesDeTrabajo, SinLugarParaReponerlaQuedaComoEstaba) {
  const qint64 kb = (leer_bytes(QDir(carpeta_entrega()).filePath("MULTIPLE.MDB")).size() +
                     leer_bytes(QDir(carpeta_entrega()).filePath("MULTIPLE_VACIA.MDB")).size()) /
                        1024 +
                    256;
  DiscoChico disco(kb);
  if (!disco.montado()) GTEST_SKIP() << "este proceso no puede montar un tmpfs";
  const QString ruta = QDir(disco.ruta()).filePath("MULTIPLE.MDB");
  for (const char* f : {"MULTIPLE.MDB", "MULTIPLE_VACIA.MDB", platform::kListaSellos})
    ASSERT_TRUE(QFile::copy(QDir(carpeta_entrega()).filePath(f), QDir(disco.ruta()).filePath(f)));
  fijar_carpeta_sistema(disco.ruta());
  QByteArray danado = leer_bytes(ruta);
  danado.replace(0, 100, QByteArray(100, 'x'));
  escribir_bytes(ruta, danado);
  llenar(disco.ruta(), 0);
  {
    MensajesPrueba m;
    try {
      BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo);
      ADD_FAILURE() << "se puso una base en un disco lleno";
    } catch (const ErrorDatos& e) {
      EXPECT_EQ(e.texto().toStdString(), "La base MULTIPLE.MDB está dañada y no se pudo poner en su lugar su "
                                             "copia vacía MULTIPLE_VACIA.MDB. (no queda espacio en el disco)");
    }
    EXPECT_TRUE(m.textos.isEmpty());
  }
  EXPECT_EQ(leer_bytes(ruta), danado);
  EXPECT_EQ(nuevos_en(disco.ruta()), QStringList());
  ASSERT_TRUE(QFile::remove(QDir(disco.ruta()).filePath("RELLENO")));
  {
    MensajesPrueba m;
    BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo);
    EXPECT_EQ(m.textos, QStringList{kRepuesta});
    db.ejecutar(QStringLiteral("INSERT INTO MULTIPLE (NUMERO) VALUES (1)"));
    EXPECT_EQ(filas_multiple(db), 1);
  }
  EXPECT_EQ(nuevos_en(disco.ruta()), QStringList());
  fijar_carpeta_sistema(QString());
}

// On a read-only disk a sound work file, first opened there, is read and
// never taken for damage; a damaged one cannot be put back and says why.
TEST(BasesDeTrabajo, EnUnDiscoDeSoloLecturaNadaSeTomaPorDanio) {
  const struct {
    const char* caso;
    bool danada;
  } casos[] = {{"sana", false}, {"dañada", true}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    DiscoChico disco(8192);
    if (!disco.montado()) GTEST_SKIP() << "este proceso no puede montar un tmpfs";
    const QString ruta = QDir(disco.ruta()).filePath("MULTIPLE.MDB");
    for (const char* f : {"MULTIPLE.MDB", "MULTIPLE_VACIA.MDB", platform::kListaSellos})
      ASSERT_TRUE(QFile::copy(QDir(carpeta_entrega()).filePath(f), QDir(disco.ruta()).filePath(f)));
    fijar_carpeta_sistema(disco.ruta());
    if (k.danada) {
      poner_byte(ruta, 18, '\xff');
    } else {
      llenar(20);
    }
    const QByteArray antes = leer_bytes(ruta);
    ASSERT_TRUE(disco.solo_lectura());
    MensajesPrueba m;
    try {
      BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo);
      EXPECT_EQ(filas_multiple(db), 20);
      EXPECT_FALSE(k.danada);
    } catch (const ErrorDatos& e) {
      EXPECT_TRUE(k.danada) << e.texto().toStdString();
      EXPECT_EQ(e.texto().toStdString(), "La base MULTIPLE.MDB está dañada y no se pudo poner en su lugar su "
                                             "copia vacía MULTIPLE_VACIA.MDB. (sistema de archivos de solo "
                                             "lectura)");
    }
    EXPECT_TRUE(m.textos.isEmpty());
    EXPECT_EQ(leer_bytes(ruta), antes);
    fijar_carpeta_sistema(QString());
  }
}

// A base that cannot be opened, or whose journal cannot be made, says why:
// a file this user may not read, a disk without free inodes.
TEST(BasesDeTrabajo, UnaBaseQueNoSeAbreDiceElMotivo) {
  {
    CarpetaPrueba c;
    const QByteArray ruta = QFile::encodeName(c.archivo("ENTRA.MDB"));
    ASSERT_EQ(::chmod(ruta.constData(), 0), 0);
    SinPasarPermisos sin;
    if (!sin.activo()) GTEST_SKIP() << "este proceso no puede dejar de pasar los permisos";
    try {
      BaseDatos db(QStringLiteral("ENTRA.MDB"));
      db.valor(QStringLiteral("SELECT count(*) FROM sqlite_master"));
      ADD_FAILURE() << "se leyó una base sin permiso";
    } catch (const ErrorDatos& e) {
      EXPECT_EQ(e.texto().toStdString(), "No se pudo abrir la base ENTRA.MDB. (permiso denegado)");
    }
  }
  DiscoChico disco(8192);
  if (!disco.montado()) GTEST_SKIP() << "este proceso no puede montar un tmpfs";
  ASSERT_TRUE(QFile::copy(QDir(carpeta_entrega()).filePath("ENTRA.MDB"),
                          QDir(disco.ruta()).filePath("ENTRA.MDB")));
  fijar_carpeta_sistema(disco.ruta());
  struct statvfs s {};
  ASSERT_EQ(::statvfs(QFile::encodeName(disco.ruta()).constData(), &s), 0);
  const QByteArray opciones = "nr_inodes=" + QByteArray::number(qulonglong(s.f_files - s.f_ffree));
  ASSERT_TRUE(disco.remontar(opciones));
  try {
    BaseDatos db(QStringLiteral("ENTRA.MDB"));
    db.ejecutar(QStringLiteral("CREATE TABLE NUEVA (A)"));
    ADD_FAILURE() << "se escribió sin un inodo libre";
  } catch (const ErrorDatos& e) {
    EXPECT_EQ(e.texto().toStdString(), "No se pudo abrir la base ENTRA.MDB. (no queda espacio en el disco)");
  }
  fijar_carpeta_sistema(QString());
}

namespace {

// The SQLite files of the list of the system's files, and the ones requests
// write (those with a delivered copy).
QStringList bases_sqlite(const CarpetaPrueba& c) {
  QStringList r;
  for (const QString& t : tablas_selladas())
    if (leer_bytes(c.archivo(t)).startsWith("SQLite format 3")) r << t;
  for (const ArchivoSistema& a : archivos_sistema())
    if (!a.copia.isEmpty()) r << a.nombre;
  return r;
}

// The first table of a database, as the engine lists it.
QString primera_tabla(const QString& ruta) {
  sqlite3* h = nullptr;
  QString t;
  sqlite3_stmt* q = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid LIMIT 1", -1, &q,
                         nullptr) == SQLITE_OK &&
      sqlite3_step(q) == SQLITE_ROW)
    t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
  sqlite3_finalize(q);
  sqlite3_close(h);
  return t;
}

// A journal of the kind `sufijo` ("-journal", "-wal") made for a changed
// copy of the database at `ruta` (with the table OTRA_MAS), then laid beside
// `ruta` itself: played into it, it would change it.
void diario_de_otra(const QString& ruta, const char* sufijo) {
  QTemporaryDir aparte;
  const QString otra = QDir(aparte.path()).filePath(QStringLiteral("OTRA.mdb"));
  escribir_bytes(otra, leer_bytes(ruta));
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(otra).constData(), &h), SQLITE_OK);
  // The journal as the engine leaves it while a change is open (a rollback
  // journal holds the pages from before the change: those of the changed
  // copy), or the log of a committed change never copied into the file.
  const char* const pasos = qstrcmp(sufijo, "-wal") == 0
                                ? "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                                  "CREATE TABLE OTRA_MAS (X)"
                                : "PRAGMA synchronous = OFF; CREATE TABLE OTRA_MAS (X); BEGIN; DROP TABLE OTRA_MAS";
  EXPECT_EQ(sqlite3_exec(h, pasos, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
  const QByteArray diario = leer_bytes(otra + QLatin1String(sufijo));
  sqlite3_close_v2(h);
  ASSERT_GT(diario.size(), 0) << sufijo;
  escribir_bytes(ruta + QLatin1String(sufijo), diario);
}

}  // namespace

// A link at the name of any database, one that requests write or a sealed
// one, is never followed: the open is refused with a line that names it, and
// the file it leads to, outside the folder, is neither read nor written.
TEST(BasesPropias, UnEnlaceEnSuNombreNoSeSigue) {
  CarpetaPrueba c;
  QTemporaryDir afuera;
  for (const QString& nombre : bases_sqlite(c)) {
    SCOPED_TRACE(nombre.toStdString());
    const QString destino = QDir(afuera.path()).filePath(nombre);
    ASSERT_TRUE(QFile::rename(c.archivo(nombre), destino));
    ASSERT_TRUE(QFile::link(destino, c.archivo(nombre)));
    const QByteArray antes = leer_bytes(destino);
    MensajesPrueba m;
    for (const Uso uso : {Uso::Datos, Uso::Trabajo}) {
      try {
        BaseDatos db(nombre, uso);
        db.ejecutar(QStringLiteral("CREATE TABLE AJENA (X)"));
        ADD_FAILURE() << "se escribió la base a la que lleva el enlace";
      } catch (const ErrorAlmanaque& e) {
        EXPECT_EQ(e.texto(),
                  QStringLiteral("El archivo %1 de la carpeta del sistema no es un archivo común.").arg(nombre));
      }
    }
    EXPECT_EQ(leer_bytes(destino), antes);
    EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("-journal")));
  }
}

// A journal beside a sealed table, of either kind, whose pages would change
// it: the table is read as delivered, and is never written.
TEST(BasesPropias, UnDiarioJuntoAUnaTablaSelladaNoSeLee) {
  CarpetaPrueba c;
  int vistas = 0;
  for (const QString& nombre : tablas_selladas()) {
    const QString ruta = c.archivo(nombre);
    if (!leer_bytes(ruta).startsWith("SQLite format 3")) continue;
    ++vistas;
    for (const char* sufijo : {"-journal", "-wal"}) {
      SCOPED_TRACE(nombre.toStdString() + sufijo);
      const QByteArray entregada = leer_bytes(ruta);
      diario_de_otra(ruta, sufijo);
      const QByteArray diario = leer_bytes(ruta + QLatin1String(sufijo));
      try {
        BaseDatos db(nombre);
        EXPECT_GT(db.valor(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt(), 0);
        EXPECT_FALSE(db.tiene_tabla(QStringLiteral("OTRA_MAS"))) << "se leyó el diario";
      } catch (const ErrorAlmanaque& e) {
        ADD_FAILURE() << e.texto().toStdString();
      }
      EXPECT_EQ(leer_bytes(ruta), entregada);
      EXPECT_EQ(leer_bytes(ruta + QLatin1String(sufijo)), diario);
      EXPECT_FALSE(QFileInfo::exists(ruta + QStringLiteral("-shm")));
      QFile::remove(ruta + QLatin1String(sufijo));
    }
  }
  EXPECT_GE(vistas, 7);
}

// A sound database with more in it than its delivered copy (another table,
// another column, another journal mode) is no damage: it is kept whole, with
// what was added, and takes rows. A table or column of the copy that is
// missing is damage, and the copy is put back.
TEST(BasesPropias, MasQueLaCopiaNoEsDanio) {
  const struct {
    const char* caso;
    const char* sql;  // %1: the file's first table
    bool danada;
  } casos[] = {
      {"una tabla más", "CREATE TABLE MIA (X TEXT); INSERT INTO MIA VALUES ('guardada')", false},
      {"una columna más", "ALTER TABLE \"%1\" ADD COLUMN MIA TEXT; CREATE TABLE MIA (X)", false},
      {"escrita por adelantado, con una tabla más",
       "PRAGMA journal_mode = WAL; CREATE TABLE MIA (X TEXT); INSERT INTO MIA VALUES ('guardada')", false},
      {"sin una tabla", "DROP TABLE \"%1\"", true},
  };
  CarpetaPrueba muestra;
  for (const ArchivoSistema& a : archivos_sistema()) {
    if (a.copia.isEmpty()) continue;
    for (const auto& k : casos) {
      SCOPED_TRACE(a.nombre.toStdString() + ": " + k.caso);
      CarpetaPrueba c;
      const QString ruta = c.archivo(a.nombre);
      sql_directo(ruta, QString::fromLatin1(k.sql).arg(primera_tabla(ruta)).toUtf8().constData());
      MensajesPrueba m;
      try {
        BaseDatos db(a.nombre, Uso::Trabajo);
        EXPECT_EQ(db.tiene_tabla(QStringLiteral("MIA")), !k.danada);
        EXPECT_TRUE(db.tiene_tabla(primera_tabla(muestra.archivo(a.nombre))));
        db.ejecutar(QStringLiteral("CREATE TABLE OTRA_MAS (X)"));
      } catch (const ErrorAlmanaque& e) {
        ADD_FAILURE() << e.texto().toStdString();
      }
      EXPECT_EQ(m.textos.size(), k.danada ? 1 : 0) << m.textos.join('\n').toStdString();
    }
  }
}

// A changed delivered field of F_LUNA.mdb (the hour of one phase): the file
// is put back from its delivered copy, with one line, and the phases read
// are the delivered ones; opened again it says nothing.
TEST(BasesPropias, UnaFaseCambiadaSeReponeConUnAviso) {
  CarpetaPrueba c;
  const QString ruta = c.archivo(QStringLiteral("F_LUNA.mdb"));
  const QByteArray entregada = leer_bytes(ruta);
  sql_directo(ruta, "UPDATE F_LUNA SET HORA = '0001' WHERE rowid = 7");
  ASSERT_NE(leer_bytes(ruta), entregada);
  MensajesPrueba m;
  {
    BaseDatos db(QStringLiteral("F_LUNA.mdb"));
    EXPECT_NE(db.valor(QStringLiteral("SELECT HORA FROM F_LUNA WHERE rowid = 7")).toString(),
              QStringLiteral("0001"));
    EXPECT_NO_THROW(verificar_campos_sellados(db));
  }
  EXPECT_EQ(leer_bytes(ruta), entregada);
  EXPECT_EQ(m.textos, QStringList{QString::fromUtf8("La tabla F_LUNA de la base F_LUNA.mdb no era la entregada con "
                                                    "el sistema: se puso en su lugar la base que se entrega con el "
                                                    "sistema.")});
  BaseDatos otra(QStringLiteral("F_LUNA.mdb"));
  EXPECT_EQ(m.textos.size(), 1);
}

// A damaged work file that this user may not write is left as it is, and
// refused with a line that says why: put back with its permissions, it
// could not be written either.
TEST(BasesPropias, UnaDaniadaDeSoloLecturaNoSeRepone) {
  SinPasarPermisos sin_pasar;
  if (!sin_pasar.activo()) GTEST_SKIP() << "este proceso pasa por encima de los permisos";
  CarpetaPrueba c;
  const QString ruta = c.archivo(QStringLiteral("MULTIPLE.MDB"));
  poner_byte(ruta, 18, '\xff');
  const QByteArray danada = leer_bytes(ruta);
  ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), 0444), 0);
  MensajesPrueba m;
  try {
    BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo);
    ADD_FAILURE() << "se abrió una base dañada";
  } catch (const ErrorDatos& e) {
    EXPECT_EQ(e.texto().toStdString(), "La base MULTIPLE.MDB está dañada y no se pudo poner en su lugar su copia "
                                       "vacía MULTIPLE_VACIA.MDB. (el archivo es de solo lectura)");
  }
  EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join('\n').toStdString();
  EXPECT_EQ(leer_bytes(ruta), danada);
  ::chmod(QFile::encodeName(ruta).constData(), 0644);
}

// A tool that runs without the folder's lock reads a damaged file as it
// stands: nothing is put back, and the read fails naming the file.
TEST(BasesPropias, UnaConsultaNoReponeNada) {
  CarpetaPrueba c;
  for (const ArchivoSistema& a : archivos_sistema()) {
    if (a.copia.isEmpty()) continue;
    SCOPED_TRACE(a.nombre.toStdString());
    const QString ruta = c.archivo(a.nombre);
    poner_byte(ruta, 18, '\xff');
    const QByteArray danada = leer_bytes(ruta);
    MensajesPrueba m;
    try {
      BaseDatos db(a.nombre, Uso::Consulta);
      db.ejecutar(QStringLiteral("CREATE TABLE OTRA_MAS (X)"));
      ADD_FAILURE() << "se escribió en una consulta";
    } catch (const ErrorDatos&) {
    }
    EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join('\n').toStdString();
    EXPECT_EQ(leer_bytes(ruta), danada);
  }
}

namespace {

// While one lives, the engine's call to open a file whose name ends in
// `nombre` first runs `antes` (once): what a process does between the
// program's look at a name and the engine's opening of it.
class AlAbrir {
 public:
  AlAbrir(const char* nombre, std::function<void()> antes) {
    // The program's own watch of the engine's calls is set up first.
    BaseDatos{QStringLiteral("SI_SO.MDB")};
    vfs_ = sqlite3_vfs_find(nullptr);
    previa_ = reinterpret_cast<Abrir>(vfs_->xGetSystemCall(vfs_, "open"));
    nombre_ = nombre;
    antes_ = std::move(antes);
    vfs_->xSetSystemCall(vfs_, "open", reinterpret_cast<sqlite3_syscall_ptr>(&abrir));
  }
  ~AlAbrir() {
    vfs_->xSetSystemCall(vfs_, "open", reinterpret_cast<sqlite3_syscall_ptr>(previa_));
    antes_ = nullptr;
  }
  AlAbrir(const AlAbrir&) = delete;
  AlAbrir& operator=(const AlAbrir&) = delete;

 private:
  using Abrir = int (*)(const char*, int, int);
  static int abrir(const char* ruta, int banderas, int modo) {
    if (antes_ && QByteArray(ruta).endsWith(nombre_)) std::exchange(antes_, nullptr)();
    return previa_(ruta, banderas, modo);
  }
  sqlite3_vfs* vfs_ = nullptr;
  static inline Abrir previa_ = nullptr;
  static inline QByteArray nombre_;
  static inline std::function<void()> antes_;
};

}  // namespace

// The delivered copy is attached only as the very file that was looked at:
// one put in its place between the look and the engine's opening of its
// name (a copy that has a table more) is not taken for it, and the sound
// file, with a table of the user's, is neither judged against it nor put
// back.
TEST(BasesPropias, UnaCopiaCambiadaTrasMirarlaNoSeAdjunta) {
  CarpetaPrueba c;
  const QString ruta = c.archivo(QStringLiteral("ENTRA.MDB"));
  sql_directo(ruta, "CREATE TABLE MIA (X TEXT); INSERT INTO MIA VALUES ('guardada')");
  const QByteArray propia = leer_bytes(ruta);
  const QString otra = c.archivo(QStringLiteral("OTRA.MDB"));
  escribir_bytes(otra, leer_bytes(c.archivo(QStringLiteral("ENTRA_ENTREGADA.MDB"))));
  sql_directo(otra, "CREATE TABLE SOLO_EN_LA_OTRA (X)");
  MensajesPrueba m;
  {
    AlAbrir al_abrir("/ENTRA_ENTREGADA.MDB",
                     [&] { ASSERT_TRUE(::rename(QFile::encodeName(otra).constData(),
                                                QFile::encodeName(c.archivo("ENTRA_ENTREGADA.MDB")).constData()) == 0); });
    try {
      BaseDatos db(QStringLiteral("ENTRA.MDB"));
      EXPECT_TRUE(db.tiene_tabla(QStringLiteral("MIA")));
    } catch (const ErrorAlmanaque& e) {
      ADD_FAILURE() << e.texto().toStdString();
    }
  }
  EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join('\n').toStdString();
  EXPECT_EQ(leer_bytes(ruta), propia);
  EXPECT_FALSE(QFileInfo::exists(otra)) << "la copia no se cambió";
}

// The engine's log, where alone a failed sync tells its error, is read even
// when the engine was started in this process before its first database
// was opened: the engine is then stopped and set up again.
TEST(BasesPropias, ElRegistroDelMotorSeLeeAunqueElMotorYaHayaEmpezado) {
  ASSERT_EQ(sqlite3_initialize(), SQLITE_OK);
  CarpetaPrueba c;
  BaseDatos db(QStringLiteral("MULTIPLE.MDB"));
  sqlite3_log(SQLITE_IOERR_FSYNC, "os_unix.c:1: (%d) fsync(%s) - ", ENOSPC, "MULTIPLE.MDB");
  EXPECT_EQ(error_sistema_del_motor(db.manejador()), ENOSPC);
}
