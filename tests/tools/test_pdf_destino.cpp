// The file a printout or a saved report goes to, as each route judges it:
// the file judged is the file written (a name the system gives on the way
// that is not text is refused), the system's programs are never a target,
// and a saved report is not held to the limits of a journal it does not
// write. The driver's --pdf runs as its own process; the windows' routes
// (the viewers' and the phase sheets' PDF, Guardar) run here.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "destinos_prueba.h"
#include "espera_prueba.h"
#include "display/explorador_guardado.h"
#include "display/impresion_pdf.h"
#include "platform/errores.h"
#include "platform/sistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "../sun/qstring_gtest.h"

namespace {

// A traced process cannot look for leaks (that needs ptrace itself): in a
// sanitizer build the leak check is left to the runs not traced.
[[maybe_unused]] const bool kSinFugasBajoStrace = [] {
  qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":detect_leaks=0");
  return true;
}();

QStringList buenos_aires() {
  return {"--kind", "2",  "--date", "01/03/2026", "--time",     "00:00:00", "--lat",  "-34:36:00", "--lon",
          "-058:22:00", "--zone", "-03:00", "--count", "5", "--interval", "1", "--unit", "dias"};
}

// The bytes "\xe9" stand for, once they are taken as text and written again.
const QByteArray kReemplazo("\xef\xbf\xbd");

// A folder laid out with names that are not text: a file "caf\xe9.pdf" and
// a folder "c\xe9", each beside its look-alike (the name their text would
// be written as), and "out.pdf", a link to the file.
struct SinTexto {
  QTemporaryDir dir;
  QByteArray d = QFile::encodeName(QDir(dir.path()).canonicalPath());
  QByteArray en(const QByteArray& n) const { return d + '/' + n; }
  SinTexto() {
    for (const QByteArray& n : {QByteArray("caf\xe9.pdf"), QByteArray("CAF\xe9.TXT")}) {
      const int fd = ::open(en(n).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      if (fd >= 0 && ::write(fd, "viejo", 5) == 5) ::close(fd);
    }
    for (const QByteArray& n : {QByteArray("c\xe9"), "c" + kReemplazo}) ::mkdir(en(n).constData(), 0755);
    (void)::symlink("caf\xe9.pdf", en("out.pdf").constData());
    (void)::symlink("CAF\xe9.TXT", en("ENLACE.TXT").constData());
  }
  ~SinTexto() { vaciar_en(d); }
  // What stands in the folder and in both folders inside it.
  std::vector<std::map<QByteArray, QString>> foto() const {
    return {foto_en(d), foto_en(en("c\xe9")), foto_en(en("c" + kReemplazo))};
  }
};

QString sin_texto(const QByteArray& ruta) {
  return QStringLiteral("el nombre del archivo %1 no es texto UTF-8.").arg(platform::bytes_visibles(ruta));
}

// The printout of the windows' route, drawn as a few bytes and the end mark.
bool dibujo(QIODevice& archivo, const QString&, QString&) { return archivo.write("%PDF-1.4\n%%EOF\n") > 0; }

// Set for a copy of this test program that stands as the program in its
// folder: the root of the layout it stands in.
constexpr const char* kRaizDeLaCopia = "VELDRANA_PRUEBA_RAIZ_DE_LA_COPIA";

// The windows' routes, run by the program in sistema/ of the layout `r`
// (its own folder is the system's): Guardar under names in afuera/ whose
// files are the driver's or its printing program's, and PDF printouts at
// them in bin/ and through a link, each refused as a file of the system;
// a printout in afuera/ is made.
void rutas_desde_sistema(const QDir& r) {
  platform::fijar_carpeta_sistema(QString());
  ASSERT_EQ(platform::carpeta_sistema(), r.filePath("sistema"));
  const QDir bin(r.filePath("bin")), afuera(r.filePath("afuera"));
  for (const char* nombre : {"ENLACE", "IMPRIME", "DURO"}) {
    SCOPED_TRACE(nombre);
    try {
      explorador::guardar_informe(afuera.path(), QLatin1String(nombre), 5);
      ADD_FAILURE() << "se guardó";
    } catch (const platform::ErrorArchivo& e) {
      EXPECT_EQ(e.texto(), explorador::no_se_guardo(afuera.path(), QLatin1String(nombre),
                                                    QStringLiteral("es un archivo del sistema")));
    }
  }
  for (const QString& pdf : {bin.filePath("veldrana-run-pdf"), bin.filePath("VELDRANA-RUN-PDF"),
                             bin.filePath("veldrana-run"), afuera.filePath("enlace.pdf")}) {
    SCOPED_TRACE(pdf.toStdString());
    QString motivo;
    EXPECT_FALSE(impresion::escribir_pdf(pdf, dibujo, motivo));
    EXPECT_TRUE(motivo.endsWith(QStringLiteral("un archivo del sistema."))) << motivo.toStdString();
  }
  QString motivo;
  EXPECT_TRUE(impresion::escribir_pdf(afuera.filePath("informe.pdf"), dibujo, motivo)) << motivo.toStdString();
}

}  // namespace

