// The report journal obeyed only inside its own files; a new file that
// cannot take its place removed; the folder's lock refused when something
// that is no file stands at its path, held by a running request even where
// this process cannot write, and never taken from another machine; the
// system's words in Spanish.
#include "carpeta_prueba.h"
#include "detenida_prueba.h"
#include "disco_chico.h"
#include "error_prueba.h"
#include "escritor_prueba.h"
#include "espera_prueba.h"
#include "mensajes_prueba.h"
#include "permisos_prueba.h"
#include "tuberia_prueba.h"
#include "platform/archivo_texto.h"
#include "platform/cerrojo.h"
#include "platform/diario.h"
#include "platform/errores.h"
#include "platform/mensajes.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <thread>
#include <map>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

using Archivos = std::map<QString, QByteArray>;

// Every entry under `raiz`, recursively, hidden ones too: files with their
// bytes, folders, links and pipes by kind.
Archivos todo_bajo(const QString& raiz) {
  Archivos r;
  QDirIterator it(raiz, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString ruta = it.next();
    const QFileInfo f = it.fileInfo();
    const QString clave = QDir(raiz).relativeFilePath(ruta);
    if (f.isSymLink())
      r[clave] = "enlace a " + QFile::encodeName(f.symLinkTarget());
    else if (f.isDir())
      r[clave] = "carpeta";
    else if (!f.isFile())
      r[clave] = "especial";
    else
      r[clave] = leer_bytes(ruta);
  }
  return r;
}

const QStringList kInforme{"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"};

// The ending of a companion's new file (a printout's, beside its target),
// which the recovery is given.
constexpr QLatin1String kSufijo(".pdf-nuevo");

// A system folder "sis" and a folder "fuera" outside it, side by side in a
// temporary folder of their own.
struct DosCarpetas {
  explicit DosCarpetas(const QString& afuera = QStringLiteral("fuera"))
      : sis(raiz.filePath("sis")), fuera(raiz.filePath(afuera)), hechas(QDir().mkpath(sis) && QDir().mkpath(fuera)) {}
  // Every entry under both, by its path from the temporary folder.
  Archivos todo() const { return todo_bajo(raiz.path()); }
  QTemporaryDir raiz;
  const QString sis, fuera;
  const bool hechas;
};

// A folder that nothing may write once cerrar() ran: one whose permissions
// say so, or, as root (whom permissions do not stop), a file system of its
// own mounted read-only. Given back writable when the object goes.
class CarpetaSinEscritura {
 public:
  CarpetaSinEscritura() : disco_(64) {
    if (root_ && !disco_.montado()) return;
    ruta_ = root_ ? disco_.ruta() : raiz_.filePath("sis");
    preparada_ = QDir().mkpath(ruta_);
  }
  ~CarpetaSinEscritura() {
    if (!root_ && preparada_) ::chmod(QFile::encodeName(ruta_).constData(), 0755);
  }
  bool preparada() const { return preparada_; }
  const QString& ruta() const { return ruta_; }
  // Nothing may be written there from now on.
  bool cerrar() { return root_ ? disco_.solo_lectura() : ::chmod(QFile::encodeName(ruta_).constData(), 0555) == 0; }

 private:
  const bool root_ = ::geteuid() == 0;
  QTemporaryDir raiz_;
  DiscoChico disco_;
  QString ruta_;
  bool preparada_ = false;
};

}  // namespace

namespace {

// Something planted under a name: a link to `a`, a pipe, or a file.
void plantar(const QString& ruta, const char* forma, const QString& a) {
  const QByteArray f(forma);
  if (f == "tubería") {
    ASSERT_TRUE(tuberia(ruta)) << forma;
  } else if (f == "archivo") {
    escribir_bytes(ruta, "de otro proceso");
  } else {
    ASSERT_TRUE(QFile::link(a, ruta)) << forma;
  }
}

}  // namespace


// Planted journals: a line is obeyed only when its target is a report file
// and its source that file's own new file beside it. Anything else sets the
// journal aside, leaves the report as it is, removes the new files, and says
// so in one line when the report may be mixed. Nothing outside the folder
// is touched, and a second recovery changes nothing.
TEST(DiarioDelInforme, SoloSeObedeceDentroDeSusArchivos) {
  const struct {
    const char* caso;
    QByteArray diario;  // empty: no file (see preparar)
    std::function<void(const QString& sis, const QString& fuera)> preparar;
    Archivos cambia;  // folder entries that end different from the planted ones ("" = removed)
    int mensajes;
  } casos[] = {
      {"un origen de afuera", "../x\tSALIDA.TXT\r\n", {}, {{".SALIDA.cambio", {}}, {".SALIDA.cambio.apartado", "../x\tSALIDA.TXT\r\n"}}, 0},
      {"un destino de afuera", "SALIDAX.TXT\t../x\r\n", {}, {{".SALIDA.cambio", {}}, {".SALIDA.cambio.apartado", "SALIDAX.TXT\t../x\r\n"}}, 0},
      {"un origen absoluto", "@FUERA@/x\tSALIDA.TXT\r\n", {}, {{".SALIDA.cambio", {}}, {".SALIDA.cambio.apartado", "@"}}, 0},
      {"un destino absoluto", ".SALIDA.TXT.7.nuevo\t@FUERA@/x\r\n",
       [](const QString& sis, const QString&) { escribir_bytes(sis + "/.SALIDA.TXT.7.nuevo", "nuevo\r\n"); },
       {{".SALIDA.cambio", {}}, {".SALIDA.cambio.apartado", "@"}, {".SALIDA.TXT.7.nuevo", {}}}, 1},
      {"la plantilla sobre una tabla", "SALIDAX.TXT\tSI_SI.DBF\r\n", {}, {{".SALIDA.cambio", {}}, {".SALIDA.cambio.apartado", "SALIDAX.TXT\tSI_SI.DBF\r\n"}}, 0},
      {"un archivo nuevo sobre una tabla", ".SI_SI.DBF.7.nuevo\tSI_SI.DBF\r\n",
       [](const QString& sis, const QString&) { escribir_bytes(sis + "/.SI_SI.DBF.7.nuevo", "ajeno"); },
       {{".SALIDA.cambio", {}}, {".SALIDA.cambio.apartado", ".SI_SI.DBF.7.nuevo\tSI_SI.DBF\r\n"}}, 0},
      {"el archivo nuevo de otro", ".SALIDA_M.TXT.7.nuevo\tSALIDA.TXT\r\n",
       [](const QString& sis, const QString&) { escribir_bytes(sis + "/.SALIDA_M.TXT.7.nuevo", "corta nueva\r\n"); },
       {{".SALIDA.cambio", {}}, {".SALIDA.cambio.apartado", ".SALIDA_M.TXT.7.nuevo\tSALIDA.TXT\r\n"}, {".SALIDA_M.TXT.7.nuevo", {}}}, 1},
      {"un archivo nuevo que es un enlace afuera", ".SALIDA.TXT.7.nuevo\tSALIDA.TXT\r\n",
       [](const QString& sis, const QString& fuera) { QFile::link(fuera + "/x", sis + "/.SALIDA.TXT.7.nuevo"); },
       {{".SALIDA.cambio", {}}, {".SALIDA.cambio.apartado", ".SALIDA.TXT.7.nuevo\tSALIDA.TXT\r\n"}, {".SALIDA.TXT.7.nuevo", {}}}, 0},
      {"basura", QByteArray("\x01\xff\tSALIDA.TXT\tSALIDA_M.TXT\r\n\0\0zz", 32), {}, {{".SALIDA.cambio", {}}, {".SALIDA.cambio.apartado", "@"}}, 0},
      {"un archivo dos veces", ".SALIDA.TXT.7.nuevo\tSALIDA.TXT\r\n.SALIDA.TXT.8.nuevo\tSALIDA.TXT\r\n",
       [](const QString& sis, const QString&) {
         escribir_bytes(sis + "/.SALIDA.TXT.7.nuevo", "filas 7\r\n");
         escribir_bytes(sis + "/.SALIDA.TXT.8.nuevo", "filas 8\r\n");
       },
       {{".SALIDA.cambio", {}}, {".SALIDA.cambio.apartado", "@"}, {".SALIDA.TXT.7.nuevo", {}}, {".SALIDA.TXT.8.nuevo", {}}}, 1},
      {"vacío, a medio cambiar (un corte de luz sin sincronizar)", "@VACIO@",
       [](const QString& sis, const QString&) {
         escribir_bytes(sis + "/SALIDA_TIT.TXT", "titulos nuevos\r\n");
         escribir_bytes(sis + "/.SALIDA.TXT.7.nuevo", "filas nuevas\r\n");
       },
       {{".SALIDA.cambio", {}}, {".SALIDA.cambio.apartado", ""}, {".SALIDA.TXT.7.nuevo", {}}, {"SALIDA_TIT.TXT", "titulos nuevos\r\n"}}, 1},
      {"vacío, sin nada a medio cambiar", "@VACIO@", {}, {{".SALIDA.cambio", {}}, {".SALIDA.cambio.apartado", ""}}, 0},
      {"más grande que cualquier diario", QByteArray(5000, 'a'), {}, {{".SALIDA.cambio", {}}, {".SALIDA.cambio.apartado", QByteArray(5000, 'a')}}, 1},
      {"un diario propio, a medio cumplir", ".SALIDA_TIT.TXT.7.nuevo\tSALIDA_TIT.TXT\r\n.SALIDA.TXT.7.nuevo\tSALIDA.TXT\r\n",
       [](const QString& sis, const QString&) {
         escribir_bytes(sis + "/SALIDA_TIT.TXT", "titulos nuevos\r\n");
         escribir_bytes(sis + "/.SALIDA.TXT.7.nuevo", "filas nuevas\r\n");
       },
       {{".SALIDA.cambio", {}}, {".SALIDA.TXT.7.nuevo", {}}, {"SALIDA_TIT.TXT", "titulos nuevos\r\n"}, {"SALIDA.TXT", "filas nuevas\r\n"}}, 0},
  };
  for (const auto& k : casos) {
    const DosCarpetas d;
    ASSERT_TRUE(d.hechas);
    const QString &sis = d.sis, &fuera = d.fuera;
    escribir_bytes(d.raiz.filePath("x"), "al lado\r\n");
    escribir_bytes(fuera + "/x", "afuera\r\n");
    for (const QString& n : kInforme) escribir_bytes(sis + "/" + n, n.toLatin1() + " viejo\r\n");
    escribir_bytes(sis + "/SALIDAX.TXT", "plantilla\r\n");
    escribir_bytes(sis + "/SI_SI.DBF", "tabla");
    if (k.preparar) k.preparar(sis, fuera);
    QByteArray diario = k.diario;
    diario.replace("@FUERA@", QFile::encodeName(fuera));
    escribir_bytes(sis + "/.SALIDA.cambio", diario == "@VACIO@" ? QByteArray() : diario);

    const Archivos antes = d.todo();
    Archivos esperado = antes;
    for (const auto& [n, b] : k.cambia) {
      const QString clave = "sis/" + n;
      if (b.isNull())
        esperado.erase(clave);
      else
        esperado[clave] = b == "@" ? antes.at("sis/.SALIDA.cambio") : b;
    }
    MensajesPrueba m;
    EXPECT_NO_THROW(recuperar_cambio(sis + "/.SALIDA.cambio", kInforme)) << k.caso;
    EXPECT_EQ(d.todo(), esperado) << k.caso;
    EXPECT_EQ(m.textos.size(), k.mensajes) << k.caso << ": " << m.textos.join(" | ").toStdString();
    for (const QString& t : m.textos) EXPECT_FALSE(t.contains('\n')) << k.caso;
    if (k.mensajes) {
      EXPECT_TRUE(m.textos.join("").contains(".SALIDA.cambio")) << k.caso;
    }
    // Again: nothing changes, nothing is said.
    recuperar_cambio(sis + "/.SALIDA.cambio", kInforme);
    EXPECT_EQ(d.todo(), esperado) << k.caso;
    EXPECT_EQ(m.textos.size(), k.mensajes) << k.caso;
  }
}

