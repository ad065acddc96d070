#include "app/inicio_grafico.h"

#include "platform/errores.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {

// What was asked of the library, fixed before it starts, and whether it
// said that it has no module for that platform.
PantallaPedida pedida;
bool sin_modulo = false;

void durante_el_inicio(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
  if (tipo != QtFatalMsg) {
    sin_modulo = sin_modulo || texto.contains(QLatin1String("Could not find the Qt platform plugin"));
    return;
  }
  const QByteArray linea = (mensaje_sin_pantalla(pedida, sin_modulo) + QLatin1Char('\n')).toUtf8();
  std::fwrite(linea.constData(), 1, std::size_t(linea.size()), stderr);
  std::fflush(stderr);
  // Nothing is held or written yet.
  std::_Exit(1);
}

// The value of the argument `-opcion VALOR` (or `--opcion VALOR`), or null.
const char* argumento(int argc, char** argv, const char* opcion) {
  for (int i = 1; i + 1 < argc; ++i) {
    const char* a = argv[i];
    if (a[0] == '-' && a[1] == '-') ++a;
    if (std::strcmp(a, opcion) == 0) return argv[i + 1];
  }
  return nullptr;
}

}  // namespace

PantallaPedida pantalla_pedida(int argc, char** argv) {
  PantallaPedida p;
  const char* plataforma = argumento(argc, argv, "-platform");
  p.plataforma = plataforma ? QString::fromLocal8Bit(plataforma) : qEnvironmentVariable("QT_QPA_PLATFORM");
  // "xcb:opciones" or a list of platforms to try, "wayland;xcb": the first.
  p.plataforma = p.plataforma.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0).trimmed();
  const char* pantalla = argumento(argc, argv, "-display");
  if (pantalla)
    p.pantalla = QString::fromLocal8Bit(pantalla);
  else
    p.pantalla = qEnvironmentVariable(p.plataforma.startsWith(QLatin1String("wayland")) ? "WAYLAND_DISPLAY" : "DISPLAY");
  return p;
}

QString mensaje_sin_pantalla(const PantallaPedida& p, bool sin_modulo) {
  const QString inicio = QStringLiteral("No se pudo iniciar VELDRANA 2026: ");
  const bool x11 = p.plataforma.isEmpty() || p.plataforma == QLatin1String("xcb");
  const bool wayland = p.plataforma.startsWith(QLatin1String("wayland"));
  if (sin_modulo || (!x11 && !wayland))
    return inicio + QStringLiteral("no se pudo cargar el módulo de pantalla \"%1\".")
                        .arg(platform::nombre_visible(p.plataforma.isEmpty() ? QStringLiteral("xcb") : p.plataforma));
  if (p.pantalla.isEmpty())
    return inicio + QStringLiteral("no hay una pantalla donde mostrar sus ventanas (la variable %1 está vacía).")
                        .arg(x11 ? QLatin1String("DISPLAY") : QLatin1String("WAYLAND_DISPLAY"));
  return inicio + QStringLiteral("no se pudo abrir la pantalla \"%1\".").arg(platform::nombre_visible(p.pantalla));
}

InicioGrafico::InicioGrafico(int argc, char** argv) {
  pedida = pantalla_pedida(argc, argv);
  sin_modulo = false;
  anterior_ = qInstallMessageHandler(durante_el_inicio);
}

InicioGrafico::~InicioGrafico() { qInstallMessageHandler(anterior_); }

}  // namespace app
