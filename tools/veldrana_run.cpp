// veldrana-run: one request of the general dialog from the command line.
// Built twice: veldrana-run, which loads no graphics library, and
// veldrana-run-pdf (VELDRANA_RUN_CON_IMPRESION), the same driver with the
// printing of --pdf; veldrana-run hands a run with --pdf over to it.
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/sistema.h"
#include "tools/ejecutor.h"
#include "tools/ejecutor_carpeta.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <memory>
#include <unistd.h>

#ifdef VELDRANA_RUN_CON_IMPRESION
#include "display/impresion_pdf.h"
#include "display/impresion_texto.h"
#include "display/letras.h"
#include "foundations/informe.h"
#include "platform/archivo_nuevo.h"

#include <QGuiApplication>
#endif

namespace {

const char* const kAyudaPdf =
    "\n"
    "  --pdf ARCHIVO    además imprime el informe corto que escribió el pedido en el\n"
    "                   archivo PDF ARCHIVO (un archivo común, que reemplaza, o un\n"
    "                   nombre nuevo en una carpeta que existe; nunca un archivo que\n"
    "                   el sistema guarda en su carpeta), como \"Imprimir\" del\n"
    "                   visor; cuando no puede, termina con 1, dice por qué y la\n"
    "                   carpeta conserva su informe anterior (no para --kind sid ni fases)\n";

#ifndef VELDRANA_RUN_CON_IMPRESION
// The run goes on in veldrana-run-pdf, beside this program, with the same
// arguments; returns only when that program cannot be started.
int pasar_a_impresion(char** argv) {
  // This program's own path, from the system's link to it: the other one
  // stands in the same folder. A link that cannot be read says why.
  QByteArray otro("veldrana-run-pdf");
  QByteArray propio(PATH_MAX, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", propio.data(), std::size_t(propio.size()));
  int error = n < 0 ? errno : n >= propio.size() ? ENAMETOOLONG : 0;
  if (error == 0) {
    propio.truncate(n);
    otro = propio.left(propio.lastIndexOf('/') + 1) + otro;
    ::execv(otro.constData(), argv);
    error = errno;
  }
  const QString frase =
      QStringLiteral("No se pudo imprimir: no se pudo iniciar %1.").arg(platform::nombre_visible(QFile::decodeName(otro)));
  std::fprintf(stderr, "%s\n", platform::con_motivo(frase, platform::texto_error_sistema(error)).toUtf8().constData());
  return 1;
}
#endif

// Qt takes the arguments as UTF-8 text: a name of other bytes would reach
// another file. A --pdf or --folder name whose bytes do not come back whole
// from the text is refused in one line; 0 when every name can be carried,
// else the exit code: 1 for a printout that cannot be made, 2 for a folder
// that cannot be named (as for one that does not exist). The system's
// folder is named by its whole path (a relative --folder with the working
// folder's own bytes), as the run names it to every file it opens there:
// a working folder whose name is not text would leave the lock in the
// folder and every database and report in its look-alike. A --pdf name is
// judged whole with the run's other checks of its target.
int nombres_que_no_se_llevan(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const QByteArray a(argv[i]);
    QByteArray opcion, valor;
    for (const char* o : {"--pdf", "--folder"}) {
      if (a == o && i + 1 < argc) {
        opcion = o;
        valor = argv[i + 1];
      } else if (a.startsWith(QByteArray(o) + '=')) {
        opcion = o;
        valor = a.mid(qstrlen(o) + 1);
      }
    }
    if (opcion == "--folder" && !valor.isEmpty() && !valor.startsWith('/')) {
      const QByteArray trabajo = platform::carpeta_de_trabajo();
      if (!trabajo.isEmpty()) valor = (trabajo.endsWith('/') ? trabajo : trabajo + '/') + valor;
    }
    if (opcion.isEmpty() || platform::bytes_de_texto(valor)) continue;
    const QString visible = platform::bytes_visibles(valor);
    if (opcion == "--pdf")
      std::fprintf(stderr, "No se pudo imprimir: el nombre del archivo %s no es texto UTF-8.\n",
                   visible.toUtf8().constData());
    else
      std::fprintf(stderr, "No se puede usar la carpeta %s: su nombre no es texto UTF-8.\n",
                   visible.toUtf8().constData());
    return opcion == "--pdf" ? 1 : 2;
  }
  return 0;
}

// Whether a fault of the arguments is one the user mends in them, which the
// pointer to --help follows: every one but the folder's look failing on
// the system itself (a disk error, no memory, no descriptor left), which no
// option mends. A folder that does not exist, is none, or that this user
// may not enter is the name's fault. The folder is looked at last, once
// every other argument was read, and its line gives the system's reason.
bool es_error_de_uso(const ejecutor::Argumentos& a) {
  if (a.error_carpeta == 0) return true;
  for (const int del_nombre : {EACCES, EPERM, ELOOP, ENAMETOOLONG})
    if (a.error_carpeta == del_nombre) return true;
  return false;
}

#ifdef VELDRANA_RUN_CON_IMPRESION
// Set while the graphics library starts: a fatal message then is its
// failing to start (its platform module missing or unreadable).
bool iniciando_graficos = false;
#endif

// The driver prints only its own lines: Qt's notes on its surroundings
// (a graphics library that warns of the environment) are not the request's.
void solo_lo_fatal(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
  if (tipo != QtFatalMsg) return;
#ifdef VELDRANA_RUN_CON_IMPRESION
  if (iniciando_graficos) {
    // Nothing is taken or written yet: one line, and the run ends as a
    // printout that cannot be made ends.
    const QString motivo =
        QStringLiteral("no se pudo iniciar la biblioteca gráfica (no se pudo cargar su módulo de plataforma %1).")
            .arg(platform::nombre_visible(QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"))));
    std::fprintf(stderr, "%s\n", impresion::mensaje_fallo(motivo).toUtf8().constData());
    std::_Exit(1);
  }
#endif
  std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(solo_lo_fatal);
  if (const int r = nombres_que_no_se_llevan(argc, argv)) return r;
  bool con_pdf = false;
  for (int i = 1; i < argc; ++i) con_pdf = con_pdf || QByteArray(argv[i]).startsWith("--pdf");
#ifdef VELDRANA_RUN_CON_IMPRESION
  // A printout needs the platform's fonts and printing, without any window.
  if (con_pdf && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  iniciando_graficos = con_pdf;
  std::unique_ptr<QCoreApplication> app = con_pdf ? std::make_unique<QGuiApplication>(argc, argv)
                                                  : std::make_unique<QCoreApplication>(argc, argv);
  iniciando_graficos = false;
#else
  if (con_pdf) return pasar_a_impresion(argv);
  auto app = std::make_unique<QCoreApplication>(argc, argv);
#endif
  const QStringList args = QCoreApplication::arguments().mid(1);
  const QString ayuda = ejecutor::ayuda() + QString::fromUtf8(kAyudaPdf);
  if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
    return ejecutor::escribir_salida(ayuda, ejecutor::frase_ayuda()) ? 0 : 1;
  }
  ejecutor::Argumentos a;
  QString pdf, error;
  if (ejecutor::leer_argumentos(args, a, error, &pdf) && !pdf.isEmpty() && (a.sidereo || a.fases))
    error = QStringLiteral("--pdf no se usa con --kind sid ni con --kind fases: no escriben informe");
  if (!error.isEmpty()) {
    // One line: what is wrong, and, for a fault of the arguments, where the
    // options are told.
    if (es_error_de_uso(a))
      std::fprintf(stderr, "%s. Use --help para ver las opciones.\n", error.toUtf8().constData());
    else
      std::fprintf(stderr, "%s.\n", error.toUtf8().constData());
    return 2;
  }
  // Every message of the request is printed as its text.
  platform::instalar_manejador_mensajes([](platform::Icono, const QString&, const QString& texto) {
    std::fprintf(stderr, "%s\n", texto.trimmed().toUtf8().constData());
  });
  if (pdf.isEmpty()) return ejecutor::ejecutar_en_carpeta(a);
#ifdef VELDRANA_RUN_CON_IMPRESION
  // The target is checked before the request runs; the short report is
  // printed as the one-box viewer's "Imprimir" prints it, while the folder
  // is still held and before the report takes its place: a failed printout
  // leaves the folder's last report.
  QString motivo;
  const auto fallo = [&] {
    platform::mensaje(platform::Icono::Critico, impresion::titulo_fallo(), impresion::mensaje_fallo(motivo));
    return 1;
  };
  // The target is judged against this folder, before it is taken.
  platform::fijar_carpeta_sistema(a.carpeta);
  const platform::DestinoUsuario juicio =
      platform::juzgar_destino(pdf, impresion::escritos_por_los_pedidos(), kSufijoImpreso);
  if (!juicio.aceptado()) {
    motivo = juicio.motivo();
    return fallo();
  }
  const QString destino = juicio.ruta;
  letras::preparar();
  // The printout takes its place with the report, as one change: the two
  // are never left apart. It is drawn into a new file beside the target
  // (".informe.pdf.4711.9f3c2a1b7d6e5f40.pdf-nuevo", whose folder keeps none that killed
  // runs left for the same target) and put in place only with the report;
  // a folder whose names cannot then be put on the disk fails the run, and
  // the next one finishes the change.
  platform::ArchivoNuevo nuevo;
  unsigned modo_nuevo = 0644;
  const auto imprimir = [](QIODevice& archivo, const QString& nombre, QString& m) {
    return impresion::imprimir_informe_corto_pdf(archivo, nombre, m);
  };
  const ejecutor::ObraDelInforme obra{
      platform::ruta_nuevo(destino, kSufijoImpreso), destino,
      [&] { return impresion::dibujar_pdf(destino, imprimir, nuevo, modo_nuevo, motivo) ? 0 : fallo(); },
      [&] { return impresion::poner_pdf(destino, nuevo, modo_nuevo, motivo, true) ? 0 : fallo(); }};
  return ejecutor::ejecutar_en_carpeta(a, &obra);
#else
  return 1;  // not reached: a run with --pdf went to veldrana-run-pdf
#endif
}
