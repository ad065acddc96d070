/*
 * Gives each test a private copy of the delivered files and makes that copy the platform's system
 * folder until the object is destroyed, when the folder is set to an empty path. The delivered
 * names come from the list the build writes, and only those files are copied. sellar and
 * tabla_propia_puesta rewrite a folder's seal list from the fields its tables hold now. A table
 * that cannot be read contributes no seals rather than stopping the rewrite.
 */
#include "carpeta_prueba.h"

#include "platform/archivos_sistema.h"
#include "platform/errores.h"
#include "platform/sistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

QString carpeta_entrega() { return QStringLiteral(VELDRANA_ENTREGA_DIR); }

QStringList archivos_entregados(const QString& entrega) {
  QStringList r;
  // Each line is trimmed and blank ones are skipped, so a trailing carriage return or empty last
  // line adds no name; an unreadable list gives no names at all.
  for (const QByteArray& linea : leer_bytes(QDir(entrega).filePath(QStringLiteral("ENTREGA.txt"))).split('\n'))
    if (!linea.trimmed().isEmpty()) r.append(QString::fromUtf8(linea.trimmed()));
  return r;
}

void copiar_entregados(const QString& entrega, const QString& destino) {
  const QStringList nombres = archivos_entregados(entrega);
  // An empty list fails the test here instead of leaving a folder with nothing copied.
  ASSERT_FALSE(nombres.isEmpty()) << "sin lista de archivos entregados en " << entrega.toStdString();
  for (const QString& n : nombres) {
    const QString copia = QDir(destino).filePath(n);
    ASSERT_TRUE(QFile::copy(QDir(entrega).filePath(n), copia)) << n.toStdString();
    // The copy gets owner read and write only, whatever mode the delivered file had.
    QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
}

CarpetaPrueba::CarpetaPrueba() {
  copiar_entregados(carpeta_entrega(), dir_.path());
  platform::fijar_carpeta_sistema(dir_.path());
}

CarpetaPrueba::CarpetaPrueba(Vacia) : sin_sellos_(std::make_unique<platform::SinSellos>()) {
  platform::fijar_carpeta_sistema(dir_.path());
}

CarpetaPrueba::~CarpetaPrueba() { platform::fijar_carpeta_sistema(QString()); }

void CarpetaPrueba::copiar(const QString& nombre) const {
  const QString destino = dir_.filePath(nombre);
  // QFile::copy will not overwrite an existing file, so any earlier copy is removed first.
  QFile::remove(destino);
  QFile::copy(QDir(carpeta_entrega()).filePath(nombre), destino);
  QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

namespace {

// The seals of the sealed fields of a folder's files, as the build writes
// them; none of a file that a test left unreadable.
std::vector<std::pair<QString, quint64>> campos_sellados(const QString& carpeta) {
  try {
    return platform::sellos_de_campos(carpeta);
  } catch (const platform::ErrorAlmanaque&) {
    return {};
  }
}

}  // namespace

void sellar(const CarpetaPrueba& c) { platform::escribir_sellos(c.ruta(), campos_sellados(c.ruta())); }

void tabla_propia_puesta(const QString& carpeta) {
  if (QFile::exists(QDir(carpeta).filePath(QLatin1String(platform::kListaSellos))))
    platform::escribir_sellos(carpeta, campos_sellados(carpeta));
}

QByteArray leer_bytes(const QString& ruta) {
  QFile f(ruta);
  // A file that cannot be opened reads the same as an empty one.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribir_bytes(const QString& ruta, const QByteArray& contenido) {
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
  ASSERT_EQ(f.write(contenido), contenido.size());
}
