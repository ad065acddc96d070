#include "platform/dbf.h"

#include "platform/errores.h"
#include "platform/sistema.h"

#include <QFileInfo>
#include <shapefil.h>

namespace platform {

TablaDbf TablaDbf::cargar(const QString& nombre_archivo) {
  const QString ruta = archivo_sistema(nombre_archivo);
  if (!QFileInfo(ruta).isFile())
    throw ErrorDatos(QStringLiteral("No se encuentra la tabla %1 en la carpeta del sistema.").arg(nombre_archivo));
  DBFHandle h = DBFOpen(QFile::encodeName(ruta).constData(), "rb");
  if (!h) throw ErrorDatos(QStringLiteral("No se pudo leer la tabla %1.").arg(nombre_archivo));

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
    t.datos_.push_back(std::move(fila));
  }
  DBFClose(h);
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
