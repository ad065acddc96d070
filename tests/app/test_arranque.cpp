// The program's start in a system folder held by another request or
// program: a notice, and no program; the holder's work tables untouched.
// Once started, the program holds its folder for its whole life. In a folder
// whose path is too long for the database engine, it says so and does not
// start. Without a screen, it ends with one line.
#include "espera_prueba.h"
#include "app/arranque.h"
#include "app/ventana_principal.h"
#include "carpeta_profunda_prueba.h"
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "destinos_prueba.h"
#include "platform/basedatos.h"
#include "platform/cerrojo.h"
#include "platform/mensajes.h"
#include "platform/sistema.h"
#include "../sun/qstring_gtest.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

// The program, copied into the folder `carpeta` and started there with no
// screen of its own: it holds its folder as a user's open program does,
// until the object goes (it is then killed, and its lock left behind).
class ProgramaAbierto {
 public:
  explicit ProgramaAbierto(const QString& carpeta) : lck_(QDir(carpeta).filePath(platform::nombre_cerrojo())) {
    const QString programa = QDir(carpeta).filePath(QStringLiteral("veldrana"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(VELDRANA_PROGRAMA), programa));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p_.setProcessEnvironment(entorno);
    p_.start(programa);
  }
  ~ProgramaAbierto() {
    p_.kill();
    p_.waitForFinished(-1);
  }
  ProgramaAbierto(const ProgramaAbierto&) = delete;
  ProgramaAbierto& operator=(const ProgramaAbierto&) = delete;

  qint64 pid() const { return p_.processId(); }

  // Waits until the program holds its folder: its lock file names it and is
  // locked. False when the program ended first.
  bool tiene_la_carpeta() {
    for (const QDeadlineTimer limite(kEsperaColgada); !limite.hasExpired(); p_.waitForFinished(20)) {
      if (p_.state() == QProcess::NotRunning) return false;
      if (tenedor(lck_) == pid()) return true;
    }
    return false;
  }

  // The process that holds the lock file `lck` by the system's lock, as its
  // first line names it; 0 when none holds it.
  static qint64 tenedor(const QString& lck) {
    const int fd = ::open(QFile::encodeName(lck).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    const bool tomado = ::fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
    char b[64] = {};
    const ssize_t n = ::pread(fd, b, sizeof b - 1, 0);
    ::close(fd);
    return tomado && n > 0 ? QByteArray(b).split('\n').value(0).toLongLong() : 0;
  }

 private:
  QString lck_;
  QProcess p_;
};

// The notices the program shows are windows: each is read into `avisos`
// and closed as a user would, while the object lives.
class AvisosLeidos {
 public:
  explicit AvisosLeidos(QStringList& avisos) {
    QObject::connect(&cerrar_, &QTimer::timeout, [&avisos] {
      if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        avisos << caja->text();
        caja->accept();
      }
    });
    cerrar_.start(20);
  }

 private:
  QTimer cerrar_;
};

}  // namespace

// The program's start, and a run of the driver, in a folder held by
// another: a notice that names the holder as its lock file does (a request,
// or the program open there), and no program, no run, the holder's lock and
// work tables untouched. Once the holder is gone (let go, or killed), the
// program starts, empties its work tables, and holds the folder while it
// lives.
TEST(Arranque, CarpetaEnUsoAvisaYNoArranca) {
  QStringList avisos;
  const AvisosLeidos leidos(avisos);
  const struct {
    const char* caso;
    bool programa;  // the holder: the program open there, or else a request
    const char* aviso;
  } casos[] = {
      {"un pedido", false, "La carpeta del sistema está en uso por otro cálculo."},
      {"el programa abierto allí", true,
       "La carpeta del sistema está en uso: el programa VELDRANA 2026 está abierto en ella."},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    CarpetaPrueba c;
    const QString lck = c.archivo(platform::nombre_cerrojo());
    avisos.clear();
    {
      platform::CerrojoCarpeta pedido;
      std::unique_ptr<ProgramaAbierto> programa;
      qint64 tenedor = ::getpid();
      if (k.programa) {
        programa = std::make_unique<ProgramaAbierto>(c.ruta());
        ASSERT_TRUE(programa->tiene_la_carpeta());
        tenedor = programa->pid();
      } else {
        ASSERT_TRUE(pedido.tomar(c.ruta(), 0));
      }
      const int filas = platform::BaseDatos("MULTIPLE.MDB").valor("SELECT COUNT(*) FROM MULTIPLE").toInt();
      const auto ventana = app::arrancar();
      EXPECT_FALSE(ventana);
      EXPECT_EQ(avisos, QStringList{QString::fromUtf8(k.aviso)});
      const Corrida r = correr(c.ruta(), pedido_dias("2", "01/03/2026", "5"));
      EXPECT_EQ(r.codigo, 1);
      EXPECT_EQ(r.error.toStdString(), k.aviso + std::string("\n"));
      // The holder's lock and work table as they were: neither started.
      EXPECT_EQ(ProgramaAbierto::tenedor(lck), tenedor);
      EXPECT_EQ(platform::BaseDatos("MULTIPLE.MDB").valor("SELECT COUNT(*) FROM MULTIPLE").toInt(), filas);
    }
    // Free again: the program starts, empties its work tables, and holds the
    // folder while it lives.
    platform::BaseDatos("MULTIPLE.MDB").ejecutar("INSERT INTO MULTIPLE (NUMERO) VALUES (7)");
    avisos.clear();
    auto ventana = app::arrancar();
    ASSERT_TRUE(ventana);
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(platform::BaseDatos("MULTIPLE.MDB").valor("SELECT COUNT(*) FROM MULTIPLE").toInt(), 0);
    platform::CerrojoCarpeta otro;
    EXPECT_FALSE(otro.tomar(c.ruta(), 100));
  }
  platform::instalar_manejador_mensajes({});
}

