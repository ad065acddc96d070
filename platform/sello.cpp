#include "platform/sello.h"

#include "platform/archivos_sistema.h"
#include "platform/errores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <mutex>
#include <set>
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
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

namespace {

constexpr quint64 kP1 = 0x9E3779B185EBCA87ull, kP2 = 0xC2B2AE3D27D4EB4Full, kP3 = 0x165667B19E3779F9ull;
// One constant a lane, for stirring the lanes after each block.
constexpr quint64 kLanes[8] = {0xBE4BA423396CFEB8ull, 0x1CAD21F72C81017Cull, 0xDB979083E96DD4DEull,
                               0x1F67B3B7A4A44072ull, 0x78E5C0CC4EE679CBull, 0x2172FFCC7DD05A82ull,
                               0x8E2443F7744608B8ull, 0x4C263A81E69035E0ull};
// A 32-bit prime: a lane is stirred by multiplying it by this.
constexpr quint64 kRevolver = 0x9E3779B1ull;

// The blocks: 64 stripes of 64 bytes, eight 8-byte words a stripe, one lane
// a word. Each lane keeps two sums, as Fletcher's checksum does: of its
// words, and of the first sum after every fourth stripe, in which a word
// counts as many times as there are groups of four stripes after it, so that
// two words of a block that trade places change it (but within a group).
// Only additions, few instructions a byte; after each block every sum is
// stirred by a multiplication, so that the blocks' order counts.
constexpr int kFranjas = 64;
constexpr std::size_t kBloque = 64 * kFranjas;

inline quint64 palabra(const char* p) { return qFromLittleEndian<quint64>(p); }
inline quint64 rotar(quint64 x, int r) { return (x << r) | (x >> (64 - r)); }

// The sums: a[8] of the words, b[8] of the first sums.
struct Sumas {
  quint64 a[8], b[8];
};

void sumar_franjas(Sumas& s, const char* datos, std::size_t franjas) {
  for (std::size_t f = 0; f < franjas; ++f)
    for (int l = 0; l < 8; ++l) {
      s.a[l] += palabra(datos + 64 * f + 8 * l);
      if (f % 4 == 3) s.b[l] += s.a[l];
    }
}

void revolver(Sumas& s) {
  for (int l = 0; l < 8; ++l) {
    s.a[l] = (s.a[l] ^ (s.a[l] >> 47) ^ kLanes[l]) * kRevolver;
    s.b[l] = (s.b[l] ^ (s.b[l] >> 47) ^ kLanes[7 - l]) * kRevolver;
  }
}

// Whole blocks, each added to the sums and then stirred: word by word, and
// the same sums with the processor's vector instructions where it has them.
using Bloques = void (*)(Sumas& s, const char* datos, std::size_t bloques);

void bloques_simples(Sumas& s, const char* datos, std::size_t bloques) {
  for (std::size_t b = 0; b < bloques; ++b, datos += kBloque) {
    sumar_franjas(s, datos, kFranjas);
    revolver(s);
  }
}

#if defined(__GNUC__) && defined(__x86_64__)
#define VELDRANA_VECTORES 1
// Keeps a sum in its vector register at this point: each word is then one
// addition from memory.
template <class V>
inline void en_registro(V& v) {
  asm("" : "+x"(v));
}

// Two lanes a register.
__attribute__((target("sse2"))) inline __m128i revolver_sse2(__m128i x, const quint64* claves) {
  const __m128i primo = _mm_set1_epi64x(qint64(kRevolver));
  x = _mm_xor_si128(_mm_xor_si128(x, _mm_srli_epi64(x, 47)), _mm_loadu_si128(reinterpret_cast<const __m128i*>(claves)));
  return _mm_add_epi64(_mm_mul_epu32(x, primo), _mm_slli_epi64(_mm_mul_epu32(_mm_srli_epi64(x, 32), primo), 32));
}

__attribute__((target("sse2"))) void bloques_sse2(Sumas& s, const char* datos, std::size_t bloques) {
  __m128i a[4], b[4];
  for (int r = 0; r < 4; ++r) {
    a[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.a + 2 * r));
    b[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.b + 2 * r));
  }
  // The lanes' constants for b, in the order revolver() takes them.
  quint64 claves_b[8];
  for (int l = 0; l < 8; ++l) claves_b[l] = kLanes[7 - l];
  for (std::size_t k = 0; k < bloques; ++k, datos += kBloque) {
    for (int g = 0; g < kFranjas; g += 4) {
#pragma GCC unroll 4
      for (int f = g; f < g + 4; ++f)
#pragma GCC unroll 4
        for (int r = 0; r < 4; ++r)
          a[r] = _mm_add_epi64(a[r], _mm_loadu_si128(reinterpret_cast<const __m128i*>(datos + 64 * f + 16 * r)));
#pragma GCC unroll 4
      for (int r = 0; r < 4; ++r) b[r] = _mm_add_epi64(b[r], a[r]);
    }
    for (int r = 0; r < 4; ++r) {
      a[r] = revolver_sse2(a[r], kLanes + 2 * r);
      b[r] = revolver_sse2(b[r], claves_b + 2 * r);
    }
  }
  for (int r = 0; r < 4; ++r) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s.a + 2 * r), a[r]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s.b + 2 * r), b[r]);
  }
}

