#include "platform/dbf.h"

#include "platform/errores.h"
#include "platform/lectura.h"
#include "platform/sistema.h"

#include <QFileInfo>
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

// The header's count and lengths, as written (little-endian, unsigned), read
// before the library sees the file: every record the header announces must
// be in the file.
void verificar_encabezado(const QString& ruta, const QString& nombre) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly))
    throw ErrorDatos(con_motivo(QStringLiteral("No se pudo leer la tabla %1.").arg(nombre), f.errorString()));
  const QByteArray b = f.read(32);
  if (b.size() < 32) danada(nombre, QStringLiteral("el archivo es más corto que su encabezado."));
  auto entero = [&](int desde, int bytes) {
    quint64 v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | quint8(b[desde + i]);
    return v;
  };
  const quint64 registros = entero(4, 4), encabezado = entero(8, 2), largo = entero(10, 2);
  if (encabezado < 32 || largo < 1) danada(nombre, QStringLiteral("su encabezado no es válido."));
  if (encabezado + registros * largo > quint64(f.size()))
    danada(nombre, QStringLiteral("su encabezado anuncia %1 registros de %2 bytes y el archivo tiene %3 bytes.")
                       .arg(registros)
                       .arg(largo)
                       .arg(f.size()));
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
  verificar_archivo_comun(ruta);
  if (!QFileInfo(ruta).isFile())
    throw ErrorDatos(QStringLiteral("No se encuentra la tabla %1 en la carpeta del sistema.").arg(nombre_archivo));

  verificar_encabezado(ruta, nombre_archivo);
  QString queja;
  queja_de_lectura = &queja;
  struct Fin {
    ~Fin() { queja_de_lectura = nullptr; }
  } fin;
  SAHooks ganchos;
  SASetupDefaultHooks(&ganchos);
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
