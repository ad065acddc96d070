// veldrana-run: one request of the general dialog from the command line.
// Built twice: veldrana-run, which loads no graphics library, and
// veldrana-run-pdf (VELDRANA_RUN_CON_IMPRESION), the same driver with the
// printing of --pdf; veldrana-run hands a run with --pdf over to it.
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "tools/ejecutor.h"
#include "tools/ejecutor_carpeta.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unistd.h>

#ifdef VELDRANA_RUN_CON_IMPRESION
#include "display/impresion_texto.h"
#include "display/letras.h"
#include "foundations/informe.h"
#include "platform/archivo_nuevo.h"
#include "platform/sistema.h"
#include "tools/destino_pdf.h"

#include <QGuiApplication>
#endif

namespace {

const char* const kAyudaPdf =
    "\n"
    "  --pdf ARCHIVO    además imprime el informe corto que escribió el pedido en el\n"
    "                   archivo PDF ARCHIVO (un archivo común, que reemplaza, o un\n"
    "                   nombre nuevo en una carpeta que existe), como \"Imprimir\" del\n"
    "                   visor; cuando no puede, termina con 1, dice por qué y la\n"
    "                   carpeta conserva su informe anterior (no para --kind sid ni fases)\n";

#ifndef VELDRANA_RUN_CON_IMPRESION
// The run goes on in veldrana-run-pdf, beside this program, with the same
// arguments; returns only when that program cannot be started.
int pasar_a_impresion(char** argv) {
  std::error_code e;
  const std::filesystem::path propio = std::filesystem::read_symlink("/proc/self/exe", e);
  const std::filesystem::path otro = e ? std::filesystem::path("veldrana-run-pdf")
                                       : propio.parent_path() / "veldrana-run-pdf";
  ::execv(otro.c_str(), argv);
  std::fprintf(stderr, "No se pudo imprimir: no se pudo iniciar %s (%s).\n",
               platform::nombre_visible(QFile::decodeName(otro.c_str())).toUtf8().constData(),
               platform::texto_error_sistema(errno).toUtf8().constData());
  return 1;
}
#endif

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
    std::fputs(ayuda.toUtf8().constData(), stdout);
    return 0;
  }
  ejecutor::Argumentos a;
  QString pdf, error;
  if (ejecutor::leer_argumentos(args, a, error, &pdf) && !pdf.isEmpty() && (a.sidereo || a.fases))
    error = QStringLiteral("--pdf no se usa con --kind sid ni con --kind fases: no escriben informe");
  if (!error.isEmpty()) {
    // One line: what is wrong, and where the options are told.
    std::fprintf(stderr, "%s. Use --help para ver las opciones.\n", error.toUtf8().constData());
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
  QString destino, motivo;
  const auto fallo = [&] {
    platform::mensaje(platform::Icono::Critico, impresion::titulo_fallo(), impresion::mensaje_fallo(motivo));
    return 1;
  };
  if (!ejecutor::preparar_destino_pdf(pdf, destino, motivo)) return fallo();
  platform::fijar_carpeta_sistema(a.carpeta);
  letras::preparar();
  // The printout takes its place with the report, as one change: the two
  // are never left apart.
  ejecutor::ImpresionPdf impresion(destino);
  const ejecutor::ObraDelInforme obra{platform::ruta_nuevo(destino, kSufijoImpreso), destino,
                                      [&] { return impresion.imprimir(motivo) ? 0 : fallo(); },
                                      [&] { return impresion.poner(motivo) ? 0 : fallo(); }};
  return ejecutor::ejecutar_en_carpeta(a, &obra);
#else
  return 1;  // not reached: a run with --pdf went to veldrana-run-pdf
#endif
}
