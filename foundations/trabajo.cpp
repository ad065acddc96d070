#include "foundations/trabajo.h"

#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/lectura.h"
#include "platform/sistema.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlRecord>
#include <QStringList>

namespace {

// Deletes every row of one table. The table name is one of the fixed names
// below, never a text from outside.
void vaciar(const char* base, const char* tabla) {
  platform::BaseDatos db{QLatin1String(base)};
  db.ejecutar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
}

// The text columns of MULTIPLE, in table order.
struct Columna {
  const char* nombre;
  QString FilaMultiple::*campo;
};
const Columna kColumnas[] = {
    {"FECHA", &FilaMultiple::FECHA}, {"DIA_1", &FilaMultiple::DIA_1}, {"DIA_2", &FilaMultiple::DIA_2},
    {"DIA_3", &FilaMultiple::DIA_3}, {"DIA_4", &FilaMultiple::DIA_4}, {"DIA_5", &FilaMultiple::DIA_5},
    {"DIA_6", &FilaMultiple::DIA_6}, {"DIA_7", &FilaMultiple::DIA_7}, {"DIA_8", &FilaMultiple::DIA_8},
    {"DIA_9", &FilaMultiple::DIA_9}, {"PRI", &FilaMultiple::PRI},     {"SEG", &FilaMultiple::SEG},
    {"TER", &FilaMultiple::TER},     {"CUA", &FilaMultiple::CUA},     {"QUI", &FilaMultiple::QUI},
    {"SEX", &FilaMultiple::SEX},     {"SEP", &FilaMultiple::SEP},     {"Oct", &FilaMultiple::Oct},
    {"NOV", &FilaMultiple::NOV},     {"DEC", &FilaMultiple::DEC},
};

}  // namespace

void BLANQUEA_MULTIPLE() { vaciar("MULTIPLE.MDB", "MULTIPLE"); }
void BLANQUEA_MULTIPLE_ILU() { vaciar("MULTIPLE.MDB", "MULTIPLE_ILU"); }
void BLANQUEA_TRAN_PLA() { vaciar("MULTIPLE.MDB", "TRAN_PLA"); }
void BLANQUEA_MULTIPLE_LU() { vaciar("MULTIPLE_LU.MDB", "MULTIPLE_LU"); }
void BLANQUEA_MUL_TRANSICION() { vaciar("MULTIPLE_LU.MDB", "MUL_TRANSICION"); }
void BLANQUEA_MUL_TRANSICION_I() { vaciar("MULTIPLE_LU.MDB", "MUL_TRANSICION_I"); }
void BLANQUEA_FECHA_TRAN() { vaciar("MULTIPLE_LU.MDB", "FECHA_TRAN"); }
void BLANQUEA_FECHA_T_FIN() { vaciar("MULTIPLE_LU.MDB", "FECHA_T_FIN"); }
void BLANQUEA_SALIDA_IMP() { vaciar("SALIDA_IMP.MDB", "SALIDA_IMP"); }
void BLANQUEA_LUN_LOC() { vaciar("F_LUNA.MDB", "LUN_LOC"); }

void COPIA_SALIDA_VACIA() {
  const QString plantilla = platform::archivo_sistema(QStringLiteral("SALIDAX.TXT"));
  if (!QFileInfo::exists(plantilla) && !QFileInfo(plantilla).isSymLink())
    throw platform::ErrorArchivo(
        QStringLiteral("No se encuentra la plantilla SALIDAX.TXT en la carpeta del sistema."));
  const QByteArray contenido = platform::leer_archivo_comun(plantilla);
  // Written whole or not at all: a failed copy leaves SALIDA.TXT as it was.
  QSaveFile salida(platform::archivo_sistema(QStringLiteral("SALIDA.TXT")));
  if (!salida.open(QIODevice::WriteOnly) || salida.write(contenido) != contenido.size() || !salida.commit())
    throw platform::ErrorArchivo(
        platform::con_motivo(QStringLiteral("No se pudo escribir el archivo SALIDA.TXT."), salida.errorString()));
}

void escribe_multiple(const std::vector<FilaMultiple>& filas) {
  QStringList nombres{QStringLiteral("NUMERO")};
  QStringList marcas{QStringLiteral("?")};
  for (const Columna& c : kColumnas) {
    nombres.append(QLatin1String(c.nombre));
    marcas.append(QStringLiteral("?"));
  }
  std::vector<QVariantList> valores;
  valores.reserve(filas.size());
  for (const FilaMultiple& f : filas) {
    QVariantList v{QVariant::fromValue(qlonglong(f.NUMERO))};
    for (const Columna& c : kColumnas) v.append(f.*c.campo);
    valores.push_back(std::move(v));
  }
  platform::BaseDatos db(QStringLiteral("MULTIPLE.MDB"));
  db.ejecutar_lote(QStringLiteral("INSERT INTO MULTIPLE (%1) VALUES (%2)")
                       .arg(nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                   valores);
}

std::vector<FilaMultiple> lee_multiple() {
  platform::BaseDatos db(QStringLiteral("MULTIPLE.MDB"));
  std::vector<FilaMultiple> filas;
  for (const QSqlRecord& r : db.filas(QStringLiteral("SELECT * FROM MULTIPLE ORDER BY NUMERO"))) {
    FilaMultiple f;
    f.NUMERO = long(r.value(QStringLiteral("NUMERO")).toLongLong());
    for (const Columna& c : kColumnas) f.*c.campo = r.value(QLatin1String(c.nombre)).toString();
    filas.push_back(std::move(f));
  }
  return filas;
}