// A new file of the journal that cannot take its place (a folder stands
// where it goes) stops the recovery with one line that says the change is
// halfway, and keeps the journal and that new file; nothing is said to be
// in place that is not. Once the folder is gone, the next recovery finishes
// the change and leaves nothing beside it.
TEST(DiarioDelInforme, UnNuevoQueNoTomaSuLugarEsperaLaRecuperacionSiguiente) {
  QTemporaryDir raiz;
  const QString sis = raiz.path();
  escribir_bytes(sis + "/SALIDA_TIT.TXT", "titulos viejos\r\n");
  ASSERT_TRUE(QDir().mkpath(sis + "/SALIDA.TXT/dentro"));
  escribir_bytes(sis + "/.SALIDA_TIT.TXT.7.nuevo", "titulos nuevos\r\n");
  escribir_bytes(sis + "/.SALIDA.TXT.7.nuevo", "filas nuevas\r\n");
  const QByteArray diario = ".SALIDA_TIT.TXT.7.nuevo\tSALIDA_TIT.TXT\r\n.SALIDA.TXT.7.nuevo\tSALIDA.TXT\r\n";
  escribir_bytes(sis + "/.SALIDA.cambio", diario);
  MensajesPrueba m;
  QString error;
  try {
    recuperar_cambio(sis + "/.SALIDA.cambio", kInforme);
  } catch (const ErrorArchivo& e) {
    error = e.texto();
  }
  EXPECT_TRUE(error.contains("SALIDA.TXT") && error.contains("a medias")) << error.toStdString();
  EXPECT_FALSE(error.contains('\n'));
  EXPECT_EQ(m.textos, QStringList());
  EXPECT_EQ(leer_bytes(sis + "/.SALIDA.cambio"), diario);
  EXPECT_EQ(leer_bytes(sis + "/.SALIDA.TXT.7.nuevo"), "filas nuevas\r\n");

  ASSERT_TRUE(QDir(sis + "/SALIDA.TXT").removeRecursively());
  EXPECT_NO_THROW(recuperar_cambio(sis + "/.SALIDA.cambio", kInforme));
  EXPECT_EQ(todo_bajo(sis), (Archivos{{"SALIDA_TIT.TXT", "titulos nuevos\r\n"}, {"SALIDA.TXT", "filas nuevas\r\n"}}));
  EXPECT_EQ(m.textos, QStringList());
}

// A journal that cannot be followed and cannot be set aside either (a
// folder stands at the name it is set aside under) is removed, and the
// message says that it was removed, never that it was set aside.
TEST(DiarioDelInforme, LoQueSeDiceDelDiarioEsLoQueSeHizo) {
  QTemporaryDir raiz;
  const QString sis = raiz.path();
  escribir_bytes(sis + "/SALIDA.TXT", "filas viejas\r\n");
  escribir_bytes(sis + "/.SALIDA.TXT.7.nuevo", "filas nuevas\r\n");
  escribir_bytes(sis + "/.SALIDA.cambio", "basura\r\n");
  ASSERT_TRUE(QDir().mkpath(sis + "/.SALIDA.cambio.apartado/dentro"));
  MensajesPrueba m;
  EXPECT_NO_THROW(recuperar_cambio(sis + "/.SALIDA.cambio", kInforme));
  EXPECT_FALSE(QFileInfo::exists(sis + "/.SALIDA.cambio"));
  ASSERT_EQ(m.textos.size(), 1);
  EXPECT_FALSE(m.textos[0].contains(QString::fromUtf8("se apartó"))) << m.textos[0].toStdString();
  EXPECT_TRUE(m.textos[0].contains(QString::fromUtf8("se quitó"))) << m.textos[0].toStdString();
  EXPECT_EQ(leer_bytes(sis + "/SALIDA.TXT"), "filas viejas\r\n");
}

