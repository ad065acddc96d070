#include "platform/sello.h"

#include "platform/errores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>
#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {

const QStringList& tablas_selladas() {
  // The ephemeris tables, the reference databases and the empty copies of
  // the work databases. Not ENTRA.MDB (the stored request), the work
  // databases nor F_LUNA.mdb (its phase tables lie beside the work table
  // LUN_LOC): requests write them.
  static const QStringList tablas{
      QStringLiteral("SI_SO.DBF"),          QStringLiteral("SI_SI.DBF"),
      QStringLiteral("SI_MAR.DBF"),         QStringLiteral("SI_JUP.DBF"),
      QStringLiteral("SI_SAT.DBF"),         QStringLiteral("SI_VEN.DBF"),
      QStringLiteral("SI_SO.MDB"),          QStringLiteral("LUNA.mdb"),
      QStringLiteral("TRANSITO.mdb"),       QStringLiteral("MESES.mdb"),
      QStringLiteral("NOM_PROVINCIAS.mdb"), QStringLiteral("P_CIUDADES.mdb"),
      QStringLiteral("PRUEBA_BSAS.mdb"),    QStringLiteral("MULTIPLE_VACIA.MDB"),
      QStringLiteral("MULTIPLE_LU_VACIA.MDB"), QStringLiteral("SALIDA_IMP_VACIA.MDB"),
  };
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
// a word. Each word of a block is mixed with its own constant, so that two
// words that trade places change the sums.
constexpr int kFranjas = 64;
struct Claves {
  quint64 v[kFranjas][8];
};
constexpr Claves claves_de_bloque() {
  Claves c{};
  quint64 x = 0;
  for (int f = 0; f < kFranjas; ++f)
    for (int l = 0; l < 8; ++l) {
      x += 0x9E3779B97F4A7C15ull;
      quint64 z = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      c.v[f][l] = z ^ (z >> 31);
    }
  return c;
}
alignas(32) constexpr Claves kClaves = claves_de_bloque();

inline quint64 palabra(const char* p) { return qFromLittleEndian<quint64>(p); }
inline quint64 rotar(quint64 x, int r) { return (x << r) | (x >> (64 - r)); }

// Adds `franjas` stripes from `datos` to the lanes, each word mixed with its
// place's constant (the constants of a block's first stripes): only adds and
// exclusive ors, few instructions a byte. The lanes are stirred after each
// block by a multiplication, so that the blocks' order counts.
void sumar_franjas(quint64* acc, const char* datos, int franjas) {
  for (int f = 0; f < franjas; ++f)
    for (int l = 0; l < 8; ++l) {
      const quint64 w = palabra(datos + 64 * f + 8 * l);
      acc[l] += w ^ kClaves.v[f][l];
    }
}

void revolver(quint64* acc) {
  for (int l = 0; l < 8; ++l) acc[l] = (acc[l] ^ (acc[l] >> 47) ^ kLanes[l]) * kRevolver;
}

// Whole blocks, each added to the lanes and then stirred: word by word, and
// the same sums with the processor's vector instructions where it has them.
using Bloques = void (*)(quint64* acc, const char* datos, std::size_t bloques);

void bloques_simples(quint64* acc, const char* datos, std::size_t bloques) {
  for (std::size_t b = 0; b < bloques; ++b, datos += 64 * kFranjas) {
    sumar_franjas(acc, datos, kFranjas);
    revolver(acc);
  }
}

#if defined(__GNUC__) && defined(__x86_64__)
#define VELDRANA_VECTORES 1
// Two lanes a register.
__attribute__((target("sse2"))) void bloques_sse2(quint64* acc, const char* datos, std::size_t bloques) {
  __m128i a[4];
  for (int r = 0; r < 4; ++r) a[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(acc + 2 * r));
  const __m128i primo = _mm_set1_epi64x(qint64(kRevolver));
  for (std::size_t b = 0; b < bloques; ++b, datos += 64 * kFranjas) {
#pragma GCC unroll 64
    for (int f = 0; f < kFranjas; ++f)
#pragma GCC unroll 4
      for (int r = 0; r < 4; ++r) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(datos + 64 * f + 16 * r));
        a[r] = _mm_add_epi64(a[r], _mm_xor_si128(w, _mm_load_si128(reinterpret_cast<const __m128i*>(kClaves.v[f] + 2 * r))));
      }
#pragma GCC unroll 4
    for (int r = 0; r < 4; ++r) {
      const __m128i x = _mm_xor_si128(_mm_xor_si128(a[r], _mm_srli_epi64(a[r], 47)),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLanes + 2 * r)));
      a[r] = _mm_add_epi64(_mm_mul_epu32(x, primo), _mm_slli_epi64(_mm_mul_epu32(_mm_srli_epi64(x, 32), primo), 32));
    }
  }
  for (int r = 0; r < 4; ++r) _mm_storeu_si128(reinterpret_cast<__m128i*>(acc + 2 * r), a[r]);
}

// Four lanes a register.
__attribute__((target("avx2"))) void bloques_avx2(quint64* acc, const char* datos, std::size_t bloques) {
  __m256i a[2];
  for (int r = 0; r < 2; ++r) a[r] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(acc + 4 * r));
  const __m256i primo = _mm256_set1_epi64x(qint64(kRevolver));
  for (std::size_t b = 0; b < bloques; ++b, datos += 64 * kFranjas) {
#pragma GCC unroll 64
    for (int f = 0; f < kFranjas; ++f)
#pragma GCC unroll 2
      for (int r = 0; r < 2; ++r) {
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(datos + 64 * f + 32 * r));
        a[r] = _mm256_add_epi64(
            a[r], _mm256_xor_si256(w, _mm256_load_si256(reinterpret_cast<const __m256i*>(kClaves.v[f] + 4 * r))));
      }
