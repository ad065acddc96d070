// veldrana-run --pdf: the short report the request wrote, printed into a PDF
// file as the one-box viewer's "Imprimir" prints it; a printout that cannot
// be made is told with its reason and the run ends with 1.
#include "espera_prueba.h"
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "destinos_prueba.h"
#include "detenida_prueba.h"
#include "disco_chico.h"
#include "escritor_prueba.h"
#include "display/impresion_pdf.h"
#include "display/impresion_texto.h"
#include "platform/archivo_nuevo.h"
#include "platform/archivo_texto.h"
#include "platform/cerrojo.h"
#include "platform/errores.h"
#include "texto_pdf.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QStringList buenos_aires(const char* tipo, const char* cantidad) {
  return {"--kind", tipo, "--date", "01/03/2026", "--time", "00:00:00", "--lat", "-34:36:00", "--lon",
          "-058:22:00", "--zone", "-03:00", "--count", cantidad, "--interval", "1", "--unit", "dias"};
}

}  // namespace

// 30 days of Sun events and 30 days of the Moon given by the transit at
// Buenos Aires: one page whose text is the report's rows, in type of at
// least 8 points across most of the page's width; the same page that
// printing the report file in the program gives.
TEST(VeldranaRunPdf, TreintaDiasDeSolYDeLuna) {
  struct Caso {
    const char* nombre;
    QStringList args;
  };
  const Caso casos[] = {
      {"salida y puesta del Sol", buenos_aires("2", "30")},
      {"Luna dada por el tránsito", buenos_aires("4", "30") + QStringList{"--mode", "0"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CarpetaPrueba carpeta;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("informe.pdf");
    const Corrida r = correr(carpeta.ruta(), c.args + QStringList{"--pdf", pdf});
    ASSERT_EQ(0, r.codigo) << r.error.toStdString();
    ASSERT_TRUE(QFile::exists(pdf));

    const MedidaImpresa m = medir_impresion(pdf);
    EXPECT_EQ(1, m.paginas);
    EXPECT_GE(m.puntos, 8);
    EXPECT_GT(m.fraccion, 0.75);

    const QStringList lineas = platform::leer_lineas(carpeta.archivo("SALIDA_M.TXT"));
    const QString texto = texto_pdf(pdf);
    int filas = 0;
    for (const QString& l : lineas) {
      if (l.trimmed().isEmpty()) continue;
      EXPECT_TRUE(texto.contains(l.simplified())) << l.toStdString();
      if (l.contains("/03/26")) ++filas;
    }
    EXPECT_GE(filas, 30);

    // The program's printing of the same file gives the same page.
    QString motivo;
    const QString propio = dir.filePath("propio.pdf");
    ASSERT_TRUE(impresion::imprimir_texto_pdf(platform::leer_texto(carpeta.archivo("SALIDA_M.TXT")), propio, motivo))
        << motivo.toStdString();
    EXPECT_EQ(texto_pdf(propio), texto);
    EXPECT_NEAR(medir_impresion(propio).puntos, m.puntos, 0.01);
  }
}

// Every kind of short report on paper, of 30 rows or more: the header
// lines, centred on the screen in the report file, stand over the middle of
// the table within one letter; no text comes nearer than 15 mm to the
// paper's edge; the type is 8 points or more; every line is printed, on one
// page.
TEST(VeldranaRunPdf, CadaInformeEnElPapel) {
  struct Caso {
    const char* nombre;
    QStringList args;
  };
  auto pedido = [](const char* tipo, QStringList extra = {}) {
    return QStringList{"--kind", tipo, "--date", "01/03/2026", "--time", "21:00:00", "--lat", "-34:36:00", "--lon",
                       "-058:22:00", "--zone", "-03:00", "--count", "30", "--interval", "1", "--unit", "dias"} +
           extra;
  };
  const Caso casos[] = {
      {"ángulo horario del Sol", pedido("1")},
      {"salida y puesta del Sol", pedido("2")},
      {"altura y azimut del Sol", pedido("3")},
      {"salida y puesta de la Luna del día", pedido("4", {"--mode", "1"})},
      {"Luna dada por el tránsito", pedido("4", {"--mode", "0"})},
      {"altura y azimut de la Luna", pedido("5")},
      {"ángulo horario de Marte", pedido("6", {"--planet", "1"})},
      {"altura y azimut de Júpiter", pedido("7", {"--planet", "2"})},
      {"salida y puesta de Saturno", pedido("8", {"--planet", "3"})},
      {"tiempo sidéreo", pedido("9")},
  };
  CarpetaPrueba carpeta;
  QTemporaryDir dir;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(c.args[1] + c.args.last()));
    const Corrida r = correr(carpeta.ruta(), c.args + QStringList{"--pdf", pdf});
    ASSERT_EQ(0, r.codigo) << r.error.toStdString();
    // The report file: an opening " ", then the header's five lines, each
    // followed by " "; the table after them.
    const QStringList lineas = platform::leer_lineas(carpeta.archivo("SALIDA_M.TXT"));
    ASSERT_GT(lineas.size(), 10 + 30);
    QStringList titulos;
    for (int i = 1; i < 10; i += 2) titulos << lineas[i];
    const RevisionImpresa v = revisar_impresion(pdf, titulos, lineas.mid(10));
    esperar_en_el_papel(v);
  }
}

// A PDF in a folder that does not exist, and a long report, which the
// viewers do not print: the message says why, the run ends with 1 and no
// file is left.
TEST(VeldranaRunPdf, LoQueNoSePuedeImprimirSeDice) {
  CarpetaPrueba carpeta;
  QTemporaryDir dir;
  const QString sin_carpeta = dir.filePath("no/existe/informe.pdf");
  Corrida r = correr(carpeta.ruta(), buenos_aires("2", "5") + QStringList{"--pdf", sin_carpeta});
  EXPECT_EQ(1, r.codigo);
  EXPECT_TRUE(r.error.contains(QStringLiteral("No se pudo imprimir: la carpeta %1 no existe.")
                                   .arg(QDir::toNativeSeparators(dir.filePath("no/existe")))))
      << r.error.toStdString();
  // A printout that fails leaves the folder's last report: here, none.
  EXPECT_FALSE(QFile::exists(carpeta.archivo("SALIDA_M.TXT")));

  const QString largo = dir.filePath("largo.pdf");
  r = correr(carpeta.ruta(), buenos_aires("2", "40") + QStringList{"--pdf", largo});
  EXPECT_EQ(1, r.codigo);
  EXPECT_TRUE(r.error.contains(QStringLiteral("No se pudo imprimir: el informe tiene 40 filas")))
      << r.error.toStdString();
  EXPECT_FALSE(QFile::exists(largo));
}

// The printing half of the driver, veldrana-run-pdf, lives beside it; a
// driver copied away from it says that it cannot print, ends with 1 and
// runs nothing, and a run without --pdf still works there.
TEST(VeldranaRunPdf, SinElProgramaDeImpresionSeDice) {
  CarpetaPrueba carpeta;
  QTemporaryDir dir;
  const QString solo = dir.filePath("veldrana-run");
  ASSERT_TRUE(QFile::copy(QStringLiteral(VELDRANA_RUN), solo));
  QFile::setPermissions(solo, QFile::permissions(solo) | QFileDevice::ExeOwner);

  QProcess p;
  p.start(solo, QStringList{"--folder", carpeta.ruta()} + buenos_aires("2", "5") +
                    QStringList{"--pdf", dir.filePath("informe.pdf")});
  ASSERT_TRUE(p.waitForFinished(kEsperaColgada));
  const QString error = QString::fromUtf8(p.readAllStandardError());
  EXPECT_EQ(1, p.exitCode());
  EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo imprimir: no se pudo iniciar"))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("veldrana-run-pdf"))) << error.toStdString();
  EXPECT_FALSE(QFile::exists(carpeta.archivo("SALIDA_M.TXT")));
  EXPECT_FALSE(QFile::exists(dir.filePath("informe.pdf")));

  p.start(solo, QStringList{"--folder", carpeta.ruta()} + buenos_aires("2", "5"));
  ASSERT_TRUE(p.waitForFinished(kEsperaColgada));
  EXPECT_EQ(0, p.exitCode()) << p.readAllStandardError().toStdString();
  EXPECT_TRUE(QFile::exists(carpeta.archivo("SALIDA_M.TXT")));
}

namespace {

// The hidden files of a folder (a printout's new file left behind).
QStringList ocultos(const QString& carpeta) {
  return QDir(carpeta).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
}

}  // namespace

// A printout that cannot be made whole: a device, a pipe, a folder, a link
// to nothing, a read-only file (as root too), a folder that does not exist,
// a full disk, and each kind of file the system keeps in its folder (named
// there, in other letters, or reached through a link, one that is not there
// yet too). Each run ends with 1 and one line "No se pudo imprimir: ...",
// at once; what stood at the target (and at what a link there names) stays
// as it was, nothing is made beside it nor in the system's folder, and that
// folder keeps its last report.
TEST(VeldranaRunPdf, UnaImpresionFallidaNoDejaNadaYGuardaElInforme) {
  QTemporaryDir dir;
  DiscoChico disco(64);
  CarpetaPrueba carpeta;
  struct Caso {
    std::string caso;
    QString destino;
    std::function<bool(const QString&)> preparar;  // what stands at the target before the run
    QString motivo;                                // words of the reason
  };
  std::vector<Caso> casos = {
      {"dispositivo lleno", QStringLiteral("/dev/full"), nullptr, "/dev/full no es un archivo común."},
      {"sin carpeta", dir.filePath("no/hay/informe.pdf"), nullptr, "la carpeta"},
      {"disco lleno", QDir(disco.ruta()).filePath("informe.pdf"),
       [&](const QString& r) {
         // Room for the start of the printout, not for all of it.
         escribir_bytes(r, "previo");
         escribir_bytes(QDir(disco.ruta()).filePath("relleno"), QByteArray(52 * 1024, 'x'));
         return disco.montado();
       },
       "no se pudo escribir el archivo"},
  };
  for (const auto& lista : {destinos_rechazados(carpeta.ruta(), dir.path(), ".pdf"), rutas_rechazadas(carpeta.ruta())})
    for (const DestinoPrueba& d : lista) casos.push_back({d.caso, d.ruta, nullptr, d.palabras});
  ASSERT_EQ(correr(carpeta.ruta(), buenos_aires("2", "5")).codigo, 0);
  const QByteArray antes = leer_bytes(carpeta.archivo("SALIDA_M.TXT"));
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.caso);
    // A full disk needs a tmpfs of its own, which only root may mount.
    if (k.preparar && !k.preparar(k.destino)) {
      std::printf("[ aviso ] %s: no se pudo preparar, caso omitido\n", k.caso.c_str());
      continue;
    }
    const QStringList hay = alrededor(k.destino, carpeta.ruta());
    const Corrida r = correr(carpeta.ruta(), buenos_aires("2", "6") + QStringList{"--pdf", k.destino});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.error.count('\n'), 1) << r.error.toStdString();
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("No se pudo imprimir: "))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(k.motivo)) << r.error.toStdString();
    EXPECT_EQ(alrededor(k.destino, carpeta.ruta()), hay);
    if (QFileInfo(k.destino).absoluteDir().exists()) {
      EXPECT_EQ(ocultos(QFileInfo(k.destino).absolutePath()), QStringList());
    }
    EXPECT_EQ(leer_bytes(carpeta.archivo("SALIDA_M.TXT")), antes);
    EXPECT_TRUE(ocultos(carpeta.ruta()).isEmpty()) << ocultos(carpeta.ruta()).join(' ').toStdString();
  }
}

