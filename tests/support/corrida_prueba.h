#pragma once
// The headless driver run as its own process in a test: its exit status and
// what it wrote on standard output and standard error. The test target defines VELDRANA_RUN, the
// driver's path.
#include "carpeta_prueba.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

struct Corrida {
  int codigo = -1;
  QString error;
  QString salida;
  // The lines of standard output, without empty ones.
  QStringList lineas() const { return salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// veldrana-run --folder carpeta args...
inline Corrida correr(const QString& carpeta, const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", carpeta} + args);
  p.waitForFinished(120000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardError()), QString::fromUtf8(p.readAllStandardOutput())};
}

// Removes the report files of both forms from a test's folder.
inline void borrar_informes(const CarpetaPrueba& c) {
  for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) QFile::remove(c.archivo(QLatin1String(f)));
}