#pragma GCC unroll 2
    for (int r = 0; r < 2; ++r) {
      const __m256i x = _mm256_xor_si256(_mm256_xor_si256(a[r], _mm256_srli_epi64(a[r], 47)),
                                         _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLanes + 4 * r)));
      a[r] = _mm256_add_epi64(_mm256_mul_epu32(x, primo),
                              _mm256_slli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(x, 32), primo), 32));
    }
  }
  for (int r = 0; r < 2; ++r) _mm256_storeu_si256(reinterpret_cast<__m256i*>(acc + 4 * r), a[r]);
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
  quint64 acc[8];
  for (int l = 0; l < 8; ++l) acc[l] = kLanes[l] ^ kP1;
  const std::size_t completos = n / (64 * kFranjas);
  if (completos) bloques(acc, datos, completos);
  std::size_t i = completos * 64 * kFranjas;
  const int franjas = int((n - i) / 64);
  if (franjas) {
    sumar_franjas(acc, datos + i, franjas);
    revolver(acc);
    i += std::size_t(franjas) * 64;
  }
  quint64 h = quint64(n) * kP1;
  for (int l = 0; l < 8; ++l) h = rotar(h ^ (acc[l] * kP2), 31) * kP1 + kP3;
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

quint64 huella_archivo(const QString& ruta) {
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

// A folder's list: each table's digest by its name in capitals.
struct Lista {
  bool hay = false;
  int linea_danada = 0;  // the first line that is not "digest  name" (from 1), 0: none
  std::map<QString, quint64> sellos;
};

Lista lista_de(const QString& carpeta) {
  Lista l;
  QFile f(QDir(carpeta).filePath(QString::fromLatin1(kListaSellos)));
  if (QFileInfo(f.fileName()).isFile() && f.open(QIODevice::ReadOnly)) {
    l.hay = true;
    const QList<QByteArray> lineas = f.readAll().split('\n');
    for (int n = 0; n < lineas.size(); ++n) {
      const QByteArray t = lineas[n].trimmed();
      if (t.isEmpty()) continue;
      const qsizetype espacio = t.indexOf(' ');
      bool bien = espacio == 16;
      const quint64 h = bien ? t.left(16).toULongLong(&bien, 16) : 0;
      const QString nombre = QString::fromUtf8(t.mid(espacio + 1).trimmed()).toUpper();
      if (!bien || nombre.isEmpty()) {
        if (!l.linea_danada) l.linea_danada = n + 1;
        continue;
      }
      l.sellos[nombre] = h;
    }
  }
  return l;
}

}  // namespace

void escribir_sellos(const QString& carpeta) {
  const QDir dir(carpeta);
  QByteArray texto;
  for (const QString& nombre : tablas_selladas()) {
    const QString ruta = dir.filePath(nombre);
    if (!QFileInfo(ruta).isFile())
      throw ErrorArchivo(QStringLiteral("No se encuentra la tabla %1 en %2.").arg(nombre, carpeta));
    texto += linea(nombre, huella_archivo(ruta)).toUtf8();
  }
  QSaveFile f(dir.filePath(QString::fromLatin1(kListaSellos)));
  if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
    throw ErrorArchivo(con_motivo(QStringLiteral("No se pudo escribir la lista %1.").arg(QLatin1String(kListaSellos)),
                                  f.errorString()));
}

void verificar_sello(const QString& ruta) {
  if (sin_sellos() > 0) return;
  const QFileInfo info(ruta);
  const QString nombre = info.fileName();
  bool sellada = false;
  for (const QString& t : tablas_selladas()) sellada = sellada || t.compare(nombre, Qt::CaseInsensitive) == 0;
  if (!sellada) return;
  static std::mutex cerrojo;
  static std::set<QString> vistas;
  const QString absoluta = info.absoluteFilePath();
  {
    const std::lock_guard<std::mutex> g(cerrojo);
    if (vistas.count(absoluta)) return;
  }
  const Lista l = lista_de(info.absolutePath());
  if (!l.hay)
    throw ErrorDatos(QStringLiteral("No se encuentra la lista de las tablas entregadas %1 en la carpeta del sistema.")
                         .arg(QLatin1String(kListaSellos)));
  const auto it = l.sellos.find(nombre.toUpper());
  if (it == l.sellos.end()) {
    if (l.linea_danada)
      throw ErrorDatos(QStringLiteral("La lista de las tablas entregadas %1 está dañada: la línea %2 no es una huella "
                                      "y un nombre.")
                           .arg(QLatin1String(kListaSellos))
                           .arg(l.linea_danada));
    throw ErrorDatos(QStringLiteral("La tabla %1 no está en la lista de las tablas entregadas %2.")
                         .arg(nombre, QLatin1String(kListaSellos)));
  }
  if (huella_archivo(ruta) != it->second)
    throw ErrorDatos(QStringLiteral("La tabla %1 no es la entregada con el sistema.").arg(nombre));
  const std::lock_guard<std::mutex> g(cerrojo);
  vistas.insert(absoluta);
}

SinSellos::SinSellos() { ++sin_sellos(); }
SinSellos::~SinSellos() { --sin_sellos(); }

}  // namespace platform
