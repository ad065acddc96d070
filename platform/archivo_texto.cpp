#include "platform/archivo_texto.h"

#include "platform/errores.h"
#include "platform/lectura.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

QByteArray a_cp1252(const QString& texto) {
  QByteArray r(texto.size(), Qt::Uninitialized);
  char* d = r.data();
  for (QChar c : texto) *d++ = c.unicode() < 256 ? char(c.unicode()) : '?';
  return r;
}

QString de_cp1252(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

namespace {
QString nombre(const QString& ruta) { return QFileInfo(ruta).fileName(); }

[[noreturn]] void no_se_escribio(const QString& ruta, const QString& motivo) {
  throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo escribir el archivo %1.").arg(nombre(ruta)), motivo));
}

// The new file's name beside the file: hidden, and unique to this process.
QString ruta_nueva(const QString& ruta) {
  const QFileInfo f(ruta);
  return f.dir().filePath(QStringLiteral(".%1.%2.nuevo").arg(f.fileName()).arg(QCoreApplication::applicationPid()));
}
}  // namespace

ArchivoTexto::ArchivoTexto(const QString& ruta) : ruta_(ruta), archivo_(ruta_nueva(ruta)) {
  if (!archivo_.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw ErrorArchivo(
        con_motivo(QStringLiteral("No se pudo crear el archivo %1.").arg(nombre(ruta)), archivo_.errorString()));
}

ArchivoTexto::~ArchivoTexto() {
  if (archivo_.isOpen()) archivo_.close();
  if (archivo_.exists()) archivo_.remove();
}

void ArchivoTexto::linea(const QString& texto) {
  QByteArray b = a_cp1252(texto);
  b.append("\r\n", 2);
  if (archivo_.write(b) != b.size()) no_se_escribio(ruta_, archivo_.errorString());
}

void ArchivoTexto::bytes(const QByteArray& contenido) {
  if (archivo_.write(contenido) != contenido.size()) no_se_escribio(ruta_, archivo_.errorString());
}

void ArchivoTexto::completar() {
  if (completo_) return;
  if (!archivo_.isOpen()) no_se_escribio(ruta_, QString());
  const bool ok = archivo_.flush();
  const QString motivo = archivo_.errorString();
  archivo_.close();
  if (!ok || archivo_.error() != QFileDevice::NoError) no_se_escribio(ruta_, motivo);
  completo_ = true;
}

void ArchivoTexto::cerrar() {
  completar();
  // rename() puts the new file in place in one step: a reader sees the old
  // file or the new one, never a part.
  if (std::rename(QFile::encodeName(archivo_.fileName()).constData(), QFile::encodeName(ruta_).constData()) != 0)
    no_se_escribio(ruta_, QString::fromLocal8Bit(std::strerror(errno)));
}

QString leer_texto(const QString& ruta) {
  if (!QFileInfo::exists(ruta) && !QFileInfo(ruta).isSymLink())
    throw ErrorArchivo(QStringLiteral("No se pudo leer el archivo %1.").arg(QFileInfo(ruta).fileName()));
  QString t = de_cp1252(leer_archivo_comun(ruta));
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t;
}

QStringList leer_lineas(const QString& ruta) {
  QString t = leer_texto(ruta);
  if (t.isEmpty()) return {};  // an empty file has no lines; "\r\n" alone is one empty line
  if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
  return t.split(QLatin1Char('\n'));
}

}  // namespace platform
