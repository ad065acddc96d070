#include "platform/archivo_texto.h"

#include "platform/errores.h"

#include <QFileInfo>

namespace platform {

QByteArray a_cp1252(const QString& texto) {
  QByteArray r(texto.size(), Qt::Uninitialized);
  char* d = r.data();
  for (QChar c : texto) *d++ = c.unicode() < 256 ? char(c.unicode()) : '?';
  return r;
}

QString de_cp1252(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

ArchivoTexto::ArchivoTexto(const QString& ruta) : archivo_(ruta) {
  if (!archivo_.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo crear el archivo %1.").arg(QFileInfo(ruta).fileName()),
                                  archivo_.errorString()));
}

ArchivoTexto::~ArchivoTexto() {
  if (archivo_.isOpen()) archivo_.close();
}

void ArchivoTexto::linea(const QString& texto) {
  QByteArray b = a_cp1252(texto);
  b.append("\r\n", 2);
  if (archivo_.write(b) != b.size())
    throw ErrorArchivo(con_motivo(
        QStringLiteral("No se pudo escribir el archivo %1.").arg(QFileInfo(archivo_.fileName()).fileName()),
        archivo_.errorString()));
}

void ArchivoTexto::cerrar() {
  if (!archivo_.isOpen()) return;
  const bool ok = archivo_.flush();
  archivo_.close();
  if (!ok || archivo_.error() != QFileDevice::NoError)
    throw ErrorArchivo(QStringLiteral("No se pudo escribir el archivo %1.").arg(QFileInfo(archivo_.fileName()).fileName()));
}

QString leer_texto(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly))
    throw ErrorArchivo(QStringLiteral("No se pudo leer el archivo %1.").arg(QFileInfo(ruta).fileName()));
  QString t = de_cp1252(f.readAll());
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
