// The one judgement of a file the user names: what may be written, what is
// refused and why, whatever link, letter case or spelling of the folder
// leads there.
#include "carpeta_prueba.h"
#include "destinos_prueba.h"
#include "platform/archivos_sistema.h"
#include "platform/cerrojo.h"
#include "platform/destino_usuario.h"
#include "platform/errores.h"
#include "platform/sello.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>
#include <vector>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "../sun/qstring_gtest.h"

using namespace platform;

namespace {

// The ending of a printout's new file, which the report's journal names.
constexpr QLatin1String kSufijo(".pdf-nuevo");

// What requests write in the system's folder, as the program gives it.
const QStringList kEscritos{"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT", "JULIANO.TXT", "JulianLeap.txt"};

// Every name of a file the system keeps in its folder.
QStringList nombres_del_sistema() {
  QStringList r = kEscritos;
  for (const ArchivoSistema& a : archivos_sistema()) {
    r << a.nombre << a.nombre + "-journal" << a.nombre + "-wal";
    if (!a.copia.isEmpty()) r << a.copia << a.copia + "-journal";
  }
  r << entregados_al_sistema();
  r << QLatin1String(kListaSellos) << nombre_cerrojo() << ".SALIDA.cambio" << ".SALIDA.cambio.apartado"
    << ".SALIDA_M.TXT.4242.nuevo" << ".informe.pdf.4242.pdf-nuevo" << ".MULTIPLE.MDB.4242.nuevo";
  return r;
}

}  // namespace

// Every file the system keeps (the program and every delivered file among
// them), reached by its name, in other letters, from
// a link to the system's folder, by a link to the file and by a link to it
// while it is missing: each is refused as a file of the system, and the
// folder is left as it was.
TEST(DestinoUsuario, CadaArchivoDelSistemaSeRechazaPorCualquierCamino) {
  // Files the build delivers beside the databases: the program, its
  // letters, signs and help pages.
  for (const char* n : {"veldrana", "LiberationSans-Regular.ttf", "AVISO.ICO", "Ayuda_e.html", "LICENCIA_LETRAS.txt"})
    EXPECT_TRUE(entregados_al_sistema().contains(QLatin1String(n))) << n;
  CarpetaPrueba sistema{CarpetaPrueba::Vacia{}};
  QTemporaryDir afuera;
  const QDir s(sistema.ruta()), a(afuera.path());
  ASSERT_EQ(::symlink(QFile::encodeName(s.path()).constData(), QFile::encodeName(a.filePath("sis")).constData()), 0);
  for (const QString& n : nombres_del_sistema()) escribir_bytes(s.filePath(n), "del sistema");
  const auto antes = foto(s.path());
  int enlace = 0;
  for (const QString& n : nombres_del_sistema()) {
    SCOPED_TRACE(n.toStdString());
    const QString al_archivo = a.filePath(QStringLiteral("al archivo %1").arg(++enlace));
    const QString a_nada = a.filePath(QStringLiteral("a nada %1").arg(enlace));
    ASSERT_TRUE(QFile::link(s.filePath(n), al_archivo));
    ASSERT_TRUE(QFile::link(s.filePath(n + ".falta"), a_nada));
    const QString otras = n.startsWith('.') ? n : (n.front().isUpper() ? n.toLower() : n.toUpper());
    const struct {
      const char* camino;
      QString ruta;
    } caminos[] = {
        {"su nombre", s.filePath(n)},
        {"otras letras", s.filePath(otras)},
        {"la carpeta por un enlace", a.filePath("sis/" + n)},
        {"la carpeta escrita de otro modo", s.path() + "/./" + n},
        {"un enlace al archivo", al_archivo},
    };
    for (const auto& c : caminos) {
      SCOPED_TRACE(c.camino);
      const DestinoUsuario d = juzgar_destino(c.ruta, kEscritos, kSufijo);
      EXPECT_EQ(d.rechazo, Rechazo::DelSistema) << d.motivo().toStdString();
      EXPECT_FALSE(d.aceptado());
    }
    // A link to a missing name there: its name (".falta") is no system
    // file's, so it is refused as a link to nothing.
    EXPECT_FALSE(juzgar_destino(a_nada, kEscritos, kSufijo).aceptado());
    ASSERT_TRUE(QFile::remove(s.filePath(n)));
    const DestinoUsuario falta = juzgar_destino(al_archivo, kEscritos, kSufijo);
    EXPECT_EQ(falta.rechazo, Rechazo::DelSistema) << falta.motivo().toStdString();
    escribir_bytes(s.filePath(n), "del sistema");
  }
  EXPECT_EQ(foto(s.path()), antes);

  // The same names elsewhere are ordinary names (hidden ones too); a new
  // name in the system's folder is the user's.
  for (const QString& n : {QStringLiteral("SELLOS.txt"), QStringLiteral(".SALIDA.cambio"), QStringLiteral("JULIANO.TXT")})
    EXPECT_TRUE(juzgar_destino(a.filePath(n), kEscritos, kSufijo).aceptado()) << n.toStdString();
  const DestinoUsuario propio = juzgar_destino(s.filePath("MI INFORME.TXT"), kEscritos, kSufijo);
  EXPECT_TRUE(propio.aceptado()) << propio.motivo().toStdString();
  EXPECT_FALSE(propio.existe);
}