// A printout that succeeds takes the place of the file that was there, also
// through a link (the link stays, the file it names is replaced), and the
// run prints nothing of its own surroundings: without XDG_RUNTIME_DIR the
// graphics library's warning is not the driver's to print.
TEST(VeldranaRunPdf, ReemplazaElArchivoYNoImprimeLineasAjenas) {
  CarpetaPrueba carpeta;
  QTemporaryDir dir;
  const QString real = dir.filePath("real.pdf");
  const QString enlace = dir.filePath("enlace.pdf");
  escribir_bytes(real, "viejo");
  ASSERT_TRUE(QFile::link(real, enlace));
  for (const QString& destino : {real, enlace}) {
    SCOPED_TRACE(destino.toStdString());
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(entorno);
    p.start(QStringLiteral(VELDRANA_RUN),
            QStringList{"--folder", carpeta.ruta()} + buenos_aires("2", "5") + QStringList{"--pdf", destino});
    ASSERT_TRUE(p.waitForFinished(kEsperaColgada));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardError(), QByteArray());
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());
    const QByteArray pdf = leer_bytes(real);
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(20).toStdString();
    EXPECT_TRUE(pdf.contains("%%EOF"));
    EXPECT_EQ(ocultos(dir.path()), QStringList());
  }
}

// The printout and the report set agree: a report that cannot take its place
// (a folder where SALIDA_M.TXT goes) leaves the PDF that was there, and says
// why; a read-only PDF is not replaced, and the message says it is
// read-only. Nothing is left beside either.
TEST(VeldranaRunPdf, ElPdfYElInformeConcuerdan) {
  CarpetaPrueba carpeta;
  QTemporaryDir dir;
  const QString pdf = dir.filePath("informe.pdf");
  escribir_bytes(pdf, "viejo");
  ASSERT_TRUE(QDir().mkdir(carpeta.archivo("SALIDA_M.TXT")));
  Corrida r = correr(carpeta.ruta(), buenos_aires("2", "5") + QStringList{"--pdf", pdf});
  EXPECT_EQ(r.codigo, 1);
  EXPECT_EQ(r.error, QString::fromUtf8("No se pudo escribir el archivo SALIDA_M.TXT. (es una carpeta)\n"));
  EXPECT_EQ(leer_bytes(pdf), "viejo");
  EXPECT_EQ(ocultos(dir.path()), QStringList());
  EXPECT_EQ(ocultos(carpeta.ruta()), QStringList());
  ASSERT_TRUE(QDir().rmdir(carpeta.archivo("SALIDA_M.TXT")));

  ASSERT_EQ(::chmod(QFile::encodeName(pdf).constData(), 0444), 0);
  r = correr(carpeta.ruta(), buenos_aires("2", "5") + QStringList{"--pdf", pdf});
  EXPECT_EQ(r.codigo, 1);
  EXPECT_EQ(r.error, QStringLiteral("No se pudo imprimir: el archivo %1 es de solo lectura.\n").arg(pdf));
  EXPECT_EQ(leer_bytes(pdf), "viejo");
  EXPECT_FALSE(QFile::exists(carpeta.archivo("SALIDA_M.TXT")));
}

// The new file of a printout is named after its target and its process:
// the one a killed run left for this target is removed by the next printout
// to it (a link there is no file a run makes and stays), one a live writer
// holds is not, and nothing else is, the new files of other targets neither. The
// finished PDF gets the permissions of the file it replaces, or those of a
// new file under the process's umask.
TEST(VeldranaRunPdf, ElArchivoDeUnaCorridaMuertaSeQuita) {
  CarpetaPrueba carpeta;
  QTemporaryDir dir, afuera;
  const QString muerto = dir.filePath(".nuevo.pdf.3999999.pdf-nuevo");
  const QString enlace = dir.filePath(".nuevo.pdf.3999998.pdf-nuevo");
  const QString vivo = dir.filePath(QStringLiteral(".nuevo.pdf.%1.pdf-nuevo").arg(::getpid()));
  const QStringList ajenos{dir.filePath(".nuevo.pdf.3999999.nuevo"), dir.filePath(".tesis.999999.pdf-nuevo"),
                           dir.filePath(".otro informe.4000000.pdf-nuevo"), dir.filePath(".otro.pdf.3999999.pdf-nuevo"),
                           dir.filePath(".Nuevo.pdf.3999999.pdf-nuevo")};
  for (const QString& f : QStringList{muerto, vivo} + ajenos) escribir_bytes(f, "a medias");
  const EscritorPrueba escritor(vivo);
  ASSERT_TRUE(escritor.bloqueado());
  escribir_bytes(afuera.filePath("x"), "afuera");
  ASSERT_TRUE(QFile::link(afuera.filePath("x"), enlace));
  const mode_t mascara = ::umask(027);
  const Corrida r = correr(carpeta.ruta(), buenos_aires("2", "5") + QStringList{"--pdf", dir.filePath("nuevo.pdf")});
  ::umask(mascara);
  ASSERT_EQ(r.codigo, 0) << r.error.toStdString();
  EXPECT_FALSE(QFile::exists(muerto));
  // A link is no file a run makes: it stays, and what it names is not touched.
  EXPECT_TRUE(QFileInfo(enlace).isSymLink());
  EXPECT_EQ(leer_bytes(afuera.filePath("x")), "afuera");
  EXPECT_TRUE(QFile::exists(vivo));
  for (const QString& f : ajenos) EXPECT_EQ(leer_bytes(f), "a medias") << f.toStdString();
  struct stat s {};
  ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("nuevo.pdf")).constData(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0640u);
  ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("nuevo.pdf")).constData(), 0604), 0);
  ASSERT_EQ(correr(carpeta.ruta(), buenos_aires("2", "5") + QStringList{"--pdf", dir.filePath("nuevo.pdf")}).codigo, 0);
  ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("nuevo.pdf")).constData(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0604u);
}

