// Test entry for windows: a widget application (run with QT_QPA_PLATFORM=offscreen).
#include "carpeta_prueba.h"
#include "display/letras.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The letters the program brings, from the build's delivered files.
  letras::preparar(carpeta_entrega());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