// --pdf through a link whose target's name is not text, and a relative name
// from a working folder whose name is not text: one line that names the
// bytes, exit 1, and nothing written or made (the look-alike names stand
// beside them, and stay as they were).
TEST(VeldranaRunPdfDestino, UnNombreQueNoEsTextoNoSeEscribe) {
  CarpetaPrueba carpeta;
  const SinTexto s;
  const auto antes = s.foto();
  const QByteArray trabajo = s.en("c\xe9");
  const struct {
    const char* caso;
    QString pdf;
    const QByteArray* carpeta_de_trabajo;
    QByteArray nombrado;
  } casos[] = {
      {"enlace a un nombre que no es texto", QFile::decodeName(s.en("out.pdf")), nullptr, s.en("caf\xe9.pdf")},
      {"carpeta de trabajo que no es texto", QStringLiteral("informe.pdf"), &trabajo, s.en("c\xe9/informe.pdf")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QByteArray* cd = c.carpeta_de_trabajo;
    const Corrida r = correr_programa(QStringLiteral(VELDRANA_RUN),
                                      QStringList{"--folder", carpeta.ruta(), "--pdf", c.pdf} + buenos_aires(), kEsperaColgada,
                                      [cd] {
                                        if (cd && ::chdir(cd->constData()) != 0) std::_Exit(99);
                                      });
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.error, QStringLiteral("No se pudo imprimir: %1\n").arg(sin_texto(c.nombrado)));
    EXPECT_EQ(s.foto(), antes);
  }
}

// The system's programs are never a printout's target: the driver run from
// a folder of its own (a copy, as the build lays it: bin/ with the driver
// and its printing program, sistema/ with the program beside it) refuses
// each of them by the system's link to the running program, by its path,
// in other letters, through a link and a hard link, as a file of the
// system; none of them changes, nothing is made, and a printout after them
// all is made (the printing program is whole).
TEST(VeldranaRunPdfDestino, LosProgramasDelSistemaNoSonDestino) {
  CarpetaPrueba carpeta;
  QTemporaryDir raiz;
  const QDir r(raiz.path());
  ASSERT_TRUE(r.mkdir("bin") && r.mkdir("sistema"));
  const QDir bin(r.filePath("bin")), sistema(r.filePath("sistema"));
  const QFileInfo original(QStringLiteral(VELDRANA_RUN));
  for (const QString& n : {original.fileName(), original.fileName() + "-pdf"}) {
    ASSERT_TRUE(QFile::copy(original.dir().filePath(n), bin.filePath(n)));
    ASSERT_TRUE(QFile::setPermissions(bin.filePath(n), QFile::permissions(original.dir().filePath(n))));
  }
  escribir_bytes(sistema.filePath("veldrana"), "el programa");
  ASSERT_EQ(::chmod(QFile::encodeName(sistema.filePath("veldrana")).constData(), 0755), 0);
  const QString imprime = bin.filePath("veldrana-run-pdf");
  ASSERT_TRUE(QFile::link(imprime, r.filePath("enlace.pdf")));
  const bool duro = ::link(QFile::encodeName(imprime).constData(), QFile::encodeName(r.filePath("duro.pdf")).constData()) == 0;
  const QString programa = bin.filePath("veldrana-run");
  std::vector<std::pair<const char*, QString>> casos = {
      {"el enlace del sistema al programa que corre", "/proc/self/exe"},
      {"el conductor", programa},
      {"su programa de impresión", imprime},
      {"su programa de impresión en otras letras", bin.filePath("VELDRANA-RUN-PDF")},
      {"su carpeta escrita de otro modo", bin.path() + "/../bin/veldrana-run-pdf"},
      {"un enlace a él", r.filePath("enlace.pdf")},
      {"el programa", sistema.filePath("veldrana")},
      {"el programa en otras letras", sistema.filePath("Veldrana")},
  };
  if (duro) casos.push_back({"un enlace duro a él", r.filePath("duro.pdf")});
  const auto fotos = [&] { return std::vector{foto(bin.path()), foto(sistema.path()), foto(r.path())}; };
  const auto antes = fotos();
  for (const auto& [caso, pdf] : casos) {
    SCOPED_TRACE(caso);
    const Corrida c =
        correr_programa(programa, QStringList{"--folder", carpeta.ruta(), "--pdf", pdf} + buenos_aires());
    EXPECT_EQ(c.codigo, 1);
    EXPECT_EQ(c.error.count('\n'), 1) << c.error.toStdString();
    EXPECT_TRUE(c.error.startsWith(QStringLiteral("No se pudo imprimir: "))) << c.error.toStdString();
    EXPECT_TRUE(c.error.contains(QStringLiteral("un archivo del sistema."))) << c.error.toStdString();
    EXPECT_EQ(fotos(), antes);
  }
  const Corrida c = correr_programa(programa, QStringList{"--folder", carpeta.ruta(), "--pdf", r.filePath("informe.pdf")} +
                                                  buenos_aires());
  EXPECT_EQ(c.codigo, 0) << c.error.toStdString();
  EXPECT_TRUE(leer_bytes(r.filePath("informe.pdf")).trimmed().endsWith("%%EOF"));
}

