// The data files with a delivered copy (ENTRA.MDB, F_LUNA.mdb): one found
// damaged, whatever the damage, is put back from its sealed copy with one
// line; a read-only file or folder is never taken for damage.
#include "carpeta_prueba.h"
#include "mensajes_prueba.h"
#include "permisos_prueba.h"
#include "platform/archivos_sistema.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/sello.h"
#include "platform/sistema.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

void poner_byte(const QString& ruta, qsizetype donde, char valor) {
  QByteArray b = leer_bytes(ruta);
  ASSERT_LT(donde, b.size());
  b[donde] = valor;
  escribir_bytes(ruta, b);
}

// A write of rows each file takes (never of its tables: that is damage).
const char* escritura(const QString& archivo) {
  return archivo == QLatin1String("ENTRA.MDB") ? "UPDATE ENTRA SET D_FECHA = '15'"
                                               : "INSERT INTO LUN_LOC (GREGO) VALUES ('01/01/26')";
}

const char* const kArchivos[] = {"ENTRA.MDB", "F_LUNA.mdb"};

QString repuesta(const QString& archivo) {
  return QString::fromUtf8("La base %1 estaba dañada: se puso en su lugar la base que se entrega con el sistema.")
      .arg(archivo);
}

const QString kSoloLectura =
    QString::fromUtf8("La base %1 no se puede modificar: el archivo o su carpeta son de solo lectura. (permiso denegado)");

}  // namespace

// Each kind of damage, to each file: the first opening puts the delivered
// file back, byte for byte, says so in one line, and the file then takes its
// rows; opened again it says nothing more.
TEST(Reposicion, UnaDaniadaSeReponeComoSeEntrego) {
  const struct {
    const char* caso;
    std::function<void(const QString&)> daniar;
  } casos[] = {
      // A write version the engine cannot write: it would open the file
      // read-only, and every write would say so.
      {"versión de escritura 255", [](const QString& r) { poner_byte(r, 18, '\xff'); }},
      {"versión de lectura 255", [](const QString& r) { poner_byte(r, 19, '\xff'); }},
      {"tamaño de página imposible", [](const QString& r) { poner_byte(r, 16, 3); }},
      {"formato del esquema 5", [](const QString& r) { poner_byte(r, 47, 5); }},
      {"la mitad del archivo",
       [](const QString& r) {
         QByteArray b = leer_bytes(r);
         b.truncate(b.size() / 2);
         escribir_bytes(r, b);
       }},
      {"vacía, de 0 bytes", [](const QString& r) { escribir_bytes(r, QByteArray()); }},
      {"basura en vez de la segunda página",
       [](const QString& r) {
         QByteArray b = leer_bytes(r);
         ASSERT_GE(b.size(), 8192);
         b.replace(4096, 4096, QByteArray(4096, '\xa5'));
         escribir_bytes(r, b);
       }},
      {"no es una base", [](const QString& r) { escribir_bytes(r, QByteArray(16384, 'x')); }},
  };
  for (const char* archivo : kArchivos) {
    for (const auto& k : casos) {
      SCOPED_TRACE(std::string(archivo) + ": " + k.caso);
      CarpetaPrueba c;
      const QString ruta = c.archivo(archivo);
      const QByteArray entregada = leer_bytes(QDir(carpeta_entrega()).filePath(archivo));
      k.daniar(ruta);
      ASSERT_NE(leer_bytes(ruta), entregada);
      MensajesPrueba m;
      try {
        BaseDatos db{QLatin1String(archivo)};
        EXPECT_EQ(leer_bytes(ruta), entregada);
        db.ejecutar(QLatin1String(escritura(archivo)));
      } catch (const ErrorAlmanaque& e) {
        ADD_FAILURE() << e.texto().toStdString();
      }
      EXPECT_EQ(m.textos, QStringList{repuesta(archivo)});
      m.textos.clear();
      BaseDatos otra{QLatin1String(archivo)};
      otra.ejecutar(QLatin1String(escritura(archivo)));
      EXPECT_TRUE(m.textos.isEmpty());
    }
  }
}