// A system's folder whose path is too long for the database engine: the
// program's start says so in one notice, with the folder's length and the
// longest the engine takes, and does not start, nothing written in the
// folder; a folder one byte longer than the engine takes, one in which the
// engine does not open ENTRA.MDB either, and one longer than any path the
// engine names, reached by a short link or by a link to a folder that holds
// a link to it: the length of the folder the links lead to. In the longest
// folder it starts.
TEST(Arranque, UnaCarpetaDemasiadoLargaParaElMotorAvisaYNoArranca) {
  RaizProfunda raiz;
  const qsizetype mayor = mayor_carpeta_del_motor(raiz);
  const qsizetype entra = mayor_carpeta_del_motor(raiz, {QStringLiteral("ENTRA.MDB")});
  ASSERT_GT(mayor, raiz.desde());
  ASSERT_GT(entra, mayor);
  ASSERT_GT(raiz.hasta(), ruta_mas_larga_del_motor());
  const QString la_mas_larga = raiz.sistema(mayor), un_byte_mas = raiz.sistema(mayor + 1),
                sin_entra = raiz.sistema(entra + 1), lejana = raiz.sistema(raiz.hasta());
  const QString con_enlace = raiz.carpeta(raiz.desde());
  ASSERT_TRUE(QFile::link(lejana, con_enlace + QStringLiteral("/dentro")));
  QStringList avisos;
  const AvisosLeidos leidos(avisos);
  struct Volver {
    ~Volver() {
      platform::fijar_carpeta_sistema(QString());
      platform::instalar_manejador_mensajes({});
    }
  } volver;
  const struct {
    const char* caso;
    QString carpeta;  // the system's folder
    QString real;     // the folder it names, its links followed
    qsizetype largo;  // the length of that folder's path
  } casos[] = {
      {"la más larga", la_mas_larga, la_mas_larga, mayor},
      {"un byte más", un_byte_mas, un_byte_mas, mayor + 1},
      {"tampoco abre ENTRA.MDB", sin_entra, sin_entra, entra + 1},
      {"enlace corto a una carpeta que el motor no nombra", raiz.enlace(lejana), lejana, raiz.hasta()},
      {"enlace a una carpeta con un enlace a una carpeta que el motor no nombra",
       raiz.enlace(con_enlace) + QStringLiteral("/dentro"), lejana, raiz.hasta()},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    platform::fijar_carpeta_sistema(k.carpeta);
    const auto antes = foto(k.real);
    avisos.clear();
    const auto ventana = app::arrancar();
    if (k.largo == mayor) {
      EXPECT_TRUE(ventana);
      EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
      continue;
    }
    QString aviso = carpeta_demasiado_larga(k.largo, mayor);
    aviso[0] = aviso[0].toUpper();
    EXPECT_FALSE(ventana);
    EXPECT_EQ(avisos, QStringList{aviso + QLatin1Char('.')});
    EXPECT_EQ(foto(k.real), antes);
  }
}