// What stands at the name, and where the file is then written: each kind
// refused with its reason, and what is accepted given as an absolute path
// with every link followed.
TEST(DestinoUsuario, LoQueHayEnElNombre) {
  CarpetaPrueba sistema{CarpetaPrueba::Vacia{}};
  QTemporaryDir dir;
  const QDir d(QDir(dir.path()).canonicalPath());
  escribir_bytes(d.filePath("comun.pdf"), "viejo");
  escribir_bytes(d.filePath("lectura.pdf"), "viejo");
  ASSERT_EQ(::chmod(QFile::encodeName(d.filePath("lectura.pdf")).constData(), 0444), 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(d.filePath("tubo.pdf")).constData(), 0644), 0);
  ASSERT_TRUE(d.mkdir("carpeta.pdf"));
  ASSERT_TRUE(QFile::link(d.filePath("comun.pdf"), d.filePath("enlace.pdf")));
  ASSERT_TRUE(QFile::link("comun.pdf", d.filePath("relativo.pdf")));
  ASSERT_TRUE(QFile::link(d.filePath("nada.pdf"), d.filePath("roto.pdf")));
  ASSERT_TRUE(QFile::link("/dev/null", d.filePath("nulo.pdf")));
  ASSERT_TRUE(QFile::link(d.filePath("vuelta2.pdf"), d.filePath("vuelta1.pdf")));
  ASSERT_TRUE(QFile::link(d.filePath("vuelta1.pdf"), d.filePath("vuelta2.pdf")));
  ASSERT_TRUE(QFile::link(d.filePath("carpeta.pdf"), d.filePath("a carpeta.pdf")));
  {
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un un{};
    un.sun_family = AF_UNIX;
    const QByteArray r = QFile::encodeName(d.filePath("enchufe.pdf"));
    ASSERT_LT(r.size(), qsizetype(sizeof un.sun_path));
    std::memcpy(un.sun_path, r.constData(), std::size_t(r.size()));
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&un), sizeof un), 0);
    ::close(s);
  }
  const struct {
    const char* caso;
    QString ruta;
    Rechazo rechazo;
    QString escribe;  // accepted: the file written
    bool existe;
  } casos[] = {
      {"nombre nuevo", d.filePath("nuevo.pdf"), Rechazo::Ninguno, d.filePath("nuevo.pdf"), false},
      {"archivo común", d.filePath("comun.pdf"), Rechazo::Ninguno, d.filePath("comun.pdf"), true},
      {"enlace a un archivo", d.filePath("enlace.pdf"), Rechazo::Ninguno, d.filePath("comun.pdf"), true},
      {"enlace relativo", d.filePath("relativo.pdf"), Rechazo::Ninguno, d.filePath("comun.pdf"), true},
      {"carpeta escrita de otro modo", d.path() + "/carpeta.pdf/../comun.pdf", Rechazo::Ninguno,
       d.filePath("comun.pdf"), true},
      {"solo lectura, también para root", d.filePath("lectura.pdf"), Rechazo::SoloLectura, {}, false},
      {"tubería", d.filePath("tubo.pdf"), Rechazo::NoComun, {}, false},
      {"socket", d.filePath("enchufe.pdf"), Rechazo::NoComun, {}, false},
      {"dispositivo", "/dev/null", Rechazo::NoComun, {}, false},
      {"enlace a un dispositivo", d.filePath("nulo.pdf"), Rechazo::NoComun, {}, false},
      {"carpeta", d.filePath("carpeta.pdf"), Rechazo::Carpeta, {}, false},
      {"carpeta con barra", d.filePath("carpeta.pdf") + "/", Rechazo::Carpeta, {}, false},
      {"enlace a una carpeta", d.filePath("a carpeta.pdf"), Rechazo::Carpeta, {}, false},
      {"enlace a nada", d.filePath("roto.pdf"), Rechazo::EnlaceANada, {}, false},
      {"enlaces en vuelta", d.filePath("vuelta1.pdf"), Rechazo::Error, {}, false},
      {"sin carpeta", d.filePath("no/hay/x.pdf"), Rechazo::SinCarpeta, {}, false},
      {"un archivo por carpeta", d.filePath("comun.pdf/x.pdf"), Rechazo::SinCarpeta, {}, false},
      {"parte de 256 bytes", d.filePath(QString(252, 'a') + ".pdf"), Rechazo::Largo, {}, false},
      {"más que el límite del sistema", d.filePath(QStringList(21, QString(200, 'c')).join('/') + "/x.pdf"),
       Rechazo::Largo, {}, false},
  };
  // Another user's files, for a process that may give them away (root):
  // judged by the bits of the class it falls in, others.
  std::vector<std::remove_cvref_t<decltype(casos[0])>> todos(std::begin(casos), std::end(casos));
  escribir_bytes(d.filePath("ajeno.pdf"), "viejo");
  escribir_bytes(d.filePath("ajeno_abierto.pdf"), "viejo");
  ::chmod(QFile::encodeName(d.filePath("ajeno_abierto.pdf")).constData(), 0646);
  if (::chown(QFile::encodeName(d.filePath("ajeno.pdf")).constData(), 4242, 4242) == 0 &&
      ::chown(QFile::encodeName(d.filePath("ajeno_abierto.pdf")).constData(), 4242, 4242) == 0) {
    todos.push_back({"de otro usuario, sin escritura para los demás", d.filePath("ajeno.pdf"), Rechazo::SoloLectura,
                     {}, false});
    todos.push_back({"de otro usuario, con escritura para los demás", d.filePath("ajeno_abierto.pdf"),
                     Rechazo::Ninguno, d.filePath("ajeno_abierto.pdf"), true});
  } else {
    std::printf("[ aviso ] este proceso no puede dar archivos a otro usuario: casos de archivos ajenos omitidos\n");
  }
  const auto antes = foto(d.path());
  for (const auto& c : todos) {
    SCOPED_TRACE(c.caso);
    const DestinoUsuario r = juzgar_destino(c.ruta, kEscritos, kSufijo);
    EXPECT_EQ(r.rechazo, c.rechazo) << r.motivo().toStdString();
    EXPECT_EQ(r.aceptado(), c.rechazo == Rechazo::Ninguno);
    if (r.aceptado()) {
      EXPECT_EQ(r.ruta, c.escribe);
      EXPECT_EQ(r.existe, c.existe);
    } else {
      EXPECT_FALSE(r.motivo().isEmpty());
      EXPECT_FALSE(r.causa().isEmpty());
    }
  }
  EXPECT_EQ(foto(d.path()), antes);
}

