#include "platform/archivo_texto.h"

#include "platform/errores.h"
#include "platform/lectura.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>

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

// The new file's name beside the file: hidden, named after the file, unique
// to this process and ended by kSufijoNuevo.
constexpr char kSufijoNuevo[] = ".nuevo";
QString ruta_nueva(const QString& ruta) {
  const QFileInfo f(ruta);
  return f.dir().filePath(
      QStringLiteral(".%1.%2%3").arg(f.fileName()).arg(QCoreApplication::applicationPid()).arg(kSufijoNuevo));
}

// rename() puts a new file in place in one step: a reader sees the old file
// or the new one, never a part.
void poner_en_lugar(const QString& nuevo, const QString& ruta) {
  if (std::rename(QFile::encodeName(nuevo).constData(), QFile::encodeName(ruta).constData()) != 0)
    no_se_escribio(ruta, QString::fromLocal8Bit(std::strerror(errno)));
}
}  // namespace

ArchivoTexto::ArchivoTexto(const QString& ruta) : ruta_(ruta), archivo_(ruta_nueva(ruta)) {
  if (!archivo_.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw ErrorArchivo(
        con_motivo(QStringLiteral("No se pudo crear el archivo %1.").arg(nombre(ruta)), archivo_.errorString()));
}

ArchivoTexto::~ArchivoTexto() {
  if (archivo_.isOpen()) archivo_.close();
  if (!entregado_ && archivo_.exists()) archivo_.remove();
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

void ArchivoTexto::cerrar() { poner_en_lugar(entregar(), ruta_); }

QString ArchivoTexto::entregar() {
  completar();
  entregado_ = true;
  return archivo_.fileName();
}

CambioArchivos::CambioArchivos(const QString& diario) : diario_(diario) {}

CambioArchivos::~CambioArchivos() {
  if (en_diario_) return;
  for (const Nuevo& n : nuevos_) QFile::remove(n.nuevo);
}

void CambioArchivos::agregar(ArchivoTexto& archivo) {
  const QString nuevo = archivo.entregar();
  for (Nuevo& n : nuevos_)
    if (n.ruta == archivo.ruta()) {
      // A later new file of this process for the same file was written over
      // the earlier one, under the same name.
      if (n.nuevo != nuevo) QFile::remove(n.nuevo);
      n.nuevo = nuevo;
      return;
    }
  nuevos_.push_back({nuevo, archivo.ruta()});
}

QString CambioArchivos::nuevo(const QString& ruta) const {
  for (const Nuevo& n : nuevos_)
    if (n.ruta == ruta) return n.nuevo;
  return {};
}

void CambioArchivos::confirmar() {
  // A folder in the way would stop the change halfway: it is refused first.
  for (const Nuevo& n : nuevos_)
    if (QFileInfo(n.ruta).isDir()) no_se_escribio(n.ruta, QString());
  if (nuevos_.size() > 1) {
    ArchivoTexto diario(diario_);
    for (const Nuevo& n : nuevos_) diario.linea(nombre(n.nuevo) + QLatin1Char('\t') + nombre(n.ruta));
    diario.cerrar();
    en_diario_ = true;
  }
  for (const Nuevo& n : nuevos_) poner_en_lugar(n.nuevo, n.ruta);
  nuevos_.clear();
  if (en_diario_) QFile::remove(diario_);
  en_diario_ = false;
}

void completar_cambio(const QString& diario, const QStringList& nombres) {
  const QDir carpeta = QFileInfo(diario).dir();
  if (QFileInfo::exists(diario)) {
    for (const QString& l : leer_lineas(diario)) {
      const QString nuevo = carpeta.filePath(l.section(QLatin1Char('\t'), 0, 0));
      const QString ruta = carpeta.filePath(l.section(QLatin1Char('\t'), 1));
      if (l.count(QLatin1Char('\t')) == 1 && QFileInfo::exists(nuevo)) poner_en_lugar(nuevo, ruta);
    }
    QFile::remove(diario);
  }
  // New files of a process that ended before its change was told: hidden,
  // named after one of the files (in any case, as the folder's names are
  // found) or the journal, ended by kSufijoNuevo.
  std::vector<QByteArray> prefijos{'.' + QFile::encodeName(nombre(diario)) + '.'};
  for (const QString& n : nombres) prefijos.push_back('.' + QFile::encodeName(n) + '.');
  DIR* d = ::opendir(QFile::encodeName(carpeta.path()).constData());
  if (!d) return;
  const std::size_t sufijo = std::strlen(kSufijoNuevo);
  while (const dirent* e = ::readdir(d)) {
    const std::size_t largo = std::strlen(e->d_name);
    if (e->d_name[0] != '.' || largo < sufijo || std::strcmp(e->d_name + largo - sufijo, kSufijoNuevo) != 0) continue;
    for (const QByteArray& p : prefijos)
      if (largo > std::size_t(p.size()) && qstrnicmp(e->d_name, p.constData(), uint(p.size())) == 0) {
        QFile::remove(carpeta.filePath(QFile::decodeName(e->d_name)));
        break;
      }
  }
  ::closedir(d);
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
