// Files read are regular files of a bounded size; files written are written
// whole or not at all; one request at a time holds a folder.
#include "carpeta_prueba.h"
#include "error_prueba.h"
#include "espera_prueba.h"
#include "nombres_propios_prueba.h"
#include "tuberia_prueba.h"
#include "platform/archivo_texto.h"
#include "platform/basedatos.h"
#include "platform/cerrojo.h"
#include "platform/dbf.h"
#include "platform/dbf_archivo.h"
#include "platform/errores.h"
#include "platform/lectura.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

#include "../sun/qstring_gtest.h"
#include <fcntl.h>
#include <shapefil.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

// Each reader of the system's files refuses a pipe, a device, a link to one,
// a folder and a file over the bound, naming the file, without opening it
// (a pipe with no writer would never answer).
TEST(ArchivoComun, CadaLectorRechazaLoQueNoEsUnArchivoComun) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  const struct {
    const char* nombre;
    std::function<void(const QString&)> leer;
  } lectores[] = {
      {"INFORME.TXT", [](const QString& r) { leer_texto(r); }},
      {"TABLA.DBF", [](const QString&) { TablaDbf::cargar(QStringLiteral("TABLA.DBF")); }},
      {"BASE.MDB", [](const QString&) { BaseDatos b(QStringLiteral("BASE.MDB")); }},
      {"OTRO.TXT", [](const QString& r) { leer_archivo_comun(r); }},
  };
  const char* formas[] = {"fifo", "zero", "null", "carpeta", "enlace roto"};
  for (const auto& l : lectores) {
    for (const char* forma : formas) {
      const QString ruta = c.archivo(QLatin1String(l.nombre));
      QFile::remove(ruta);
      QDir().rmdir(ruta);
      const QByteArray f(forma);
      if (f == "fifo") { ASSERT_EQ(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0); }
      if (f == "zero") { ASSERT_TRUE(QFile::link("/dev/zero", ruta)); }
      if (f == "null") { ASSERT_TRUE(QFile::link("/dev/null", ruta)); }
      if (f == "carpeta") { ASSERT_TRUE(QDir().mkdir(ruta)); }
      if (f == "enlace roto") { ASSERT_TRUE(QFile::link(c.archivo("NO_ESTA"), ruta)); }
      EXPECT_EQ(error_de([&] { l.leer(ruta); }),
                QStringLiteral("El archivo %1 de la carpeta del sistema no es un archivo común.").arg(l.nombre))
          << l.nombre << " " << forma;
    }
    QFile::remove(c.archivo(QLatin1String(l.nombre)));
    QDir().rmdir(c.archivo(QLatin1String(l.nombre)));
  }
  // Over the bound.
  escribir_bytes(c.archivo("GRANDE.TXT"), QByteArray(3 * 1024 * 1024 + 1, 'x'));
  EXPECT_EQ(error_de([&] { leer_archivo_comun(c.archivo("GRANDE.TXT"), 3 * 1024 * 1024); }),
            QStringLiteral("El archivo GRANDE.TXT de la carpeta del sistema es demasiado grande (más de 3 MB)."));
  EXPECT_EQ(leer_archivo_comun(c.archivo("GRANDE.TXT"), 4 * 1024 * 1024).size(), 3 * 1024 * 1024 + 1);
  // A link, even to a regular file, is never followed; a missing file passes the check.
  ASSERT_TRUE(QFile::link(c.archivo("GRANDE.TXT"), c.archivo("ENLACE.TXT")));
  for (const auto& leer : {std::function<void()>([&] { leer_archivo_comun(c.archivo("ENLACE.TXT"), 4 << 20); }),
                           std::function<void()>([&] { verificar_archivo_comun(c.archivo("ENLACE.TXT")); })})
    EXPECT_EQ(error_de(leer), QStringLiteral("El archivo ENLACE.TXT de la carpeta del sistema no es un archivo común."));
  EXPECT_NO_THROW(verificar_archivo_comun(c.archivo("NO_ESTA.TXT")));
}

namespace {
// A dBASE table of one row {DIA, VALOR} written at `ruta`.
void tabla_de_una_fila(const QString& ruta, double valor) {
  // The library names what it makes with the extension ".dbf".
  const QString nueva = QFileInfo(ruta).dir().filePath(QStringLiteral("NUEVA"));
  DBFHandle h = crear_dbf(nueva);
  ASSERT_TRUE(h);
  ASSERT_EQ(DBFAddField(h, "DIA", FTDouble, 8, 0), 0);
  ASSERT_EQ(DBFAddField(h, "VALOR", FTDouble, 10, 4), 1);
  ASSERT_TRUE(escribir_numero_dbf(h, 0, 0, 20260101));
  ASSERT_TRUE(escribir_numero_dbf(h, 0, 1, valor));
  DBFClose(h);
  ASSERT_TRUE(QFile::rename(nueva + QStringLiteral(".dbf"), ruta));
}
}  // namespace