// A request killed while it put its long report in place (the titles in
// place, the rows still beside theirs, the change told in its journal) and a
// new file of another killed request: the program's start finishes the
// report and removes what was left, before any viewer reads the files.
TEST(Arranque, TerminaElInformeQueUnPedidoCortadoDejoAMedias) {
  CarpetaPrueba c;
  escribir_bytes(c.archivo("SALIDA_TIT.TXT"), "titulos nuevos\r\n");
  escribir_bytes(c.archivo("SALIDA.TXT"), "filas viejas\r\n");
  escribir_bytes(c.archivo(".SALIDA.TXT.4242.nuevo"), "filas nuevas\r\n");
  escribir_bytes(c.archivo(".SALIDA.cambio"),
                 ".SALIDA_TIT.TXT.4242.nuevo\tSALIDA_TIT.TXT\r\n.SALIDA.TXT.4242.nuevo\tSALIDA.TXT\r\n");
  escribir_bytes(c.archivo(".SALIDA_M.TXT.77.nuevo"), "a medio escribir");
  auto ventana = app::arrancar();
  ASSERT_TRUE(ventana);
  EXPECT_EQ(leer_bytes(c.archivo("SALIDA_TIT.TXT")), "titulos nuevos\r\n");
  EXPECT_EQ(leer_bytes(c.archivo("SALIDA.TXT")), "filas nuevas\r\n");
  EXPECT_EQ(QDir(c.ruta()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());
}

// The program started where there is no screen to show it: one Spanish line
// on its error output that names the display it tried (or the platform it
// could not load), exit 1, and its folder untouched (nothing taken yet).
TEST(Arranque, SinPantallaLoDiceEnUnaLineaYTerminaConUno) {
  const struct {
    const char* caso;
    QStringList poner;   // NAME=VALUE put in the environment
    QStringList argumentos;
    const char* linea;
  } casos[] = {
      {"sin DISPLAY", {}, {}, "no hay una pantalla donde mostrar sus ventanas (la variable DISPLAY está vacía)."},
      {"DISPLAY sin servidor", {"DISPLAY=:4711"}, {}, "no se pudo abrir la pantalla \":4711\"."},
      {"-display sin servidor", {}, {"-display", ":4712.0"}, "no se pudo abrir la pantalla \":4712.0\"."},
      {"plataforma que no existe", {"QT_QPA_PLATFORM=ninguna"}, {}, "no se pudo cargar el módulo de pantalla \"ninguna\"."},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    CarpetaPrueba c;
    const QString programa = c.archivo("veldrana");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELDRANA_PROGRAMA), programa));
    const QStringList antes = QDir(c.ruta()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const char* n : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) entorno.remove(QLatin1String(n));
    for (const QString& p : k.poner) entorno.insert(p.section('=', 0, 0), p.section('=', 1));
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.start(programa, k.argumentos);
    ASSERT_TRUE(p.waitForFinished(kEsperaColgada));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
              QStringLiteral("No se pudo iniciar VELDRANA 2026: ") + QString::fromUtf8(k.linea) + QLatin1Char('\n'));
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray());
    EXPECT_EQ(QDir(c.ruta()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), antes);
  }
}

// The program standing in a folder whose name is not text, started through
// a link of text: one Spanish line that names the folder's bytes, exit 1,
// and nothing taken or written, neither in its folder, nor in the
// look-alike its text would name (laid out beside it with the delivered
// files), nor in the working folder it was started from (where a folder
// that its text cannot name would leave it). A program that went on would
// hold one of them: it is stopped as soon as a name appears there.
TEST(Arranque, UnaCarpetaQueNoEsTextoLoDiceEnUnaLineaYTerminaConUno) {
  QTemporaryDir dir;
  const QByteArray d = QFile::encodeName(QDir(dir.path()).canonicalPath());
  struct Vaciar {
    QByteArray d;
    ~Vaciar() { vaciar_en(d); }
  } vaciar{d};
  const QByteArray real = d + "/w\xe9/sistema", parecida = d + "/w\xef\xbf\xbd/sistema", trabajo = d + "/trabajo";
  // The program's folder is laid out under a name of text, which then
  // becomes its own.
  ASSERT_TRUE(QDir().mkpath(QFile::decodeName(d + "/w/sistema")));
  ASSERT_TRUE(QFile::copy(QStringLiteral(VELDRANA_PROGRAMA), QFile::decodeName(d + "/w/sistema/veldrana")));
  ASSERT_EQ(::rename((d + "/w").constData(), (d + "/w\xe9").constData()), 0);
  ASSERT_TRUE(QDir().mkpath(QFile::decodeName(parecida)));
  copiar_entregados(carpeta_entrega(), QFile::decodeName(parecida));
  ASSERT_TRUE(QDir().mkpath(QFile::decodeName(trabajo)));
  ASSERT_EQ(::symlink((real + "/veldrana").constData(), (d + "/veldrana").constData()), 0);
  const auto fotos = [&] { return std::vector{foto_en(d), foto_en(real), foto_en(parecida), foto_en(trabajo)}; };
  const auto antes = fotos();
  const auto nombres = [&] {
    QStringList r;
    for (const QByteArray& c : {parecida, trabajo})
      r << QDir(QFile::decodeName(c)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return r;
  };
  const QStringList nombres_antes = nombres();

  QProcess p;
  p.setWorkingDirectory(QFile::decodeName(trabajo));
  p.start(QFile::decodeName(d + "/veldrana"));
  QElapsedTimer reloj;
  reloj.start();
  while (!p.waitForFinished(20) && p.state() != QProcess::NotRunning && nombres() == nombres_antes &&
         reloj.elapsed() < kEsperaColgada) {
  }
  const bool abierto = p.state() != QProcess::NotRunning;
  if (abierto) {
    p.kill();
    p.waitForFinished(-1);
  }
  EXPECT_FALSE(abierto) << "el programa siguió";
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_EQ(p.readAllStandardError().toStdString(),
            QStringLiteral("No se pudo iniciar VELDRANA 2026: el nombre de su carpeta %1 no es texto UTF-8.\n")
                .arg(platform::bytes_visibles(real))
                .toStdString());
  EXPECT_EQ(p.readAllStandardOutput(), QByteArray());
  EXPECT_EQ(fotos(), antes);
}
