#pragma once
// What the screenshot programs share: the folder named on their command line
// and the saving of one picture of a window.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cstdio>

// The folder of the pictures, the program's one argument, created when
// missing. Returns 0 to go on, else the exit code: 2 when no folder is given
// (after printing the usage line of `programa`), 1 when it cannot be made.
inline int carpeta_de_capturas(int argc, char** argv, const char* programa, QDir& destino) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: %s CARPETA\n", programa);
    return 2;
  }
  destino = QDir(QString::fromLocal8Bit(argv[1]));
  return destino.mkpath(QStringLiteral(".")) ? 0 : 1;
}

// Saves a picture of the window as `ruta` and says so: taken from the screen
// under an X server (window frames included), else drawn by the window
// itself.
inline bool guardar_captura(QWidget& ventana, const QString& ruta) {
  QPixmap imagen;
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    imagen = QGuiApplication::primaryScreen()->grabWindow(ventana.winId());
  if (imagen.isNull()) imagen = ventana.grab();
  const bool ok = imagen.save(ruta);
  std::printf("%s %s (%dx%d)\n", ok ? "guardada" : "NO SE PUDO GUARDAR", qPrintable(ruta), imagen.width(),
              imagen.height());
  return ok;
}
