// Start-up time of the almanac: from launching a process to the first paint
// of its main window, over several launches. Run without arguments; it
// launches itself once per sample, and each child starts the main window
// exactly as the program does and reports its first paint.
#include "app/arranque.h"
#include "app/ventana_principal.h"
#include "platform/sistema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class PrimerPintado : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && !hecho_) {
      hecho_ = true;
      std::printf("pintado\n");
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(o, e);
  }

 private:
  bool hecho_ = false;
};

int hijo(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  platform::fijar_carpeta_sistema(QStringLiteral(VELDRANA_SYSTEM_DIR));
  PrimerPintado filtro;
  aplicacion.installEventFilter(&filtro);
  const auto ventana = app::arrancar();
  if (!ventana) return 1;
  return aplicacion.exec();
}

}  // namespace


int main(int argc, char** argv) {
  if (argc > 1 && QByteArray(argv[1]) == "--hijo") return hijo(argc, argv);
  QCoreApplication aplicacion(argc, argv);
  const int muestras = 10;
  std::vector<double> ms;
  for (int i = 0; i < muestras; ++i) {
    QProcess p;
    QElapsedTimer reloj;
    reloj.start();
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hijo")});
    if (!p.waitForStarted(5000)) {
      std::fprintf(stderr, "no se pudo lanzar el programa\n");
      return 1;
    }
    bool pintado = false;
    while (!pintado && p.waitForReadyRead(10000))
      pintado = p.readAll().contains("pintado");
    const double t = reloj.nsecsElapsed() / 1e6;
    p.waitForFinished(5000);
    if (!pintado) {
      std::fprintf(stderr, "el programa no llegó a pintar su ventana\n");
      return 1;
    }
    ms.push_back(t);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("Arranque hasta el primer pintado (%d lanzamientos): mediana %.0f ms, mínimo %.0f ms, máximo %.0f ms\n",
              muestras, ms[ms.size() / 2], ms.front(), ms.back());
  return 0;
}
