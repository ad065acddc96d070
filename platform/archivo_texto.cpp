#include "platform/archivo_texto.h"

#include "platform/errores.h"
#include "platform/lectura.h"
#include "platform/mensajes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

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

// Why a write failed. A write that a full disk cuts after part of it went
// through leaves the file without a reason ("Unknown error"): the system's
// error of the write that failed tells it.
QString motivo_de_escritura(const QFile& f) {
  const int error = errno;
  if (error != 0 && (f.error() == QFileDevice::NoError || f.errorString() == QLatin1String("Unknown error")))
    return texto_error_sistema(error);
  return f.errorString();
}

// The new file's name beside the file: hidden, named after the file and the
// process that writes it, and ended by kSufijoNuevo: ".SALIDA.TXT.4711.nuevo".
constexpr char kSufijoNuevo[] = ".nuevo";
QString nombre_nuevo(const QString& nombre_archivo, qint64 proceso) {
  return QStringLiteral(".%1.%2%3").arg(nombre_archivo).arg(proceso).arg(QLatin1String(kSufijoNuevo));
}
QString ruta_nueva(const QString& ruta) {
  const QFileInfo f(ruta);
  return f.dir().filePath(nombre_nuevo(f.fileName(), QCoreApplication::applicationPid()));
}

// Whether `nombre_archivo` is the new file's name of `destino` written by
// some process: "." destino "." digits kSufijoNuevo, the name `destino`
// matched without regard to letter case, as the folder's names are.
bool es_nuevo_de(const QString& nombre_archivo, const QString& destino) {
  const QString sufijo = QLatin1String(kSufijoNuevo);
  const qsizetype inicio = destino.size() + 2;
  if (nombre_archivo.size() <= inicio + sufijo.size() || !nombre_archivo.startsWith(QLatin1Char('.')) ||
      nombre_archivo[inicio - 1] != QLatin1Char('.') || !nombre_archivo.endsWith(sufijo) ||
      nombre_archivo.mid(1, destino.size()).compare(destino, Qt::CaseInsensitive) != 0)
    return false;
  const QString proceso = nombre_archivo.mid(inicio, nombre_archivo.size() - inicio - sufijo.size());
  for (QChar c : proceso)
    if (!c.isDigit() || c.unicode() > 127) return false;
  return true;
}

// rename() puts a new file in place in one step: a reader sees the old file
// or the new one, never a part. The error number, or 0.
int renombrar(const QString& nuevo, const QString& ruta) {
  return std::rename(QFile::encodeName(nuevo).constData(), QFile::encodeName(ruta).constData()) == 0 ? 0 : errno;
}

// A new file's data on the disk before it takes the place of `ruta`: a
// power cut after the rename leaves the new file whole, never an empty one.
void sincronizar(const QString& nuevo, const QString& ruta) {
  const int fd = ::open(QFile::encodeName(nuevo).constData(), O_RDONLY | O_CLOEXEC);
  const int error = fd < 0 ? errno : ::fdatasync(fd) == 0 ? 0 : errno;
  if (fd >= 0) ::close(fd);
  if (error) no_se_escribio(ruta, texto_error_sistema(error));
}

// The folder's names (its renames) on the disk.
void sincronizar_carpeta(const QString& carpeta) {
  const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Largest journal read: far more than the few lines of the report files
// that CambioArchivos writes.
constexpr qint64 kMayorDiario = 4096;

// The name a journal that cannot be followed is set aside under.
QString ruta_apartada(const QString& diario) { return diario + QStringLiteral(".apartado"); }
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
  errno = 0;
  if (archivo_.write(b) != b.size()) no_se_escribio(ruta_, motivo_de_escritura(archivo_));
}

void ArchivoTexto::bytes(const QByteArray& contenido) {
  errno = 0;
  if (archivo_.write(contenido) != contenido.size()) no_se_escribio(ruta_, motivo_de_escritura(archivo_));
}

void ArchivoTexto::completar() {
  if (completo_) return;
  if (!archivo_.isOpen()) no_se_escribio(ruta_, QString());
  errno = 0;
  const bool ok = archivo_.flush();
  const QString motivo = motivo_de_escritura(archivo_);
  archivo_.close();
  if (!ok || archivo_.error() != QFileDevice::NoError) no_se_escribio(ruta_, motivo);
  completo_ = true;
}

void ArchivoTexto::cerrar() {
  completar();
  sincronizar(archivo_.fileName(), ruta_);
  // Handed over only once in place: a new file that cannot take its place
  // is removed with this object.
  if (const int error = renombrar(archivo_.fileName(), ruta_)) no_se_escribio(ruta_, texto_error_sistema(error));
  entregado_ = true;
}