// Something that is no file at the journal's path (a folder, a link, a
// pipe) stops the recovery with one line naming it, as the lock does, and
// nothing is touched; once it is gone the next recovery goes on.
TEST(DiarioDelInforme, UnDiarioQueNoEsUnArchivoSeNombra) {
  for (const char* forma : {"carpeta", "enlace", "enlace roto", "tubería", "enlace a una tubería"}) {
    QTemporaryDir raiz;
    const QString sis = raiz.filePath("sis");
    ASSERT_TRUE(QDir().mkpath(sis));
    escribir_bytes(raiz.filePath("x"), ".SALIDA.TXT.7.nuevo\tSALIDA.TXT\r\n");
    ASSERT_TRUE(tuberia(raiz.filePath("tubo")));
    escribir_bytes(sis + "/SALIDA.TXT", "viejo\r\n");
    escribir_bytes(sis + "/.SALIDA.TXT.7.nuevo", "nuevo\r\n");
    const QString diario = sis + "/.SALIDA.cambio";
    const QByteArray f(forma);
    if (f == "carpeta") { ASSERT_TRUE(QDir().mkdir(diario)); }
    if (f == "enlace") { ASSERT_TRUE(QFile::link(raiz.filePath("x"), diario)); }
    if (f == "enlace roto") { ASSERT_TRUE(QFile::link(raiz.filePath("nada"), diario)); }
    if (f == "tubería") { ASSERT_TRUE(tuberia(diario)); }
    if (f == "enlace a una tubería") { ASSERT_TRUE(QFile::link(raiz.filePath("tubo"), diario)); }
    const Archivos antes = todo_bajo(raiz.path());
    SCOPED_TRACE(forma);
    const QString texto =
        sin_esperar_tuberias([&] { recuperar_cambio(diario, kInforme); }, {raiz.filePath("tubo"), diario});
    EXPECT_TRUE(texto.contains(".SALIDA.cambio")) << forma << ": " << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("no es un archivo común"))) << forma;
    EXPECT_FALSE(texto.contains('\n')) << forma;
    EXPECT_EQ(todo_bajo(raiz.path()), antes) << forma;
    // Removed by the user: the next recovery removes the stray new file.
    if (f == "carpeta") QDir(diario).removeRecursively(); else QFile::remove(diario);
    recuperar_cambio(diario, kInforme);
    EXPECT_FALSE(QFileInfo::exists(sis + "/.SALIDA.TXT.7.nuevo")) << forma;
    EXPECT_EQ(leer_bytes(raiz.filePath("x")), ".SALIDA.TXT.7.nuevo\tSALIDA.TXT\r\n") << forma;
  }
}

// What stands at this process's own new-file names (a file, a pipe or a
// link, left by this process or planted under its name) is
// removed without being followed and the new file is made anew: nothing is
// written outside the folder, nothing waits, and the files put in place are
// regular files with the new text.
TEST(ArchivoNuevo, LoQueHayEnSuNombreSeQuitaSinSeguirlo) {
  const struct {
    const char* forma;
    const char* a;  // what a link names, under the folder's parent
  } casos[] = {
      {"enlace afuera", "fuera/x"}, {"enlace a nada", "fuera/nada"}, {"tubería", ""},
      {"enlace a una tubería", "fuera/tubo"}, {"archivo", ""},
  };
  for (const auto& k : casos) {
    for (const bool juntos : {false, true}) {
      SCOPED_TRACE(std::string(k.forma) + (juntos ? ", un cambio de dos archivos" : ", un archivo solo"));
      const DosCarpetas d;
      ASSERT_TRUE(d.hechas);
      const QString &sis = d.sis, &fuera = d.fuera;
      escribir_bytes(fuera + "/x", "afuera\r\n");
      ASSERT_TRUE(tuberia(fuera + "/tubo"));
      escribir_bytes(sis + "/A.TXT", "a viejo\r\n");
      escribir_bytes(sis + "/B.TXT", "b viejo\r\n");
      QStringList plantados;
      for (const char* n : {"A.TXT", "B.TXT", ".CAMBIO"}) {
        plantados << ruta_nuevo(sis + "/" + n, kSufijoNuevo);
        plantar(plantados.last(), k.forma, d.raiz.filePath(k.a));
      }
      QStringList tuberias = plantados;
      tuberias << fuera + "/tubo";
      const QString error = sin_esperar_tuberias(
          [&] {
            if (!juntos) {
              ArchivoTexto a(sis + "/A.TXT");
              a.linea("a nuevo");
              a.cerrar();
              return;
            }
            CambioArchivos cambio(sis + "/.CAMBIO");
            for (const char* n : {"A.TXT", "B.TXT"}) {
              ArchivoTexto a(sis + "/" + n);
              a.linea(QString::fromLatin1(n).left(1).toLower() + " nuevo");
              cambio.agregar(a);
            }
            cambio.confirmar();
          },
          tuberias);
      EXPECT_EQ(error, QString());
      Archivos esperado{{"fuera", "carpeta"}, {"sis", "carpeta"}, {"fuera/x", "afuera\r\n"}, {"fuera/tubo", "especial"},
                        {"sis/A.TXT", "a nuevo\r\n"},
                        {"sis/B.TXT", juntos ? "b nuevo\r\n" : "b viejo\r\n"}};
      if (!juntos) {
        // Only its own new file was made anew; the others were no concern
        // of this write.
        for (int i = 1; i < 3; ++i) {
          const QString clave = QDir(d.raiz.path()).relativeFilePath(plantados[i]);
          esperado[clave] = d.todo()[clave];
        }
      }
      EXPECT_EQ(d.todo(), esperado);
    }
  }
}

// Something put at a new file's name after it was written (a link to a
// file outside, or another file) is never renamed into place nor removed:
// the write fails with one line, alone and in a change, and the old files
// stay.
TEST(ArchivoNuevo, LoQueOtroPusoEnSuNombreNoTomaSuLugar) {
  for (const char* forma : {"enlace", "archivo"}) {
    for (const bool juntos : {false, true}) {
      SCOPED_TRACE(std::string(forma) + (juntos ? ", un cambio de dos archivos" : ", un archivo solo"));
      const DosCarpetas d;
      ASSERT_TRUE(d.hechas);
      const QString &sis = d.sis, &fuera = d.fuera;
      escribir_bytes(fuera + "/x", "afuera\r\n");
      escribir_bytes(sis + "/A.TXT", "a viejo\r\n");
      escribir_bytes(sis + "/B.TXT", "b viejo\r\n");
      // The new file of A.TXT, once written, swapped in one rename.
      const auto cambiar = [&](const ArchivoTexto&) {
        const QString nombre = ruta_nuevo(sis + "/A.TXT", kSufijoNuevo);
        plantar(sis + "/puesto", forma, fuera + "/x");
        ASSERT_EQ(::rename(QFile::encodeName(sis + "/puesto").constData(), QFile::encodeName(nombre).constData()), 0);
      };
      QString error;
      try {
        if (!juntos) {
          ArchivoTexto a(sis + "/A.TXT");
          a.linea("a nuevo");
          a.completar();
          cambiar(a);
          a.cerrar();
        } else {
          CambioArchivos cambio(sis + "/.CAMBIO");
          for (const char* n : {"A.TXT", "B.TXT"}) {
            ArchivoTexto a(sis + "/" + n);
            a.linea(QString::fromLatin1(n).left(1).toLower() + " nuevo");
            cambio.agregar(a);
            if (n[0] == 'A') cambiar(a);
          }
          cambio.confirmar();
        }
      } catch (const ErrorArchivo& e) {
        error = e.texto();
      }
      EXPECT_TRUE(error.startsWith("No se pudo escribir el archivo A.TXT.")) << error.toStdString();
      EXPECT_FALSE(error.contains('\n'));
      const Archivos queda = d.todo();
      EXPECT_EQ(queda.at("fuera/x"), "afuera\r\n");
      EXPECT_EQ(queda.at("sis/A.TXT"), "a viejo\r\n");
      EXPECT_EQ(queda.at("sis/B.TXT"), "b viejo\r\n");
      EXPECT_FALSE(queda.count("sis/.CAMBIO"));
      // What was put there stays for the sweep of the next start.
      EXPECT_EQ(queda.count("sis/" + QFileInfo(ruta_nuevo(sis + "/A.TXT", kSufijoNuevo)).fileName()), 1u);
    }
  }
}