// Another user's PDF (0644) in a folder that this user may write: this user
// may not write it, so it is not replaced, and the message says it is
// read-only. The run is made as another user, which needs root, with a copy
// of the driver that user can start wherever the checkout lives.
TEST(VeldranaRunPdf, ElPdfDeOtroUsuarioNoSeReemplaza) {
  if (::geteuid() != 0) GTEST_SKIP() << "solo root puede correr el programa como otro usuario";
  const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
  if (setpriv.isEmpty()) GTEST_SKIP() << "falta setpriv";
  constexpr uid_t kOtro = 65534;
  const ConductorCopiado conductor;
  ASSERT_TRUE(conductor.valido());
  CarpetaPrueba carpeta;
  QTemporaryDir dir;
  ASSERT_EQ(QProcess::execute(QStringLiteral("chown"), {"-R", "65534:65534", carpeta.ruta()}), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
  const QString pdf = dir.filePath("informe.pdf");
  escribir_bytes(pdf, "viejo");
  ASSERT_EQ(::chmod(QFile::encodeName(pdf).constData(), 0644), 0);
  const Corrida r = correr_programa(setpriv,
                                    QStringList{QStringLiteral("--reuid=%1").arg(kOtro),
                                                QStringLiteral("--regid=%1").arg(kOtro), "--clear-groups",
                                                conductor.programa(), "--folder", carpeta.ruta()} +
                                        buenos_aires("2", "5") + QStringList{"--pdf", pdf});
  EXPECT_EQ(r.codigo, 1) << r.error.toStdString();
  EXPECT_TRUE(r.error.contains(QStringLiteral("No se pudo imprimir: el archivo %1 es de solo lectura.\n").arg(pdf)))
      << r.error.toStdString();
  EXPECT_EQ(leer_bytes(pdf), "viejo");
  struct stat s {};
  ASSERT_EQ(::stat(QFile::encodeName(pdf).constData(), &s), 0);
  EXPECT_EQ(s.st_uid, 0u);
  EXPECT_EQ(ocultos(dir.path()), QStringList());
}

namespace {

// A system folder with a short report and a PDF beside it, both old, which
// a --pdf run of `cantidad` days replaces as one pair.
struct ParConPdf {
  explicit ParConPdf(const char* cantidad) : args(buenos_aires("2", cantidad) + QStringList{"--pdf", pdf}) {}
  QByteArray informe() const { return leer_bytes(carpeta.archivo("SALIDA_M.TXT")); }
  // The old report and the old PDF put back.
  void poner_viejos() const {
    escribir_bytes(carpeta.archivo("SALIDA_M.TXT"), viejo);
    escribir_bytes(pdf, "pdf viejo");
  }
  // What a run that failed or was killed left, once the folder is as the
  // next taker finds it: the old report beside the old PDF, or the new
  // report `nuevo` beside a whole new PDF, never one of each, and nothing
  // hidden beside either. Whether it is the new pair.
  bool par_entero(const QByteArray& nuevo, const std::string& paso) const {
    const QByteArray queda = informe(), impreso = leer_bytes(pdf);
    const bool es_nuevo = queda != viejo;
    if (es_nuevo) {
      EXPECT_EQ(queda, nuevo) << paso;
      EXPECT_TRUE(impreso.startsWith("%PDF") && impreso.contains("%%EOF")) << paso << ": el informe nuevo junto al PDF viejo";
    } else {
      EXPECT_EQ(impreso, "pdf viejo") << paso << ": el informe viejo junto al PDF nuevo";
    }
    EXPECT_EQ(ocultos(dir.path()), QStringList()) << paso;
    EXPECT_EQ(ocultos(carpeta.ruta()), QStringList()) << paso;
    return es_nuevo;
  }
  CarpetaPrueba carpeta;
  QTemporaryDir dir;
  const QString pdf = dir.filePath("informe.pdf");
  const QStringList args;
  QByteArray viejo = "informe viejo\r\n";
};

}  // namespace

// A failure at any sync of the run (an input/output error injected at each
// fdatasync in turn): a run that ends with 1 keeps the old PDF and the old
// report, one that ends with 0 leaves the new ones; never the new PDF beside
// the old report. Nothing is left beside either.
TEST(VeldranaRunPdf, UnFalloAntesDelInformeGuardaElPdfViejo) {
  ASSERT_FALSE(strace().isEmpty()) << "falta strace (scripts/dependencias.sh lo instala)";
  ParConPdf par("5");
  par.poner_viejos();
  const QString rastro = par.dir.filePath("rastro.txt");
  ASSERT_EQ(bajo_strace({"-f", "-o", rastro, "-e", "trace=fdatasync"}, par.carpeta.ruta(), par.args), 0);
  const int syncs = QString::fromUtf8(leer_bytes(rastro)).count(QRegularExpression("fdatasync\\("));
  QFile::remove(rastro);
  ASSERT_GE(syncs, 2);
  const QByteArray nuevo = par.informe();
  ASSERT_NE(nuevo, par.viejo);
  int fallidas = 0;
  for (int n = 1; n <= syncs; ++n) {
    const std::string paso = "fdatasync " + std::to_string(n);
    par.poner_viejos();
    const int codigo = bajo_strace({"-f", "-o", "/dev/null", "-e", "trace=fdatasync", "-e",
                                    QStringLiteral("inject=fdatasync:error=EIO:when=%1").arg(n)},
                                   par.carpeta.ruta(), par.args);
    if (codigo != 0) {
      ++fallidas;
      EXPECT_EQ(codigo, 1) << paso;
    }
    EXPECT_EQ(par.par_entero(nuevo, paso), codigo == 0) << paso;
  }
  // The report's sync and the printout's both fail the run.
  EXPECT_GE(fallidas, 2);
}

// Names at the edge of the file system's limit (its own new file's name is
// longer) are printed; a folder name with a newline is shown escaped, on one
// line.
TEST(VeldranaRunPdf, NombresLargosYRarosEnUnaLinea) {
  CarpetaPrueba carpeta;
  QTemporaryDir dir;
  for (int largo : {242, 250, 255}) {
    const QString destino = dir.filePath(QString(largo - 4, QLatin1Char('a')) + ".pdf");
    const Corrida r = correr(carpeta.ruta(), buenos_aires("2", "5") + QStringList{"--pdf", destino});
    EXPECT_EQ(r.codigo, 0) << largo << ": " << r.error.left(300).toStdString();
    EXPECT_TRUE(leer_bytes(destino).startsWith("%PDF")) << largo;
    EXPECT_EQ(ocultos(dir.path()), QStringList()) << largo;
  }
  const QString raro = dir.filePath("no\nhay\x1b/informe.pdf");
  const Corrida r = correr(carpeta.ruta(), buenos_aires("2", "5") + QStringList{"--pdf", raro});
  EXPECT_EQ(r.codigo, 1);
  EXPECT_EQ(r.error, QStringLiteral("No se pudo imprimir: la carpeta %1/no\\nhay\\x1b no existe.\n").arg(dir.path()));
}

namespace {

// A request at Mendoza in July: the report that stands in the folder before
// a new one from Buenos Aires in January takes its place.
QStringList mendoza(const char* cantidad) {
  return {"--kind", "2", "--date", "01/07/2026", "--time", "00:00:00", "--lat", "-32:53:00", "--lon",
          "-068:50:00", "--zone", "-03:00", "--count", cantidad, "--interval", "1", "--unit", "dias"};
}

// A run that takes the folder and writes no report: what a next start does
// to the report is all it does.
const QStringList kSoloTomar{"--kind", "fases", "--date", "15/03/2026", "--zone", "-03:00"};

// The files of a report form, each with its bytes.
std::map<QString, QByteArray> informe(const CarpetaPrueba& c, const QStringList& archivos) {
  std::map<QString, QByteArray> r;
  for (const QString& a : archivos) r[a] = leer_bytes(c.archivo(a));
  return r;
}

}  // namespace

// A call that fails at each position of a run (an input/output error
// injected at each rename, and at each sync of a folder, in turn), with and
// without --pdf, over a report of the same form (long without --pdf, short
// with it). A run that ends with 0 leaves the new report; one that ends
// with 1 says so in one line, and the next run that takes the folder leaves
// either the whole old report beside the old PDF or the whole new report
// beside the new PDF, and nothing beside them: never a new header over old
// rows, never a new PDF beside the old report.
TEST(VeldranaRunPdf, UnRenombreFallidoLoTerminaLaCorridaSiguiente) {
  ASSERT_FALSE(strace().isEmpty()) << "falta strace (scripts/dependencias.sh lo instala)";
  const struct {
    const char* caso;
    const char* llamada;  // the system call that fails
    bool con_pdf;
  } casos[] = {
      {"rename, informe largo", "rename", false},
      {"rename, informe corto con --pdf", "rename", true},
      {"fsync, informe largo", "fsync", false},
      {"fsync, informe corto con --pdf", "fsync", true},
  };
  int fallidas = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    CarpetaPrueba carpeta;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("informe.pdf");
    const QStringList archivos =
        k.con_pdf ? QStringList{"SALIDA_M.TXT"} : QStringList{"SALIDA_TIT.TXT", "SALIDA.TXT"};
    const char* filas = k.con_pdf ? "20" : "40";
    const QStringList nuevo_pedido =
        buenos_aires("2", filas) + (k.con_pdf ? QStringList{"--pdf", pdf} : QStringList{});
    // The old report (Mendoza, July) and the new one (Buenos Aires,
    // January), each made whole once.
    ASSERT_EQ(correr(carpeta.ruta(), mendoza(filas)).codigo, 0);
    const auto viejo = informe(carpeta, archivos);
    const QString rastro = dir.filePath("rastro.txt");
    ASSERT_EQ(bajo_strace({"-f", "-o", rastro, "-e", QStringLiteral("trace=%1").arg(k.llamada)}, carpeta.ruta(),
                          nuevo_pedido),
              0);
    const int llamadas =
        QString::fromUtf8(leer_bytes(rastro)).count(QRegularExpression(QStringLiteral("\\b%1\\(").arg(k.llamada)));
    QFile::remove(rastro);
    ASSERT_GE(llamadas, 1);
    const auto nuevo = informe(carpeta, archivos);
    const QByteArray pdf_nuevo = leer_bytes(pdf);
    ASSERT_NE(nuevo, viejo);
    for (int n = 1; n <= llamadas; ++n) {
      SCOPED_TRACE(std::string(k.llamada) + " " + std::to_string(n));
      for (const auto& [a, b] : viejo) escribir_bytes(carpeta.archivo(a), b);
      escribir_bytes(pdf, "pdf viejo");
      const int codigo = bajo_strace({"-f", "-o", "/dev/null", "-e", QStringLiteral("trace=%1").arg(k.llamada), "-e",
                                      QStringLiteral("inject=%1:error=EIO:when=%2").arg(k.llamada).arg(n)},
                                     carpeta.ruta(), nuevo_pedido);
      if (codigo == 0) {
        EXPECT_EQ(informe(carpeta, archivos), nuevo);
        if (k.con_pdf) {
          EXPECT_TRUE(leer_bytes(pdf).startsWith("%PDF"));
        }
        continue;
      }
      ++fallidas;
      EXPECT_EQ(codigo, 1);
      // The next run finishes what was halfway, or finds nothing halfway.
      const Corrida siguiente = correr(carpeta.ruta(), kSoloTomar);
      EXPECT_EQ(siguiente.codigo, 0) << siguiente.error.toStdString();
      const auto queda = informe(carpeta, archivos);
      if (queda == viejo) {
        if (k.con_pdf) {
          EXPECT_EQ(leer_bytes(pdf), "pdf viejo");
        }
      } else {
        EXPECT_EQ(queda, nuevo) << "el informe mezcla el viejo y el nuevo";
        if (k.con_pdf) {
          EXPECT_EQ(leer_bytes(pdf).size(), pdf_nuevo.size()) << "el informe nuevo junto al PDF viejo";
        }
      }
      EXPECT_EQ(ocultos(carpeta.ruta()), QStringList());
      EXPECT_EQ(ocultos(dir.path()), QStringList());
    }
  }
  EXPECT_GE(fallidas, 4);
}

namespace {

// The looks (lstat) a --pdf run takes at a new file of its own, whose name
// starts with `prefijo` and ends with `sufijo`, before that file's rename:
// their numbers among the run's newfstatat calls, as strace counts them for
// inject.
std::vector<int> miradas_de_su_nuevo(const QString& carpeta, const QStringList& args, const QString& rastro,
                                     const QByteArray& prefijo, const QByteArray& sufijo) {
  EXPECT_EQ(bajo_strace({"-o", rastro, "-e", "trace=newfstatat,rename"}, carpeta, args), 0);
  std::vector<int> r;
  int n = 0;
  const QRegularExpression nombre(QStringLiteral("/%1\\d+(\\.[0-9a-f]{16})?%2\"")
                                      .arg(QRegularExpression::escape(QString::fromLatin1(prefijo)),
                                           QRegularExpression::escape(QString::fromLatin1(sufijo))));
  for (const QString& l : QString::fromUtf8(leer_bytes(rastro)).split('\n')) {
    if (l.startsWith("newfstatat(")) {
      ++n;
      if (nombre.match(l).hasMatch()) r.push_back(n);
    } else if (l.startsWith("rename(") && nombre.match(l.section(',', 0, 0)).hasMatch()) {
      break;
    }
  }
  QFile::remove(rastro);
  return r;
}

}  // namespace