QString ArchivoTexto::entregar() {
  completar();
  entregado_ = true;
  return archivo_.fileName();
}

CambioArchivos::CambioArchivos(const QString& diario) : diario_(diario) {}

CambioArchivos::~CambioArchivos() {
  if (en_diario_) return;
  for (const Reemplazo& r : reemplazos_) QFile::remove(r.nuevo);
}

void CambioArchivos::agregar(ArchivoTexto& archivo) {
  const QString nuevo = archivo.entregar();
  for (Reemplazo& r : reemplazos_)
    if (r.destino == archivo.ruta()) {
      // A later new file of this process for the same file was written over
      // the earlier one, under the same name.
      if (r.nuevo != nuevo) QFile::remove(r.nuevo);
      r.nuevo = nuevo;
      return;
    }
  reemplazos_.push_back({nuevo, archivo.ruta()});
}

QString CambioArchivos::nuevo(const QString& ruta) const {
  for (const Reemplazo& r : reemplazos_)
    if (r.destino == ruta) return r.nuevo;
  return {};
}

void CambioArchivos::comprobar() const {
  // A folder in the way would stop the change halfway.
  for (const Reemplazo& r : reemplazos_)
    if (clase_de_ruta(r.destino, Enlaces::NoSeguir) == ClaseRuta::Carpeta)
      no_se_escribio(r.destino, texto_error_sistema(EISDIR));
}

void CambioArchivos::confirmar() {
  comprobar();
  for (const Reemplazo& r : reemplazos_) sincronizar(r.nuevo, r.destino);
  if (reemplazos_.size() > 1) {
    // Every new file and the journal are on the disk before the journal
    // takes its place: a power cut never leaves a journal that
    // names less than the renames done.
    ArchivoTexto diario(diario_);
    for (const Reemplazo& r : reemplazos_) diario.linea(nombre(r.nuevo) + QLatin1Char('\t') + nombre(r.destino));
    diario.cerrar();
    en_diario_ = true;
  }
  // A new file that cannot take its place is removed; the others still take
  // theirs, so the folder holds as much of the change as it can.
  QString fallido;
  int error = 0;
  std::size_t puestos = 0;
  for (const Reemplazo& r : reemplazos_) {
    if (const int e = renombrar(r.nuevo, r.destino)) {
      QFile::remove(r.nuevo);
      if (!error) {
        error = e;
        fallido = r.destino;
      }
    } else {
      ++puestos;
    }
  }
  reemplazos_.clear();
  if (en_diario_) {
    // The renames on the disk before the journal goes.
    sincronizar_carpeta(QFileInfo(diario_).absolutePath());
    QFile::remove(diario_);
  }
  en_diario_ = false;
  if (!error) return;
  const QString frase = QStringLiteral("No se pudo escribir el archivo %1.").arg(nombre(fallido));
  if (puestos == 0) throw ErrorArchivo(con_motivo(frase, texto_error_sistema(error)));
  throw ErrorArchivo(con_motivo(frase, texto_error_sistema(error)) +
                     QStringLiteral(" Los otros archivos del cambio ya se reemplazaron."));
}

int quitar_nuevos(const QString& carpeta, const QStringList& nombres) {
  // New files of a process that ended before its change was told: hidden,
  // named after one of the files (in any case, as the folder's names are
  // found) and a process, ended by kSufijoNuevo. Only regular files: what
  // is no file under such a name was made by nobody here.
  DIR* d = ::opendir(QFile::encodeName(carpeta).constData());
  if (!d) return 0;
  int quitados = 0;
  const QDir dir(carpeta);
  const std::size_t sufijo = std::strlen(kSufijoNuevo);
  while (const dirent* e = ::readdir(d)) {
    const std::size_t largo = std::strlen(e->d_name);
    if (e->d_name[0] != '.' || largo < sufijo || std::strcmp(e->d_name + largo - sufijo, kSufijoNuevo) != 0) continue;
    const QString n = QFile::decodeName(e->d_name);
    for (const QString& destino : nombres)
      if (es_nuevo_de(n, destino)) {
        const QString ruta = dir.filePath(n);
        if (clase_de_ruta(ruta, Enlaces::NoSeguir) == ClaseRuta::ArchivoComun && QFile::remove(ruta)) ++quitados;
        break;
      }
  }
  ::closedir(d);
  return quitados;
}