// The sweep of new files left by processes that ended removes whatever
// stands under their names (a file, a link, a pipe), never what a link
// names; a folder under such a name, and the new files of other files, stay.
TEST(ArchivoNuevo, ElBarridoQuitaLoQueHayaSinSeguirlo) {
  const DosCarpetas d;
  ASSERT_TRUE(d.hechas);
  const QString &sis = d.sis, &fuera = d.fuera;
  escribir_bytes(fuera + "/x", "afuera\r\n");
  ASSERT_TRUE(tuberia(fuera + "/tubo"));
  for (const QString& n : kInforme) escribir_bytes(sis + "/" + n, n.toLatin1() + " viejo\r\n");
  plantar(sis + "/.SALIDA.TXT.3999999.nuevo", "enlace", fuera + "/x");
  plantar(sis + "/.SALIDA_M.TXT.3999999.nuevo", "enlace", fuera + "/tubo");
  plantar(sis + "/.salida_tit.txt.12.nuevo", "tubería", {});
  plantar(sis + "/..SALIDA.cambio.3999999.nuevo", "enlace", fuera + "/nada");
  plantar(sis + "/.SALIDA.TXT.7.nuevo", "archivo", {});
  ASSERT_TRUE(QDir().mkdir(sis + "/.SALIDA.TXT.8.nuevo"));
  plantar(sis + "/.SALIDAX.TXT.7.nuevo", "archivo", {});
  plantar(sis + "/.SALIDA.TXT.x7.nuevo", "archivo", {});
  Archivos esperado = d.todo();
  for (const char* n : {".SALIDA.TXT.3999999.nuevo", ".SALIDA_M.TXT.3999999.nuevo", ".salida_tit.txt.12.nuevo",
                        "..SALIDA.cambio.3999999.nuevo", ".SALIDA.TXT.7.nuevo"})
    esperado.erase(QStringLiteral("sis/") + n);
  EXPECT_EQ(sin_esperar_tuberias([&] { recuperar_cambio(sis + "/.SALIDA.cambio", kInforme); }, {fuera + "/tubo"}),
            QString());
  EXPECT_EQ(d.todo(), esperado);
}

// A new file that cannot take its place (a folder stands there) is removed,
// alone and in a change; the message gives the reason in Spanish.
TEST(ArchivoTexto, UnArchivoQueNoTomaSuLugarNoQueda) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  ASSERT_TRUE(QDir(c.ruta()).mkdir("A.TXT"));
  try {
    ArchivoTexto a(c.archivo("A.TXT"));
    a.linea("nuevo");
    a.cerrar();
    ADD_FAILURE() << "se escribió sobre una carpeta";
  } catch (const ErrorArchivo& e) {
    EXPECT_EQ(e.texto(), QString::fromUtf8("No se pudo escribir el archivo A.TXT. (es una carpeta)"));
  }
  EXPECT_EQ(QDir(c.ruta()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"A.TXT"});
}

// The system's words of an error in Spanish, in every message that carries
// them; other words as they are. A name with control characters stays on
// one line.
TEST(Errores, PalabrasDelSistemaEnCastellanoYNombresEnUnaLinea) {
  EXPECT_EQ(en_castellano("Is a directory"), "es una carpeta");
  EXPECT_EQ(en_castellano("Permission denied"), "permiso denegado");
  EXPECT_EQ(en_castellano("Read-only file system"), "sistema de archivos de solo lectura");
  EXPECT_EQ(en_castellano(QString::fromLocal8Bit(std::strerror(ENOSPC))), "no queda espacio en el disco");
  EXPECT_EQ(en_castellano("database is locked"), "database is locked");
  EXPECT_EQ(con_motivo("No se pudo leer el archivo A.", "Permission denied"),
            "No se pudo leer el archivo A. (permiso denegado)");
  EXPECT_EQ(texto_error_sistema(EROFS), "sistema de archivos de solo lectura");
  EXPECT_EQ(texto_error_sistema(99999), "error del sistema 99999");
  EXPECT_EQ(nombre_visible(QString::fromUtf8("/tmp/a\nb\tc\x1b""d/Año")), QString::fromUtf8("/tmp/a\\nb\\tc\\x1bd/Año"));
}

// Something that is no file at the lock's path (a folder, a link) is never
// taken for a lock nobody holds: the program refuses with the driver's line.
TEST(CerrojoCarpeta, UnaCarpetaOUnEnlaceEnLugarDelCerrojoSeRechaza) {
  for (const char* forma : {"carpeta", "enlace", "enlace roto"}) {
    QTemporaryDir raiz;
    const QString sis = raiz.filePath("sis");
    ASSERT_TRUE(QDir().mkpath(sis));
    escribir_bytes(raiz.filePath("x"), "ajeno");
    const QString ruta = QDir(sis).filePath(nombre_cerrojo());
    const QByteArray f(forma);
    if (f == "carpeta") { ASSERT_TRUE(QDir().mkdir(ruta)); }
    if (f == "enlace") { ASSERT_TRUE(QFile::link(raiz.filePath("x"), ruta)); }
    if (f == "enlace roto") { ASSERT_TRUE(QFile::link(raiz.filePath("nada"), ruta)); }
    const Archivos antes = todo_bajo(raiz.path());
    CerrojoCarpeta cerrojo;
    EXPECT_FALSE(cerrojo.tomar(sis, 100)) << forma;
    const QString linea = cerrojo.motivo();
    EXPECT_TRUE(linea.contains(nombre_cerrojo()) && linea.contains(QString::fromUtf8("no es un archivo común")))
        << forma << ": " << linea.toStdString();
    QString motivo;
    EXPECT_FALSE(tomar_carpeta_de_por_vida(sis, 100, &motivo)) << forma;
    EXPECT_EQ(motivo, linea) << forma;
    EXPECT_EQ(todo_bajo(raiz.path()), antes) << forma;
  }
}

// A read-only folder that holds the lock file of a process that died says
// that the folder is read-only, at once, and the program runs there without
// a lock (nothing can be written there, by it or by anyone). As root, whom
// permissions do not stop, the folder is a read-only file system of its own.
TEST(CerrojoCarpeta, UnaCarpetaDeSoloLecturaSeDiceAlMomento) {
  CarpetaSinEscritura carpeta;
  if (!carpeta.preparada()) GTEST_SKIP() << "este proceso no puede montar un tmpfs";
  const QString sis = carpeta.ruta();
  // The lock file of a process that no longer runs.
  escribir_bytes(QDir(sis).filePath(nombre_cerrojo()), "999999\nveldrana-run\n\n");
  ASSERT_TRUE(carpeta.cerrar());
  CerrojoCarpeta cerrojo;
  // Not taken for a folder in use: nothing is waited for.
  EXPECT_FALSE(cerrojo.tomar(sis, 4000));
  EXPECT_TRUE(cerrojo.motivo().contains("solo lectura")) << cerrojo.motivo().toStdString();
  EXPECT_FALSE(cerrojo.en_uso());
  EXPECT_TRUE(tomar_carpeta_de_por_vida(sis, 4000));
}