// Four lanes a register.
__attribute__((target("avx2"))) inline __m256i revolver_avx2(__m256i x, const quint64* claves) {
  const __m256i primo = _mm256_set1_epi64x(qint64(kRevolver));
  x = _mm256_xor_si256(_mm256_xor_si256(x, _mm256_srli_epi64(x, 47)),
                       _mm256_loadu_si256(reinterpret_cast<const __m256i*>(claves)));
  return _mm256_add_epi64(_mm256_mul_epu32(x, primo),
                          _mm256_slli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(x, 32), primo), 32));
}

__attribute__((target("avx2"))) void bloques_avx2(Sumas& s, const char* datos, std::size_t bloques) {
  // Named registers, not arrays: an array's sums would go through memory.
  __m256i a0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s.a));
  __m256i a1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s.a + 4));
  __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s.b));
  __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s.b + 4));
  quint64 claves_b[8];
  for (int l = 0; l < 8; ++l) claves_b[l] = kLanes[7 - l];
  for (std::size_t k = 0; k < bloques; ++k, datos += kBloque) {
    // Four groups of four stripes a turn, each word one addition from
    // memory: the sums are kept in their registers after each group, else the
    // compiler adds a group's words in pairs first, with a load and an
    // addition more for every two (the sums are the same).
    for (int g = 0; g < kFranjas; g += 16) {
#pragma GCC unroll 4
      for (int h = g; h < g + 16; h += 4) {
#pragma GCC unroll 4
        for (int f = h; f < h + 4; ++f) {
          const char* franja = datos + 64 * f;
          a0 = _mm256_add_epi64(a0, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(franja)));
          a1 = _mm256_add_epi64(a1, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(franja + 32)));
          en_registro(a0);
          en_registro(a1);
        }
        b0 = _mm256_add_epi64(b0, a0);
        b1 = _mm256_add_epi64(b1, a1);
        en_registro(b0);
        en_registro(b1);
      }
    }
    a0 = revolver_avx2(a0, kLanes);
    a1 = revolver_avx2(a1, kLanes + 4);
    b0 = revolver_avx2(b0, claves_b);
    b1 = revolver_avx2(b1, claves_b + 4);
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(s.a), a0);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(s.a + 4), a1);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(s.b), b0);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(s.b + 4), b1);
}
#endif

Bloques bloques_de_esta_maquina() {
#ifdef VELDRANA_VECTORES
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return bloques_avx2;
  return bloques_sse2;
#else
  return bloques_simples;
#endif
}

