/*
 * Finds the system's folder: a folder set through fijar_carpeta_sistema, kept in one
 * function-local static, overrides the running executable's folder. Also gives the working folder
 * and the program's folder as raw bytes, says why a folder is unusable by probing it with stat and
 * access, and finds the folder's files regardless of letter case.
 */
#include "platform/sistema.h"

#include "platform/errores.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
QString& carpeta_fijada() {
  // Shared by fijar_carpeta_sistema, which writes it, and carpeta_sistema, which reads it.
  static QString carpeta;
  return carpeta;
}
}  // namespace

void fijar_carpeta_sistema(const QString& carpeta) {
  // An empty name goes back to the executable's folder.
  carpeta_fijada() = carpeta.isEmpty() ? QString() : QDir(carpeta).absolutePath();
}

QString carpeta_sistema() {
  // With nothing set and no QCoreApplication yet, the empty string is returned.
  if (carpeta_fijada().isEmpty() && QCoreApplication::instance())
    return QCoreApplication::applicationDirPath();
  return carpeta_fijada();
}

QByteArray carpeta_de_trabajo() {
  char* c = ::getcwd(nullptr, 0);
  if (!c) return {};
  QByteArray r(c);
  std::free(c);
  return r;
}

QByteArray carpeta_del_programa() {
  QByteArray propio(PATH_MAX, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", propio.data(), std::size_t(propio.size()));
  // readlink neither ends the text with a NUL nor reports cutting it, so a result filling the
  // buffer may be cut and is refused.
  if (n <= 0 || n >= propio.size()) return {};
  propio.truncate(n);
  const qsizetype barra = propio.lastIndexOf('/');
  // A program directly under "/" gives "/".
  return barra <= 0 ? QByteArray("/") : propio.left(barra);
}

QString motivo_sin_carpeta(const QString& carpeta, int* error_sistema) {
  const QByteArray ruta = QFile::encodeName(carpeta);
  const QString nombre = nombre_visible(carpeta);
  if (error_sistema) *error_sistema = 0;
  const auto sin_entrada = [&](int error) {
    if (error_sistema) *error_sistema = error;
    return con_motivo(QStringLiteral("no se puede entrar en la carpeta %1").arg(nombre), texto_error_sistema(error));
  };
  struct stat st {};
  if (::stat(ruta.constData(), &st) != 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR)
      return QStringLiteral("no existe la carpeta %1").arg(nombre);
    return sin_entrada(error);
  }
  if (!S_ISDIR(st.st_mode)) return QStringLiteral("%1 no es una carpeta").arg(nombre);
  // On a directory, X_OK tests search permission.
  if (::access(ruta.constData(), X_OK) != 0) return sin_entrada(errno);
  return QString();
}

QString archivo_sistema(const QString& nombre) {
  const QDir carpeta(carpeta_sistema());
  const QString exacto = carpeta.filePath(nombre);
  // The exact spelling is tried first so the folder is listed only on a miss.
  if (QFileInfo::exists(exacto)) return exacto;
  const QStringList todos = carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& archivo : todos)
    if (archivo.compare(nombre, Qt::CaseInsensitive) == 0) return carpeta.filePath(archivo);
  return exacto;
}

}  // namespace platform
