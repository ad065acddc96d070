/*
 * Builds and writes the report file for the save dialog. lineas_informe reads one report file or
 * joins two. guardar_informe sends those lines through the SALIDA_IMP store and back, judges the
 * target again, and writes the encoded bytes into a new file that then takes the target's place.
 * The dialog calls nombre_valido, ruta_destino, destino_guardado and no_se_guardo before saving,
 * and guardar_informe reuses the same path and message building, so both steps judge the same
 * file.
 */
#include "display/explorador_guardado.h"

#include "display/impresion_pdf.h"
#include "foundations/informe.h"
#include "foundations/trabajo.h"
#include "platform/archivo_nuevo.h"
#include "platform/archivo_texto.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/sistema.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>
#include <vector>

namespace explorador {

namespace {

// Every line goes into the line store and comes back in the order added.
QStringList por_el_almacen(const QStringList& lineas) {
  // The store is opened for work use. All lines go in as one batch, one column per row, and are
  // read back sorted by ORDEN.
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
  // With one report file, its lines come back as read, empty ones included.
  if (archivos.size() == 1) return leer_lineas(archivo_sistema(archivos[0]));
  QStringList r;
  // With two files, the first file's empty lines are dropped; then come the eight-blank separator
  // and the second file's lines as read.
  for (const QString& l : leer_lineas(archivo_sistema(archivos[0])))
    if (!l.isEmpty()) r << l;
  r << QStringLiteral("        ");
  r << leer_lineas(archivo_sistema(archivos[1]));
  return r;
}

bool nombre_valido(const QString& nombre) {
  // The length is checked on the raw text, so 20 letters plus a trailing blank (21 characters) is
  // refused; trimmed() only rules out an all-blank name.
  if (nombre.size() > 20 || nombre.trimmed().isEmpty()) return false;
  for (QChar c : nombre)
    if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
          c == QLatin1Char(' ')))
      return false;
  return true;
}

QString ruta_destino(const QString& carpeta, const QString& nombre) {
  QString r = carpeta;
  // Either '/' or the native separator counts as an ending. For example, "/tmp" and "INFORME" give
  // "/tmp/INFORME.TXT".
  if (!r.endsWith(QLatin1Char('/')) && !r.endsWith(QDir::separator())) r += QLatin1Char('/');
  return r + nombre + QStringLiteral(".TXT");
}

platform::DestinoUsuario destino_guardado(const QString& carpeta, const QString& nombre) {
  // A saved report goes with no change told in a journal: judged without
  // a new file's ending.
  return platform::juzgar_destino(ruta_destino(carpeta, nombre), impresion::escritos_por_los_pedidos());
}

QString no_se_guardo(const QString& carpeta, const QString& nombre, const QString& causa) {
  return platform::con_motivo(QStringLiteral("No se pudo guardar el archivo %1 en la carpeta %2.")
                                  .arg(QFileInfo(ruta_destino(carpeta, nombre)).fileName(),
                                       platform::nombre_visible(QDir::toNativeSeparators(carpeta))),
                              causa);
}

void guardar_informe(const QString& carpeta, const QString& nombre, std::int16_t cant_filas) {
  const QStringList lineas = lineas_informe(cant_filas);
  QStringList guardadas;
  try {
    // The store is blanked before the insert so older rows cannot mix in, on failure before
    // rethrowing, and again after success.
    BLANQUEA_SALIDA_IMP();
    guardadas = por_el_almacen(lineas);
  } catch (...) {
    BLANQUEA_SALIDA_IMP();
    throw;
  }
  BLANQUEA_SALIDA_IMP();

  auto fallo = [&](int error) {
    return platform::ErrorArchivo(no_se_guardo(carpeta, nombre, platform::texto_error_nuevo(error)));
  };
  // Judged where it is written: a name that is a link saves into the file
  // it names, which is replaced only when this user may write it.
  const platform::DestinoUsuario juicio = destino_guardado(carpeta, nombre);
  if (!juicio.aceptado()) throw platform::ErrorArchivo(no_se_guardo(carpeta, nombre, juicio.causa()));
  // The path written is the one the judgement returns, not ruta_destino's text.
  const QString& destino = juicio.ruta;
  QByteArray bytes;
  // Every line, the last one included, gets its Windows-1252 bytes and a CR LF.
  for (const QString& l : guardadas) {
    bytes += platform::a_cp1252(l);
    bytes.append("\r\n", 2);
  }
  // The same variable goes to both creating the file and putting it in place.
  unsigned modo_nuevo = 0644;
  platform::ArchivoNuevo nuevo = platform::nuevo_del_usuario(destino, platform::kSufijoNuevo, modo_nuevo);
  if (!nuevo.abierto()) throw fallo(nuevo.error());
  // Writing, then syncing to disk, then putting in place: the first nonzero error skips the later
  // steps and is raised with the system's text.
  int error = nuevo.escribir(bytes.constData(), bytes.size());
  if (!error) error = nuevo.sincronizar();
  if (!error) error = platform::poner_del_usuario(nuevo, destino, modo_nuevo);
  if (error) throw fallo(error);
}

}  // namespace explorador
