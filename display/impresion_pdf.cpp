#include "display/impresion_pdf.h"

#include "platform/diario.h"
#include "platform/errores.h"
#include "platform/lectura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace impresion {

namespace {

// A path as a message line shows it.
QString ruta_visible(const QString& ruta) { return platform::nombre_visible(QDir::toNativeSeparators(ruta)); }

// A PDF file ends with this mark; a file cut short (a full disk) does not.
constexpr char kFinPdf[] = "%%EOF";

// Whether the file the printer wrote is on the disk whole: its writes
// flushed to the disk through the handle that made it, and its end mark
// there. 0, the system's error of the flush, or -1 when the file is cut
// short.
int pdf_entero(platform::ArchivoNuevo& nuevo) {
  if (const int error = nuevo.sincronizar()) return error;
  struct stat s {};
  if (::fstat(nuevo.descriptor(), &s) != 0) return errno;
  char cola[64] = {};
  const off_t desde = std::max<off_t>(0, s.st_size - off_t(sizeof cola));
  const ssize_t n = s.st_size > 0 ? ::pread(nuevo.descriptor(), cola, sizeof cola, desde) : 0;
  return n > 0 && QByteArray(cola, int(n)).contains(kFinPdf) ? 0 : -1;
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
  return platform::acompanante_cabe(QFileInfo(ruta).absoluteFilePath(), kSufijoPdf);
}

// A path too long to be shown whole on a message line: its beginning.
QString ruta_abreviada(const QString& ruta) {
  constexpr qsizetype kMostrado = 60;
  return ruta.size() <= kMostrado ? ruta_visible(ruta) : ruta_visible(ruta.left(kMostrado)) + QStringLiteral("…");
}

}  // namespace

bool destino_pdf(const QString& ruta, QString& destino, QString& motivo) {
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

bool dibujar_pdf(const QString& destino, const DibujoPdf& dibujar, platform::ArchivoNuevo& nuevo,
                 unsigned& modo_nuevo, QString& motivo) {
  nuevo = platform::nuevo_del_usuario(destino, kSufijoPdf, modo_nuevo);
  if (!nuevo.abierto()) {
    motivo = platform::con_motivo(QStringLiteral("no se pudo crear el archivo %1.").arg(ruta_visible(destino)),
                                  platform::texto_error_sistema(nuevo.error()));
    return false;
  }
  bool impreso = false;
  {
    QFile archivo;
    if (!archivo.open(nuevo.descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
      nuevo.quitar();
      return no_se_escribio(destino, EBADF, motivo);
    }
    impreso = dibujar(archivo, ruta_visible(destino), motivo);
  }
  if (!impreso) {
    nuevo.quitar();
    return false;
  }
  if (const int error = pdf_entero(nuevo)) {
    nuevo.quitar();
    if (error > 0) return no_se_escribio(destino, error, motivo);
    motivo = QStringLiteral("no se pudo escribir el archivo %1 entero.").arg(ruta_visible(destino));
    return false;
  }
  return true;
}

bool poner_pdf(const QString& destino, platform::ArchivoNuevo& nuevo, unsigned modo_nuevo, QString& motivo,
               bool en_cambio) {
  int carpeta = 0;
  const int error = platform::poner_del_usuario(nuevo, destino, modo_nuevo, en_cambio ? &carpeta : nullptr);
  if (error) return no_se_escribio(destino, error, motivo);
  if (carpeta == 0) return true;
  motivo = platform::con_motivo(QStringLiteral("no se pudo terminar de escribir la carpeta %1.")
                                    .arg(ruta_visible(QFileInfo(destino).absolutePath())),
                                platform::texto_error_sistema(carpeta)) +
           platform::texto_a_medias();
  return false;
}

bool escribir_pdf(const QString& ruta, const DibujoPdf& dibujar, QString& motivo) {
  QString destino;
  platform::ArchivoNuevo nuevo;
  unsigned modo_nuevo = 0644;
  return destino_pdf(ruta, destino, motivo) && dibujar_pdf(destino, dibujar, nuevo, modo_nuevo, motivo) &&
         poner_pdf(destino, nuevo, modo_nuevo, motivo);
}

}  // namespace impresion
