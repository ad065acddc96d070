#pragma once
// The headless driver run as its own process in a test: its exit status and
// what it wrote on standard error. The test target defines VELDRANA_RUN, the
// driver's path.
#include "carpeta_prueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

struct Corrida {
  int codigo = -1;
  QString error;
};

// veldrana-run --folder carpeta args...
inline Corrida correr(const QString& carpeta, const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(VELDRANA_RUN), QStringList{"--folder", carpeta} + args);
  p.waitForFinished(120000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// Removes the report files of both forms from a test's folder.
inline void borrar_informes(const CarpetaPrueba& c) {
  for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) QFile::remove(c.archivo(QLatin1String(f)));
}

// A request that the driver must answer with the golden report files of
// folder `dorado` (*.TXT), byte for byte, and without the other form's files.
inline void comparar_con_dorados(const CarpetaPrueba& c, const QString& dorado, const QStringList& args) {
  borrar_informes(c);
  const Corrida r = correr(c.ruta(), args);
  ASSERT_EQ(r.codigo, 0) << dorado.toStdString() << ": " << r.error.toStdString();
  const QDir carpeta(dorado);
  const QStringList archivos = carpeta.entryList({"*.TXT"}, QDir::Files);
  ASSERT_FALSE(archivos.isEmpty()) << dorado.toStdString();
  for (const QString& a : archivos)
    EXPECT_EQ(leer_bytes(c.archivo(a)), leer_bytes(carpeta.filePath(a))) << dorado.toStdString() << "/" << a.toStdString();
  if (archivos.contains(QStringLiteral("SALIDA_M.TXT")))
    EXPECT_FALSE(QFile::exists(c.archivo(QStringLiteral("SALIDA_TIT.TXT")))) << dorado.toStdString();
  else
    EXPECT_FALSE(QFile::exists(c.archivo(QStringLiteral("SALIDA_M.TXT")))) << dorado.toStdString();
}
