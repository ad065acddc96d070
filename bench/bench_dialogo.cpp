// veldrana-bench-dialogo: in the program itself, the time from "Calcular" of
// the general dialog to the viewer showing the report, for a year of the
// Moon's rise and set in each report mode and a year of the Sun's. The
// program is started as main() starts it (windows offscreen unless
// QT_QPA_PLATFORM says otherwise), on a copy of the system's folder; each
// repetition chooses the menu item, writes the count 365 in the dialog, then
// the clock runs from the click on "Calcular" until the viewer is on screen
// with its report loaded and the pending paint done.
//
//   veldrana-bench-dialogo [SYSTEM_FOLDER] [REPETITIONS]
//
// Prints the median, the fastest and the slowest of the repetitions.
#include "app/arranque.h"
#include "app/ventana_principal.h"
#include "bench/banco.h"
#include "display/visores.h"
#include "platform/mensajes.h"

#include <QAction>
#include <QApplication>
#include <memory>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QWidget* dialogo_general() {
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == QLatin1String("DAT_ENTRA_GRAL") && w->isVisible() && !w->property("descargado").toBool())
      return w;
  return nullptr;
}

void escribir(QWidget* dialogo, const char* caja, const QString& texto) {
  QLineEdit* e = dialogo->findChild<QLineEdit*>(QLatin1String(caja));
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
  QTest::keyClicks(e, texto);
}

// The bench's copy of the system's folder.
std::unique_ptr<banco::Banco> copia;

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication aplicacion(argc, argv);
  // The program holds its folder until the process ends, after main()
  // returns: the temporary copy is removed only then, once that lock is let
  // go (an object made before main() is destroyed after the lock).
  copia = std::make_unique<banco::Banco>(argc, argv, banco::Columnas{60, true});
  const int veces = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;

  const auto ventana = app::arrancar();
  // Messages are counted and printed, never shown as windows.
  int mensajes = 0;
  platform::instalar_manejador_mensajes([&](platform::Icono, const QString&, const QString& texto) {
    ++mensajes;
    std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
  });
  QApplication::processEvents();

  const struct {
    const char* nombre;
    const char* menu;
  } casos[] = {
      {"Luna, salida y puesta del día, 365 días", "EDYT"},
      {"Luna, salida y puesta por tránsito, 365 días", "DPTR"},
      {"Sol, salida y puesta, 365 días", "AHDE"},
  };
  for (const auto& c : casos) {
    std::vector<double> ms;
    for (int i = 0; i < veces; ++i) {
      QAction* a = QLatin1String(c.menu) == QLatin1String("AHDE") ? ventana->accion(QStringLiteral("AHDE"), 2)
                                                                   : ventana->accion(QLatin1String(c.menu));
      if (!a) {
        std::fprintf(stderr, "No se encuentra el ítem %s\n", c.menu);
        return 1;
      }
      a->trigger();
      QApplication::processEvents();
      QWidget* d = dialogo_general();
      if (!d) {
        std::fprintf(stderr, "No se abrió el diálogo general\n");
        return 1;
      }
      escribir(d, "Text14", QStringLiteral("365"));
      QPushButton* calcular = d->findChild<QPushButton*>(QStringLiteral("BOTON_CANT"));
      QElapsedTimer reloj;
      reloj.start();
      QTest::mouseClick(calcular, Qt::LeftButton);
      T_CTES* visor = T_CTES::abierto();
      QApplication::processEvents();
      const double t = double(reloj.nsecsElapsed()) / 1e6;
      if (!visor || !visor->isVisible() || visor->RichTextBox1->toPlainText().isEmpty()) {
        std::fprintf(stderr, "%s: el visor no mostró el informe\n", c.nombre);
        return 1;
      }
      ms.push_back(t);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("Calcular hasta el visor: %-46s mediana %7.2f ms   mínimo %7.2f ms   máximo %7.2f ms\n", c.nombre,
                ms[ms.size() / 2], ms.front(), ms.back());
  }
  std::printf("Mensajes durante la medición: %d\n", mensajes);
  return mensajes == 0 ? 0 : 1;
}
