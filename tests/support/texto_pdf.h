#pragma once
// The text of a PDF file as pdftotext lays it out, with runs of blanks made
// one. The test target defines VELDRANA_PDFTOTEXT, the program's path.
#include <QProcess>
#include <QString>

inline QString texto_pdf(const QString& ruta) {
  QProcess p;
  p.start(QStringLiteral(VELDRANA_PDFTOTEXT), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}