// A relative name is taken from the working folder as the system gives it,
// also deeper than the system's limit, where it is refused as too long: the
// same answer as the same name written whole.
TEST(DestinoUsuario, UnNombreRelativoSeHaceAbsolutoUnaVez) {
  CarpetaPrueba sistema{CarpetaPrueba::Vacia{}};
  QTemporaryDir dir;
  const QByteArray antes = QFile::encodeName(QDir::currentPath());
  ASSERT_EQ(::chdir(QFile::encodeName(dir.path()).constData()), 0);
  DestinoUsuario r = juzgar_destino("informe.pdf", kEscritos, kSufijo);
  EXPECT_TRUE(r.aceptado()) << r.motivo().toStdString();
  EXPECT_EQ(r.ruta, QDir(QDir(dir.path()).canonicalPath()).filePath("informe.pdf"));
  // Deeper than PATH_MAX, one folder at a time.
  const QByteArray parte(200, 'c');
  QByteArray hondo = QFile::encodeName(QDir(dir.path()).canonicalPath());
  int niveles = 0;
  // Taken down one folder at a time, which paths this long cannot do.
  const auto deshacer = [&] {
    for (; niveles > 0; --niveles)
      if (::chdir("..") != 0 || ::rmdir(parte.constData()) != 0) break;
    ::chdir(antes.constData());
  };
  while (hondo.size() < PATH_MAX + 100) {
    if (::mkdir(parte.constData(), 0700) != 0 || ::chdir(parte.constData()) != 0) {
      deshacer();
      FAIL() << "no se pudo hacer la carpeta honda";
    }
    ++niveles;
    hondo += '/' + parte;
  }
  r = juzgar_destino("informe.pdf", kEscritos, kSufijo);
  EXPECT_EQ(r.rechazo, Rechazo::Largo) << r.motivo().toStdString();
  EXPECT_EQ(juzgar_destino(QFile::decodeName(hondo + "/informe.pdf"), kEscritos, kSufijo).rechazo, Rechazo::Largo);
  EXPECT_TRUE(r.nombre.startsWith(QDir(dir.path()).canonicalPath()));
  EXPECT_TRUE(r.motivo().startsWith("el nombre del archivo ")) << r.motivo().toStdString();
  EXPECT_TRUE(r.motivo().endsWith(" es demasiado largo.")) << r.motivo().toStdString();
  deshacer();
  EXPECT_EQ(niveles, 0);
}