// A link to a file outside put in place of a new file of the run (the PDF's
// beside the target, or the report's beside its file), by another writer of
// that folder, exchanged with it in one step while the run is stopped just
// after a look at that name: after the look before the change moves
// anything (as the change is readied or confirmed), and after the last one,
// between the look and the rename. The file the link names is never
// written, no link takes the place of the PDF or of the report, and the run
// ends with 1 and says in one line that another file took its new file's
// place. The PDF's new file, stopped after the look as the change is
// readied, is found swapped before anything moved: the old PDF and the old
// report stay.
TEST(VeldranaRunPdf, UnEnlacePuestoEnSuNuevoNoSeSigue) {
  ASSERT_FALSE(strace().isEmpty()) << "falta strace (scripts/dependencias.sh lo instala)";
  const struct {
    const char* caso;
    bool del_pdf;  // the PDF's new file, or the report's
  } casos[] = {{"el archivo nuevo del PDF", true}, {"el archivo nuevo del informe", false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    CarpetaPrueba carpeta;
    QTemporaryDir dir, afuera;
    const QString pdf = dir.filePath("informe.pdf");
    const QString ajeno = afuera.filePath("ajeno.txt");
    const QStringList args = buenos_aires("2", "6") + QStringList{"--pdf", pdf};
    ASSERT_EQ(correr(carpeta.ruta(), buenos_aires("2", "5")).codigo, 0);
    const QString vigilada = k.del_pdf ? dir.path() : carpeta.ruta();
    const QByteArray prefijo = k.del_pdf ? ".informe.pdf." : ".SALIDA_M.TXT.";
    const QByteArray sufijo = k.del_pdf ? ".pdf-nuevo" : ".nuevo";
    const auto poner_viejos = [&] {
      escribir_bytes(pdf, "pdf viejo");
      escribir_bytes(ajeno, "ajeno");
    };
    poner_viejos();
    const std::vector<int> miradas =
        miradas_de_su_nuevo(carpeta.ruta(), args, afuera.filePath("rastro.txt"), prefijo, sufijo);
    ASSERT_GE(miradas.size(), 2u);
    for (const int mirada : {miradas[miradas.size() - 2], miradas.back()}) {
      const bool ultima = mirada == miradas.back();
      SCOPED_TRACE(ultima ? "tras la última mirada" : "tras la mirada de antes");
      ASSERT_EQ(correr(carpeta.ruta(), buenos_aires("2", "5")).codigo, 0);
      poner_viejos();
      const QByteArray informe_viejo = leer_bytes(carpeta.archivo("SALIDA_M.TXT"));
      CorridaDetenida corrida(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", carpeta.ruta()} + args,
                              QStringLiteral("newfstatat"), mirada);
      ASSERT_TRUE(corrida.detenida());
      // The run's new file, exchanged with a link to the outside file.
      QByteArray suyo;
      for (const QString& n : ocultos(vigilada)) {
        const QByteArray b = QFile::encodeName(n);
        if (b.startsWith(prefijo) && b.endsWith(sufijo)) suyo = QFile::encodeName(QDir(vigilada).filePath(n));
      }
      const QByteArray enlace = QFile::encodeName(vigilada + "/enlace-temporal");
      EXPECT_FALSE(suyo.isEmpty()) << ocultos(vigilada).join(' ').toStdString();
      EXPECT_EQ(::symlink(QFile::encodeName(ajeno).constData(), enlace.constData()), 0);
      EXPECT_EQ(::renameat2(AT_FDCWD, enlace.constData(), AT_FDCWD, suyo.constData(), RENAME_EXCHANGE), 0);
      const FinDetenida fin = corrida.seguir();
      const QString& error = fin.error;
      EXPECT_EQ(fin.codigo, 1) << error.toStdString();
      EXPECT_EQ(error.count('\n'), 1) << error.toStdString();
      EXPECT_TRUE(error.contains(platform::texto_error_nuevo(platform::kOtroEnSuNombre))) << error.toStdString();
      EXPECT_EQ(leer_bytes(ajeno), "ajeno");
      EXPECT_FALSE(QFileInfo(pdf).isSymLink());
      EXPECT_FALSE(QFileInfo(carpeta.archivo("SALIDA_M.TXT")).isSymLink());
      if (!ultima && k.del_pdf) {
        EXPECT_EQ(leer_bytes(pdf), "pdf viejo");
        EXPECT_EQ(leer_bytes(carpeta.archivo("SALIDA_M.TXT")), informe_viejo);
      }
      // What was put at the new file's name, and the run's file the
      // exchange moved away, are that other writer's to clear.
      for (const QString& n : ocultos(vigilada)) QFile::remove(QDir(vigilada).filePath(n));
      QFile::remove(QFile::decodeName(enlace));
    }
  }
}

namespace {

// A PDF file written whole: its header and its end.
bool pdf_entero(const QByteArray& b) { return b.startsWith("%PDF") && b.trimmed().endsWith("%%EOF"); }

// The number, among the renames of a --pdf run in `carpeta`, of the one
// that puts its PDF ("informe.pdf") in place, as strace counts them for
// inject; 0 when none did.
int renombre_del_pdf(const QString& carpeta, const QStringList& args, const QString& rastro) {
  EXPECT_EQ(bajo_strace({"-o", rastro, "-e", "trace=rename"}, carpeta, args), 0);
  int renombre = 0, n = 0;
  for (const QString& l : QString::fromUtf8(leer_bytes(rastro)).split('\n')) {
    if (!l.startsWith("rename(")) continue;
    ++n;
    if (l.section(',', 1).contains("/informe.pdf\")")) renombre = n;
  }
  QFile::remove(rastro);
  return renombre;
}

}  // namespace

// Two runs, each with a folder of its own, printing to one PDF file: the
// second one's file takes the name while the first, stopped right after its
// own rename, has not yet looked at what it put in place. The first one's
// file did take the name, and the second one's then took it: both runs end
// with 0 and say nothing, the second one's PDF stays whole, and nothing is
// left hidden beside it or in either folder. Then many pairs at once, as
// the machine's timing has it: whenever a run says it succeeded the PDF is
// whole, and nothing is hidden.
TEST(VeldranaRunPdf, DosCorridasQueImprimenUnArchivoALaVezDicenLaVerdad) {
  ASSERT_FALSE(strace().isEmpty()) << "falta strace (scripts/dependencias.sh lo instala)";
  CarpetaPrueba a, b;
  QTemporaryDir dir, afuera;
  const QString pdf = dir.filePath("informe.pdf");
  const QStringList args_a = buenos_aires("2", "5") + QStringList{"--pdf", pdf};
  const QStringList args_b = buenos_aires("2", "6") + QStringList{"--pdf", pdf};
  // The number, among the first run's renames, of the one that puts its PDF
  // in place.
  const int renombre = renombre_del_pdf(a.ruta(), args_a, afuera.filePath("rastro.txt"));
  ASSERT_GT(renombre, 0);
  escribir_bytes(pdf, "pdf viejo");
  {
    CorridaDetenida primera(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", a.ruta()} + args_a,
                            QStringLiteral("rename"), renombre);
    ASSERT_TRUE(primera.detenida());
    const QByteArray de_la_primera = leer_bytes(pdf);
    EXPECT_TRUE(pdf_entero(de_la_primera));
    const Corrida segunda = correr(b.ruta(), args_b);
    EXPECT_EQ(segunda.codigo, 0) << segunda.error.toStdString();
    const QByteArray de_la_segunda = leer_bytes(pdf);
    EXPECT_TRUE(pdf_entero(de_la_segunda));
    EXPECT_NE(de_la_segunda, de_la_primera);
    const FinDetenida fin = primera.seguir();
    EXPECT_EQ(fin.codigo, 0) << fin.error.toStdString();
    EXPECT_EQ(fin.error, QString());
    EXPECT_EQ(leer_bytes(pdf), de_la_segunda);
    EXPECT_EQ(ocultos(dir.path()), QStringList());
    EXPECT_EQ(ocultos(a.ruta()), QStringList());
    EXPECT_EQ(ocultos(b.ruta()), QStringList());
  }
  constexpr int kPares = 30;
  int fallidas = 0;
  for (int i = 0; i < kPares; ++i) {
    SCOPED_TRACE(i);
    QProcess pa, pb;
    pa.start(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", a.ruta()} + args_a);
    pb.start(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", b.ruta()} + args_b);
    bool dijo_bien = false;
    for (QProcess* p : {&pa, &pb}) {
      if (!terminar(*p, kEsperaColgada)) continue;
      const QString error = QString::fromUtf8(p->readAllStandardError());
      const bool bien = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
      EXPECT_TRUE(bien) << error.toStdString();
      EXPECT_EQ(error, QString());
      dijo_bien = dijo_bien || bien;
      fallidas += bien ? 0 : 1;
    }
    if (dijo_bien) {
      EXPECT_TRUE(pdf_entero(leer_bytes(pdf)));
    }
    EXPECT_EQ(ocultos(dir.path()), QStringList());
    // The next pair starts clean of what a failure left.
    for (const QString& o : ocultos(dir.path())) QFile::remove(QDir(dir.path()).filePath(o));
  }
  std::printf("[ cifras ] %d pares a la vez: %d corridas fallidas\n", kPares, fallidas);
}

// A run stopped right after the rename that put its PDF in place, while
// what stands at the target changes before its look: the target's folder
// renamed and made again with a user's file in it (or a user's link, which
// no writer puts in place, there after the PDF had its name), or its PDF
// kept under a name of a network folder's own (".nfs...", as a file
// replaced while open is kept there) and a user's file put at the target.
// The run's own new file was never taken over: what the user put stays at
// the target as it is, the run ends with 0 and says nothing, its PDF stands
// whole where its rename put it, and nothing is left hidden.
TEST(VeldranaRunPdf, LoQueOtroPusoEnElDestinoTrasElRenombreQueda) {
  ASSERT_FALSE(strace().isEmpty()) << "falta strace (scripts/dependencias.sh lo instala)";
  const struct {
    const char* caso;
    bool carpeta_nueva;  // the folder made again; or the PDF kept under a name of its own
    bool enlace;         // the user puts a link there, not a file
  } casos[] = {{"la carpeta del destino hecha de nuevo", true, false},
               {"la carpeta hecha de nuevo, con un enlace", true, true},
               {"el PDF guardado como .nfs", false, false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    CarpetaPrueba carpeta;
    QTemporaryDir raiz;
    const QString dir = raiz.filePath("impresos"), movida = raiz.filePath("impresos-antes");
    ASSERT_TRUE(QDir().mkdir(dir));
    const QString pdf = dir + "/informe.pdf";
    const QString guardado = dir + "/.nfs00000000000a1b2c00000001";
    const QStringList args = buenos_aires("2", "5") + QStringList{"--pdf", pdf};
    const int renombre = renombre_del_pdf(carpeta.ruta(), args, raiz.filePath("rastro.txt"));
    ASSERT_GT(renombre, 0);
    escribir_bytes(pdf, "pdf viejo");
    CorridaDetenida corrida(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", carpeta.ruta()} + args,
                            QStringLiteral("rename"), renombre);
    ASSERT_TRUE(corrida.detenida());
    const QByteArray suyo = leer_bytes(pdf);
    EXPECT_TRUE(pdf_entero(suyo));
    if (k.carpeta_nueva) {
      ASSERT_TRUE(QDir().rename(dir, movida));
      ASSERT_TRUE(QDir().mkdir(dir));
    } else {
      ASSERT_EQ(::rename(QFile::encodeName(pdf).constData(), QFile::encodeName(guardado).constData()), 0);
    }
    escribir_bytes(raiz.filePath("del-usuario.txt"), "del usuario");
    if (k.enlace)
      ASSERT_TRUE(QFile::link(raiz.filePath("del-usuario.txt"), pdf));
    else
      escribir_bytes(pdf, "del usuario");
    const FinDetenida fin = corrida.seguir();
    EXPECT_EQ(fin.codigo, 0) << fin.error.toStdString();
    EXPECT_EQ(fin.error, QString());
    EXPECT_EQ(QFileInfo(pdf).isSymLink(), k.enlace);
    EXPECT_EQ(leer_bytes(pdf), "del usuario");
    EXPECT_EQ(leer_bytes(k.carpeta_nueva ? movida + "/informe.pdf" : guardado), suyo);
    QFile::remove(guardado);
    EXPECT_EQ(ocultos(dir), QStringList());
    if (k.carpeta_nueva) {
      EXPECT_EQ(ocultos(movida), QStringList());
    }
    EXPECT_EQ(ocultos(carpeta.ruta()), QStringList());
  }
}

namespace {

// How a program is started in a PID namespace of its own here (with the
// system's own folders mounted anew there, so that it sees its namespace's
// processes), or nothing where this user may make none: as root, or as a
// user with namespaces of users of its own.
QStringList en_espacio_propio() {
  const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
  if (unshare.isEmpty()) return {};
  for (const QStringList& forma : {QStringList{unshare, "-pf", "--mount-proc"},
                                   QStringList{unshare, "-Urpf", "--mount-proc"}}) {
    QProcess p;
    p.start(forma[0], forma.mid(1) + QStringList{QStringLiteral("true")});
    if (terminar(p, kEsperaColgada) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return forma;
  }
  return {};
}

}  // namespace

// Three runs, each with a folder of its own and in a PID namespace of its
// own (as in containers that share a folder), print one PDF file at once:
// all with the same process number (each the first process of its
// namespace), then each with another. A writer's number tells no process
// apart across namespaces: each run must still end with 0 and say nothing,
// a whole PDF stands at the target, and nothing is left hidden beside it
// or in any folder.
TEST(VeldranaRunPdf, EscritoresEnEspaciosDeProcesosPropiosDicenLaVerdad) {
  const QStringList espacio = en_espacio_propio();
  if (espacio.isEmpty()) GTEST_SKIP() << "este usuario no puede hacer espacios de procesos propios";
  constexpr int kEscritores = 3, kRondas = 12;
  CarpetaPrueba carpetas[kEscritores];
  QTemporaryDir dir;
  const QString pdf = dir.filePath("informe.pdf");
  for (const bool mismo_numero : {true, false}) {
    SCOPED_TRACE(mismo_numero ? "el mismo número" : "números distintos");
    int fallidas = 0;
    for (int ronda = 0; ronda < kRondas; ++ronda) {
      SCOPED_TRACE(ronda);
      escribir_bytes(pdf, "pdf viejo");
      QProcess p[kEscritores];
      for (int i = 0; i < kEscritores; ++i) {
        const QStringList corrida = QStringList{QStringLiteral(VELDRANA_RUN), "--folder", carpetas[i].ruta()} +
                                    buenos_aires("2", QByteArray::number(5 + i).constData()) +
                                    QStringList{"--pdf", pdf};
        // The run itself the namespace's first process; or started by a
        // shell after a few other processes, a number of its own each.
        const QStringList orden =
            mismo_numero ? corrida
                         : QStringList{"/bin/sh", "-c",
                                       QStringLiteral("i=0; while [ $i -lt %1 ]; do /bin/true; i=$((i+1)); done; "
                                                      "\"$0\" \"$@\"")
                                           .arg(3 * i + 1)} +
                               corrida;
        p[i].start(espacio[0], espacio.mid(1) + orden);
      }
      for (QProcess& q : p) {
        ASSERT_TRUE(terminar(q, kEsperaColgada));
        const QString error = QString::fromUtf8(q.readAllStandardError());
        const bool bien = q.exitStatus() == QProcess::NormalExit && q.exitCode() == 0;
        EXPECT_TRUE(bien) << error.toStdString();
        EXPECT_EQ(error, QString());
        fallidas += bien ? 0 : 1;
      }
      EXPECT_TRUE(pdf_entero(leer_bytes(pdf)));
      EXPECT_EQ(ocultos(dir.path()), QStringList());
      for (const CarpetaPrueba& c : carpetas) EXPECT_EQ(ocultos(c.ruta()), QStringList());
      for (const QString& o : ocultos(dir.path())) QFile::remove(QDir(dir.path()).filePath(o));
    }
    std::printf("[ cifras ] %s: %d rondas de %d escritores, %d corridas fallidas\n",
                mismo_numero ? "el mismo número" : "números distintos", kRondas, kEscritores, fallidas);
  }
}

namespace {

// Each call of a --pdf run that writes, opens, syncs, renames or removes a
// file of the report set, its journal, the PDF, its new file or one of
// their folders: the call's name and its number among the calls of that
// name of the run's own process, as strace counts them for inject.
std::vector<std::pair<QString, int>> pasos_con_pdf(const QString& carpeta, const QString& carpeta_pdf,
                                                   const QStringList& args) {
  const QString rastro = QDir(carpeta_pdf).filePath("rastro.txt");
  EXPECT_EQ(bajo_strace({"-o", rastro, "-y", "-e", "trace=write,openat,fsync,fdatasync,rename,unlink"}, carpeta, args),
            0);
  std::vector<std::pair<QString, int>> r;
  std::map<QString, int> cuenta;
  const QRegularExpression llamada(QStringLiteral("^(\\w+)\\((.*)"));
  const QString sistema = QDir(carpeta).canonicalPath(), pdf = QDir(carpeta_pdf).canonicalPath();
  for (const QString& l : QString::fromUtf8(leer_bytes(rastro)).split('\n')) {
    const QRegularExpressionMatch m = llamada.match(l);
    if (!m.hasMatch()) continue;
    const int n = ++cuenta[m.captured(1)];
    const QString cuales = m.captured(1) == "rename" ? m.captured(2) : m.captured(2).section(',', 0, 1);
    if (cuales.contains("SALIDA") || cuales.contains(pdf + '/') || cuales.contains(pdf + '>') ||
        cuales.contains(sistema + '>'))
      r.emplace_back(m.captured(1), n);
  }
  QFile::remove(rastro);
  return r;
}

}  // namespace

// A --pdf run killed at each step that touches the report, the PDF or their
// folders, then a run of another kind that takes the folder: the old report
// beside the old PDF, or the new report beside the new PDF, whole; never
// one of each, and nothing hidden left beside either. A kill at the first
// step leaves the old pair, at the last (after which the run only ends) the
// new one. The steps are shared among a few tests (every fourth step each),
// so that they run side by side.
constexpr int kPartesDeLosCortes = 4;
class CortesConPdf : public ::testing::TestWithParam<int> {};

TEST_P(CortesConPdf, UnCorteEnCadaPasoDejaElParViejoOElNuevo) {
  ASSERT_FALSE(strace().isEmpty()) << "falta strace (scripts/dependencias.sh lo instala)";
  ParConPdf par("7");
  ASSERT_EQ(correr(par.carpeta.ruta(), buenos_aires("2", "5")).codigo, 0);
  par.viejo = par.informe();
  par.poner_viejos();
  const auto lista = pasos_con_pdf(par.carpeta.ruta(), par.dir.path(), par.args);
  const QByteArray nuevo = par.informe();
  ASSERT_NE(nuevo, par.viejo);
  ASSERT_GE(lista.size(), 10u);
  int viejos = 0, nuevos = 0;
  for (std::size_t i = GetParam(); i < lista.size(); i += kPartesDeLosCortes) {
    const auto& [llamada, n] = lista[i];
    const std::string paso = llamada.toStdString() + " " + std::to_string(n);
    par.poner_viejos();
    const QString inyectar = QStringLiteral("inject=%1:signal=KILL:when=%2").arg(llamada).arg(n);
    EXPECT_EQ(bajo_strace({"-o", "/dev/null", "-e", "trace=" + llamada, "-e", inyectar}, par.carpeta.ruta(), par.args),
              -1)
        << paso;
    const Corrida siguiente = correr(par.carpeta.ruta(), kSoloTomar);
    EXPECT_EQ(siguiente.codigo, 0) << paso << ": " << siguiente.error.toStdString();
    const bool el_nuevo = par.par_entero(nuevo, paso);
    ++(el_nuevo ? nuevos : viejos);
    if (i == 0) {
      EXPECT_FALSE(el_nuevo) << "un corte en el primer paso (" << paso << ") dejó el par nuevo";
    }
    if (i + 1 == lista.size()) {
      EXPECT_TRUE(el_nuevo) << "un corte en el último paso (" << paso << ") dejó el par viejo";
    }
  }
  std::printf("[ cifras ] %d de %zu corridas cortadas: %d dejaron el par viejo, %d el nuevo\n", viejos + nuevos,
              lista.size(), viejos, nuevos);
}

INSTANTIATE_TEST_SUITE_P(VeldranaRunPdf, CortesConPdf, ::testing::Range(0, kPartesDeLosCortes));

// The sync of the PDF's folder fails once the PDF took its place (an
// input/output error injected there): the run ends with 1 and says so in
// one line, and the report's journal stays, so that the next run that takes
// the folder finishes the change: the new report beside the new PDF, and
// nothing hidden beside either.
TEST(VeldranaRunPdf, UnaCarpetaDelPdfQueNoSeEscribeDejaElCambioALaSiguiente) {
  ASSERT_FALSE(strace().isEmpty()) << "falta strace (scripts/dependencias.sh lo instala)";
  ParConPdf par("5");
  par.poner_viejos();
  // Which sync of a folder is the PDF folder's: strace names each one's
  // folder.
  QTemporaryDir aparte;
  const QString rastro = aparte.filePath("rastro.txt");
  ASSERT_EQ(bajo_strace({"-o", rastro, "-y", "-e", "trace=fsync"}, par.carpeta.ruta(), par.args), 0);
  const QString carpeta_pdf = QDir(par.dir.path()).canonicalPath();
  int vez = 0, la_del_pdf = 0;
  for (const QString& l : QString::fromUtf8(leer_bytes(rastro)).split('\n'))
    if (l.startsWith("fsync(") && (++vez, l.contains('<' + carpeta_pdf + '>'))) la_del_pdf = vez;
  ASSERT_GT(la_del_pdf, 0);
  const QByteArray nuevo = par.informe();
  ASSERT_NE(nuevo, par.viejo);
  par.poner_viejos();
  const Corrida r = corrida_bajo_strace({"-o", "/dev/null", "-e", "trace=fsync", "-e",
                                         QStringLiteral("inject=fsync:error=EIO:when=%1").arg(la_del_pdf)},
                                        par.carpeta.ruta(), par.args);
  EXPECT_EQ(r.codigo, 1);
  EXPECT_EQ(r.error.count('\n'), 1) << r.error.toStdString();
  EXPECT_TRUE(r.error.startsWith(
      QStringLiteral("No se pudo imprimir: no se pudo terminar de escribir la carpeta %1.").arg(par.dir.path())))
      << r.error.toStdString();
  EXPECT_TRUE(r.error.contains(platform::texto_error_sistema(EIO))) << r.error.toStdString();
  EXPECT_TRUE(r.error.contains("a medias")) << r.error.toStdString();
  // The PDF in place, the report not yet: the journal tells the next run.
  EXPECT_TRUE(leer_bytes(par.pdf).startsWith("%PDF"));
  EXPECT_EQ(par.informe(), par.viejo);
  EXPECT_TRUE(ocultos(par.carpeta.ruta()).contains(".SALIDA.cambio"));
  const Corrida siguiente = correr(par.carpeta.ruta(), kSoloTomar);
  EXPECT_EQ(siguiente.codigo, 0) << siguiente.error.toStdString();
  EXPECT_TRUE(par.par_entero(nuevo, "la corrida siguiente"));
}

// The hidden new file of a name at the system's limit: within a name's 255
// bytes, cut between two characters (never inside one), the longest that
// fits; found again as that process's file; made in time that grows with
// the name's length alone.
TEST(VeldranaRunPdf, ElNuevoDeUnNombreLargoSeCortaEntreLetras) {
  const struct {
    const char* caso;
    QString nombre;
  } casos[] = {
      {"corto", QStringLiteral("informe.pdf")},
      {"255 letras de un byte", QString(251, 'a') + ".pdf"},
      {"eñes de dos bytes", QString(200, QChar(0xf1)) + ".pdf"},
      {"letras de tres bytes", QString(100, QChar(0x20ac))},
      {"letras de cuatro bytes", QString::fromUtf8("\xf0\x9f\x8c\x99").repeated(70)},
      {"mezcla", QString::fromUtf8("a\xc3\xb1\xe2\x82\xac\xf0\x9f\x8c\x99").repeated(30)},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    const platform::Escritor escritor(4194304, QStringLiteral("0123456789abcdef"));
    const QString n = platform::nombre_nuevo(k.nombre, escritor, kSufijoImpreso);
    const QByteArray b = QFile::encodeName(n);
    const QString cola = ".4194304.0123456789abcdef.pdf-nuevo";
    EXPECT_LE(b.size(), 255);
    EXPECT_EQ(QString::fromUtf8(b).toUtf8(), b) << "una letra cortada";
    ASSERT_TRUE(n.startsWith('.') && n.endsWith(cola));
    const QString base = n.mid(1, n.size() - 1 - cola.size());
    EXPECT_TRUE(k.nombre.startsWith(base));
    // The longest: one more letter of the name would not fit.
    if (base != k.nombre) {
      const int siguiente = base.size() + (k.nombre[base.size()].isHighSurrogate() ? 2 : 1);
      EXPECT_GT(QFile::encodeName("." + k.nombre.left(siguiente) + cola).size(), 255);
    }
    EXPECT_TRUE(platform::es_nuevo_de(n, k.nombre, kSufijoImpreso, Qt::CaseSensitive));
  }
  const QString n = platform::nombre_nuevo(QString(131000, 'a'), platform::escritor_propio(), kSufijoImpreso);
  EXPECT_EQ(QFile::encodeName(n).size(), 255);
}

// A --pdf name the system cannot take (a part over 255 bytes, in letters of
// one byte or of two; a path over the system's limit) is refused at once,
// with one line that says so, even while another run holds the folder: it
// is looked at before the folder is taken. A name of 255 bytes in letters
// of two bytes is printed.
TEST(VeldranaRunPdf, UnNombreDemasiadoLargoSeRechazaAntesDeTomarLaCarpeta) {
  CarpetaPrueba carpeta;
  QTemporaryDir dir;
  const struct {
    const char* caso;
    QString destino;
  } casos[] = {
      {"131000 letras", dir.filePath(QString(131000, 'a') + ".pdf")},
      {"256 bytes", dir.filePath(QString(252, 'a') + ".pdf")},
      {"256 bytes en eñes", dir.filePath(QString(126, QChar(0xf1)) + ".pdf")},
      {"carpetas hasta pasar el límite", dir.filePath(QStringList(40, QString(200, 'c')).join('/') + "/x.pdf")},
  };
  platform::CerrojoCarpeta otro;
  ASSERT_TRUE(otro.tomar(carpeta.ruta(), 1000));
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    // Refused, not waited for: a run that waited for the folder would say
    // that it is in use.
    const Corrida r = correr(carpeta.ruta(), buenos_aires("2", "5") + QStringList{"--pdf", k.destino});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.error.count('\n'), 1);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("No se pudo imprimir: el nombre del archivo ")))
        << r.error.left(300).toStdString();
    EXPECT_TRUE(r.error.endsWith(QStringLiteral(" es demasiado largo.\n"))) << r.error.right(300).toStdString();
    EXPECT_LT(r.error.size(), 300);
  }
  otro.soltar();
  const QString justo = dir.filePath(QString(125, QChar(0xf1)) + "a.pdf");
  ASSERT_EQ(QFile::encodeName(QFileInfo(justo).fileName()).size(), 255);
  const Corrida r = correr(carpeta.ruta(), buenos_aires("2", "5") + QStringList{"--pdf", justo});
  EXPECT_EQ(r.codigo, 0) << r.error.toStdString();
  EXPECT_TRUE(leer_bytes(justo).startsWith("%PDF"));
  EXPECT_EQ(ocultos(dir.path()), QStringList());
}

// A graphics library that cannot start (its platform module missing): one
// Spanish line, exit 1, and nothing written: the folder keeps its report.
TEST(VeldranaRunPdf, UnaBibliotecaGraficaQueNoArrancaSeDiceEnUnaLinea) {
  CarpetaPrueba carpeta;
  QTemporaryDir dir;
  ASSERT_EQ(correr(carpeta.ruta(), buenos_aires("2", "5")).codigo, 0);
  const QByteArray antes = leer_bytes(carpeta.archivo("SALIDA_M.TXT"));
  QProcess p;
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("ninguna"));
  p.setProcessEnvironment(entorno);
  p.start(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", carpeta.ruta()} + buenos_aires("2", "6") +
                                            QStringList{"--pdf", dir.filePath("informe.pdf")});
  ASSERT_TRUE(terminar(p, kEsperaColgada));
  const QString error = QString::fromUtf8(p.readAllStandardError());
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_EQ(error, QStringLiteral("No se pudo imprimir: no se pudo iniciar la biblioteca gráfica (no se pudo cargar su "
                                  "módulo de plataforma ninguna).\n"));
  EXPECT_EQ(leer_bytes(carpeta.archivo("SALIDA_M.TXT")), antes);
  EXPECT_FALSE(QFile::exists(dir.filePath("informe.pdf")));
  EXPECT_EQ(ocultos(carpeta.ruta()), QStringList());
}

