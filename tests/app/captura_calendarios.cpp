// Pictures of the Julian-day and calendar dialogs for a look by eye: the
// exact Julian date of 1 January 2026 at 06:00, the Julian-day calendars of
// 2023 in both kinds, the Gregorian calendar of 2026 and its help. Run:
// captura-calendarios FOLDER (files exacto.png, juliano.png, juliano_dia31.png
// scrolled down to the last day, modificado.png, calendario.png, ayuda.png). The report files go into the system's folder.
#include "app/arranque.h"
#include "app/ventana_principal.h"
#include "platform/sistema.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <vector>

int main(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  platform::fijar_carpeta_sistema(QStringLiteral(VELDRANA_SYSTEM_DIR));
  const QDir destino(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
  const auto ventana = app::arrancar();
  auto hijo = [&](const char* nombre) { return ventana->findChild<QWidget*>(QLatin1String(nombre)); };
  auto pulsar = [&](const char* nombre) {
    if (auto* b = qobject_cast<QPushButton*>(hijo(nombre))) b->click();
  };
  auto foto = [&](const char* archivo) { ventana->grab().save(destino.filePath(QLatin1String(archivo))); };
  auto calendario_juliano = [&](const char* codigo) {
    ventana->accion(QLatin1String(codigo))->trigger();
    if (auto* anio = qobject_cast<QLineEdit*>(hijo("txtYear"))) anio->setText(QStringLiteral("2023"));
    pulsar("CAL_CAL");
  };
  // Each step acts, then waits for the windows to paint.
  // Each step acts, then the windows paint (and closed ones go) before the next.
  const std::vector<std::function<void()>> pasos = {
      [&] {
        ventana->accion(QStringLiteral("DJEX"))->trigger();
        if (auto* hora = qobject_cast<QScrollBar*>(hijo("VScroll3"))) hora->setValue(6);
        pulsar("CAL_JUL");
      },
      [&] {
        foto("exacto.png");
        pulsar("SAL_JUL");
      },
      [&] { calendario_juliano("DJUT"); },
      [&] {
        foto("juliano.png");
        // Down to day 31, where the heads must still show.
        if (auto* rejilla = qobject_cast<QAbstractItemView*>(hijo("grdCalendar"))) rejilla->scrollToBottom();
      },
      [&] {
        foto("juliano_dia31.png");
        pulsar("CAL_SAL");
      },
      [&] { calendario_juliano("DJM"); },
      [&] {
        foto("modificado.png");
        pulsar("CAL_SAL");
      },
      [&] {
        ventana->accion(QStringLiteral("CARE"))->trigger();
        if (auto* anio = qobject_cast<QLineEdit*>(hijo("Text1"))) anio->setText(QStringLiteral("2026"));
        pulsar("Command2");
      },
      [&] {
        foto("calendario.png");
        pulsar("Command1");
      },
      [&] {
        foto("ayuda.png");
        aplicacion.quit();
      },
  };
  std::size_t siguiente = 0;
  QTimer reloj;
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    if (siguiente < pasos.size()) pasos[siguiente++]();
  });
  reloj.start(800);
  return aplicacion.exec();
}