// The words of each refusal: a sentence that names the file, and the words
// that go in brackets after a sentence of the route's own.
TEST(DestinoUsuario, LasPalabrasDeCadaRechazo) {
  CarpetaPrueba sistema{CarpetaPrueba::Vacia{}};
  escribir_bytes(sistema.archivo("SELLOS.txt"), "del sistema");
  QTemporaryDir dir;
  const QDir d(QDir(dir.path()).canonicalPath());
  ASSERT_TRUE(QFile::link(sistema.archivo("SELLOS.txt"), d.filePath("enlace.pdf")));
  ASSERT_TRUE(d.mkdir("carpeta"));
  const struct {
    QString ruta;
    QString motivo, causa;
  } casos[] = {
      {d.filePath("no/x.pdf"), QStringLiteral("la carpeta %1 no existe.").arg(d.filePath("no")), "la carpeta no existe"},
      {d.filePath("carpeta"), QStringLiteral("%1 es una carpeta, no un archivo.").arg(d.filePath("carpeta")),
       "es una carpeta"},
      {"/dev/null", "/dev/null no es un archivo común.", QString::fromUtf8("no es un archivo común")},
      {sistema.archivo("SELLOS.txt"), QStringLiteral("%1 es un archivo del sistema.").arg(sistema.archivo("SELLOS.txt")),
       "es un archivo del sistema"},
      {d.filePath("enlace.pdf"),
       QStringLiteral("%1 lleva a %2, un archivo del sistema.")
           .arg(d.filePath("enlace.pdf"), QDir(QDir(sistema.ruta()).canonicalPath()).filePath("SELLOS.txt")),
       "es un archivo del sistema"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ruta.toStdString());
    const DestinoUsuario r = juzgar_destino(c.ruta, {}, kSufijo);
    EXPECT_EQ(r.motivo(), c.motivo);
    EXPECT_EQ(r.causa(), c.causa);
  }
}