quint64 huella_con(Bloques bloques, const char* datos, std::size_t n) {
  Sumas s;
  for (int l = 0; l < 8; ++l) {
    s.a[l] = kLanes[l] ^ kP1;
    s.b[l] = kLanes[l] ^ kP2;
  }
  const std::size_t completos = n / kBloque;
  if (completos) bloques(s, datos, completos);
  std::size_t i = completos * kBloque;
  const std::size_t franjas = (n - i) / 64;
  if (franjas) {
    sumar_franjas(s, datos + i, franjas);
    revolver(s);
    i += franjas * 64;
  }
  quint64 h = quint64(n) * kP1;
  for (int l = 0; l < 8; ++l) {
    h = rotar(h ^ (s.a[l] * kP2), 31) * kP1 + kP3;
    h = rotar(h ^ (s.b[l] * kP2), 31) * kP1 + kP3;
  }
  for (; i + 8 <= n; i += 8) h = rotar(h ^ (palabra(datos + i) * kP2), 27) * kP1 + kP3;
  for (; i < n; ++i) h = rotar(h ^ (quint64(quint8(datos[i])) * kP3), 11) * kP1;
  h ^= h >> 33;
  h *= kP2;
  h ^= h >> 29;
  h *= kP3;
  h ^= h >> 32;
  return h;
}

}  // namespace

quint64 huella(const char* datos, std::size_t n) {
  static const Bloques bloques = bloques_de_esta_maquina();
  return huella_con(bloques, datos, n);
}

quint64 huella_palabra_a_palabra(const char* datos, std::size_t n) {
  return huella_con(bloques_simples, datos, n);
}

namespace {

// The digest of a regular file mapped whole, through the system's own calls
// (a request checks a table or three: Qt's file would cost more than a small
// table's digest). False when it cannot: the caller reads it through Qt, which
// says why.
bool huella_mapeada(const QString& ruta, quint64& h) {
  const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool hecho = false;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const std::size_t n = std::size_t(st.st_size);
    if (n == 0) {
      h = huella(nullptr, 0);
      hecho = true;
    } else if (void* m = ::mmap(nullptr, n, PROT_READ, MAP_PRIVATE, fd, 0); m != MAP_FAILED) {
      h = huella(static_cast<const char*>(m), n);
      ::munmap(m, n);
      hecho = true;
    }
  }
  ::close(fd);
  return hecho;
}

}  // namespace

quint64 huella_archivo(const QString& ruta) {
  if (quint64 h = 0; huella_mapeada(ruta, h)) return h;
  QFile f(ruta);
  const QString nombre = QFileInfo(ruta).fileName();
  const auto no_se_leyo = [&] {
    throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo leer la tabla %1.").arg(nombre), f.errorString()));
  };
  if (!f.open(QIODevice::ReadOnly)) no_se_leyo();
  const qint64 tamanio = f.size();
  if (tamanio == 0) return huella(nullptr, 0);
  // Mapped, the file's bytes are read where the system keeps them, with no
  // copy; else read whole.
  if (const uchar* m = f.map(0, tamanio)) {
    const quint64 h = huella(reinterpret_cast<const char*>(m), std::size_t(tamanio));
    f.unmap(const_cast<uchar*>(m));
    return h;
  }
  const QByteArray b = f.readAll();
  if (f.error() != QFileDevice::NoError) no_se_leyo();
  return huella(b.constData(), std::size_t(b.size()));
}

namespace {

QString linea(const QString& nombre, quint64 h) {
  return QStringLiteral("%1  %2\n").arg(h, 16, 16, QLatin1Char('0')).arg(nombre);
}

int& sin_sellos() {
  static int n = 0;
  return n;
}

// What a folder's list says of one table.
struct Sello {
  bool hay_lista = false;
  int linea_danada = 0;  // the first line that is not "digest  name" (from 1), 0: none
  bool hay_sello = false;
  quint64 huella = 0;
};

int cifra_hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool blanco(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The seal of the table `nombre` (case-insensitive) in the list of `carpeta`,
// read byte by byte: a request looks for one or two tables.
Sello sello_de(const QString& carpeta, QStringView nombre) {
  Sello r;
  // Plain reads, with no Qt file: the list is a few hundred bytes.
  const int fd =
      ::open(QFile::encodeName(carpeta + QLatin1Char('/') + QLatin1String(kListaSellos)).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return r;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return r;
  }
  r.hay_lista = true;
  QByteArray texto(qsizetype(std::min<off_t>(st.st_size, 1 << 20)), Qt::Uninitialized);
  qsizetype leidos = 0;
  while (leidos < texto.size()) {
    const ssize_t k = ::read(fd, texto.data() + leidos, std::size_t(texto.size() - leidos));
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) break;
    leidos += k;
  }
  ::close(fd);
  texto.truncate(leidos);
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
      // table looked for.
      int cifras = 0;
      while (cifras < 16 && p + cifras < q && cifra_hex(p[cifras]) >= 0) ++cifras;
      const char* m = p + cifras;
      const bool separado = m < q && blanco(*m);
      while (m < q && blanco(*m)) ++m;
      if (cifras != 16 || !separado || m == q) {
        if (!r.linea_danada) r.linea_danada = n;
      } else if (q - m == nombre.size()) {
        bool igual = true;
        for (qsizetype i = 0; igual && i < nombre.size(); ++i)
          igual = QChar(QLatin1Char(m[i])).toUpper() == nombre[i].toUpper();
        if (igual) {
          quint64 h = 0;
          for (int i = 0; i < 16; ++i) h = h << 4 | quint64(cifra_hex(p[i]));
          r.hay_sello = true;
          r.huella = h;
        }
      }
    }
    p = eol + 1;
  }
  return r;
}

