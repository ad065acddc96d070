#include "tools/destino_pdf.h"

#include "display/impresion_texto.h"
#include "platform/archivo_nuevo.h"
#include "platform/archivo_texto.h"
#include "platform/errores.h"
#include "platform/lectura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <climits>
#include <cerrno>
#include <signal.h>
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
// flushed to the disk through the handle that made it, and its end mark
// there. 0, the system's error of the flush, or -1 when the file is cut
// short.
int pdf_entero(int fd) {
  if (::fdatasync(fd) != 0) return errno;
  struct stat s {};
  if (::fstat(fd, &s) != 0) return errno;
  char cola[64] = {};
  const off_t desde = std::max<off_t>(0, s.st_size - off_t(sizeof cola));
  const ssize_t n = s.st_size > 0 ? ::pread(fd, cola, sizeof cola, desde) : 0;
  return n > 0 && QByteArray(cola, int(n)).contains(kFinPdf) ? 0 : -1;
}

// The printout is written to a hidden file beside the target, named after
// the target (cut to fit a name's 255 bytes) and this process:
// ".informe.pdf.4711.pdf-nuevo".
using platform::kSufijoPdf;

// Removes the printouts that killed runs left beside the target: its own
// new files (no other file's), of this user, whose process no longer runs
// (a live one is still writing its own).
void quitar_pdf_abandonados(const QFileInfo& destino) {
  platform::quitar_nuevos(destino.absolutePath(), {destino.fileName()}, kSufijoPdf, Qt::CaseSensitive,
                          [](qint64 proceso, unsigned dueno) {
                            return proceso > 0 && proceso <= std::numeric_limits<pid_t>::max() &&
                                   proceso != ::getpid() && ::kill(pid_t(proceso), 0) != 0 && errno == ESRCH &&
                                   dueno == ::geteuid();
                          });
}

// The reason of a printout that could not be written whole.
bool no_se_escribio(const QString& destino, int error, QString& motivo) {
  motivo = platform::con_motivo(QStringLiteral("no se pudo escribir el archivo %1.").arg(ruta_visible(destino)),
                                platform::texto_error_nuevo(error));
  return false;
}

// Whether the system and the report's journal can take the name `ruta`, in
// one pass over it: no part of it over a name's 255 bytes, the whole path
// within the system's limit and within what the journal of the report's
// change can name (platform::acompanante_cabe).
bool nombre_cabe(const QString& ruta) {
  const QByteArray b = QFile::encodeName(ruta);
  qsizetype parte = 0;
  for (char c : b) {
    parte = c == '/' ? 0 : parte + 1;
    if (parte > NAME_MAX) return false;
  }
  if (b.size() >= PATH_MAX) return false;
  return platform::acompanante_cabe(QFileInfo(ruta).absoluteFilePath());
}

// A path too long to be shown whole on a message line: its beginning.
QString ruta_abreviada(const QString& ruta) {
  constexpr qsizetype kMostrado = 60;
  return ruta.size() <= kMostrado ? ruta_visible(ruta) : ruta_visible(ruta.left(kMostrado)) + QStringLiteral("…");
}

}  // namespace

bool preparar_destino_pdf(const QString& ruta, QString& destino, QString& motivo) {
  if (!nombre_cabe(ruta)) {
    motivo = QStringLiteral("el nombre del archivo %1 es demasiado largo.").arg(ruta_abreviada(ruta));
    return false;
  }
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
      // A file this user may not write is not replaced, nor one that nobody
      // may write (which does not stop the superuser).
      struct stat s {};
      const QByteArray ruta_c = QFile::encodeName(ruta);
      const int sin_escritura = ::access(ruta_c.constData(), W_OK) == 0 ? 0 : errno;
      // A failure to look (a failing disk, no memory) is said as it is.
      if (sin_escritura != 0 && sin_escritura != EACCES && sin_escritura != EROFS && sin_escritura != EPERM)
        return no_se_escribio(ruta, sin_escritura, motivo);
      if (sin_escritura != 0 ||
          (::stat(ruta_c.constData(), &s) == 0 && (s.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)) {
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

bool ImpresionPdf::imprimir(QString& motivo) {
  quitar_pdf_abandonados(QFileInfo(destino_));
  // Made as a new file is (the process's umask applied by the system, which
  // gives the permissions of a new PDF), then kept to its owner while it is
  // written; held open until it takes its place, and written only through
  // that handle: whatever is put at its name meanwhile is never written.
  nuevo_ = platform::ArchivoNuevo(destino_, kSufijoPdf);
  if (!nuevo_.abierto()) {
    motivo = platform::con_motivo(QStringLiteral("no se pudo crear el archivo %1.").arg(ruta_visible(destino_)),
                                  platform::texto_error_sistema(nuevo_.error()));
    return false;
  }
  struct stat s {};
  modo_nuevo_ = ::fstat(nuevo_.descriptor(), &s) == 0 ? (s.st_mode & 07777) : mode_t(0644);
  ::fchmod(nuevo_.descriptor(), 0600);
  bool impreso = false;
  {
    QFile archivo;
    if (!archivo.open(nuevo_.descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
      return no_se_escribio(destino_, EBADF, motivo);
    impreso = impresion::imprimir_informe_corto_pdf(archivo, ruta_visible(destino_), motivo);
  }
  if (!impreso) {
    nuevo_.quitar();
    return false;
  }
  if (const int error = pdf_entero(nuevo_.descriptor())) {
    nuevo_.quitar();
    if (error > 0) return no_se_escribio(destino_, error, motivo);
    motivo = QStringLiteral("no se pudo escribir el archivo %1 entero.").arg(ruta_visible(destino_));
    return false;
  }
  return true;
}

bool ImpresionPdf::poner(QString& motivo) {
  // The permissions of the file it replaces, or those of a new file, set on
  // the finished file through its handle.
  struct stat s {};
  const mode_t modo =
      ::stat(QFile::encodeName(destino_).constData(), &s) == 0 ? mode_t(s.st_mode & 07777) : mode_t(modo_nuevo_);
  int error = ::fchmod(nuevo_.descriptor(), modo) == 0 ? 0 : errno;
  // Only the file printed here takes the target's place: poner() checks
  // that its name still holds it.
  if (!error) error = nuevo_.poner(destino_);
  if (error) {
    nuevo_.quitar();
    return no_se_escribio(destino_, error, motivo);
  }
  return true;
}

}  // namespace ejecutor
