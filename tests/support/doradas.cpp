/*
 * Checks a test's report files against stored golden copies, or rewrites those copies when
 * regeneration is asked for outside CI. comparar_doradas picks the file names either from the
 * caller or, for a whole set, from the report names the golden case holds, which must equal
 * informes_escritos of the written folder. Each named file is compared byte for byte; on a
 * difference, diferencia finds the first differing line, mostrar renders both sides, and
 * guardar_escrito keeps the written copy. Every problem is added to one failure message, so a
 * single run lists all the files that fail.
 */
#include "doradas.h"

#include "carpeta_prueba.h"
#include "platform/archivo_texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A line for the failure message: the report's text as UTF-8, its line end
// shown ("\r" for the CR before LF, nothing when the line has no LF).
std::string mostrar(const QList<QByteArray>& lineas, qsizetype i) {
  // An index past the end means that side ran out of lines first: golden "a\nb" against written
  // "a\nb\nc" splits into 2 and 3 pieces, stops at index 2, and the golden side shows this marker.
  if (i >= lineas.size()) return "<fin del archivo>";
  QByteArray l = lineas[i];
  // Only the last piece of split had no LF after it, so no "\n" is shown for it; a file ending in
  // CR LF leaves an empty last piece.
  const bool ultima = i == lineas.size() - 1;
  std::string fin = ultima ? "" : "\\n";
  if (l.endsWith('\r')) {
    l.chop(1);
    fin = "\\r" + fin;
  }
  // The bytes are decoded with platform::de_cp1252 before they become UTF-8 for the message.
  return "\"" + platform::de_cp1252(l).toStdString() + "\"" + fin;
}

// Keeps a written file for a look, under the working folder.
QString guardar_escrito(const QString& caso, const QString& ruta) {
  // The path is relative to the process's current folder, one subfolder per case.
  const QString destino = QDir::current().filePath(QStringLiteral("doradas_escritas/") + caso);
  QDir().mkpath(destino);
  const QString copia = destino + QLatin1Char('/') + QFileInfo(ruta).fileName();
  // QFile::copy does not overwrite an existing file, so the earlier copy goes first.
  QFile::remove(copia);
  QFile::copy(ruta, copia);
  return copia;
}

// Where two files' bytes differ, as a readable message; empty when equal.
std::string diferencia(const QByteArray& esperado, const QByteArray& escrito) {
  if (esperado == escrito) return {};
  // Lines are split on LF alone, so each CR stays on its piece and a CR-only difference still
  // shows on its line.
  const QList<QByteArray> a = esperado.split('\n'), b = escrito.split('\n');
  qsizetype i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return "first difference at line " + std::to_string(i + 1) + " (golden " + std::to_string(esperado.size()) +
         " bytes, written " + std::to_string(escrito.size()) + ")\n    golden:  " + mostrar(a, i) +
         "\n    written: " + mostrar(b, i);
}

}  // namespace

const QStringList& archivos_informe() {
  static const QStringList nombres{QStringLiteral("SALIDA_M.TXT"), QStringLiteral("SALIDA_TIT.TXT"),
                                   QStringLiteral("SALIDA.TXT")};
  return nombres;
}

QStringList informes_escritos(const QString& carpeta) {
  // SALIDA.TXT alone tells nothing: an entry dialog leaves a template there.
  const QDir d(carpeta);
  QStringList r;
  // The short form and the long form are checked independently, so a folder holding both lists all
  // three names.
  if (d.exists(QStringLiteral("SALIDA_M.TXT"))) r << QStringLiteral("SALIDA_M.TXT");
  if (d.exists(QStringLiteral("SALIDA_TIT.TXT"))) {
    r << QStringLiteral("SALIDA_TIT.TXT");
    if (d.exists(QStringLiteral("SALIDA.TXT"))) r << QStringLiteral("SALIDA.TXT");
  }
  // Sorting gives SALIDA.TXT, SALIDA_M.TXT, SALIDA_TIT.TXT ('.' sorts before '_'), the order the
  // whole-set check compares against.
  r.sort();
  return r;
}

