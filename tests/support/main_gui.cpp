// Test entry for windows: a widget application (run with QT_QPA_PLATFORM=offscreen).
#include "carpeta_prueba.h"
#include "display/letras.h"
#include "display/marco.h"
#include "platform/sistema.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The letters the program brings, from the build's delivered files; each
  // test then sets its own folder.
  platform::fijar_carpeta_sistema(carpeta_entrega());
  letras::preparar();
  platform::fijar_carpeta_sistema(QString());
  // Enter on a focused button presses it, as in the program.
  marco::instalar_enter_pulsa();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