// Whether `nombre` is the name of a sealed table (case-insensitive).
bool es_sellada(QStringView nombre) {
  for (const QString& t : tablas_selladas())
    if (t.size() == nombre.size() && nombre.compare(t, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

// PROVISIONAL stand-in until the seals' own branch is merged: the extra
// entries written after the tables.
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
  QSaveFile f(dir.filePath(QString::fromLatin1(kListaSellos)));
  if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
    throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo escribir la lista %1.").arg(QLatin1String(kListaSellos)),
                                  f.errorString()));
}

void verificar_sello(const QString& ruta) {
  if (sin_sellos() > 0) return;
  const QStringView nombre = QStringView(ruta).mid(ruta.lastIndexOf(QLatin1Char('/')) + 1);
  if (!es_sellada(nombre)) return;
  static std::mutex cerrojo;
  static std::set<QString> vistas;
  const QFileInfo info(ruta);
  const QString absoluta = info.absoluteFilePath();
  {
    const std::lock_guard<std::mutex> g(cerrojo);
    if (vistas.count(absoluta)) return;
  }
  const Sello s = sello_de(info.absolutePath(), nombre);
  if (!s.hay_lista)
    throw ErrorDatos(QStringLiteral("No se encuentra la lista de las tablas entregadas %1 en la carpeta del sistema.")
                         .arg(QLatin1String(kListaSellos)));
  if (!s.hay_sello) {
    if (s.linea_danada)
      throw ErrorDatos(QStringLiteral("La lista de las tablas entregadas %1 está dañada: la línea %2 no es una huella "
                                      "y un nombre.")
                           .arg(QLatin1String(kListaSellos))
                           .arg(s.linea_danada));
    throw ErrorDatos(QStringLiteral("La tabla %1 no está en la lista de las tablas entregadas %2.")
                         .arg(nombre, QLatin1String(kListaSellos)));
  }
  if (huella_archivo(ruta) != s.huella)
    throw ErrorDatos(QStringLiteral("La tabla %1 no es la entregada con el sistema.").arg(nombre));
  const std::lock_guard<std::mutex> g(cerrojo);
  vistas.insert(absoluta);
}

// PROVISIONAL stand-in until the seals' own branch is merged.
quint64 sello_de_lista(const QString& carpeta, const QString& nombre) {
  const Sello s = sello_de(carpeta, nombre);
  if (!s.hay_lista)
    throw ErrorDatos(QStringLiteral("No se encuentra la lista de las tablas entregadas %1 en la carpeta del sistema.")
                         .arg(QLatin1String(kListaSellos)));
  if (!s.hay_sello) {
    if (s.linea_danada)
      throw ErrorDatos(QStringLiteral("La lista de las tablas entregadas %1 está dañada: la línea %2 no es una huella "
                                      "y un nombre.")
                           .arg(QLatin1String(kListaSellos))
                           .arg(s.linea_danada));
    throw ErrorDatos(QStringLiteral("La tabla %1 no está en la lista de las tablas entregadas %2.")
                         .arg(nombre, QLatin1String(kListaSellos)));
  }
  return s.huella;
}

SinSellos::SinSellos() { ++sin_sellos(); }
SinSellos::~SinSellos() { --sin_sellos(); }

}  // namespace platform
