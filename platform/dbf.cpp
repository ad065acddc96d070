#include "platform/dbf.h"

#include "platform/dbf_archivo.h"
#include "platform/errores.h"
#include "platform/lectura.h"
#include "platform/sello.h"
#include "platform/sistema.h"
#include "platform/texto.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <shapefil.h>

namespace platform {

namespace {

// The library's complaints of the table being read (its reads of one table
// run on one thread): kept for the message, never printed.
thread_local QString* queja_de_lectura = nullptr;

void anotar_queja(const char* texto) {
  if (queja_de_lectura && queja_de_lectura->isEmpty()) *queja_de_lectura = QString::fromLocal8Bit(texto);
}

[[noreturn]] void danada(const QString& nombre, const QString& motivo) {
  throw ErrorDatos(QStringLiteral("La tabla %1 está dañada: %2").arg(nombre, motivo));
}

// The bytes of the table being read, as the library's file: the library
// reads the table through these hooks, from the bytes read once (and checked
// against the table's seal), and opens nothing on disk. It would try the
// name in lower case first, and a code-page file beside it.
struct TablaEnMemoria {
  const QByteArray* bytes = nullptr;
  qint64 posicion = 0;
  bool dada = false;  // the library has it: any other file it asks for is not there
};
thread_local TablaEnMemoria* tabla_en_lectura = nullptr;

TablaEnMemoria* de(SAFile f) { return reinterpret_cast<TablaEnMemoria*>(f); }

SAFile abrir_en_memoria(const char* nombre, const char* modo) {
  TablaEnMemoria* t = tabla_en_lectura;
  const QByteArray n(nombre);
  // The table itself, under whichever case of its extension the library asks
  // first; read-only.
  if (!t || t->dada || !n.toLower().endsWith(".dbf") || std::strchr(modo, 'w') || std::strchr(modo, '+') ||
      std::strchr(modo, 'a'))
    return nullptr;
  t->dada = true;
  t->posicion = 0;
  return reinterpret_cast<SAFile>(t);
}

SAOffset leer_en_memoria(void* p, SAOffset tamanio, SAOffset cuantos, SAFile f) {
  TablaEnMemoria* t = de(f);
  if (tamanio == 0) return 0;
  const qint64 quedan = std::max<qint64>(0, t->bytes->size() - t->posicion);
  const SAOffset enteros = std::min<SAOffset>(cuantos, SAOffset(quedan) / tamanio);
  std::memcpy(p, t->bytes->constData() + t->posicion, enteros * tamanio);
  t->posicion += qint64(enteros * tamanio);
  return enteros;
}

SAOffset escribir_en_memoria(void*, SAOffset, SAOffset, SAFile) { return 0; }

SAOffset mover_en_memoria(SAFile f, SAOffset desplazamiento, int desde) {
  TablaEnMemoria* t = de(f);
  qint64 base = 0;
  if (desde == SEEK_CUR) base = t->posicion;
  if (desde == SEEK_END) base = t->bytes->size();
  const qint64 nueva = base + qint64(desplazamiento);
  if (nueva < 0) return SAOffset(-1);
  t->posicion = nueva;
  return 0;
}

SAOffset posicion_en_memoria(SAFile f) { return SAOffset(de(f)->posicion); }
int vaciar_en_memoria(SAFile) { return 0; }
int cerrar_en_memoria(SAFile) { return 0; }
int borrar_ninguno(const char*) { return -1; }

// The header's count and lengths, as written (little-endian, unsigned), read
// before the library sees the table: every record the header announces must
// be in the file.
void verificar_encabezado(const QByteArray& b, const QString& nombre) {
  if (b.size() < 32) danada(nombre, QStringLiteral("el archivo es más corto que su encabezado."));
  auto entero = [&](int desde, int bytes) {
    quint64 v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | quint8(b[desde + i]);
    return v;
  };
  const quint64 registros = entero(4, 4), encabezado = entero(8, 2), largo = entero(10, 2);
  if (encabezado < 32 || largo < 1) danada(nombre, QStringLiteral("su encabezado no es válido."));
  if (encabezado + registros * largo > quint64(b.size()))
    danada(nombre, QStringLiteral("su encabezado anuncia %1 registros de %2 bytes y el archivo tiene %3 bytes.")
                       .arg(registros)
                       .arg(largo)
                       .arg(b.size()));
}

// Every field within a record, as the library places them.
void verificar_campos(DBFHandle h, const QString& nombre) {
  int ancho = 1;  // the deletion mark
  for (int i = 0; i < DBFGetFieldCount(h); ++i) {
    int largo = 0;
    DBFGetFieldInfo(h, i, nullptr, &largo, nullptr);
    ancho += largo;
  }
  if (ancho > h->nRecordLength)
    danada(nombre, QStringLiteral("sus campos no caben en registros de %1 bytes.").arg(h->nRecordLength));
}

}  // namespace

TablaDbf TablaDbf::cargar(const QString& nombre_archivo) {
  const QString ruta = archivo_sistema(nombre_archivo);
  // A link is judged by what it names here, so that a pipe behind one is
  // named as such; the table itself is then opened as a file, not a link.
  const Mirada mirada = mirar_ruta(ruta, Enlaces::Seguir);
  switch (mirada.clase) {
    case ClaseRuta::Ninguna:
      if (const QString motivo = motivo_de_nada(mirada); !motivo.isEmpty())
        throw ErrorDatos(con_motivo(QStringLiteral("No se pudo abrir la tabla %1.").arg(nombre_archivo), motivo));
      throw ErrorDatos(QStringLiteral("No se encuentra la tabla %1 en la carpeta del sistema.").arg(nombre_archivo));
    case ClaseRuta::ArchivoComun:
      break;
    default:
      no_comun(ruta);
  }
  // Read once, from one descriptor: the bytes the library reads are the ones
  // checked against the table's seal.
  const QByteArray bytes = leer_sellada(ruta, kMayorArchivo);
  verificar_encabezado(bytes, nombre_archivo);
  QString queja;
  TablaEnMemoria en_memoria{&bytes};
  queja_de_lectura = &queja;
  tabla_en_lectura = &en_memoria;
  struct Fin {
    ~Fin() {
      queja_de_lectura = nullptr;
      tabla_en_lectura = nullptr;
    }
  } fin;
  SAHooks ganchos = ganchos_dbf();
  ganchos.FOpen = abrir_en_memoria;
  ganchos.FRead = leer_en_memoria;
  ganchos.FWrite = escribir_en_memoria;
  ganchos.FSeek = mover_en_memoria;
  ganchos.FTell = posicion_en_memoria;
  ganchos.FFlush = vaciar_en_memoria;
  ganchos.FClose = cerrar_en_memoria;
  ganchos.Remove = borrar_ninguno;
  ganchos.Error = anotar_queja;
  DBFHandle h = DBFOpenLL(QFile::encodeName(ruta).constData(), "rb", &ganchos);
  if (!h)
    throw ErrorDatos(
        con_motivo(QStringLiteral("La tabla %1 está dañada: no es una tabla dBASE.").arg(nombre_archivo), queja));
  struct Cierre {
    DBFHandle h;
    ~Cierre() { DBFClose(h); }
  } cierre{h};
  verificar_campos(h, nombre_archivo);

  TablaDbf t;
  t.nombre_ = nombre_archivo;
  const int ncampos = DBFGetFieldCount(h);
  for (int i = 0; i < ncampos; ++i) {
    char nombre[XBASE_FLDNAME_LEN_READ + 1] = {};
    DBFGetFieldInfo(h, i, nombre, nullptr, nullptr);
    t.campos_.push_back(QString::fromLatin1(nombre));
  }
  const int nfilas = DBFGetRecordCount(h);
  t.datos_.reserve(nfilas);
  for (int r = 0; r < nfilas; ++r) {
    std::vector<double> fila(ncampos);
    for (int c = 0; c < ncampos; ++c) fila[c] = DBFReadDoubleAttribute(h, r, c);
    // A record that cannot be read stops the table: it is not its end.
    if (!queja.isEmpty())
      throw ErrorDatos(con_motivo(
          QStringLiteral("La tabla %1 está dañada: no se pudo leer el registro %2.").arg(nombre_archivo).arg(r + 1),
          queja));
    t.datos_.push_back(std::move(fila));
  }
  t.col_dia_ = t.columna(QStringLiteral("DIA"));
  return t;
}

SAHooks ganchos_dbf() {
  SAHooks ganchos;
  SASetupDefaultHooks(&ganchos);
  ganchos.Atof = numero_c;
  return ganchos;
}

DBFHandle abrir_dbf(const QString& ruta, const char* modo) {
  SAHooks ganchos = ganchos_dbf();
  return DBFOpenLL(QFile::encodeName(ruta).constData(), modo, &ganchos);
}

DBFHandle crear_dbf(const QString& ruta) {
  SAHooks ganchos = ganchos_dbf();
  // The library's own code page mark of DBFCreate.
  return DBFCreateLL(QFile::encodeName(ruta).constData(), "LDID/87", &ganchos);
}

bool texto_numero_dbf(double x, int ancho, int decimales, std::string& texto) {
  // The library writes "%*.*f" into a buffer of 256 characters (255 and the
  // NUL), the width held to 254.
  constexpr int kMayorTexto = XBASE_FLD_MAX_WIDTH;
  const int relleno = std::min(std::max(ancho, 0), kMayorTexto - 1);
  const int decimales_ = std::max(decimales, 0);
  std::string cifras(size_t(decimales_) + 330, '\0');  // "-", 309 digits, ".", the decimals
  const auto r = std::to_chars(cifras.data(), cifras.data() + cifras.size(), x, std::chars_format::fixed, decimales_);
  cifras.resize(r.ec == std::errc() ? size_t(r.ptr - cifras.data()) : 0);
  texto.assign(size_t(std::max(0, relleno - int(cifras.size()))), ' ');
  texto += cifras;
  if (int(texto.size()) > kMayorTexto) texto.resize(size_t(kMayorTexto));
  if (int(texto.size()) <= ancho) return true;
  texto.resize(size_t(std::max(ancho, 0)));
  return false;
}

bool escribir_numero_dbf(DBFHandle h, int fila, int campo, double x) {
  if (campo < 0 || campo >= DBFGetFieldCount(h)) return false;
  const char tipo = DBFGetNativeFieldType(h, campo);
  if (tipo != 'N' && tipo != 'F' && tipo != 'D') return false;
  int ancho = 0, decimales = 0;
  DBFGetFieldInfo(h, campo, nullptr, &ancho, &decimales);
  std::string texto;
  const bool cabe = texto_numero_dbf(x, ancho, decimales, texto);
  return DBFWriteAttributeDirectly(h, fila, campo, texto.data()) && cabe;
}

int TablaDbf::columna(const QString& campo) const {
  for (size_t i = 0; i < campos_.size(); ++i)
    if (campos_[i].compare(campo, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

double TablaDbf::numero(int fila, const QString& campo) const {
  const int c = columna(campo);
  if (c < 0) throw ErrorDatos(QStringLiteral("La tabla %1 no tiene el campo %2.").arg(nombre_, campo));
  return datos_[fila][c];
}

int TablaDbf::buscar_dia(double dia) const {
  if (col_dia_ < 0) return -1;
  for (int i = 0; i < filas(); ++i)
    if (datos_[i][col_dia_] == dia) return i;
  return -1;
}

}  // namespace platform