namespace {

// The driver run through a shell whose printf turns "\351" into the one byte
// E9: arguments that are not UTF-8, which QProcess cannot pass as they are.
Corrida correr_en_bytes(const QStringList& args) {
  return correr_programa(QStringLiteral("/bin/sh"),
                         QStringList{"-c", "for a; do set -- \"$@\" \"$(printf '%b' \"$a\")\"; shift; done; exec \"$@\"",
                                     "sh", QStringLiteral(VELDRANA_RUN)} +
                             args);
}

}  // namespace

// A --pdf or --folder name that is not UTF-8 (Latin-1's "é", the byte E9)
// would reach another file once taken as text: refused in one line that
// shows its bytes, exit 1, and nothing written: not the file named, not the
// name Qt would make of it (EF BF BD in place of the byte), nor a folder of
// that other name. A name in UTF-8 is printed.
TEST(VeldranaRunPdf, UnNombreQueNoEsUtf8SeRechaza) {
  CarpetaPrueba carpeta;
  QTemporaryDir dir;
  const QByteArray d = QFile::encodeName(dir.path());
  const QByteArray viejo = d + "/viejo\xe9.pdf", otro = d + "/viejo\xef\xbf\xbd.pdf";
  // That file, by its bytes: no QString can name it.
  const auto leer_viejo = [&] {
    char b[16] = {};
    const int fd = ::open(viejo.constData(), O_RDONLY | O_CLOEXEC);
    const ssize_t n = fd >= 0 ? ::read(fd, b, sizeof b) : -1;
    if (fd >= 0) ::close(fd);
    return QByteArray(b, int(std::max<ssize_t>(n, 0)));
  };
  struct Quitar {
    QByteArray ruta;
    ~Quitar() { ::unlink(ruta.constData()); }
  } quitar{viejo};
  {
    const int fd = ::open(viejo.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "viejo", 5), 5);
    ::close(fd);
  }
  // A system folder under the name Qt would make of "f\xe9".
  const QString sustituta = QFile::decodeName(d + "/f\xef\xbf\xbd");
  ASSERT_TRUE(QDir().mkdir(sustituta));
  copiar_entregados(carpeta_entrega(), sustituta);
  ASSERT_EQ(correr(carpeta.ruta(), buenos_aires("2", "5")).codigo, 0);
  const QByteArray informe = leer_bytes(carpeta.archivo("SALIDA_M.TXT"));
  const QString pdf_escapado = dir.filePath("viejo\\351.pdf");
  const QString pdf_visible = dir.filePath("viejo\\xe9.pdf");
  const struct {
    const char* caso;
    QStringList args;
    QString linea;
    int codigo;  // a printout that cannot be made 1, a folder that cannot be named 2
  } casos[] = {
      {"--pdf", QStringList{"--folder", carpeta.ruta(), "--pdf", pdf_escapado},
       QStringLiteral("No se pudo imprimir: el nombre del archivo %1 no es texto UTF-8.\n").arg(pdf_visible), 1},
      {"--pdf=", QStringList{"--folder", carpeta.ruta(), "--pdf=" + pdf_escapado},
       QStringLiteral("No se pudo imprimir: el nombre del archivo %1 no es texto UTF-8.\n").arg(pdf_visible), 1},
      {"--folder", QStringList{"--folder", dir.filePath("f\\351")},
       QStringLiteral("No se puede usar la carpeta %1: su nombre no es texto UTF-8.\n").arg(dir.filePath("f\\xe9")),
       2},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    const Corrida r = correr_en_bytes(k.args + buenos_aires("2", "6"));
    EXPECT_EQ(r.codigo, k.codigo);
    EXPECT_EQ(r.error, k.linea);
    EXPECT_EQ(leer_viejo(), "viejo");
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(otro)));
    EXPECT_FALSE(QFileInfo::exists(QDir(sustituta).filePath("SALIDA_M.TXT")));
    EXPECT_EQ(leer_bytes(carpeta.archivo("SALIDA_M.TXT")), informe);
  }
  const QString bien = dir.filePath(QString::fromUtf8("a\xc3\xb1o.pdf"));
  const Corrida r = correr(carpeta.ruta(), buenos_aires("2", "6") + QStringList{"--pdf", bien});
  EXPECT_EQ(r.codigo, 0) << r.error.toStdString();
  EXPECT_TRUE(leer_bytes(bien).startsWith("%PDF"));
}

