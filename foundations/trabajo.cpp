#include "foundations/trabajo.h"

#include "foundations/informe.h"
#include "platform/archivo_nuevo.h"
#include "platform/archivo_texto.h"
#include "platform/archivos_sistema.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/lectura.h"
#include "platform/sello.h"
#include "platform/sistema.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <iterator>

namespace {

// How each file of work tables is opened, from the list of the system's
// files: the files that hold work tables only do not wait for the disk; the
// others (F_LUNA.mdb holds the delivered phase tables too) wait for it at
// each commit.
platform::Uso uso_de(const char* base) {
  const platform::ArchivoSistema* a = platform::archivo_del_sistema(QString::fromLatin1(base));
  return a && a->papel == platform::Papel::TrabajoConCopiaVacia ? platform::Uso::Trabajo
                                                                 : platform::Uso::TrabajoJuntoADatos;
}

// Deletes every row of one table. The table name is one of the fixed names
// below, never a text from outside.
void vaciar(const char* base, const char* tabla) {
  platform::BaseDatos db{QLatin1String(base), uso_de(base)};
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

void quitar_nuevos_de_trabajo() {
  // The files put back from a delivered copy when found damaged.
  QStringList repuestos;
  for (const platform::ArchivoSistema& a : platform::archivos_sistema())
    if (!a.copia.isEmpty()) repuestos.append(a.nombre);
  platform::quitar_nuevos(platform::carpeta_sistema(), repuestos, platform::kSufijoNuevo, Qt::CaseInsensitive);
}
void BLANQUEA_LUN_LOC() { vaciar("F_LUNA.mdb", "LUN_LOC"); }

void COPIA_SALIDA_VACIA() {
  const QString plantilla = platform::archivo_sistema(QStringLiteral("SALIDAX.TXT"));
  if (const platform::Mirada mirada = platform::mirar_ruta(plantilla, platform::Enlaces::NoSeguir);
      mirada.clase == platform::ClaseRuta::Ninguna) {
    if (const QString motivo = platform::motivo_de_nada(mirada); !motivo.isEmpty())
      throw platform::ErrorArchivo(
          platform::con_motivo(QStringLiteral("No se pudo leer la plantilla SALIDAX.TXT."), motivo));
    throw platform::ErrorArchivo(
        QStringLiteral("No se encuentra la plantilla SALIDAX.TXT en la carpeta del sistema."));
  }
  // Delivered and sealed: read from one descriptor, a link at its name never
  // followed, and only the bytes checked against its seal are copied.
  const QByteArray contenido = platform::leer_sellada(plantilla, platform::kMayorArchivo);
  // Written whole or not at all, as every report file: a failed copy leaves
  // SALIDA.TXT as it was.
  platform::ArchivoTexto salida(platform::archivo_sistema(QStringLiteral("SALIDA.TXT")));
  salida.bytes(contenido);
  poner_informe({&salida});
}

// The INSERT and the SELECT of MULTIPLE, every column named.
QString columnas_multiple() {
  QStringList nombres{QStringLiteral("NUMERO")};
  for (const Columna& c : kColumnas) nombres.append(QLatin1String(c.nombre));
  return nombres.join(QStringLiteral(", "));
}

void escribe_multiple(const std::vector<FilaMultiple>& filas) {
  escribe_multiple(filas.size(), [&](size_t i) -> const FilaMultiple& { return filas[i]; });
}

void escribe_multiple(size_t cuantas, const std::function<const FilaMultiple&(size_t)>& fila) {
  platform::BaseDatos db(QStringLiteral("MULTIPLE.MDB"), platform::Uso::Trabajo);
  QStringList marcas;
  for (size_t i = 0; i <= std::size(kColumnas); ++i) marcas.append(QStringLiteral("?"));
  db.transaccion([&] {
    platform::Sentencia q(db, QStringLiteral("INSERT INTO MULTIPLE (%1) VALUES (%2)")
                                  .arg(columnas_multiple(), marcas.join(QStringLiteral(", "))));
    for (size_t n = 0; n < cuantas; ++n) {
      const FilaMultiple& f = fila(n);
      q.entero(0, f.NUMERO);
      int i = 1;
      for (const Columna& c : kColumnas) q.texto(i++, f.*c.campo);
      q.ejecutar();
    }
  });
}

std::vector<FilaMultiple> lee_multiple() {
  platform::BaseDatos db(QStringLiteral("MULTIPLE.MDB"), platform::Uso::Trabajo);
  std::vector<FilaMultiple> filas;
  platform::Sentencia q(db, QStringLiteral("SELECT %1 FROM MULTIPLE ORDER BY NUMERO").arg(columnas_multiple()));
  while (q.siguiente()) {
    FilaMultiple f;
    f.NUMERO = long(q.entero(0));
    int i = 1;
    for (const Columna& c : kColumnas) f.*c.campo = q.texto(i++);
    filas.push_back(std::move(f));
  }
  return filas;
}