// A look at a name keeps the error of the call that failed, and the reason
// given afterwards is that error's, whatever was called in between: a name
// that could not be looked at has its reason; nothing there has none.
TEST(ArchivoComun, UnaMiradaGuardaElErrorDeSuLlamada) {
  QTemporaryDir d;
  ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("bucle")), d.filePath(QStringLiteral("bucle"))));
  escribir_bytes(d.filePath(QStringLiteral("archivo")), "x");
  const struct {
    QString nombre;
    int error;  // of the look; 0: nothing there, no reason
  } casos[] = {
      {QStringLiteral("bucle/x"), ELOOP},
      {QString(300, QLatin1Char('n')), ENAMETOOLONG},
      {QStringLiteral("no_esta"), 0},
      {QStringLiteral("archivo/x"), 0},
  };
  for (const auto& k : casos) {
    const Mirada m = mirar_ruta(d.filePath(k.nombre), Enlaces::NoSeguir);
    errno = 0;
    EXPECT_EQ(m.clase, ClaseRuta::Ninguna) << k.nombre.left(20).toStdString();
    EXPECT_EQ(motivo_de_nada(m).toStdString(), k.error ? texto_error_sistema(k.error).toStdString() : "")
        << k.nombre.left(20).toStdString();
  }
}

// A dBASE table is read from the one file of its name: a twin beside it with
// the extension in another case, and pipes where the library would look for
// a code-page file, are never opened.
TEST(ArchivoComun, UnaTablaSeLeeSoloDeSuArchivo) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  tabla_de_una_fila(c.archivo("TABLA.DBF"), 1.25);
  tabla_de_una_fila(c.archivo("TABLA.dbf"), 7.5);
  tabla_de_una_fila(c.archivo("OTRA.dbf"), 2.5);
  tabla_de_una_fila(c.archivo("OTRA.DBF"), 8.75);
  QStringList tuberias;
  for (const char* t : {"TABLA.cpg", "TABLA.CPG", "OTRA.cpg", "OTRA.CPG"}) {
    tuberias.append(c.archivo(QLatin1String(t)));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tuberias.last()).constData(), 0600), 0);
  }
  const struct {
    const char* nombre;
    double valor;
  } casos[] = {{"TABLA.DBF", 1.25}, {"TABLA.dbf", 7.5}, {"OTRA.dbf", 2.5}, {"OTRA.DBF", 8.75}};
  for (const auto& k : casos) {
    double leido = 0;
    EXPECT_EQ(sin_esperar_tuberias(
                  [&] { leido = TablaDbf::cargar(QLatin1String(k.nombre)).numero(0, QStringLiteral("VALOR")); },
                  tuberias),
              QString())
        << k.nombre;
    EXPECT_EQ(leido, k.valor) << k.nombre;
  }
}

// A file being written is not in place until it is closed; destroyed before,
// or failing, it leaves the old file as it was and no file of its own.
TEST(ArchivoTexto, EnteroONada) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  const QString ruta = c.archivo("SALIDA.TXT");
  escribir_bytes(ruta, "viejo\r\n");
  {
    ArchivoTexto a(ruta);
    a.linea("nuevo");
    a.completar();
    EXPECT_EQ(leer_bytes(ruta), "viejo\r\n");  // completed, not yet in place
  }
  EXPECT_EQ(leer_bytes(ruta), "viejo\r\n");
  EXPECT_EQ(QDir(c.ruta()).entryList(QDir::Files | QDir::Hidden), QStringList{"SALIDA.TXT"});
  {
    ArchivoTexto a(ruta);
    a.linea("nuevo");
    a.cerrar();
  }
  EXPECT_EQ(leer_bytes(ruta), "nuevo\r\n");
  EXPECT_EQ(QDir(c.ruta()).entryList(QDir::Files | QDir::Hidden), QStringList{"SALIDA.TXT"});
  EXPECT_EQ(leer_bytes(ruta), "nuevo\r\n");
}

// The folder's lock: held by one holder at a time, given up on release, and
// taken over from a process that died holding it.
TEST(CerrojoCarpeta, UnTenedorALaVez) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  CerrojoCarpeta a, b;
  ASSERT_TRUE(a.tomar(c.ruta(), 0));
  EXPECT_TRUE(QFile::exists(c.archivo(nombre_cerrojo())));
  EXPECT_FALSE(b.tomar(c.ruta(), 200));
  a.soltar();
  EXPECT_FALSE(QFile::exists(c.archivo(nombre_cerrojo())));
  EXPECT_TRUE(b.tomar(c.ruta(), 0));
  b.soltar();
  EXPECT_EQ(texto_carpeta_en_uso(), QString::fromUtf8("La carpeta del sistema está en uso por otro cálculo."));
}