// A name the system gives on the way whose bytes are not UTF-8 text (a
// link's target, a folder the path goes through, the working folder) is
// refused, named by its bytes: its text would name another file, here the
// one whose name holds the replacement character, which stands there too.
TEST(DestinoUsuario, UnNombreQueNoEsTextoSeRechaza) {
  CarpetaPrueba sistema{CarpetaPrueba::Vacia{}};
  QTemporaryDir dir;
  const QByteArray d = QFile::encodeName(QDir(dir.path()).canonicalPath());
  const struct Vaciar {
    QByteArray d;
    ~Vaciar() { vaciar_en(d); }
  } vaciar{d};
  const auto en = [&](const QByteArray& n) { return d + '/' + n; };
  const QByteArray otro = "\xef\xbf\xbd";  // what the text of "\xe9" is written as
  for (const QByteArray& n : {QByteArray("caf\xe9.pdf"), "caf" + otro + ".pdf"})
    escribir_bytes(QFile::decodeName(en(n)), "viejo");
  for (const QByteArray& n : {QByteArray("c\xe9"), "c" + otro}) ASSERT_EQ(::mkdir(en(n).constData(), 0755), 0);
  ASSERT_EQ(::symlink("caf\xe9.pdf", en("relativo.pdf").constData()), 0);
  ASSERT_EQ(::symlink(en("caf\xe9.pdf").constData(), en("absoluto.pdf").constData()), 0);
  ASSERT_EQ(::symlink("c\xe9", en("carpeta").constData()), 0);
  ASSERT_EQ(::symlink("c\xe9/x.pdf", en("por la carpeta.pdf").constData()), 0);
  const struct {
    const char* caso;
    QByteArray ruta;      // judged as its text
    QByteArray muestra;   // the bytes the refusal names
  } casos[] = {
      {"enlace relativo", en("relativo.pdf"), en("caf\xe9.pdf")},
      {"enlace absoluto", en("absoluto.pdf"), en("caf\xe9.pdf")},
      {"carpeta en el camino", en("carpeta/x.pdf"), en("c\xe9/x.pdf")},
      {"enlace por una carpeta", en("por la carpeta.pdf"), en("c\xe9/x.pdf")},
  };
  const QString de_texto = QFile::decodeName(en("caf" + otro + ".pdf"));
  EXPECT_TRUE(juzgar_destino(de_texto, kEscritos, kSufijo).aceptado()) << "un nombre de texto se acepta";
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const DestinoUsuario r = juzgar_destino(QFile::decodeName(c.ruta), kEscritos, kSufijo);
    EXPECT_EQ(r.rechazo, Rechazo::NoEsTexto) << r.ruta.toStdString();
    EXPECT_EQ(r.motivo(), QStringLiteral("el nombre del archivo %1 no es texto UTF-8.").arg(bytes_visibles(c.muestra)));
    EXPECT_EQ(r.causa(), QStringLiteral("el nombre %1 no es texto UTF-8").arg(bytes_visibles(c.muestra)));
    EXPECT_TRUE(r.motivo().contains(QLatin1String("\\xe9"))) << r.motivo().toStdString();
  }

  // A relative name from a working folder whose name is not text.
  const QByteArray antes = QFile::encodeName(QDir::currentPath());
  ASSERT_EQ(::chdir(en("c\xe9").constData()), 0);
  const DestinoUsuario r = juzgar_destino(QStringLiteral("informe.pdf"), kEscritos, kSufijo);
  ASSERT_EQ(::chdir(antes.constData()), 0);
  EXPECT_EQ(r.rechazo, Rechazo::NoEsTexto) << r.ruta.toStdString();
  EXPECT_EQ(r.motivo(),
            QStringLiteral("el nombre del archivo %1 no es texto UTF-8.").arg(bytes_visibles(en("c\xe9/informe.pdf"))));
}

