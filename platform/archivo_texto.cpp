#include "platform/archivo_texto.h"

#include "platform/lectura.h"

#include <QFileInfo>
#include <cerrno>

namespace platform {

QByteArray a_cp1252(const QString& texto) {
  QByteArray r(texto.size(), Qt::Uninitialized);
  char* d = r.data();
  for (QChar c : texto) *d++ = c.unicode() < 256 ? char(c.unicode()) : '?';
  return r;
}

QString de_cp1252(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

ErrorArchivo error_al_escribir(const QString& ruta, int error) {
  return ErrorArchivo(con_motivo(QStringLiteral("No se pudo escribir el archivo %1.").arg(QFileInfo(ruta).fileName()),
                                 error ? texto_error_nuevo(error) : QString()));
}

namespace {
// Bytes kept before they are handed to the system.
constexpr qsizetype kBloque = 64 * 1024;
}  // namespace

ArchivoTexto::ArchivoTexto(const QString& ruta) : ruta_(ruta), nuevo_(ruta, kSufijoNuevo) {
  if (!nuevo_.abierto())
    throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo crear el archivo %1.").arg(QFileInfo(ruta).fileName()),
                                  texto_error_sistema(nuevo_.error())));
}

ArchivoTexto::~ArchivoTexto() = default;

void ArchivoTexto::vaciar() {
  if (pendiente_.isEmpty()) return;
  const int error = nuevo_.escribir(pendiente_.constData(), pendiente_.size());
  pendiente_.clear();
  // The system's own error of the write that failed (a full disk cutting
  // it halfway too), in the almanac's words.
  if (error) throw error_al_escribir(ruta_, error);
}

void ArchivoTexto::linea(const QString& texto) {
  if (completo_ || !nuevo_.abierto()) throw error_al_escribir(ruta_, EBADF);
  pendiente_ += a_cp1252(texto);
  pendiente_.append("\r\n", 2);
  if (pendiente_.size() >= kBloque) vaciar();
}

void ArchivoTexto::bytes(const QByteArray& contenido) {
  if (completo_ || !nuevo_.abierto()) throw error_al_escribir(ruta_, EBADF);
  pendiente_ += contenido;
  if (pendiente_.size() >= kBloque) vaciar();
}

void ArchivoTexto::completar() {
  if (completo_) return;
  if (!nuevo_.abierto()) throw error_al_escribir(ruta_, EBADF);
  vaciar();
  completo_ = true;
}

void ArchivoTexto::cerrar() {
  completar();
  // Its data on the disk before it takes the place of the old file: a power
  // cut after the rename leaves the new file whole, never an empty one.
  if (const int error = nuevo_.sincronizar()) throw error_al_escribir(ruta_, error);
  if (const int error = nuevo_.poner(ruta_)) throw error_al_escribir(ruta_, error);
}

ArchivoNuevo ArchivoTexto::entregar() {
  completar();
  return std::move(nuevo_);
}

int quitar_nuevos(const QString& carpeta, const QStringList& nombres) {
  // New files of a process that ended before its change was told: hidden,
  // named after one of the files (in any case, as the folder's names are
  // found) and a process, ended by kSufijoNuevo. The holder of the folder
  // is the only process writing its files.
  return quitar_nuevos(carpeta, nombres, kSufijoNuevo, Qt::CaseInsensitive);
}

namespace {
// A report file's bytes as text, its line ends "\n".
QString texto_de(const QByteArray& bytes) { return de_cp1252(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

QStringList lineas_de_texto(QString t) {
  if (t.isEmpty()) return {};  // an empty file has no lines; "\r\n" alone is one empty line
  if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
  return t.split(QLatin1Char('\n'));
}
}  // namespace

QString leer_texto(const QString& ruta) {
  if (!QFileInfo::exists(ruta) && !QFileInfo(ruta).isSymLink())
    throw ErrorArchivo(QStringLiteral("No se pudo leer el archivo %1.").arg(QFileInfo(ruta).fileName()));
  return texto_de(leer_archivo_comun(ruta));
}

QStringList leer_lineas(const QString& ruta) { return lineas_de_texto(leer_texto(ruta)); }

QStringList lineas_de(const QByteArray& bytes) { return lineas_de_texto(texto_de(bytes)); }

}  // namespace platform