// A folder that this process cannot write, held by a request that runs
// there: in use, as any held folder, and nothing in it touched (the
// holder's journal is the holder's). As root, the folder is a read-only file
// system of its own.
TEST(CerrojoCarpeta, UnTenedorVivoEnUnaCarpetaSinEscrituraLaTieneEnUso) {
  CarpetaSinEscritura carpeta;
  if (!carpeta.preparada()) GTEST_SKIP() << "este proceso no puede montar un tmpfs";
  const QString sis = carpeta.ruta();
  // The holder, halfway through putting its report in place: this process,
  // through the lock file it wrote (a file held open would keep the file
  // system from becoming read-only).
  const QString cerrojo = QDir(sis).filePath(nombre_cerrojo());
  {
    CerrojoCarpeta tenedor;
    ASSERT_TRUE(tenedor.tomar(sis, 0));
    const QByteArray suyo = leer_bytes(cerrojo);
    tenedor.soltar();
    escribir_bytes(cerrojo, suyo);
  }
  escribir_bytes(QDir(sis).filePath("SALIDA.TXT"), "filas viejas\r\n");
  escribir_bytes(QDir(sis).filePath(".SALIDA.TXT.4242.nuevo"), "filas nuevas\r\n");
  escribir_bytes(QDir(sis).filePath(".SALIDA.cambio"), ".SALIDA.TXT.4242.nuevo\tSALIDA.TXT\r\n");
  const Archivos antes = todo_bajo(sis);
  ASSERT_TRUE(carpeta.cerrar());
  CerrojoCarpeta otro;
  EXPECT_FALSE(otro.tomar(sis, 100));
  EXPECT_TRUE(otro.en_uso());
  EXPECT_FALSE(otro.solo_lectura());
  EXPECT_EQ(otro.motivo(), texto_carpeta_en_uso());
  // The program does not start there, so it recovers nothing.
  QString motivo;
  EXPECT_FALSE(tomar_carpeta_de_por_vida(sis, 100, &motivo));
  EXPECT_EQ(motivo, texto_carpeta_en_uso());
  EXPECT_EQ(todo_bajo(sis), antes);
}

// A lock made on another machine (a system folder copied from another
// computer with its lock, or one shared by two) is never taken over, however
// old: this machine cannot tell whether its holder still runs there. The
// message names the machine and the lock file, and says how to free the
// folder; the file stays as it is.
TEST(CerrojoCarpeta, UnCerrojoDeOtraMaquinaDiceComoLiberarLaCarpeta) {
  const QByteArray id_propio = QSysInfo::machineUniqueId();
  const QByteArray otro_id(32, id_propio.startsWith('0') ? '1' : '0');
  const QByteArray propia = QSysInfo::machineHostName().toUtf8();
  const struct {
    const char* forma;
    QByteArray contenido;
    QByteArray maquina;
  } casos[] = {
      // The three lines of an older lock file: the machine by its name.
      {"otro nombre", "4242\nveldrana-run\notra-maquina\n", "otra-maquina"},
      // The machine by its id, under the same name as this one.
      {"otro id", "4242\nveldrana-run\n" + propia + "\n" + otro_id + "\n" + QSysInfo::bootUniqueId() + "\n", propia},
  };
  for (const auto& k : casos) {
    if (QByteArray(k.forma) == "otro id" && id_propio.isEmpty()) {
      // A machine without an id cannot tell another machine's id from its own.
      std::printf("[ aviso ] %s: esta máquina no tiene id, caso omitido\n", k.forma);
      continue;
    }
    QTemporaryDir raiz;
    const QString sis = raiz.path();
    const QString ruta = QDir(sis).filePath(nombre_cerrojo());
    escribir_bytes(ruta, k.contenido);
    {
      QFile f(ruta);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addYears(-1), QFileDevice::FileModificationTime));
    }
    const QString esperado =
        QStringLiteral("La carpeta del sistema está en uso por otro cálculo, en otra computadora (%1). Si allí no "
                       "corre ningún cálculo, borre el archivo VELDRANA.LCK de la carpeta del sistema.")
            .arg(QString::fromUtf8(k.maquina));
    CerrojoCarpeta cerrojo;
    EXPECT_FALSE(cerrojo.tomar(sis, 100)) << k.forma;
    EXPECT_TRUE(cerrojo.en_uso()) << k.forma;
    EXPECT_EQ(cerrojo.motivo(), esperado) << k.forma;
    QString motivo;
    EXPECT_FALSE(tomar_carpeta_de_por_vida(sis, 100, &motivo)) << k.forma;
    EXPECT_EQ(motivo, esperado) << k.forma;
    EXPECT_EQ(leer_bytes(ruta), k.contenido) << k.forma;
    // Once the user removed it, the folder is free.
    ASSERT_TRUE(QFile::remove(ruta));
    EXPECT_TRUE(cerrojo.tomar(sis, 0)) << k.forma;
  }
}

namespace {

// A change of the short report with a companion (a printout in another
// folder), made in a child process up to `corte`: 0 while the companion is
// written, 1 once the change is told, 2 once the companion took its place,
// 3 after its new file went without taking it; there `fin` ends the child
// (never returning), as a kill does, with every file left as it is. Ends
// the child with 2 when a step fails.
[[noreturn]] void hacer_cambio_hasta(const QString& sis, const QString& destino, int corte,
                                     const std::function<void()>& fin) {
  {
    CambioArchivos cambio(sis + "/.SALIDA.cambio");
    ArchivoTexto corta(sis + "/SALIDA_M.TXT");
    corta.linea("corta nueva");
    cambio.agregar(corta);
    const QString nuevo = ruta_nuevo(destino, kSufijo);
    cambio.acompanar(nuevo, destino);
    // Made as its maker makes it: the change's journal tells it before it
    // has its name.
    ArchivoNuevo archivo(destino, kSufijo);
    const int fd = archivo.descriptor();
    if (fd < 0 || archivo.ruta() != nuevo || ::write(fd, "pdf nu", 6) != 6) ::_exit(2);
    if (corte == 0) fin();
    if (::write(fd, "evo", 3) != 3) ::_exit(2);
    cambio.preparar(true);
    // Put in place as its maker does: the permissions of the file it
    // replaces first.
    if (corte == 2 && ::fchmod(fd, 0604) != 0) ::_exit(2);
    if (corte == 2 && std::rename(QFile::encodeName(nuevo).constData(), QFile::encodeName(destino).constData()) != 0)
      ::_exit(2);
    if (corte == 3) ::unlink(QFile::encodeName(nuevo).constData());
    fin();
  }
  ::_exit(3);
}

// The same change made by a child process that ends, as if killed, at
// `corte`, and is waited for.
void cambio_con_acompanante_cortado(const QString& sis, const QString& destino, int corte) {
  const pid_t hijo = ::fork();
  if (hijo == 0) hacer_cambio_hasta(sis, destino, corte, [] { ::_exit(0); });
  int estado = 0;
  ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
}

}  // namespace

