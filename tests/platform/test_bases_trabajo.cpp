// The work databases: one found damaged is put back from its delivered empty
// copy with one line, and only a work database is; the engine's failures on
// a full or read-only disk reach the user in Spanish.
#include "carpeta_prueba.h"
#include "disco_chico.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/sistema.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>

using namespace platform;

namespace {

const QString kRepuesta = QString::fromUtf8(
    "La base MULTIPLE.MDB estaba dañada: se puso en su lugar la base vacía que se entrega con el sistema.");

// The messages shown while it lives.
class Mensajes {
 public:
  Mensajes() {
    anterior_ = instalar_manejador_mensajes([this](Icono, const QString&, const QString& t) { textos << t; });
  }
  ~Mensajes() { instalar_manejador_mensajes(anterior_); }
  QStringList textos;

 private:
  ManejadorMensajes anterior_;
};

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
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    CarpetaPrueba c;
    const QString ruta = c.archivo("MULTIPLE.MDB");
    k.daniar(ruta);
    Mensajes m;
    BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo);
    EXPECT_EQ(m.textos, QStringList{kRepuesta});
    EXPECT_EQ(leer_bytes(ruta), leer_bytes(c.archivo("MULTIPLE_VACIA.MDB")));
    EXPECT_FALSE(QFile::exists(ruta + "-journal"));
    EXPECT_EQ(filas_multiple(db), 0);
    db.ejecutar(QStringLiteral("INSERT INTO MULTIPLE (NUMERO) VALUES (1)"));
    EXPECT_EQ(filas_multiple(db), 1);
  }
}

// A whole work file keeps its rows and says nothing.
TEST(BasesDeTrabajo, UnaEnteraNoSeToca) {
  CarpetaPrueba c;
  llenar(500);
  Mensajes m;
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
  Mensajes m;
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

// What is not put back: the stored request and the file of delivered phase
// tables, and a work file without a sound copy. Each is refused with one
// line naming it, and left as it was.
TEST(BasesDeTrabajo, LoQueNoSeRepone) {
  const struct {
    const char* archivo;
    Uso uso;
    const char* quitar;  // another file damaged ("!" first) or removed, or nullptr
    const char* frase;
  } casos[] = {
      {"ENTRA.MDB", Uso::Datos, nullptr, "La base ENTRA.MDB está dañada."},
      {"F_LUNA.mdb", Uso::TrabajoJuntoADatos, nullptr, "La base F_LUNA.mdb está dañada."},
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
      escribir_bytes(c.archivo(k.quitar + 1), danado);
    } else if (k.quitar) {
      QFile::remove(c.archivo(k.quitar));
    }
    Mensajes m;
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
      EXPECT_EQ(e.texto().toStdString(), "No hay lugar en el disco para escribir la base MULTIPLE.MDB.");
    }
    EXPECT_EQ(filas_multiple(db), 0);
    db.ejecutar(QStringLiteral("INSERT INTO MULTIPLE (NUMERO) VALUES (1)"));
  }
  ASSERT_EQ(::mount("tmpfs", QFile::encodeName(disco.ruta()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr),
            0);
  {
    BaseDatos db(QStringLiteral("MULTIPLE.MDB"), Uso::Trabajo);
    try {
      db.ejecutar(QStringLiteral("DELETE FROM MULTIPLE"));
      ADD_FAILURE() << "se escribió en un disco de solo lectura";
    } catch (const ErrorDatos& e) {
      EXPECT_EQ(e.texto(),
                QStringLiteral("La base MULTIPLE.MDB no se puede modificar: el archivo o su carpeta son de solo "
                               "lectura."));
    }
    EXPECT_EQ(filas_multiple(db), 1);
  }
  fijar_carpeta_sistema(QString());
}
