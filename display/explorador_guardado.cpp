#include "display/explorador_guardado.h"

#include "foundations/informe.h"

#include "foundations/trabajo.h"
#include "platform/archivo_texto.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/sistema.h"
#include "time/archivos_juliano.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlRecord>
#include <vector>

namespace explorador {

namespace {

// The text files the system keeps in its folder: report files, the report
// template and the Julian-day calendar's files.
const QStringList kArchivosDelSistema =
    QStringList{QStringLiteral("SALIDA.TXT"), QStringLiteral("SALIDAX.TXT"), QStringLiteral("SALIDA_M.TXT"),
                QStringLiteral("SALIDA_TIT.TXT")} +
    archivos_juliano();

QString canonica(const QString& ruta) { return QFileInfo(ruta).canonicalFilePath(); }

// Every line goes into the line store and comes back in the order added.
QStringList por_el_almacen(const QStringList& lineas) {
  platform::BaseDatos db(QStringLiteral("SALIDA_IMP.MDB"), platform::Uso::Trabajo);
  std::vector<QVariantList> filas;
  filas.reserve(std::size_t(lineas.size()));
  for (const QString& l : lineas) filas.push_back({l});
  db.ejecutar_lote(QStringLiteral("INSERT INTO SALIDA_IMP (SALIDA_IMP) VALUES (?)"), filas);
  QStringList r;
  for (const QSqlRecord& f : db.filas(QStringLiteral("SELECT SALIDA_IMP FROM SALIDA_IMP ORDER BY ORDEN")))
    r << f.value(0).toString();
  return r;
}

}  // namespace

QStringList lineas_informe(std::int16_t cant_filas) {
  using platform::archivo_sistema;
  using platform::leer_lineas;
  const QStringList archivos = archivos_informe(forma_informe(cant_filas));
  if (archivos.size() == 1) return leer_lineas(archivo_sistema(archivos[0]));
  QStringList r;
  for (const QString& l : leer_lineas(archivo_sistema(archivos[0])))
    if (!l.isEmpty()) r << l;
  r << QStringLiteral("        ");
  r << leer_lineas(archivo_sistema(archivos[1]));
  return r;
}

bool nombre_valido(const QString& nombre) {
  if (nombre.size() > 20 || nombre.trimmed().isEmpty()) return false;
  for (QChar c : nombre)
    if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
          c == QLatin1Char(' ')))
      return false;
  return true;
}

QString ruta_destino(const QString& carpeta, const QString& nombre) {
  QString r = carpeta;
  if (!r.endsWith(QLatin1Char('/')) && !r.endsWith(QDir::separator())) r += QLatin1Char('/');
  return r + nombre + QStringLiteral(".TXT");
}

bool nombre_del_sistema(const QString& carpeta, const QString& nombre) {
  const QString sistema = canonica(platform::carpeta_sistema());
  // The file that would be replaced: where the name leads, symbolic links
  // followed, or the new file's place in the folder.
  const QFileInfo destino(ruta_destino(carpeta, nombre));
  QString carpeta_real = canonica(carpeta);
  QString nombre_real = destino.fileName();
  if (destino.exists()) {
    const QFileInfo real(destino.canonicalFilePath());
    carpeta_real = real.absolutePath();
    nombre_real = real.fileName();
  }
  if (sistema.isEmpty() || carpeta_real != sistema) return false;
  return kArchivosDelSistema.contains(nombre_real, Qt::CaseInsensitive);
}

void guardar_informe(const QString& carpeta, const QString& nombre, std::int16_t cant_filas) {
  const QStringList lineas = lineas_informe(cant_filas);
  QStringList guardadas;
  try {
    BLANQUEA_SALIDA_IMP();
    guardadas = por_el_almacen(lineas);
  } catch (...) {
    BLANQUEA_SALIDA_IMP();
    throw;
  }
  BLANQUEA_SALIDA_IMP();

  const QString ruta = ruta_destino(carpeta, nombre);
  QSaveFile archivo(ruta);
  auto fallo = [&] {
    return platform::ErrorArchivo(
        platform::con_motivo(QStringLiteral("No se pudo guardar el archivo %1 en la carpeta %2.")
                                 .arg(QFileInfo(ruta).fileName(), QDir::toNativeSeparators(carpeta)),
                             archivo.errorString()));
  };
  if (!archivo.open(QIODevice::WriteOnly)) throw fallo();
  for (const QString& l : guardadas) {
    QByteArray b = platform::a_cp1252(l);
    b.append("\r\n", 2);
    if (archivo.write(b) != b.size()) {
      const platform::ErrorArchivo e = fallo();
      archivo.cancelWriting();
      throw e;
    }
  }
  if (!archivo.commit()) throw fallo();
}

}  // namespace explorador
