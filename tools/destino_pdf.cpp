#include "tools/destino_pdf.h"

#include "display/impresion_texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ejecutor {

namespace {

QString nativo(const QString& ruta) { return QDir::toNativeSeparators(ruta); }

// A PDF file ends with this mark; a file cut short (a full disk) does not.
constexpr char kFinPdf[] = "%%EOF";

// Whether the file the printer wrote is on the disk whole: its writes
// flushed to the disk without an error, and its end mark there.
bool pdf_entero(const QString& ruta) {
  const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat s {};
  char cola[64] = {};
  bool entero = ::fdatasync(fd) == 0 && ::fstat(fd, &s) == 0 && s.st_size > 0;
  if (entero) {
    const off_t desde = std::max<off_t>(0, s.st_size - off_t(sizeof cola));
    const ssize_t n = ::pread(fd, cola, sizeof cola, desde);
    entero = n > 0 && QByteArray(cola, int(n)).contains(kFinPdf);
  }
  ::close(fd);
  return entero;
}

}  // namespace

bool preparar_destino_pdf(const QString& ruta, QString& destino, QString& motivo) {
  const QFileInfo f(ruta);
  struct stat s {};
  if (::stat(QFile::encodeName(ruta).constData(), &s) == 0) {
    if (S_ISDIR(s.st_mode)) {
      motivo = QStringLiteral("%1 es una carpeta, no un archivo.").arg(nativo(ruta));
      return false;
    }
    if (!S_ISREG(s.st_mode)) {
      motivo = QStringLiteral("%1 no es un archivo común.").arg(nativo(ruta));
      return false;
    }
    destino = f.canonicalFilePath();
    return true;
  }
  if (f.isSymLink()) {
    motivo = QStringLiteral("%1 es un enlace a un archivo que no existe.").arg(nativo(ruta));
    return false;
  }
  if (!f.absoluteDir().exists()) {
    motivo = QStringLiteral("la carpeta %1 no existe.").arg(nativo(f.absolutePath()));
    return false;
  }
  destino = f.absoluteFilePath();
  return true;
}

bool imprimir_en_pdf(const QString& destino, QString& motivo) {
  const QFileInfo f(destino);
  // A new hidden file beside the target, removed again unless it takes the
  // target's place.
  QTemporaryFile nuevo(f.dir().filePath(QStringLiteral(".%1.XXXXXX.nuevo").arg(f.fileName())));
  if (!nuevo.open()) {
    motivo = QStringLiteral("no se pudo crear el archivo %1 (%2).").arg(nativo(destino), nuevo.errorString());
    return false;
  }
  nuevo.close();
  const QString ruta = nuevo.fileName();
  // The permissions of the file it replaces, or those of a new file.
  struct stat s {};
  mode_t modo = 0;
  if (::stat(QFile::encodeName(destino).constData(), &s) == 0) {
    modo = s.st_mode & 07777;
  } else {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    modo = 0666 & ~mascara;
  }
  ::chmod(QFile::encodeName(ruta).constData(), modo);
  if (!impresion::imprimir_informe_corto_pdf(ruta, motivo)) {
    // The printer names the file it wrote: the user's, not the new one.
    motivo.replace(nativo(ruta), nativo(destino));
    return false;
  }
  if (!pdf_entero(ruta)) {
    motivo = QStringLiteral("no se pudo escribir el archivo %1 entero (¿disco lleno?).").arg(nativo(destino));
    return false;
  }
  if (std::rename(QFile::encodeName(ruta).constData(), QFile::encodeName(destino).constData()) != 0) {
    motivo = QStringLiteral("no se pudo escribir el archivo %1 (%2).")
                 .arg(nativo(destino), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  nuevo.setAutoRemove(false);
  return true;
}

}  // namespace ejecutor