// A disk that fails where a name is looked at is not a name that is missing:
// an input/output error injected at every look at the driver's own path
// (where it finds its printing half) and at every look at the PDF's folder.
// One line that names the error, never "no existe", exit 1 and nothing
// written.
TEST(VeldranaRunPdf, UnErrorDelDiscoAlMirarNoEsQueFalte) {
  ASSERT_FALSE(strace().isEmpty()) << "falta strace (scripts/dependencias.sh lo instala)";
  CarpetaPrueba carpeta;
  QTemporaryDir dir;
  const QString pdf = dir.filePath("informe.pdf");
  const struct {
    const char* caso;
    QString mirado;
    QString comienzo;
  } casos[] = {
      {"el programa de impresión", "/proc/self/exe", "No se pudo imprimir: no se pudo iniciar veldrana-run-pdf"},
      {"la carpeta del PDF", dir.path(), "No se pudo imprimir: no se pudo abrir la carpeta " + dir.path()},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    const Corrida r = corrida_bajo_strace(
        {"-f", "-o", "/dev/null", "-P", k.mirado, "-e", "trace=%file", "-e", "inject=%file:error=EIO"}, carpeta.ruta(),
        buenos_aires("2", "5") + QStringList{"--pdf", pdf});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.error.count('\n'), 1) << r.error.toStdString();
    EXPECT_TRUE(r.error.startsWith(k.comienzo)) << r.error.toStdString();
    EXPECT_TRUE(r.error.endsWith(". (error de lectura o escritura en el disco)\n")) << r.error.toStdString();
    EXPECT_FALSE(r.error.contains("no existe")) << r.error.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(carpeta.archivo("SALIDA_M.TXT")));
  }
}