// qEnvironmentVariableIntValue gives 0 for an unset or non-numeric value, so only the value 1
// turns regeneration on.
bool regenerar_doradas() { return qEnvironmentVariableIntValue("VELDRANA_REGENERAR_DORADAS") == 1; }

bool en_integracion_continua() { return !qEnvironmentVariable("CI").isEmpty(); }

::testing::AssertionResult comparar_doradas(const QString& carpeta_doradas, const QString& caso,
                                            const QString& carpeta_escrita, const QStringList& archivos) {
  const QDir dorada(QDir(carpeta_doradas).filePath(caso));
  const QDir escrita(carpeta_escrita);
  const std::string nombre_caso = dorada.path().toStdString();
  const bool todo = archivos.isEmpty();

  if (regenerar_doradas()) {
    // A run under CI never rewrites what it is meant to check.
    if (en_integracion_continua())
      return ::testing::AssertionFailure()
             << "VELDRANA_REGENERAR_DORADAS=1 under CI: golden files are never regenerated there ("
             << nombre_caso << " not compared)";
    const QStringList nuevos = todo ? informes_escritos(carpeta_escrita) : archivos;
    if (nuevos.isEmpty()) return ::testing::AssertionFailure() << "no report file written for " << nombre_caso;
    QDir().mkpath(dorada.path());
    // In a whole-set run, golden report files the run did not write are removed, so the next
    // comparison's name check matches.
    if (todo)
      for (const QString& n : archivos_informe())
        if (!nuevos.contains(n)) QFile::remove(dorada.filePath(n));
    for (const QString& n : nuevos) {
      const QByteArray bytes = leer_bytes(escrita.filePath(n));
      QFile f(dorada.filePath(n));
      // A failed open or short write stops at that file; the files already rewritten stay
      // rewritten.
      if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return ::testing::AssertionFailure() << "cannot write " << f.fileName().toStdString();
    }
    return ::testing::AssertionSuccess() << "regenerated " << nombre_caso;
  }

  QStringList nombres = archivos;
  if (todo) {
    // Only the names of archivos_informe count, so other files in the case folder, such as
    // pedido.args, are ignored.
    for (const QString& n : archivos_informe())
      if (dorada.exists(n)) nombres << n;
    nombres.sort();
    if (nombres.isEmpty())
      return ::testing::AssertionFailure()
             << "no golden report file in " << nombre_caso
             << " (write them with VELDRANA_REGENERAR_DORADAS=1, then review the diff)";
    const QStringList escritos = informes_escritos(carpeta_escrita);
    // Both lists are sorted, so this is a check that the two sets of names are equal.
    if (escritos != nombres)
      return ::testing::AssertionFailure() << nombre_caso << ": the run wrote " << escritos.join(' ').toStdString()
                                           << ", the case holds " << nombres.join(' ').toStdString();
  }

  bool iguales = true;
  std::string mensaje;
  for (const QString& n : nombres) {
    const QString ruta_dorada = dorada.filePath(n), ruta_escrita = escrita.filePath(n);
    // With an explicit list a name may be absent on either side; the problem is noted and the loop
    // goes on to the rest.
    if (!QFile::exists(ruta_dorada)) {
      iguales = false;
      mensaje += "\n" + ruta_dorada.toStdString() + " is missing";
      continue;
    }
    if (!QFile::exists(ruta_escrita)) {
      iguales = false;
      mensaje += "\n" + n.toStdString() + " was not written";
      continue;
    }
    const std::string d = diferencia(leer_bytes(ruta_dorada), leer_bytes(ruta_escrita));
    if (d.empty()) continue;
    iguales = false;
    mensaje += "\n" + n.toStdString() + " differs from " + ruta_dorada.toStdString() + ": " + d +
               "\n    written file kept in " + guardar_escrito(caso, ruta_escrita).toStdString();
  }
  if (iguales) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "golden case " << nombre_caso << ":" << mensaje;
}