// A lock file that names no holder (its maker died between making it and
// writing in it) is taken over once it is a moment old; a fresh one is
// waited for, as its maker may be writing it.
TEST(CerrojoCarpeta, UnCerrojoSinDuenioSeRetoma) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  const QString ruta = c.archivo(nombre_cerrojo());
  {
    QFile vacio(ruta);
    ASSERT_TRUE(vacio.open(QIODevice::WriteOnly));
  }
  CerrojoCarpeta a;
  EXPECT_FALSE(a.tomar(c.ruta(), 0));
  EXPECT_TRUE(a.en_uso());
  {
    QFile vacio(ruta);
    ASSERT_TRUE(vacio.open(QIODevice::ReadWrite));
    ASSERT_TRUE(vacio.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
  }
  ASSERT_TRUE(a.tomar(c.ruta(), 0));
  EXPECT_TRUE(a.tomado());
  a.soltar();
  EXPECT_FALSE(QFile::exists(ruta));
}

namespace {

// A process that runs until the object goes, under the program's name
// `nombre`: a copy of the system's sleep program so named.
class ProcesoLlamado {
 public:
  explicit ProcesoLlamado(const QString& nombre) {
    const QString dormir = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    const QString copia = dir_.filePath(nombre);
    EXPECT_TRUE(!dormir.isEmpty() && QFile::copy(dormir, copia)) << nombre.toStdString();
    p_.start(copia, {QStringLiteral("3600")});
    EXPECT_TRUE(p_.waitForStarted(kEsperaColgada)) << nombre.toStdString();
  }
  ~ProcesoLlamado() {
    p_.kill();
    p_.waitForFinished(-1);
  }
  ProcesoLlamado(const ProcesoLlamado&) = delete;
  ProcesoLlamado& operator=(const ProcesoLlamado&) = delete;
  qint64 pid() const { return p_.processId(); }

 private:
  QTemporaryDir dir_;
  QProcess p_;
};

}  // namespace

// The message of a folder in use names its holder as the lock file names
// it: the program open there, or else a request (a run of the driver, or a
// holder that names no program of the system's, as a lock file made by
// another program, one made but not yet named, or one whose first line is
// no process number, may); a holder on another
// machine the same way (an older lock file of three lines), with how to
// free the folder. The lock file stays as it was.
TEST(CerrojoCarpeta, ElMotivoNombraAlTenedor) {
  const ProcesoLlamado programa(QStringLiteral("veldrana")), conductor(QStringLiteral("veldrana-run")),
      impresion(QStringLiteral("veldrana-run-pdf"));
  const char* const abierto = "La carpeta del sistema está en uso: el programa VELDRANA 2026 está abierto en ella.";
  const char* const calculo = "La carpeta del sistema está en uso por otro cálculo.";
  const struct {
    const char* caso;
    QByteArray contenido;
    bool sostenido;  // its system's lock held (a holder on another machine holds none here)
    const char* motivo;
  } casos[] = {
      {"el programa", lineas_de(programa.pid(), "veldrana"), true, abierto},
      {"el conductor", lineas_de(conductor.pid(), "veldrana-run"), true, calculo},
      {"el conductor que imprime", lineas_de(impresion.pid(), "veldrana-run-pdf"), true, calculo},
      {"otro programa", lineas_de(::getpid()), true, calculo},
      {"sin nombre", QByteArray(), true, calculo},
      {"sin número, con el nombre del programa", "no es un número\nveldrana\n", true, calculo},
      {"el programa en otra computadora", "4242\nveldrana\notra-maquina\n", false,
       "La carpeta del sistema está en uso: el programa VELDRANA 2026 está abierto en ella, en otra computadora "
       "(otra-maquina). Si allí no está abierto, borre el archivo VELDRANA.LCK de la carpeta del sistema."},
      {"el conductor en otra computadora", "4242\nveldrana-run\notra-maquina\n", false,
       "La carpeta del sistema está en uso por otro cálculo, en otra computadora (otra-maquina). Si allí no corre "
       "ningún cálculo, borre el archivo VELDRANA.LCK de la carpeta del sistema."},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    QTemporaryDir dir;
    const QString ruta = QDir(dir.path()).filePath(nombre_cerrojo());
    escribir_bytes(ruta, k.contenido);
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    if (k.sostenido) {
      ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &l), 0);
    }
    CerrojoCarpeta cerrojo;
    EXPECT_FALSE(cerrojo.tomar(dir.path(), 100));
    EXPECT_TRUE(cerrojo.en_uso());
    EXPECT_EQ(cerrojo.motivo().toStdString(), k.motivo);
    QString motivo;
    EXPECT_FALSE(tomar_carpeta_de_por_vida(dir.path(), 100, &motivo));
    EXPECT_EQ(motivo.toStdString(), k.motivo);
    EXPECT_EQ(leer_bytes(ruta), k.contenido);
    ::close(fd);
  }
}
