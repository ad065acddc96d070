#include "tools/destino_pdf.h"

#include "display/impresion_texto.h"
#include "platform/errores.h"
#include "platform/lectura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <signal.h>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ejecutor {

namespace {

// A path as a message line shows it.
QString ruta_visible(const QString& ruta) { return platform::nombre_visible(QDir::toNativeSeparators(ruta)); }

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

// The printout is written to a hidden file beside the target, named after
// the target (cut to fit a name's 255 bytes) and this process:
// ".informe.pdf.4711.pdf-nuevo".
constexpr char kSufijoPdf[] = ".pdf-nuevo";
constexpr std::size_t kMayorNombre = 255;

QString ruta_pdf_nuevo(const QFileInfo& destino) {
  const QByteArray cola = '.' + QByteArray::number(qint64(::getpid())) + kSufijoPdf;
  QString base = destino.fileName();
  while (!base.isEmpty() && std::size_t(QFile::encodeName(base).size() + 1 + cola.size()) > kMayorNombre)
    base.chop(1);
  return destino.dir().filePath(QLatin1Char('.') + base + QFile::decodeName(cola));
}

// The process named in such a file's name, or 0 when it is no such name.
pid_t proceso_de(const char* nombre) {
  const std::size_t largo = std::strlen(nombre);
  const std::size_t sufijo = std::strlen(kSufijoPdf);
  if (nombre[0] != '.' || largo <= sufijo + 2 || std::strcmp(nombre + largo - sufijo, kSufijoPdf) != 0) return 0;
  std::size_t i = largo - sufijo;
  const std::size_t fin = i;
  while (i > 1 && nombre[i - 1] >= '0' && nombre[i - 1] <= '9') --i;
  if (i == fin || fin - i > 9 || nombre[i - 1] != '.') return 0;
  return pid_t(std::atol(std::string(nombre + i, fin - i).c_str()));
}

// Removes the printouts that killed runs left in `carpeta`: files under the
// name above, of this user, whose process no longer runs (a live one is
// still writing its own).
void quitar_pdf_abandonados(const QString& carpeta) {
  DIR* d = ::opendir(QFile::encodeName(carpeta).constData());
  if (!d) return;
  while (const dirent* e = ::readdir(d)) {
    const pid_t proceso = proceso_de(e->d_name);
    if (proceso <= 0 || proceso == ::getpid() || ::kill(proceso, 0) == 0 || errno != ESRCH) continue;
    struct stat s {};
    if (::fstatat(::dirfd(d), e->d_name, &s, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(s.st_mode) &&
        s.st_uid == ::geteuid())
      ::unlinkat(::dirfd(d), e->d_name, 0);
  }
  ::closedir(d);
}

}  // namespace

bool preparar_destino_pdf(const QString& ruta, QString& destino, QString& motivo) {
  const QFileInfo f(ruta);
  switch (platform::clase_de_ruta(ruta, platform::Enlaces::Seguir)) {
    case platform::ClaseRuta::Carpeta:
      motivo = QStringLiteral("%1 es una carpeta, no un archivo.").arg(ruta_visible(ruta));
      return false;
    case platform::ClaseRuta::Otra:
      motivo = QStringLiteral("%1 no es un archivo común.").arg(ruta_visible(ruta));
      return false;
    case platform::ClaseRuta::Enlace:
      motivo = QStringLiteral("%1 es un enlace a un archivo que no existe.").arg(ruta_visible(ruta));
      return false;
    case platform::ClaseRuta::ArchivoComun: {
      // A file nobody may write is not replaced.
      struct stat s {};
      const QByteArray ruta_c = QFile::encodeName(ruta);
      if (::stat(ruta_c.constData(), &s) == 0 && (s.st_mode & S_IWUSR) == 0) {
        motivo = QStringLiteral("el archivo %1 es de solo lectura.").arg(ruta_visible(ruta));
        return false;
      }
      destino = f.canonicalFilePath();
      return true;
    }
    case platform::ClaseRuta::Ninguna:
      break;
  }
  if (!f.absoluteDir().exists()) {
    motivo = QStringLiteral("la carpeta %1 no existe.").arg(ruta_visible(f.absolutePath()));
    return false;
  }
  destino = f.absoluteFilePath();
  return true;
}

bool imprimir_en_pdf(const QString& destino, QString& motivo) {
  const QFileInfo f(destino);
  quitar_pdf_abandonados(f.absolutePath());
  const QString ruta = ruta_pdf_nuevo(f);
  const QByteArray ruta_nueva_c = QFile::encodeName(ruta);
  const auto fallo = [&](const QString& texto) {
    ::unlink(ruta_nueva_c.constData());
    motivo = texto;
    return false;
  };
  // Made as a new file is (the process's umask applied by the system, which
  // gives the permissions of a new PDF), then kept to its owner while it is
  // written.
  ::unlink(ruta_nueva_c.constData());  // this process's own, from a process of the same number
  const int fd = ::open(ruta_nueva_c.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    motivo = platform::con_motivo(QStringLiteral("no se pudo crear el archivo %1.").arg(ruta_visible(destino)),
                                  platform::texto_error_sistema(errno));
    return false;
  }
  struct stat s {};
  const mode_t modo_nuevo = ::fstat(fd, &s) == 0 ? (s.st_mode & 07777) : mode_t(0644);
  ::fchmod(fd, 0600);
  ::close(fd);
  if (!impresion::imprimir_informe_corto_pdf(ruta, motivo)) {
    // The printer names the file it wrote: the user's, not the new one.
    motivo.replace(QDir::toNativeSeparators(ruta), ruta_visible(destino));
    return fallo(motivo);
  }
  if (!pdf_entero(ruta))
    return fallo(QStringLiteral("no se pudo escribir el archivo %1 entero (¿disco lleno?).").arg(ruta_visible(destino)));
  // The permissions of the file it replaces, or those of a new file, set on
  // the finished file.
  const mode_t modo =
      ::stat(QFile::encodeName(destino).constData(), &s) == 0 ? mode_t(s.st_mode & 07777) : modo_nuevo;
  if (::chmod(ruta_nueva_c.constData(), modo) != 0 ||
      std::rename(ruta_nueva_c.constData(), QFile::encodeName(destino).constData()) != 0)
    return fallo(platform::con_motivo(QStringLiteral("no se pudo escribir el archivo %1.").arg(ruta_visible(destino)),
                                      platform::texto_error_sistema(errno)));
  return true;
}

}  // namespace ejecutor
