#pragma once
// The text of a PDF file as pdftotext lays it out, with runs of blanks made
// one; and its words with their boxes and its pages' sizes, in points, as
// pdftotext -bbox gives them. The test target defines VELDRANA_PDFTOTEXT, the
// program's path.
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <algorithm>
#include <vector>

inline QString texto_pdf(const QString& ruta) {
  QProcess p;
  p.start(QStringLiteral(VELDRANA_PDFTOTEXT), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

struct PalabraPdf {
  QString texto;
  int pagina;  // from 0
  double x0, y0, x1, y1;
};

struct DisposicionPdf {
  std::vector<QSizeF> paginas;
  std::vector<PalabraPdf> palabras;
};

inline DisposicionPdf disposicion_pdf(const QString& ruta) {
  QProcess p;
  p.start(QStringLiteral(VELDRANA_PDFTOTEXT), {QStringLiteral("-bbox"), ruta, QStringLiteral("-")});
  p.waitForFinished(30000);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression elemento(QStringLiteral(
      "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
      "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  DisposicionPdf d;
  for (auto it = elemento.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (!m.captured(1).isEmpty()) {
      d.paginas.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
      continue;
    }
    d.palabras.push_back({m.captured(7), int(d.paginas.size()) - 1, m.captured(3).toDouble(),
                          m.captured(4).toDouble(), m.captured(5).toDouble(), m.captured(6).toDouble()});
  }
  return d;
}

// A printed report as it stands on its first page, measured from its PDF.
struct MedidaImpresa {
  double puntos = 0;      // type size: the median over words of a fixed-pitch font (0.6 em a letter)
  double fraccion = 0;    // the text's span over the page's width
  double izquierda = 0;   // the leftmost text, in points from the page's left edge
  bool apaisada = false;  // the page wider than high
  int paginas = 0;
};

inline MedidaImpresa medir_impresion(const QString& pdf) {
  const DisposicionPdf d = disposicion_pdf(pdf);
  MedidaImpresa m;
  m.paginas = int(d.paginas.size());
  if (d.paginas.empty()) return m;
  const QSizeF hoja = d.paginas.front();
  m.apaisada = hoja.width() > hoja.height();
  double x0 = hoja.width(), x1 = 0;
  std::vector<double> puntos;
  for (const PalabraPdf& p : d.palabras) {
    if (p.pagina != 0) continue;
    x0 = std::min(x0, p.x0);
    x1 = std::max(x1, p.x1);
    if (p.texto.size() >= 4) puntos.push_back((p.x1 - p.x0) / (0.6 * double(p.texto.size())));
  }
  if (puntos.empty()) return m;
  std::sort(puntos.begin(), puntos.end());
  m.puntos = puntos[puntos.size() / 2];
  m.fraccion = (x1 - x0) / hoja.width();
  m.izquierda = x0;
  return m;
}

