// The file a printout or a saved report goes to, as each route judges it:
// the file judged is the file written (a name the system gives on the way
// that is not text is refused), the system's programs are never a target,
// and a saved report is not held to the limits of a journal it does not
// write. The driver's --pdf runs as its own process; the windows' routes
// (the viewers' and the phase sheets' PDF, Guardar) run here.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "destinos_prueba.h"
#include "display/explorador_guardado.h"
#include "display/impresion_pdf.h"
#include "platform/errores.h"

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
                                      QStringList{"--folder", carpeta.ruta(), "--pdf", c.pdf} + buenos_aires(), 120000,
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