// The system's folder named from a working folder whose name is not text
// (a relative --folder, with a printout too, from either program): one line
// that names the folder's whole path, exit 2 as for the same folder named
// whole, and nothing taken or written, neither in the folder nor in its
// look-alike (the name its text would be written as), laid out beside it
// with the delivered files.
TEST(VeldranaRunPdfDestino, UnaCarpetaDelSistemaQueNoEsTextoNoSeUsa) {
  QTemporaryDir dir;
  const QByteArray d = QFile::encodeName(QDir(dir.path()).canonicalPath());
  struct Vaciar {
    QByteArray d;
    ~Vaciar() { vaciar_en(d); }
  } vaciar{d};
  const QByteArray real = d + "/w\xe9", parecida = d + "/w" + kReemplazo;
  // Each folder holds "sis", a system's folder; the real one is laid out
  // under a name of text and then takes its own.
  for (const QByteArray& w : {d + "/w", parecida}) {
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(w + "/sis")));
    copiar_entregados(carpeta_entrega(), QFile::decodeName(w + "/sis"));
  }
  ASSERT_EQ(::rename((d + "/w").constData(), real.constData()), 0);
  const auto fotos = [&] {
    return std::vector{foto_en(d), foto_en(real), foto_en(real + "/sis"), foto_en(parecida), foto_en(parecida + "/sis")};
  };
  const auto antes = fotos();
  const QString conductor = QStringLiteral(VELDRANA_RUN);
  const QString pdf = QFile::decodeName(d + "/informe.pdf");
  const struct {
    const char* caso;
    QString programa;
    QByteArray trabajo;  // the working folder
    QStringList args;
    QByteArray carpeta;  // the folder's whole path, as the line names it
  } casos[] = {
      {"--folder", conductor, real, {"--folder", "sis"}, real + "/sis"},
      {"--folder=", conductor, real, {"--folder=sis"}, real + "/sis"},
      {"la carpeta de trabajo misma", conductor, real + "/sis", {"--folder", "."}, real + "/sis/."},
      {"con --pdf", conductor, real, {"--folder", "sis", "--pdf", pdf}, real + "/sis"},
      {"el programa de impresión", conductor + "-pdf", real, {"--folder", "sis", "--pdf", pdf}, real + "/sis"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QByteArray trabajo = c.trabajo;
    const Corrida r = correr_programa(c.programa, c.args + buenos_aires(), kEsperaColgada, [trabajo] {
      if (::chdir(trabajo.constData()) != 0) std::_Exit(99);
    });
    EXPECT_EQ(r.codigo, 2);
    EXPECT_EQ(r.error, QStringLiteral("No se puede usar la carpeta %1: su nombre no es texto UTF-8.\n")
                           .arg(platform::bytes_visibles(c.carpeta)));
    EXPECT_EQ(r.salida, QString());
    EXPECT_EQ(fotos(), antes);
  }
}