// The system's own programs are never a target, wherever the name leads
// there from: the running program (by the system's link to it, by its path,
// through a link), the driver and its printing program beside it, under
// any letter case, and the program in the folder the build puts it in. The
// same names elsewhere are ordinary names.
TEST(DestinoUsuario, LosProgramasDelSistemaSeRechazan) {
  CarpetaPrueba sistema{CarpetaPrueba::Vacia{}};
  QTemporaryDir afuera;
  const QDir a(afuera.path());
  const QString propio = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  ASSERT_FALSE(propio.isEmpty());
  const QDir bin = QFileInfo(propio).dir();
  ASSERT_TRUE(QFile::link(propio, a.filePath("al programa.pdf")));
  struct Caso {
    std::string caso;
    QString ruta;
  };
  std::vector<Caso> casos = {
      {"el enlace del sistema al programa", QStringLiteral("/proc/self/exe")},
      {"su ruta", propio},
      {"su carpeta escrita de otro modo", bin.path() + "/../" + bin.dirName() + '/' + QFileInfo(propio).fileName()},
      {"un enlace a él", a.filePath("al programa.pdf")},
      {"el conductor en otras letras, aunque no esté", bin.filePath("VELDRANA-RUN")},
      {"el programa de impresión en otras letras", bin.filePath("Veldrana-Run-Pdf")},
      {"el programa en la carpeta del sistema", sistema.archivo("VELDRANA")},
      {"el conductor en la carpeta del sistema", sistema.archivo("veldrana-run-pdf")},
  };
  // The build's programs, where the build puts them (they may not be built
  // when this test alone is).
  for (const QString& p : {bin.filePath("veldrana-run"), bin.filePath("veldrana-run-pdf"),
                           bin.filePath("../sistema/veldrana")})
    if (QFileInfo::exists(p))
      casos.push_back({p.toStdString(), p});
    else
      std::printf("[ aviso ] no está %s: caso omitido\n", qPrintable(p));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    const DestinoUsuario r = juzgar_destino(c.ruta, kEscritos, kSufijo);
    EXPECT_EQ(r.rechazo, Rechazo::DelSistema) << r.motivo().toStdString();
    EXPECT_EQ(r.causa(), QStringLiteral("es un archivo del sistema"));
  }
  for (const char* n : {"veldrana", "veldrana-run", "veldrana-run-pdf"}) {
    escribir_bytes(a.filePath(n), "del usuario");
    const DestinoUsuario r = juzgar_destino(a.filePath(n), kEscritos, kSufijo);
    EXPECT_TRUE(r.aceptado()) << n << ": " << r.motivo().toStdString();
  }
}

// A file that goes with no change told in a journal (a saved report) is
// judged by the system's limits alone; one that goes with the report's
// change (a printout, its new file's ending given) by the journal's too.
TEST(DestinoUsuario, ElLimiteDelDiarioSoloConSuSufijo) {
  CarpetaPrueba sistema{CarpetaPrueba::Vacia{}};
  QTemporaryDir dir;
  QString carpeta = QDir(dir.path()).canonicalPath();
  while (QFile::encodeName(carpeta).size() < 3700) {
    carpeta += '/' + QString(200, 'c');
    ASSERT_TRUE(QDir().mkdir(carpeta));
  }
  const QString ruta = QDir(carpeta).filePath("INFORME.TXT");
  const DestinoUsuario sin_diario = juzgar_destino(ruta, kEscritos);
  EXPECT_TRUE(sin_diario.aceptado()) << sin_diario.motivo().toStdString();
  EXPECT_EQ(juzgar_destino(ruta, kEscritos, kSufijo).rechazo, Rechazo::Largo);
}