// A sound file that is read-only, or in a read-only folder, is no damage:
// it opens, reads, and a write says that it is read-only; nothing is put
// back. A damaged file in a read-only folder cannot be put back: the line
// names it as damaged.
TEST(Reposicion, SoloLecturaNoEsDanio) {
  SinPasarPermisos sin_pasar;
  if (!sin_pasar.activo()) GTEST_SKIP() << "este proceso pasa por encima de los permisos";
  for (const char* archivo : kArchivos) {
    for (const bool carpeta : {false, true}) {
      SCOPED_TRACE(std::string(archivo) + (carpeta ? " en carpeta de solo lectura" : " de solo lectura"));
      CarpetaPrueba c;
      const QString ruta = c.archivo(archivo);
      const QByteArray antes = leer_bytes(ruta);
      const QByteArray objetivo = QFile::encodeName(carpeta ? c.ruta() : ruta);
      ASSERT_EQ(::chmod(objetivo.constData(), carpeta ? 0555 : 0444), 0);
      MensajesPrueba m;
      try {
        BaseDatos db{QLatin1String(archivo)};
        EXPECT_GT(db.valor(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt(), 0);
        db.ejecutar(QLatin1String(escritura(archivo)));
        ADD_FAILURE() << "se escribió en un archivo de solo lectura";
      } catch (const ErrorDatos& e) {
        EXPECT_EQ(e.texto(), kSoloLectura.arg(archivo));
      }
      EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join('\n').toStdString();
      EXPECT_EQ(leer_bytes(ruta), antes);
      ::chmod(objetivo.constData(), carpeta ? 0755 : 0644);
    }
    SCOPED_TRACE(std::string(archivo) + " dañada en carpeta de solo lectura");
    CarpetaPrueba c;
    const QString ruta = c.archivo(archivo);
    poner_byte(ruta, 18, '\xff');
    const QByteArray danada = leer_bytes(ruta);
    ASSERT_EQ(::chmod(QFile::encodeName(c.ruta()).constData(), 0555), 0);
    try {
      BaseDatos db{QLatin1String(archivo)};
      ADD_FAILURE() << "se abrió una base dañada";
    } catch (const ErrorDatos& e) {
      const QString copia = archivo_del_sistema(QString::fromLatin1(archivo))->copia;
      EXPECT_TRUE(e.texto().startsWith(
          QString::fromUtf8("La base %1 está dañada y no se pudo poner en su lugar su copia entregada %2")
              .arg(archivo, copia)))
          << e.texto().toStdString();
    }
    ::chmod(QFile::encodeName(c.ruta()).constData(), 0755);
    EXPECT_EQ(leer_bytes(ruta), danada);
  }
}

// The copies are sealed: a changed copy is never put in place; the damaged
// file is then refused.
TEST(Reposicion, UnaCopiaCambiadaNoSePone) {
  for (const char* archivo : kArchivos) {
    SCOPED_TRACE(archivo);
    CarpetaPrueba c;
    const QString copia = archivo_del_sistema(QString::fromLatin1(archivo))->copia;
    QByteArray b = leer_bytes(c.archivo(copia));
    b[b.size() - 1] = char(b[b.size() - 1] ^ 1);
    escribir_bytes(c.archivo(copia), b);
    escribir_bytes(c.archivo(archivo), QByteArray(16384, 'x'));
    const QByteArray danada = leer_bytes(c.archivo(archivo));
    try {
      BaseDatos db{QLatin1String(archivo)};
      ADD_FAILURE() << "se abrió una base dañada";
    } catch (const ErrorDatos& e) {
      EXPECT_EQ(e.texto(), QStringLiteral("La tabla %1 no es la entregada con el sistema.").arg(copia));
    }
    EXPECT_EQ(leer_bytes(c.archivo(archivo)), danada);
  }
}
