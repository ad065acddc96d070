#include "carpeta_prueba.h"

#include "platform/sistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

QString carpeta_sistema_compilada() { return QStringLiteral(VELDRANA_SYSTEM_DIR); }

CarpetaPrueba::CarpetaPrueba() {
  const QDir origen(carpeta_sistema_compilada());
  for (const QFileInfo& f : origen.entryInfoList(QDir::Files)) {
    if (f.isExecutable()) continue;
    QFile::copy(f.absoluteFilePath(), dir_.filePath(f.fileName()));
    QFile::setPermissions(dir_.filePath(f.fileName()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  platform::fijar_carpeta_sistema(dir_.path());
}

CarpetaPrueba::CarpetaPrueba(Vacia) { platform::fijar_carpeta_sistema(dir_.path()); }

CarpetaPrueba::~CarpetaPrueba() { platform::fijar_carpeta_sistema(QString()); }

void CarpetaPrueba::copiar(const QString& nombre) const {
  const QString destino = dir_.filePath(nombre);
  QFile::remove(destino);
  QFile::copy(QDir(carpeta_sistema_compilada()).filePath(nombre), destino);
  QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QByteArray leer_bytes(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribir_bytes(const QString& ruta, const QByteArray& contenido) {
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
  ASSERT_EQ(f.write(contenido), contenido.size());
}
