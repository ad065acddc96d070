#include "display/impresion_pdf.h"

#include "foundations/informe.h"
#include "platform/diario.h"
#include "platform/errores.h"
#include "time/archivos_juliano.h"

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
// there. 0, the system's error of the flush or of reading the end back, or
// -1 when the file is cut short.
int pdf_entero(platform::ArchivoNuevo& nuevo) {
  if (const int error = nuevo.sincronizar()) return error;
  struct stat s {};
  if (::fstat(nuevo.descriptor(), &s) != 0) return errno;
  char cola[64] = {};
  const off_t desde = std::max<off_t>(0, s.st_size - off_t(sizeof cola));
  ssize_t n = 0;
  if (s.st_size > 0) {
    do n = ::pread(nuevo.descriptor(), cola, sizeof cola, desde);
    while (n < 0 && errno == EINTR);
    if (n < 0) return errno;
  }
  return n > 0 && QByteArray(cola, int(n)).contains(kFinPdf) ? 0 : -1;
}

// The reason of a printout that could not be written whole.
bool no_se_escribio(const QString& destino, int error, QString& motivo) {
  motivo = platform::con_motivo(QStringLiteral("no se pudo escribir el archivo %1.").arg(ruta_visible(destino)),
                                platform::texto_error_nuevo(error));
  return false;
}

}  // namespace

QStringList escritos_por_los_pedidos() {
  return archivos_informe(FormaInforme::Corta) + archivos_informe(FormaInforme::Larga) + archivos_juliano();
}

SalidaPdf::SalidaPdf(platform::ArchivoNuevo& nuevo) : nuevo_(nuevo) {
  open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 SalidaPdf::writeData(const char* datos, qint64 largo) {
  if (error_ == 0) error_ = nuevo_.escribir(datos, largo);
  if (error_ != 0) {
    setErrorString(platform::texto_error_sistema(error_));
    return -1;
  }
  return largo;
}

bool dibujar_pdf(const QString& destino, const DibujoPdf& dibujar, platform::ArchivoNuevo& nuevo,
                 unsigned& modo_nuevo, QString& motivo) {
  nuevo = platform::nuevo_del_usuario(destino, kSufijoImpreso, modo_nuevo);
  if (!nuevo.abierto()) {
    motivo = platform::con_motivo(QStringLiteral("no se pudo crear el archivo %1.").arg(ruta_visible(destino)),
                                  platform::texto_error_sistema(nuevo.error()));
    return false;
  }
  bool impreso = false;
  {
    SalidaPdf archivo(nuevo);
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

platform::DestinoUsuario juzgar_pdf(const QString& ruta) {
  return platform::juzgar_destino(ruta, escritos_por_los_pedidos(), kSufijoImpreso);
}

bool escribir_pdf(const QString& ruta, const DibujoPdf& dibujar, QString& motivo) {
  const platform::DestinoUsuario juicio = juzgar_pdf(ruta);
  if (!juicio.aceptado()) {
    motivo = juicio.motivo();
    return false;
  }
  platform::ArchivoNuevo nuevo;
  unsigned modo_nuevo = 0644;
  return dibujar_pdf(juicio.ruta, dibujar, nuevo, modo_nuevo, motivo) &&
         poner_pdf(juicio.ruta, nuevo, modo_nuevo, motivo);
}

}  // namespace impresion
