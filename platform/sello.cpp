#include "platform/sello.h"

#include "platform/errores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#ifdef __SSE2__
#include <emmintrin.h>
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
// One constant a lane: the bytes of each word are mixed with its lane's.
constexpr quint64 kLanes[8] = {0xBE4BA423396CFEB8ull, 0x1CAD21F72C81017Cull, 0xDB979083E96DD4DEull,
                               0x1F67B3B7A4A44072ull, 0x78E5C0CC4EE679CBull, 0x2172FFCC7DD05A82ull,
                               0x8E2443F7744608B8ull, 0x4C263A81E69035E0ull};

inline quint64 palabra(const char* p) { return qFromLittleEndian<quint64>(p); }
inline quint64 rotar(quint64 x, int r) { return (x << r) | (x >> (64 - r)); }

}  // namespace

quint64 huella(const char* datos, std::size_t n) {
  // Eight lanes over 64-byte stripes: each word adds itself and the product
  // of its halves (mixed with the lane's constant) to its lane; every 16
  // stripes each lane is stirred. The lanes are independent, so that the
  // processor (or the compiler's vector code) runs them side by side.
  quint64 acc[8];
  for (int l = 0; l < 8; ++l) acc[l] = kLanes[l] ^ kP1;
  std::size_t i = 0;
  const std::size_t franjas = n / 64;
#ifdef __SSE2__
  // Two lanes a register, the same sums as the plain code below.
  __m128i a[4], clave[4];
  for (int r = 0; r < 4; ++r) clave[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLanes + 2 * r));
#endif
  for (std::size_t f = 0; f < franjas;) {
    const std::size_t fin = std::min(franjas, f + 16);
#ifdef __SSE2__
    for (int r = 0; r < 4; ++r) a[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(acc + 2 * r));
    for (; f < fin; ++f, i += 64) {
#pragma GCC unroll 4
      for (int r = 0; r < 4; ++r) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(datos + i + 16 * r));
        const __m128i k = _mm_xor_si128(w, clave[r]);
        a[r] = _mm_add_epi64(a[r], _mm_add_epi64(w, _mm_mul_epu32(k, _mm_srli_epi64(k, 32))));
      }
    }
    for (int r = 0; r < 4; ++r) _mm_storeu_si128(reinterpret_cast<__m128i*>(acc + 2 * r), a[r]);
#else
    for (; f < fin; ++f, i += 64) {
      for (int l = 0; l < 8; ++l) {
        const quint64 w = palabra(datos + i + 8 * l);
        const quint64 k = w ^ kLanes[l];
        acc[l] += w + (k & 0xffffffffull) * (k >> 32);
      }
    }
#endif
    for (int l = 0; l < 8; ++l) acc[l] = (acc[l] ^ (acc[l] >> 47) ^ kLanes[7 - l]) * kP2;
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