// A disk error at the look at --folder is the system's, not a fault of the
// arguments: its line gives the system's reason without the pointer to
// --help, and nothing is run.
TEST(VeldranaRunPdfDestino, UnErrorDelDiscoEnLaCarpetaNoEsDeUso) {
  if (strace().isEmpty()) GTEST_SKIP() << "strace no está instalado";
  CarpetaPrueba carpeta;
  const auto antes = foto(carpeta.ruta());
  // The first look at the folder's path fails as a failing disk makes it.
  const Corrida r = correr_programa(
      strace(), QStringList{"-f", "-qq", "-o", "/dev/null", "-P", carpeta.ruta(), "-e", "trace=%%stat", "-e",
                            "inject=%%stat:error=EIO:when=1", "--", QStringLiteral(VELDRANA_RUN), "--folder",
                            carpeta.ruta()} +
                    buenos_aires());
  EXPECT_EQ(r.codigo, 2);
  EXPECT_EQ(r.error, QStringLiteral("--folder: no se puede entrar en la carpeta %1 (%2).\n")
                         .arg(carpeta.ruta(), platform::texto_error_sistema(EIO)));
  EXPECT_EQ(foto(carpeta.ruta()), antes);
}

// The windows' routes judge the same way: the viewers' and the phase
// sheets' PDF printout and Guardar, through a link whose target's name is
// not text and from a working folder whose name is not text, refuse in
// their words and write nothing.
TEST(DestinoVentanas, UnNombreQueNoEsTextoNoSeEscribe) {
  CarpetaPrueba carpeta;
  escribir_bytes(carpeta.archivo("SALIDA_M.TXT"), "  informe corto\r\n");
  const SinTexto s;
  const auto antes = s.foto();
  const QString d = QFile::decodeName(s.d);
  QString motivo;
  EXPECT_FALSE(impresion::escribir_pdf(QFile::decodeName(s.en("out.pdf")), dibujo, motivo));
  EXPECT_EQ(motivo, sin_texto(s.en("caf\xe9.pdf")));
  try {
    explorador::guardar_informe(d, QStringLiteral("ENLACE"), 5);
    ADD_FAILURE() << "se guardó";
  } catch (const platform::ErrorArchivo& e) {
    EXPECT_EQ(e.texto(), explorador::no_se_guardo(d, QStringLiteral("ENLACE"),
                                                  QStringLiteral("el nombre %1 no es texto UTF-8")
                                                      .arg(platform::bytes_visibles(s.en("CAF\xe9.TXT")))));
  }

  const QByteArray volver = QFile::encodeName(QDir::currentPath());
  ASSERT_EQ(::chdir(s.en("c\xe9").constData()), 0);
  motivo.clear();
  const bool impreso = impresion::escribir_pdf(QStringLiteral("informe.pdf"), dibujo, motivo);
  QString guardado;
  try {
    explorador::guardar_informe(QStringLiteral("."), QStringLiteral("INFORME"), 5);
  } catch (const platform::ErrorArchivo& e) {
    guardado = e.texto();
  }
  ASSERT_EQ(::chdir(volver.constData()), 0);
  EXPECT_FALSE(impreso);
  EXPECT_EQ(motivo, sin_texto(s.en("c\xe9/informe.pdf")));
  EXPECT_EQ(guardado, explorador::no_se_guardo(QStringLiteral("."), QStringLiteral("INFORME"),
                                               QStringLiteral("el nombre %1 no es texto UTF-8")
                                                   .arg(platform::bytes_visibles(s.en("c\xe9/./INFORME.TXT")))));
  EXPECT_EQ(s.foto(), antes);
}