namespace {

// A chain of folders below `base`, each named by `parte`, to a depth of at
// least `largo` bytes, held by a descriptor at every depth: a program is
// run from there (fchdir) and the chain taken down again, which paths this
// long cannot do.
class CarpetaHonda {
 public:
  CarpetaHonda(const QString& base, qsizetype largo) : ruta_(QFile::encodeName(base)) {
    niveles_.push_back(::open(ruta_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    while (niveles_.back() >= 0 && ruta_.size() < largo) {
      const int arriba = niveles_.back();
      if (::mkdirat(arriba, kParte.constData(), 0700) != 0) break;
      niveles_.push_back(::openat(arriba, kParte.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      ruta_ += '/' + kParte;
    }
  }
  ~CarpetaHonda() {
    for (std::size_t i = niveles_.size(); i-- > 1;) {
      vaciar(niveles_[i]);
      ::close(niveles_[i]);
      ::unlinkat(niveles_[i - 1], kParte.constData(), AT_REMOVEDIR);
    }
    if (!niveles_.empty() && niveles_[0] >= 0) ::close(niveles_[0]);
  }
  bool valida() const { return niveles_.back() >= 0; }
  int niveles() const { return int(niveles_.size()) - 1; }
  int descriptor(int nivel) const { return niveles_[std::size_t(nivel)]; }
  // The path of a depth as it is written whole.
  QByteArray ruta(int nivel) const { return ruta_.left(ruta_.size() - (niveles() - nivel) * (kParte.size() + 1)); }
  // A file at a depth, written or read through the depth's descriptor.
  void escribir(int nivel, const char* nombre, const QByteArray& b) const {
    const int fd = ::openat(descriptor(nivel), nombre, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0 && ::write(fd, b.constData(), std::size_t(b.size())) != b.size()) ADD_FAILURE() << "no se escribió";
    if (fd >= 0) ::close(fd);
  }
  QByteArray leer(int nivel, const char* nombre) const {
    QByteArray r;
    const int fd = ::openat(descriptor(nivel), nombre, O_RDONLY | O_CLOEXEC);
    char b[4096];
    for (ssize_t n; fd >= 0 && (n = ::read(fd, b, sizeof b)) > 0;) r.append(b, n);
    if (fd >= 0) ::close(fd);
    return r;
  }
  // What a program started from a depth does first, in its child process.
  std::function<void()> entrar(int nivel) const {
    const int fd = descriptor(nivel);
    return [fd] {
      if (::fchdir(fd) != 0) ::_exit(126);
    };
  }

 private:
  // Removes every file a depth holds (what a run left), not its folder.
  static void vaciar(int fd) {
    DIR* d = ::fdopendir(::dup(fd));
    if (!d) return;
    while (const dirent* e = ::readdir(d))
      if (e->d_type != DT_DIR) ::unlinkat(fd, e->d_name, 0);
    ::closedir(d);
  }
  inline static const QByteArray kParte = QByteArray(100, 'c');
  QByteArray ruta_;
  std::vector<int> niveles_;
};

}  // namespace

// A relative --pdf is judged as its whole path: from working folders of
// every depth around the system's limit and the journal's, the name given
// relative and the same name written whole get the same answer, the same
// line when refused ("demasiado largo"), the PDF where it names when
// accepted; some depths are accepted, some refused.
TEST(VeldranaRunPdf, UnNombreRelativoSeJuzgaComoSuRutaEntera) {
  CarpetaPrueba carpeta;
  QTemporaryDir dir;
  const CarpetaHonda honda(dir.path(), PATH_MAX + 300);
  ASSERT_TRUE(honda.valida());
  int aceptadas = 0, rechazadas = 0;
  for (int nivel = 1; nivel <= honda.niveles(); ++nivel) {
    const QByteArray entera = honda.ruta(nivel) + "/informe.pdf";
    if (entera.size() < PATH_MAX - 700) continue;
    SCOPED_TRACE(entera.size());
    const Corrida relativa = correr_programa(QStringLiteral(VELDRANA_RUN),
                                             QStringList{"--folder", carpeta.ruta()} + buenos_aires("2", "5") +
                                                 QStringList{"--pdf", "informe.pdf"},
                                             kEsperaColgada, honda.entrar(nivel));
    const QByteArray impreso = honda.leer(nivel, "informe.pdf");
    ::unlinkat(honda.descriptor(nivel), "informe.pdf", 0);
    const Corrida absoluta =
        correr(carpeta.ruta(), buenos_aires("2", "5") + QStringList{"--pdf", QFile::decodeName(entera)});
    EXPECT_EQ(relativa.codigo, absoluta.codigo) << relativa.error.left(200).toStdString() << " / "
                                                << absoluta.error.left(200).toStdString();
    EXPECT_EQ(relativa.error, absoluta.error);
    if (absoluta.codigo == 0) {
      ++aceptadas;
      EXPECT_TRUE(impreso.startsWith("%PDF"));
      EXPECT_TRUE(honda.leer(nivel, "informe.pdf").startsWith("%PDF"));
    } else {
      ++rechazadas;
      EXPECT_TRUE(absoluta.error.endsWith(" es demasiado largo.\n")) << absoluta.error.left(300).toStdString();
      EXPECT_TRUE(impreso.isEmpty());
    }
    ::unlinkat(honda.descriptor(nivel), "informe.pdf", 0);
  }
  EXPECT_GT(aceptadas, 0);
  EXPECT_GT(rechazadas, 0);
}

// A relative --pdf run killed at each rename, from a working folder a few
// folders deep and from the deepest one whose printout is accepted (its
// path near the system's limit), then a run from elsewhere that takes the
// folder: the old report beside the old PDF, or
// the new report beside the new PDF; never one of each.
TEST(VeldranaRunPdf, UnNombreRelativoCortadoDejaElParViejoOElNuevo) {
  ASSERT_FALSE(strace().isEmpty()) << "falta strace (scripts/dependencias.sh lo instala)";
  CarpetaPrueba carpeta;
  QTemporaryDir dir;
  const CarpetaHonda honda(dir.path(), PATH_MAX + 200);
  ASSERT_TRUE(honda.valida());
  const QStringList args = buenos_aires("2", "7") + QStringList{"--pdf", "informe.pdf"};
  ASSERT_EQ(correr(carpeta.ruta(), buenos_aires("2", "5")).codigo, 0);
  const QByteArray viejo = leer_bytes(carpeta.archivo("SALIDA_M.TXT"));
  // The deepest working folder whose printout is accepted (the deeper ones
  // are refused before anything is written).
  int hondo = honda.niveles();
  while (hondo > 2 && correr_programa(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", carpeta.ruta()} + args,
                                      kEsperaColgada, honda.entrar(hondo))
                              .codigo != 0)
    --hondo;
  ASSERT_GT(hondo, 2);
  EXPECT_GT(honda.ruta(hondo).size() + 12, PATH_MAX - 700);
  for (const int nivel : {2, hondo}) {
    SCOPED_TRACE(honda.ruta(nivel).size());
    const auto poner_viejos = [&] {
      escribir_bytes(carpeta.archivo("SALIDA_M.TXT"), viejo);
      honda.escribir(nivel, "informe.pdf", "pdf viejo");
    };
    poner_viejos();
    const QString rastro = QDir(dir.path()).filePath("rastro.txt");
    corrida_bajo_strace({"-o", rastro, "-e", "trace=rename"}, carpeta.ruta(), args, honda.entrar(nivel));
    const int renombres = QString::fromUtf8(leer_bytes(rastro)).count(QRegularExpression("\\brename\\("));
    QFile::remove(rastro);
    // The journal's, the PDF's and the report's at least.
    ASSERT_GE(renombres, 3);
    for (int n = 1; n <= renombres; ++n) {
      SCOPED_TRACE("rename " + std::to_string(n));
      poner_viejos();
      const Corrida r = corrida_bajo_strace(
          {"-o", "/dev/null", "-e", "trace=rename", "-e", QStringLiteral("inject=rename:signal=KILL:when=%1").arg(n)},
          carpeta.ruta(), args, honda.entrar(nivel));
      EXPECT_EQ(r.codigo, -1) << r.error.left(300).toStdString();
      const Corrida siguiente = correr(carpeta.ruta(), kSoloTomar);
      EXPECT_EQ(siguiente.codigo, 0) << siguiente.error.toStdString();
      const QByteArray informe = leer_bytes(carpeta.archivo("SALIDA_M.TXT")), impreso = honda.leer(nivel, "informe.pdf");
      if (informe == viejo) {
        EXPECT_EQ(impreso, "pdf viejo") << "el informe viejo junto al PDF nuevo";
      } else {
        EXPECT_TRUE(impreso.startsWith("%PDF") && impreso.contains("%%EOF")) << "el informe nuevo junto al PDF viejo";
      }
      EXPECT_EQ(ocultos(carpeta.ruta()), QStringList());
    }
  }
}

// A --pdf run killed once its PDF took its place, then a run of another kind
// whose read of the report's journal fails (an input/output error injected
// there): that run ends with 1 and names the journal and the reason, and
// keeps the journal; the next run finishes the change, the new report
// beside the new PDF, and nothing hidden beside either.
TEST(VeldranaRunPdf, UnErrorAlLeerElDiarioNoLoAparta) {
  ASSERT_FALSE(strace().isEmpty()) << "falta strace (scripts/dependencias.sh lo instala)";
  ParConPdf par("7");
  ASSERT_EQ(correr(par.carpeta.ruta(), buenos_aires("2", "5")).codigo, 0);
  par.viejo = par.informe();
  const QString rastro = par.dir.filePath("rastro.txt");
  ASSERT_EQ(bajo_strace({"-o", rastro, "-e", "trace=rename"}, par.carpeta.ruta(), par.args), 0);
  const QByteArray nuevo = par.informe();
  // The rename that puts the PDF in place.
  int al_pdf = 0, n = 0;
  for (const QByteArray& l : leer_bytes(rastro).split('\n'))
    if (l.startsWith("rename(") && ++n && l.contains(", \"" + QFile::encodeName(par.pdf) + "\")")) al_pdf = n;
  QFile::remove(rastro);
  ASSERT_GT(al_pdf, 0);
  par.poner_viejos();
  EXPECT_EQ(bajo_strace({"-o", "/dev/null", "-e", "trace=rename", "-e",
                         QStringLiteral("inject=rename:signal=KILL:when=%1").arg(al_pdf + 1)},
                        par.carpeta.ruta(), par.args),
            -1);
  const QString diario = par.carpeta.archivo(".SALIDA.cambio");
  const QByteArray dicho = leer_bytes(diario);
  ASSERT_FALSE(dicho.isEmpty());
  const Corrida leida = corrida_bajo_strace(
      {"-o", "/dev/null", "-P", diario, "-e", "trace=read", "-e", "inject=read:error=EIO:when=1"},
      par.carpeta.ruta(), kSoloTomar);
  EXPECT_EQ(leida.codigo, 1) << leida.error.toStdString();
  EXPECT_TRUE(leida.error.startsWith("No se pudo leer el archivo .SALIDA.cambio de la carpeta del sistema. (" +
                                     platform::texto_error_sistema(EIO) + ")"))
      << leida.error.toStdString();
  EXPECT_FALSE(leida.error.trimmed().contains('\n')) << leida.error.toStdString();
  EXPECT_EQ(leer_bytes(diario), dicho);
  const Corrida siguiente = correr(par.carpeta.ruta(), kSoloTomar);
  EXPECT_EQ(siguiente.codigo, 0) << siguiente.error.toStdString();
  EXPECT_TRUE(par.par_entero(nuevo, "tras el error de lectura"));
}

// Where no file is made without a name (the call that makes one refused
// with EOPNOTSUPP, as on some network and removable file systems), the
// PDF's new file has its name before the journal that tells it takes its
// place. Such a run killed at each of its renames, the journal's first
// among them, then a run of another kind that takes the folder: the old
// report beside the old PDF, or the new beside the new, and nothing hidden
// beside either.
TEST(VeldranaRunPdf, SinArchivosSinNombreUnCorteNoDejaSuNuevo) {
  ASSERT_FALSE(strace().isEmpty()) << "falta strace (scripts/dependencias.sh lo instala)";
  ParConPdf par("7");
  ASSERT_EQ(correr(par.carpeta.ruta(), buenos_aires("2", "5")).codigo, 0);
  par.viejo = par.informe();
  par.poner_viejos();
  QTemporaryDir aparte;
  const QString rastro = aparte.filePath("rastro.txt");
  // Which openat makes the file without a name, and how many renames the
  // run makes.
  ASSERT_EQ(bajo_strace({"-f", "-o", rastro, "-e", "trace=openat,rename"}, par.carpeta.ruta(), par.args), 0);
  const QRegularExpression llamada(QStringLiteral("^(\\d+ +)?(openat|rename)\\("));
  int aperturas = 0, sin_nombre = 0, renombres = 0;
  for (const QString& l : QString::fromUtf8(leer_bytes(rastro)).split('\n')) {
    const QRegularExpressionMatch m = llamada.match(l);
    if (!m.hasMatch()) continue;
    if (m.captured(2) == "rename") {
      ++renombres;
    } else if (++aperturas, l.contains("O_TMPFILE") && sin_nombre == 0) {
      sin_nombre = aperturas;
    }
  }
  ASSERT_GT(sin_nombre, 0);
  ASSERT_GE(renombres, 3);
  const QByteArray nuevo = par.informe();
  ASSERT_NE(nuevo, par.viejo);
  for (int n = 1; n <= renombres; ++n) {
    const std::string paso = "rename " + std::to_string(n);
    par.poner_viejos();
    EXPECT_EQ(bajo_strace({"-f", "-o", rastro, "-e", "trace=openat,rename", "-e",
                           QStringLiteral("inject=openat:error=EOPNOTSUPP:when=%1").arg(sin_nombre), "-e",
                           QStringLiteral("inject=rename:signal=KILL:when=%1").arg(n)},
                          par.carpeta.ruta(), par.args),
              -1)
        << paso;
    // The run did make its file under its name.
    const QString hecho = QString::fromUtf8(leer_bytes(rastro));
    EXPECT_TRUE(hecho.contains(QRegularExpression("O_TMPFILE.*EOPNOTSUPP.*INJECTED"))) << paso;
    if (n == 1) {
      EXPECT_FALSE(ocultos(par.dir.path()).isEmpty()) << paso << ": el archivo nuevo del PDF no tenía nombre";
    }
    const Corrida siguiente = correr(par.carpeta.ruta(), kSoloTomar);
    EXPECT_EQ(siguiente.codigo, 0) << paso << ": " << siguiente.error.toStdString();
    par.par_entero(nuevo, paso);
  }
}

// A journal planted in the system's folder whose companion's target hides a
// NUL behind its escape ("carta.txt%00/x"), told with the device and inode
// of a file of the user's (beside the folder, or one of the folder's own):
// the system would take the path before the NUL, that very file, for the
// companion's new file. A run of another kind sets that journal aside,
// removes nothing and ends with 0: the file keeps its place and its bytes.
TEST(VeldranaRunPdf, UnDiarioPlantadoNoQuitaUnArchivoDelUsuario) {
  CarpetaPrueba carpeta;
  QTemporaryDir dir;
  const struct {
    const char* caso;
    QString victima;
  } casos[] = {
      {"un archivo del usuario", dir.filePath("carta.txt")},
      {"la lista de sellos del sistema", carpeta.archivo("SELLOS.txt")},
  };
  ASSERT_EQ(correr(carpeta.ruta(), buenos_aires("2", "5")).codigo, 0);
  const QByteArray informe = leer_bytes(carpeta.archivo("SALIDA_M.TXT"));
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    if (!QFile::exists(k.victima)) escribir_bytes(k.victima, "la carta");
    const QByteArray bytes = leer_bytes(k.victima);
    struct stat s {};
    ASSERT_EQ(::lstat(QFile::encodeName(k.victima).constData(), &s), 0);
    ASSERT_EQ(s.st_nlink, 1u);
    const QByteArray diario = "quitar\t.x.3999999" + QByteArray(kSufijoImpreso.data(), kSufijoImpreso.size()) +
                              "\t" + QFile::encodeName(k.victima) + "%00/x\t" +
                              QByteArray::number(qulonglong(s.st_dev)) + "\t" +
                              QByteArray::number(qulonglong(s.st_ino)) + "\r\n";
    escribir_bytes(carpeta.archivo(".SALIDA.cambio"), diario);
    const Corrida r = correr(carpeta.ruta(), kSoloTomar);
    EXPECT_EQ(r.codigo, 0) << r.error.toStdString();
    EXPECT_EQ(leer_bytes(k.victima), bytes);
    EXPECT_FALSE(QFile::exists(carpeta.archivo(".SALIDA.cambio")));
    EXPECT_EQ(leer_bytes(carpeta.archivo(".SALIDA.cambio.apartado")), diario);
    EXPECT_EQ(leer_bytes(carpeta.archivo("SALIDA_M.TXT")), informe);
    QFile::remove(carpeta.archivo(".SALIDA.cambio.apartado"));
  }
}
