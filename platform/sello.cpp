#include "platform/sello.h"

#include "platform/archivo_nuevo.h"
#include "platform/archivos_sistema.h"
#include "platform/errores.h"
#include "platform/lectura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <xxhash.h>
#if defined(__x86_64__) && __has_include(<xxh_x86dispatch.h>)
// The library's choice, at run time, of the widest vector instructions the
// processor has (the digest is the same).
#include <xxh_x86dispatch.h>
#endif

namespace platform {

const QStringList& tablas_selladas() {
  // From the list of the system's files: the sealed ones, then the copies
  // that damaged files are put back from.
  static const QStringList tablas = [] {
    QStringList r;
    for (const ArchivoSistema& a : archivos_sistema())
      if (a.papel == Papel::Sellado) r.append(a.nombre);
    for (const ArchivoSistema& a : archivos_sistema())
      if (!a.copia.isEmpty()) r.append(a.copia);
    return r;
  }();
  return tablas;
}

quint64 huella(const char* datos, std::size_t n) { return XXH3_64bits(datos, n); }

namespace {

// The pieces in which a file is read: a buffer of this size, used again for
// every piece, stays in the processor's cache while it is digested.
constexpr std::size_t kTrozo = 64 * 1024;

// The last part of a path.
QString nombre_de(const QString& ruta) { return ruta.mid(ruta.lastIndexOf(QLatin1Char('/')) + 1); }

[[noreturn]] void no_se_leyo(const QString& ruta, int error) {
  throw ErrorArchivo(
      con_motivo(QStringLiteral("No se pudo leer la tabla %1.").arg(nombre_de(ruta)), texto_error_sistema(error)));
}

// An open file, closed with it.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

int abrir_sin_esperar(const QString& ruta) {
  // Without O_NONBLOCK a pipe at the name would wait for a writer forever;
  // without O_NOFOLLOW a link would take the reader elsewhere.
  const QByteArray nativa = QFile::encodeName(ruta);
  int fd;
  do
    fd = ::open(nativa.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// The regular file at `ruta`, opened for reading, and its size: what stands
// there is judged on the open descriptor, never on the name again.
qint64 abrir_tabla(const QString& ruta, qint64 limite, std::unique_ptr<Descriptor>& d) {
  const int fd = abrir_sin_esperar(ruta);
  if (fd < 0) {
    const int e = errno;
    if (e == ELOOP) no_comun(ruta);
    no_se_leyo(ruta, e);
  }
  d = std::make_unique<Descriptor>(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) no_se_leyo(ruta, errno);
  if (!S_ISREG(st.st_mode)) no_comun(ruta);
  if (st.st_size > limite) muy_grande(ruta, limite);
  return qint64(st.st_size);
}

// Reads the open file of `tamanio` bytes into `destino(leidos)`, at most
// kTrozo bytes at a time, and hands each piece to `usar`. A file that is cut
// short or grows while it is read raises ErrorArchivo naming it: its bytes
// are not the ones its size announced.
template <class Destino, class Usar>
void leer_trozos(int fd, const QString& ruta, qint64 tamanio, Destino destino, Usar usar) {
  qint64 leidos = 0;
  // One byte more than the size: a file that grew shows it.
  while (leidos <= tamanio) {
    const std::size_t pedir = std::size_t(std::min<qint64>(qint64(kTrozo), tamanio + 1 - leidos));
    char* p = destino(leidos);
    const ssize_t k = ::read(fd, p, pedir);
    if (k < 0) {
      if (errno == EINTR) continue;
      no_se_leyo(ruta, errno);
    }
    if (k == 0) break;
    usar(p, std::size_t(k));
    leidos += k;
  }
  if (leidos != tamanio)
    throw ErrorArchivo(QStringLiteral("La tabla %1 cambió de tamaño mientras se leía.").arg(nombre_de(ruta)));
}

// The running digest of XXH3.
class HuellaEnCurso {
 public:
  HuellaEnCurso() : s_(XXH3_createState()) {
    if (!s_) throw std::bad_alloc();
    XXH3_64bits_reset(s_);
  }
  ~HuellaEnCurso() { XXH3_freeState(s_); }
  HuellaEnCurso(const HuellaEnCurso&) = delete;
  HuellaEnCurso& operator=(const HuellaEnCurso&) = delete;
  void agregar(const char* p, std::size_t n) { XXH3_64bits_update(s_, p, n); }
  quint64 valor() const { return XXH3_64bits_digest(s_); }

 private:
  XXH3_state_t* s_;
};

}  // namespace

quint64 huella_archivo(const QString& ruta) {
  std::unique_ptr<Descriptor> d;
  const qint64 tamanio = abrir_tabla(ruta, std::numeric_limits<qint64>::max() - 1, d);
  const std::unique_ptr<char[]> trozo(new char[kTrozo]);
  HuellaEnCurso h;
  leer_trozos(
      d->fd(), ruta, tamanio, [&](qint64) { return trozo.get(); },
      [&](const char* p, std::size_t n) { h.agregar(p, n); });
  return h.valor();
}

namespace {

QString linea(const QString& nombre, quint64 h) {
  return QStringLiteral("%1  %2\n").arg(h, 16, 16, QLatin1Char('0')).arg(nombre);
}

int& sin_sellos() {
  static int n = 0;
  return n;
}

int cifra_hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool blanco(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Largest list read (bytes): a few hundred lines are a few kilobytes.
constexpr qint64 kMayorLista = 1 << 20;

QString nombre_lista() { return QString::fromLatin1(kListaSellos); }

[[noreturn]] void lista_ilegible(const QString& motivo) {
  throw ErrorDatos(
      con_motivo(QStringLiteral("No se pudo leer la lista de las tablas entregadas %1.").arg(nombre_lista()), motivo));
}

// The text of the list of `carpeta`, through the system's own calls: the
// list is a few hundred bytes, and a request looks in it for a table or two.
QByteArray texto_lista(const QString& carpeta) {
  const int fd = abrir_sin_esperar(carpeta + QLatin1Char('/') + nombre_lista());
  if (fd < 0) {
    const int e = errno;
    if (e == ENOENT)
      throw ErrorDatos(QStringLiteral("No se encuentra la lista de las tablas entregadas %1 en la carpeta del sistema.")
                           .arg(nombre_lista()));
    lista_ilegible(e == ELOOP ? QStringLiteral("es un enlace") : texto_error_sistema(e));
  }
  const Descriptor d(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) lista_ilegible(texto_error_sistema(errno));
  if (S_ISDIR(st.st_mode)) lista_ilegible(texto_error_sistema(EISDIR));
  if (!S_ISREG(st.st_mode)) lista_ilegible(QStringLiteral("no es un archivo común"));
  QByteArray texto(qsizetype(std::min<qint64>(st.st_size, kMayorLista)), Qt::Uninitialized);
  qsizetype leidos = 0;
  while (leidos < texto.size()) {
    const ssize_t k = ::read(fd, texto.data() + leidos, std::size_t(texto.size() - leidos));
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) lista_ilegible(texto_error_sistema(errno));
    if (k == 0) break;
    leidos += k;
  }
  texto.truncate(leidos);
  return texto;
}

// Whether `nombre` is the name of a sealed table (case-insensitive).
bool es_sellada(QStringView nombre) {
  for (const QString& t : tablas_selladas())
    if (t.size() == nombre.size() && nombre.compare(t, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

bool es_tabla_sellada(QStringView nombre) { return sin_sellos() == 0 && es_sellada(nombre); }

namespace {

[[noreturn]] void no_entregada(const QString& nombre) {
  throw ErrorDatos(QStringLiteral("La tabla %1 no es la entregada con el sistema.").arg(nombre));
}

}  // namespace

quint64 sello_de_lista(const QString& carpeta, const QString& nombre) {
  const QByteArray texto = texto_lista(carpeta);
  int linea_danada = 0;  // the first line that is not "digest  name" (from 1), 0: none
  const char* p = texto.constData();
  const char* const fin = p + texto.size();
  for (int n = 1; p < fin; ++n) {
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', std::size_t(fin - p)));
    if (!eol) eol = fin;
    const char* q = eol;
    while (q > p && blanco(q[-1])) --q;
    while (p < q && blanco(*p)) ++p;
    if (p < q) {
      // 16 hex digits, blanks, a name; the digest's value only for the
      // entry looked for.
      int cifras = 0;
      while (cifras < 16 && p + cifras < q && cifra_hex(p[cifras]) >= 0) ++cifras;
      const char* m = p + cifras;
      const bool separado = m < q && blanco(*m);
      while (m < q && blanco(*m)) ++m;
      if (cifras != 16 || !separado || m == q) {
        if (!linea_danada) linea_danada = n;
      } else if (q - m == nombre.size()) {
        bool igual = true;
        for (qsizetype i = 0; igual && i < nombre.size(); ++i)
          igual = QChar(QLatin1Char(m[i])).toUpper() == nombre[i].toUpper();
        if (igual) {
          quint64 h = 0;
          for (int i = 0; i < 16; ++i) h = h << 4 | quint64(cifra_hex(p[i]));
          return h;
        }
      }
    }
    p = eol + 1;
  }
  if (linea_danada)
    throw ErrorDatos(QStringLiteral("La lista de las tablas entregadas %1 está dañada: la línea %2 no es una huella "
                                    "y un nombre.")
                         .arg(nombre_lista())
                         .arg(linea_danada));
  throw ErrorDatos(
      QStringLiteral("La tabla %1 no está en la lista de las tablas entregadas %2.").arg(nombre, nombre_lista()));
}

void escribir_sellos(const QString& carpeta, const std::vector<std::pair<QString, quint64>>& otras) {
  const QDir dir(carpeta);
  QByteArray texto;
  // A table is found by its name in any case, as the program finds it.
  const QStringList archivos = dir.entryList(QDir::Files);
  for (const QString& nombre : tablas_selladas()) {
    QString ruta = dir.filePath(nombre);
    if (!QFileInfo(ruta).isFile())
      for (const QString& a : archivos)
        if (a.compare(nombre, Qt::CaseInsensitive) == 0) ruta = dir.filePath(a);
    if (!QFileInfo(ruta).isFile())
      throw ErrorArchivo(QStringLiteral("No se encuentra la tabla %1 en %2.").arg(nombre, carpeta));
    texto += linea(nombre, huella_archivo(ruta)).toUtf8();
  }
  for (const auto& [nombre, h] : otras) texto += linea(nombre, h).toUtf8();
  // Whole or not at all: written into its new file, on the disk, put in
  // place by one rename, and the rename on the disk. A failure leaves the
  // list that was there.
  const QString lista = dir.filePath(nombre_lista());
  ArchivoNuevo nuevo(lista, kSufijoNuevo);
  int error = nuevo.error();
  if (nuevo.abierto()) {
    error = nuevo.escribir(texto.constData(), texto.size());
    if (!error) error = nuevo.sincronizar();
    if (!error) error = nuevo.poner(lista);
  }
  if (!error) error = sincronizar_carpeta(carpeta);
  if (error)
    throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo escribir la lista %1.").arg(nombre_lista()),
                                  texto_error_nuevo(error)));
}

void verificar_sello(const QString& ruta) {
  if (sin_sellos() > 0) return;
  const QString nombre = nombre_de(ruta);
  if (!es_sellada(nombre)) return;
  static std::mutex cerrojo;
  static std::set<QString> vistas;
  const QFileInfo info(ruta);
  const QString absoluta = info.absoluteFilePath();
  {
    const std::lock_guard<std::mutex> g(cerrojo);
    if (vistas.count(absoluta)) return;
  }
  const quint64 sello = sello_de_lista(info.absolutePath(), nombre);
  if (huella_archivo(ruta) != sello) no_entregada(nombre);
  const std::lock_guard<std::mutex> g(cerrojo);
  vistas.insert(absoluta);
}

QByteArray leer_sellada(const QString& ruta, qint64 limite) {
  const QString nombre = nombre_de(ruta);
  const bool sellada = sin_sellos() == 0 && es_sellada(nombre);
  const quint64 sello = sellada ? sello_de_lista(QFileInfo(ruta).absolutePath(), nombre) : 0;
  std::unique_ptr<Descriptor> d;
  const qint64 tamanio = abrir_tabla(ruta, limite, d);
  // Room for one byte more than the size: a file that grew shows it.
  QByteArray b(qsizetype(tamanio + 1), Qt::Uninitialized);
  HuellaEnCurso h;
  leer_trozos(
      d->fd(), ruta, tamanio, [&](qint64 leidos) { return b.data() + leidos; },
      [&](const char* p, std::size_t n) {
        if (sellada) h.agregar(p, n);
      });
  b.truncate(qsizetype(tamanio));
  if (sellada && h.valor() != sello) no_entregada(nombre);
  return b;
}

SinSellos::SinSellos() { ++sin_sellos(); }
SinSellos::~SinSellos() { --sin_sellos(); }

}  // namespace platform