// A change with a companion in a folder whose name holds a tab, a newline,
// a "%" and an eñe, cut at each step: the recovery leaves the old report
// beside the old companion, or the new beside the new (with the permissions
// of the file it replaced), and nothing hidden in either folder. The
// recovery never puts the companion in place itself: a change told whose
// companion had not yet taken its place is undone.
TEST(DiarioDelInforme, UnAcompananteVaConElCambio) {
  const struct {
    int corte;
    bool nuevo;  // the new pair, or the old one
  } casos[] = {{0, false}, {1, false}, {2, true}, {3, false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.corte);
    const DosCarpetas d(QString::fromUtf8("fu\te\nra %41 ñ"));
    ASSERT_TRUE(d.hechas);
    escribir_bytes(d.sis + "/SALIDA_M.TXT", "corta vieja\r\n");
    const QString destino = d.fuera + "/informe.pdf";
    escribir_bytes(destino, "pdf viejo");
    ASSERT_EQ(::chmod(QFile::encodeName(destino).constData(), 0604), 0);
    cambio_con_acompanante_cortado(d.sis, destino, k.corte);
    MensajesPrueba m;
    EXPECT_NO_THROW(recuperar_cambio(d.sis + "/.SALIDA.cambio", kInforme, kSufijo));
    const QString pdf = QDir(d.raiz.path()).relativeFilePath(destino);
    EXPECT_EQ(d.todo(), (Archivos{{"sis", "carpeta"},
                                  {"sis/SALIDA_M.TXT", k.nuevo ? "corta nueva\r\n" : "corta vieja\r\n"},
                                  {QFileInfo(pdf).path(), "carpeta"},
                                  {pdf, k.nuevo ? "pdf nuevo" : "pdf viejo"}}));
    struct stat s {};
    ASSERT_EQ(::stat(QFile::encodeName(destino).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0604u);
    EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join(" | ").toStdString();
  }
}

// A run killed while its companion is written, or once the change is told,
// whose process number still answers when the next taker of the folder
// recovers: a zombie not yet reaped, or a process that runs under that
// number (here the writer itself, still alive). The taker holds the lock
// that the writer held, so the file the journal tells by its device and
// inode goes whatever that number says: the old report beside the old
// companion, and nothing hidden in either folder.
TEST(DiarioDelInforme, ElAcompananteDeUnNumeroQueSigueVivoSeQuita) {
  for (const bool zombi : {true, false})
    for (const int corte : {0, 1}) {
      SCOPED_TRACE(std::string(zombi ? "un zombi" : "un proceso vivo") + ", corte " + std::to_string(corte));
      const DosCarpetas d;
      ASSERT_TRUE(d.hechas);
      escribir_bytes(d.sis + "/SALIDA_M.TXT", "corta vieja\r\n");
      const QString destino = d.fuera + "/informe.pdf";
      escribir_bytes(destino, "pdf viejo");
      int aviso[2];
      ASSERT_EQ(::pipe(aviso), 0);
      const pid_t hijo = ::fork();
      if (hijo == 0) {
        ::close(aviso[0]);
        hacer_cambio_hasta(d.sis, destino, corte, [&] {
          // Said done, then gone (unreaped) or waiting to be killed.
          if (::write(aviso[1], "x", 1) != 1 || zombi) ::_exit(0);
          for (;;) ::pause();
        });
      }
      ::close(aviso[1]);
      char c = 0;
      const bool hecho = ::read(aviso[0], &c, 1) == 1;
      ::close(aviso[0]);
      // A zombie until waited for: its number still answers.
      const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEsperaColgada);
      while (zombi && !leer_bytes(QStringLiteral("/proc/%1/stat").arg(hijo)).contains(") Z ") &&
             std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      EXPECT_TRUE(hecho);
      EXPECT_EQ(::kill(hijo, 0), 0);
      MensajesPrueba m;
      EXPECT_NO_THROW(recuperar_cambio(d.sis + "/.SALIDA.cambio", kInforme, kSufijo));
      if (!zombi) ::kill(hijo, SIGKILL);
      int estado = 0;
      ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
      const QString pdf = QDir(d.raiz.path()).relativeFilePath(destino);
      EXPECT_EQ(d.todo(), (Archivos{{"sis", "carpeta"},
                                    {"sis/SALIDA_M.TXT", "corta vieja\r\n"},
                                    {QFileInfo(pdf).path(), "carpeta"},
                                    {pdf, "pdf viejo"}}));
      EXPECT_TRUE(m.textos.isEmpty()) << m.textos.join(" | ").toStdString();
    }
}

// Planted journals that name a companion. One that no journal of this
// system is (a relative target, a new file not named after its target or
// in another folder, another inode, two companions, a removal beside the
// report's renames) is set aside. One that is followed never puts the
// companion in place, whatever its target (a file outside the folder, a
// table of the system's folder), and removes only the companion's new file
// it tells by device and inode, whatever process has the number its name
// carries now (the recovery holds the lock its writer held). Either way the
// target keeps its bytes, the report stays the old one, and nothing else
// moves.
TEST(DiarioDelInforme, UnAcompananteNoSePoneNiSeQuitaDeOtro) {
  const qint64 muerto = 3999999, vivo = ::getppid();  // the test's parent runs while it runs
  const struct {
    const char* caso;
    const char* destino;  // the companion's target, under the temporary folder
    qint64 proceso;       // the process of its planted new file
    QByteArray diario;    // @D@: the target's path; @N@: its planted new file's name; @I@: that file's device and inode
    bool apartado;
    bool queda = false;  // the planted new file of a process that ended stays
  } casos[] = {
      {"un destino relativo", "fuera/informe.pdf", muerto, "quitar\t@N@\tinforme.pdf\t@I@\r\n", true},
      {"un nuevo que no es el del destino", "fuera/informe.pdf", muerto, "poner\t.otro.pdf.7.pdf-nuevo\t@D@\t@I@\r\n", true},
      {"un nuevo con carpeta", "fuera/informe.pdf", muerto, "poner\t../@N@\t@D@\t@I@\r\n", true},
      {"otro inodo", "fuera/informe.pdf", muerto, "poner\t@N@\t@D@\t1\t1\r\n", true},
      {"dos acompañantes", "fuera/informe.pdf", muerto, "quitar\t@N@\t@D@\t@I@\r\nquitar\t@N@\t@D@\t@I@\r\n", true},
      {"quitar junto a un informe", "fuera/informe.pdf", muerto,
       "quitar\t@N@\t@D@\t@I@\r\n.SALIDA_M.TXT.7.nuevo\tSALIDA_M.TXT\r\n", true},
      {"quitar, sin dispositivo ni inodo", "fuera/informe.pdf", muerto, "quitar\t@N@\t@D@\r\n", true},
      {"quitar, dispositivo e inodo en cero", "fuera/informe.pdf", muerto, "quitar\t@N@\t@D@\t0\t0\r\n", true},
      {"quitar, de un proceso que terminó", "fuera/informe.pdf", muerto, "quitar\t@N@\t@D@\t@I@\r\n", false},
      {"quitar, otro inodo", "fuera/informe.pdf", muerto, "quitar\t@N@\t@D@\t1\t1\r\n", false, true},
      {"quitar, de un proceso vivo", "fuera/informe.pdf", vivo, "quitar\t@N@\t@D@\t@I@\r\n", false},
      {"poner, un archivo de afuera", "fuera/informe.pdf", muerto,
       "poner\t@N@\t@D@\t@I@\r\n.SALIDA_M.TXT.7.nuevo\tSALIDA_M.TXT\r\n", false},
      {"poner, de un proceso vivo", "fuera/informe.pdf", vivo,
       "poner\t@N@\t@D@\t@I@\r\n.SALIDA_M.TXT.7.nuevo\tSALIDA_M.TXT\r\n", false},
      {"poner, una tabla del sistema", "sis/SI_SI.DBF", muerto,
       "poner\t@N@\t@D@\t@I@\r\n.SALIDA_M.TXT.7.nuevo\tSALIDA_M.TXT\r\n", false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    const DosCarpetas d;
    ASSERT_TRUE(d.hechas);
    const QString destino = d.raiz.filePath(k.destino);
    const QString nuevo = nombre_nuevo(QFileInfo(destino).fileName(), k.proceso, kSufijo);
    const QString plantado = QFileInfo(destino).dir().filePath(nuevo);
    escribir_bytes(d.sis + "/SALIDA_M.TXT", "corta vieja\r\n");
    escribir_bytes(d.sis + "/.SALIDA_M.TXT.7.nuevo", "corta nueva\r\n");
    escribir_bytes(destino, "viejo");
    escribir_bytes(plantado, "plantado");
    escribir_bytes(d.raiz.filePath(nuevo), "al lado");
    struct stat s {};
    ASSERT_EQ(::lstat(QFile::encodeName(plantado).constData(), &s), 0);
    QByteArray diario = k.diario;
    diario.replace("@D@", QFile::encodeName(destino))
        .replace("@N@", QFile::encodeName(nuevo))
        .replace("@I@", QByteArray::number(qulonglong(s.st_dev)) + "\t" + QByteArray::number(qulonglong(s.st_ino)));
    escribir_bytes(d.sis + "/.SALIDA.cambio", diario);
    Archivos esperado = d.todo();
    esperado.erase("sis/.SALIDA.cambio");
    esperado.erase("sis/.SALIDA_M.TXT.7.nuevo");
    if (k.apartado) esperado["sis/.SALIDA.cambio.apartado"] = diario;
    // A journal followed removes the companion's new file it tells, of a
    // live process's number too; one set aside leaves it to the next
    // printout to that target.
    if (!k.apartado && !k.queda) esperado.erase(QDir(d.raiz.path()).relativeFilePath(plantado));
    MensajesPrueba m;
    EXPECT_NO_THROW(recuperar_cambio(d.sis + "/.SALIDA.cambio", kInforme, kSufijo));
    EXPECT_EQ(d.todo(), esperado);
  }
}

// Planted journals whose fields, once their escapes are undone, are no
// plain name where one goes, or hold a NUL byte, which a system call takes
// for the end of the path: a companion's target "victima%00/x" (its new
// file's path then starts with the path of "victima") or "victima%00y"
// (the new file's with that of ".victima"), told with the device and inode
// of those files, a new file's name with an escaped "/", a target that ends
// in "/", a report line's name with a NUL or a "/", a device or an inode
// that is not only digits. Each journal is set aside and obeyed in
// nothing: every file outside the folder keeps its place and its bytes,
// the report stays the old one.
TEST(DiarioDelInforme, UnCampoConUnNulOUnaBarraNoSeSigue) {
  const struct {
    const char* caso;
    QByteArray diario;  // @F@: the outside folder; @V@, @O@, @P@: the device and inode of victima, .victima, the companion
  } casos[] = {
      {"quitar, un destino con %00 y una carpeta", "quitar\t.x.3999999.pdf-nuevo\t@F@/victima%00/x\t@V@\r\n"},
      {"quitar, un destino con un NUL sin escapar",
       QByteArray("quitar\t.x.3999999.pdf-nuevo\t@F@/victima\0/x\t@V@\r\n", 48)},
      {"quitar, un destino con %00 en su nombre",
       "quitar\t.victima%00y.3999999.pdf-nuevo\t@F@/victima%00y\t@O@\r\n"},
      {"poner, un destino con %00",
       "poner\t.x.3999999.pdf-nuevo\t@F@/victima%00/x\t@V@\r\n.SALIDA_M.TXT.7.nuevo\tSALIDA_M.TXT\r\n"},
      {"un nuevo con una barra escapada", "quitar\t%2E%2E%2Fvictima\t@F@/x\t@V@\r\n"},
      {"un destino que acaba en una barra", "quitar\t..3999999.pdf-nuevo\t@F@/\t@P@\r\n"},
      {"un dispositivo con signo", "quitar\t.informe.pdf.3999999.pdf-nuevo\t@F@/informe.pdf\t+@P@\r\n"},
      {"un inodo con un NUL",
       QByteArray("quitar\t.informe.pdf.3999999.pdf-nuevo\t@F@/informe.pdf\t@P@\0\r\n", 60)},
      {"un informe con un NUL", QByteArray(".SALIDA_M.TXT.7.nuevo\tSALIDA_M.TXT\0\r\n", 37)},
      {"un informe con una barra", ".SALIDA_M.TXT.7.nuevo\t./SALIDA_M.TXT\r\n"},
      {"un nuevo del informe con una barra", "./.SALIDA_M.TXT.7.nuevo\tSALIDA_M.TXT\r\n"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    const DosCarpetas d;
    ASSERT_TRUE(d.hechas);
    const auto dispositivo_e_inodo = [](const QString& ruta) {
      struct stat s {};
      EXPECT_EQ(::lstat(QFile::encodeName(ruta).constData(), &s), 0);
      return QByteArray::number(qulonglong(s.st_dev)) + "\t" + QByteArray::number(qulonglong(s.st_ino));
    };
    escribir_bytes(d.fuera + "/victima", "la carta");
    escribir_bytes(d.fuera + "/.victima", "oculta");
    escribir_bytes(d.fuera + "/informe.pdf", "pdf viejo");
    const QString acompanante = d.fuera + "/" + nombre_nuevo("informe.pdf", 3999999, kSufijo);
    escribir_bytes(acompanante, "de una corrida muerta");
    escribir_bytes(d.sis + "/SALIDA_M.TXT", "corta vieja\r\n");
    escribir_bytes(d.sis + "/.SALIDA_M.TXT.7.nuevo", "corta nueva\r\n");
    QByteArray diario = k.diario;
    diario.replace("@F@", QFile::encodeName(d.fuera))
        .replace("@V@", dispositivo_e_inodo(d.fuera + "/victima"))
        .replace("@O@", dispositivo_e_inodo(d.fuera + "/.victima"))
        .replace("@P@", dispositivo_e_inodo(acompanante));
    escribir_bytes(d.sis + "/.SALIDA.cambio", diario);
    Archivos esperado = d.todo();
    esperado.erase("sis/.SALIDA.cambio");
    esperado.erase("sis/.SALIDA_M.TXT.7.nuevo");
    esperado["sis/.SALIDA.cambio.apartado"] = diario;
    MensajesPrueba m;
    EXPECT_NO_THROW(recuperar_cambio(d.sis + "/.SALIDA.cambio", kInforme, kSufijo));
    EXPECT_EQ(leer_bytes(d.fuera + "/victima"), "la carta");
    EXPECT_EQ(leer_bytes(d.fuera + "/.victima"), "oculta");
    EXPECT_EQ(d.todo(), esperado);
  }
}

// A change that holds only a companion, in a folder whose names cannot be
// put on the disk (this process may write there but not read it): preparar()
// says so in one line that names the folder, and the old files stay with
// nothing beside them.
TEST(CambioArchivos, SoloUnAcompananteEnUnaCarpetaQueNoSeEscribeEntera) {
  const DosCarpetas d;
  ASSERT_TRUE(d.hechas);
  const QString destino = d.fuera + "/informe.pdf";
  escribir_bytes(destino, "pdf viejo");
  const Archivos antes = d.todo();
  const QByteArray sis = QFile::encodeName(d.sis);
  QString error;
  {
    SinPasarPermisos sin_pasar;
    if (!sin_pasar.activo()) GTEST_SKIP() << "root no pudo dejar de pasar por los permisos";
    ASSERT_EQ(::chmod(sis.constData(), 0300), 0);
    error = error_de([&] {
      CambioArchivos cambio(d.sis + "/.SALIDA.cambio");
      cambio.acompanar(ruta_nuevo(destino, kSufijo), destino);
      ArchivoNuevo nuevo(destino, kSufijo);
      ASSERT_EQ(nuevo.escribir("pdf nuevo", 9), 0);
      cambio.preparar(true);
    });
  }
  ASSERT_EQ(::chmod(sis.constData(), 0755), 0);
  EXPECT_EQ(error, QStringLiteral("No se pudo terminar de escribir la carpeta %1. (permiso denegado)").arg(d.sis));
  EXPECT_EQ(d.todo(), antes);
}

// A journal this process cannot read (no permission to read it) is no
// damaged journal: the recovery stops with one line that names it and the
// reason, and the journal, the report and its new files stay as they are,
// for a recovery that can read it, which finishes the change.
TEST(DiarioDelInforme, UnDiarioQueNoSePuedeLeerNoSeAparta) {
  QTemporaryDir raiz;
  const QString sis = raiz.path();
  escribir_bytes(sis + "/SALIDA_TIT.TXT", "titulos nuevos\r\n");
  escribir_bytes(sis + "/SALIDA.TXT", "filas viejas\r\n");
  escribir_bytes(sis + "/.SALIDA.TXT.7.nuevo", "filas nuevas\r\n");
  const QString diario = sis + "/.SALIDA.cambio";
  escribir_bytes(diario, ".SALIDA_TIT.TXT.7.nuevo\tSALIDA_TIT.TXT\r\n.SALIDA.TXT.7.nuevo\tSALIDA.TXT\r\n");
  ASSERT_EQ(::chmod(QFile::encodeName(diario).constData(), 0200), 0);
  const Archivos antes = todo_bajo(sis);
  MensajesPrueba m;
  QString error;
  {
    SinPasarPermisos sin_pasar;
    if (!sin_pasar.activo()) GTEST_SKIP() << "root no pudo dejar de pasar por los permisos";
    error = error_de([&] { recuperar_cambio(diario, kInforme); });
  }
  EXPECT_EQ(error, QString::fromUtf8("No se pudo leer el archivo .SALIDA.cambio de la carpeta del sistema. (permiso "
                                     "denegado)") +
                       texto_a_medias());
  EXPECT_EQ(m.textos, QStringList());
  ASSERT_EQ(::chmod(QFile::encodeName(diario).constData(), 0600), 0);
  EXPECT_EQ(todo_bajo(sis), antes);
  EXPECT_NO_THROW(recuperar_cambio(diario, kInforme));
  EXPECT_EQ(todo_bajo(sis), (Archivos{{"SALIDA_TIT.TXT", "titulos nuevos\r\n"}, {"SALIDA.TXT", "filas nuevas\r\n"}}));
}

namespace {

// This test program run again as another writer of a user's file: it
// writes its mark into the file given, whole, as a save does.
constexpr char kEscribeEn[] = "VELDRANA_PRUEBA_ESCRIBE_EN";
constexpr char kEscribeMarca[] = "VELDRANA_PRUEBA_ESCRIBE_MARCA";

// A save of `marca` into the user's file `destino`: 0, or the error.
int guardar_marca(const QString& destino, const QByteArray& marca) {
  unsigned modo = 0;
  ArchivoNuevo nuevo = nuevo_del_usuario(destino, kSufijoNuevo, modo);
  if (!nuevo.abierto()) return nuevo.error();
  if (const int e = nuevo.escribir(marca.constData(), marca.size())) return e;
  if (const int e = nuevo.sincronizar()) return e;
  return poner_del_usuario(nuevo, destino, modo);
}

}  // namespace

// Two writers of one user's file, the first stopped right after it made its
// new file and before it holds that file's lock: the second one's sweep
// takes it for a file a killed writer left, and removes it. The first, let
// go, finds its file gone and makes it again: both saves succeed, the
// first one's file (the last) stands whole, and nothing is left hidden.
TEST(ArchivoNuevo, UnNuevoBarridoAntesDeSuCerrojoSeHaceDeNuevo) {
  if (qEnvironmentVariableIsSet(kEscribeEn)) {
    EXPECT_EQ(guardar_marca(qEnvironmentVariable(kEscribeEn), qgetenv(kEscribeMarca)), 0);
    return;
  }
  const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
  ASSERT_FALSE(strace.isEmpty()) << "falta strace (scripts/dependencias.sh lo instala)";
  QTemporaryDir dir, afuera;
  const QString destino = dir.filePath("informe.txt");
  const QString programa = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
  const QStringList filtro{QStringLiteral("--gtest_filter=ArchivoNuevo.UnNuevoBarridoAntesDeSuCerrojoSeHaceDeNuevo")};
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(QString::fromLatin1(kEscribeEn), destino);
  entorno.insert(QString::fromLatin1(kEscribeMarca), QStringLiteral("primero"));
  // A traced process cannot look for leaks (that needs ptrace itself).
  entorno.insert(QStringLiteral("ASAN_OPTIONS"),
                 entorno.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
  // The number, among the writer's openat calls, of the one that makes its
  // new file.
  const QString rastro = afuera.filePath("rastro.txt");
  {
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.start(strace, QStringList{"-o", rastro, "-e", "trace=openat", "--", programa} + filtro);
    ASSERT_TRUE(p.waitForFinished(kEsperaColgada));
    ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
  }
  int hecho = 0, n = 0;
  for (const QByteArray& l : leer_bytes(rastro).split('\n')) {
    if (!l.startsWith("openat(")) continue;
    ++n;
    if (l.contains("/.informe.txt.") && l.contains(".nuevo\"") && l.contains("O_CREAT")) {
      hecho = n;
      break;
    }
  }
  ASSERT_GT(hecho, 0);
  escribir_bytes(destino, "viejo");
  const auto ocultos = [&] { return QDir(dir.path()).entryList({"*"}, QDir::Files | QDir::Hidden | QDir::System); };
  CorridaDetenida primero(programa, filtro, QStringLiteral("openat"), hecho, entorno);
  ASSERT_TRUE(primero.detenida());
  ASSERT_EQ(ocultos().size(), 2) << ocultos().join(' ').toStdString();
  EXPECT_EQ(guardar_marca(destino, "segundo"), 0);
  EXPECT_EQ(leer_bytes(destino), "segundo");
  const FinDetenida fin = primero.seguir();
  EXPECT_EQ(fin.codigo, 0) << fin.error.toStdString();
  EXPECT_EQ(leer_bytes(destino), "primero");
  EXPECT_EQ(ocultos(), QStringList{"informe.txt"});
}

// The sweep of a user's folder before a new file of a target is made
// removes only what a writer of this user that ended made and left there
// for that target: a regular file of one name that no writer holds, named
// as an earlier version or this one names it. A link, a pipe, a folder,
// another name of a file, a live writer's file and another target's new
// file stay, and nothing they lead to changes. A writer is told live by
// the lock it holds on its file, never by the number in its name: a number
// names a process only in its own PID namespace, so a file held under a
// number that names no process here stays, and one under a running
// process's number that nobody holds goes.
TEST(ArchivoNuevo, ElBarridoDeUnaCarpetaDelUsuarioQuitaSoloSusArchivos) {
  const DosCarpetas d;
  ASSERT_TRUE(d.hechas);
  const QString &sis = d.sis, &fuera = d.fuera;
  escribir_bytes(fuera + "/x", "afuera");
  escribir_bytes(fuera + "/tesis.txt", "la tesis");
  ASSERT_TRUE(tuberia(fuera + "/tubo"));
  const QString destino = sis + "/informe.pdf";
  escribir_bytes(destino, "pdf viejo");
  const auto de = [&](qint64 proceso) { return sis + "/" + nombre_nuevo("informe.pdf", proceso, kSufijo); };
  escribir_bytes(de(3999999), "a medias");
  plantar(de(3999998), "enlace", fuera + "/x");
  plantar(de(3999997), "tubería", {});
  ASSERT_EQ(::link(QFile::encodeName(fuera + "/tesis.txt").constData(), QFile::encodeName(de(3999996)).constData()), 0);
  ASSERT_TRUE(QDir().mkdir(de(3999995)));
  // Held by writers whose numbers name no process here, or this machine's
  // first: writers of PID namespaces of their own.
  const QString de_otro_espacio = sis + "/" + nombre_nuevo("informe.pdf", {1, "0123456789abcdef"}, kSufijo);
  escribir_bytes(de_otro_espacio, "de un escritor vivo");
  escribir_bytes(de(3999994), "de un escritor vivo");
  const EscritorPrueba vivo(de_otro_espacio), vivo_sin_marca(de(3999994));
  ASSERT_TRUE(vivo.bloqueado() && vivo_sin_marca.bloqueado());
  const QString sin_escritor = sis + "/" + nombre_nuevo("informe.pdf", {::getppid(), "fedcba9876543210"}, kSufijo);
  escribir_bytes(sin_escritor, "a medias");
  escribir_bytes(sis + "/" + nombre_nuevo("otro.pdf", 3999999, kSufijo), "de otro destino");
  Archivos esperado = d.todo();
  esperado.erase(QDir(d.raiz.path()).relativeFilePath(de(3999999)));
  esperado.erase(QDir(d.raiz.path()).relativeFilePath(sin_escritor));
  unsigned modo = 0;
  {
    ArchivoNuevo nuevo = nuevo_del_usuario(destino, kSufijo, modo);
    ASSERT_TRUE(nuevo.abierto());
    // Its own new file, made under its name or without one (announced), is
    // held while it is written: no sweep takes it.
    const QString otro = sis + "/tercero.pdf";
    anunciar_nuevo(ruta_nuevo(otro, kSufijo), [](unsigned long long, unsigned long long) {});
    ArchivoNuevo anunciado = nuevo_del_usuario(otro, kSufijo, modo);
    ASSERT_TRUE(anunciado.abierto());
    for (const ArchivoNuevo* n : {&nuevo, &anunciado}) {
      EXPECT_FALSE(quitar_nuevo_suelto(n->ruta()));
      EXPECT_TRUE(n->en_su_nombre());
    }
  }
  EXPECT_EQ(d.todo(), esperado);
}