// A saved report goes with no journal: a path within the system's limits
// but longer than a journal's line can name is saved, while a printout
// there (which goes with the report's journal) is refused as too long.
TEST(DestinoVentanas, GuardarNoLlevaElLimiteDelDiario) {
  CarpetaPrueba carpeta;
  escribir_bytes(carpeta.archivo("SALIDA_M.TXT"), "  informe corto\r\n");
  QTemporaryDir dir;
  QString larga = QDir(dir.path()).canonicalPath();
  while (QFile::encodeName(larga).size() < 3700) {
    larga += '/' + QString(200, 'c');
    ASSERT_TRUE(QDir().mkdir(larga));
  }
  const platform::DestinoUsuario juicio = explorador::destino_guardado(larga, QStringLiteral("INFORME"));
  EXPECT_TRUE(juicio.aceptado()) << juicio.motivo().toStdString();
  EXPECT_NO_THROW(explorador::guardar_informe(larga, QStringLiteral("INFORME"), 5));
  EXPECT_EQ(leer_bytes(QDir(larga).filePath("INFORME.TXT")), "  informe corto\r\n");
  QString motivo;
  EXPECT_FALSE(impresion::escribir_pdf(QDir(larga).filePath("informe.pdf"), dibujo, motivo));
  EXPECT_TRUE(motivo.endsWith(QStringLiteral(" es demasiado largo."))) << motivo.toStdString();
  EXPECT_FALSE(QFileInfo::exists(QDir(larga).filePath("informe.pdf")));
}

// The windows' routes of the program in its own folder, as the build lays
// it out (sistema/, beside bin/ with the driver and its printing program):
// Guardar under names whose files are a link to the driver, a link to its
// printing program and a hard link to the driver, and a PDF printout at
// the printing program, at a new name of it in other letters, at the
// driver and at a link to it, are each refused as a file of the system,
// and every file stays as it was; a printout beside them is made. A copy
// of this test program stands in sistema/ as the program and runs them.
TEST(DestinoVentanas, LosProgramasDelSistemaNoSonDestinoDesdeSuCarpeta) {
  if (const QByteArray raiz = qgetenv(kRaizDeLaCopia); !raiz.isEmpty()) {
    rutas_desde_sistema(QDir(QFile::decodeName(raiz)));
    return;
  }
  QTemporaryDir dir;
  const QDir r(QDir(dir.path()).canonicalPath());
  ASSERT_TRUE(r.mkdir("bin") && r.mkdir("sistema") && r.mkdir("afuera"));
  const QDir bin(r.filePath("bin")), sistema(r.filePath("sistema")), afuera(r.filePath("afuera"));
  for (const char* n : {"veldrana-run", "veldrana-run-pdf"}) {
    escribir_bytes(bin.filePath(QLatin1String(n)), QByteArray("el programa ") + n);
    ASSERT_EQ(::chmod(QFile::encodeName(bin.filePath(QLatin1String(n))).constData(), 0755), 0);
  }
  copiar_entregados(carpeta_entrega(), sistema.path());
  escribir_bytes(sistema.filePath("SALIDA_M.TXT"), "  informe corto\r\n");
  const QString programa = sistema.filePath("veldrana");
  ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(), programa));
  ASSERT_EQ(::chmod(QFile::encodeName(programa).constData(), 0755), 0);
  ASSERT_TRUE(QFile::link(bin.filePath("veldrana-run"), afuera.filePath("ENLACE.TXT")));
  ASSERT_TRUE(QFile::link(bin.filePath("veldrana-run-pdf"), afuera.filePath("IMPRIME.TXT")));
  ASSERT_TRUE(QFile::link(bin.filePath("veldrana-run"), afuera.filePath("enlace.pdf")));
  ASSERT_EQ(::link(QFile::encodeName(bin.filePath("veldrana-run")).constData(),
                   QFile::encodeName(afuera.filePath("DURO.TXT")).constData()),
            0);
  const auto fotos = [&] { return std::vector{foto(bin.path()), foto(afuera.path())}; };
  const auto antes = fotos();

  const QString esta = QStringLiteral("DestinoVentanas.LosProgramasDelSistemaNoSonDestinoDesdeSuCarpeta");
  qputenv(kRaizDeLaCopia, QFile::encodeName(r.path()));
  const Corrida c = correr_programa(programa, QStringList{"--gtest_filter=" + esta});
  qunsetenv(kRaizDeLaCopia);
  EXPECT_EQ(c.codigo, 0) << c.salida.toStdString() << c.error.toStdString();
  EXPECT_TRUE(c.salida.contains("[       OK ] " + esta)) << c.salida.toStdString();
  auto despues = fotos();
  EXPECT_EQ(despues[1].erase(QStringLiteral("informe.pdf")), 1u);
  EXPECT_EQ(despues, antes);
}