namespace {

// The renames a journal tells, when it can be followed: every line a file
// of `nombres` and, beside it, that file's own new file, a regular file when
// it is still there; no file twice. Anything else, an empty journal too, is
// no journal this system wrote whole.
bool leer_diario(const QString& diario, const QStringList& nombres, std::vector<std::pair<QString, QString>>& renombres) {
  const QDir carpeta = QFileInfo(diario).dir();
  QStringList lineas;
  try {
    lineas = leer_lineas(diario);
  } catch (const ErrorArchivo&) {
    return false;
  }
  if (lineas.isEmpty()) return false;
  for (const QString& l : lineas) {
    const QStringList partes = l.split(QLatin1Char('\t'));
    if (partes.size() != 2) return false;
    const QString& nuevo = partes[0];
    const QString& destino = partes[1];
    bool propio = false;
    for (const QString& n : nombres) propio = propio || destino.compare(n, Qt::CaseInsensitive) == 0;
    if (!propio || !es_nuevo_de(nuevo, destino)) return false;
    for (const auto& r : renombres)
      if (r.second.compare(carpeta.filePath(destino), Qt::CaseInsensitive) == 0) return false;
    const QString ruta_nuevo = carpeta.filePath(nuevo);
    const ClaseRuta clase = clase_de_ruta(ruta_nuevo, Enlaces::NoSeguir);
    if (clase != ClaseRuta::Ninguna && clase != ClaseRuta::ArchivoComun) return false;
    renombres.emplace_back(ruta_nuevo, carpeta.filePath(destino));
  }
  return true;
}

}  // namespace

void recuperar_cambio(const QString& diario, const QStringList& nombres) {
  const QString carpeta = QFileInfo(diario).absolutePath();
  QStringList propios = nombres;
  propios << nombre(diario);
  qint64 tamanio = 0;
  const ClaseRuta clase = clase_de_ruta(diario, Enlaces::NoSeguir, &tamanio);
  if (clase != ClaseRuta::Ninguna && clase != ClaseRuta::ArchivoComun)
    throw ErrorArchivo(QStringLiteral("%1, en la carpeta del sistema, no es un archivo común (es una carpeta, un "
                                      "enlace o un archivo especial): quítelo para calcular.")
                           .arg(nombre_visible(nombre(diario))));
  if (clase == ClaseRuta::Ninguna) {
    quitar_nuevos(carpeta, propios);
    return;
  }
  std::vector<std::pair<QString, QString>> renombres;
  if (tamanio <= kMayorDiario && leer_diario(diario, nombres, renombres)) {
    // The change told: each new file still there takes its place.
    QString fallido;
    int error = 0;
    for (const auto& [nuevo, destino] : renombres) {
      if (!QFileInfo::exists(nuevo)) continue;
      if (const int e = renombrar(nuevo, destino)) {
        QFile::remove(nuevo);
        if (!error) {
          error = e;
          fallido = destino;
        }
      }
    }
    sincronizar_carpeta(carpeta);
    QFile::remove(diario);
    quitar_nuevos(carpeta, propios);
    if (error)
      mensaje(Icono::Exclamacion, QStringLiteral("Error de archivo"),
              con_motivo(QStringLiteral("No se pudo poner en su lugar el archivo %1 del último informe.")
                             .arg(nombre_visible(nombre(fallido))),
                         texto_error_sistema(error)) +
                  QStringLiteral(" Sus archivos pueden mezclar dos informes: calcule de nuevo."));
    return;
  }
  // A journal that cannot be followed is set aside and obeyed in nothing:
  // the report stays as it is and the new files it could name go.
  const QString apartado = ruta_apartada(diario);
  QFile::remove(apartado);
  if (renombrar(diario, apartado) != 0 && !QFile::remove(diario))
    throw ErrorArchivo(QStringLiteral("No se pudo apartar el archivo %1 de la carpeta del sistema.")
                           .arg(nombre_visible(nombre(diario))));
  const int quitados = quitar_nuevos(carpeta, propios);
  if (quitados == 0 && tamanio <= kMayorDiario) return;  // nothing was halfway: the report is whole
  const QString cual = tamanio > kMayorDiario ? QStringLiteral("es demasiado grande para ser un diario de cambios")
                                              : QStringLiteral("no es un diario de cambios que se pueda seguir");
  QString texto = QStringLiteral("El archivo %1 de la carpeta del sistema %2: se apartó como %3 y el informe quedó "
                                 "como estaba.")
                      .arg(nombre_visible(nombre(diario)), cual, nombre_visible(nombre(apartado)));
  if (quitados > 0) texto += QStringLiteral(" Sus archivos pueden mezclar dos informes: calcule de nuevo.");
  mensaje(Icono::Exclamacion, QStringLiteral("Error de archivo"), texto);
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
