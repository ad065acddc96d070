#pragma once
// The text of a PDF file as pdftotext lays it out, with runs of blanks made
// one; and its words with their boxes and its pages' sizes, in points, as
// pdftotext -bbox gives them. The test target defines VELDRANA_PDFTOTEXT, the
// program's path.
#include "espera_prueba.h"
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

inline QString texto_pdf(const QString& ruta) {
  QProcess p;
  p.start(QStringLiteral(VELDRANA_PDFTOTEXT), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
  p.waitForFinished(kEsperaColgada);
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
  p.waitForFinished(kEsperaColgada);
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
    QString texto = m.captured(7);
    texto.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    d.palabras.push_back({texto, int(d.paginas.size()) - 1, m.captured(3).toDouble(),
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
  double ancho = 0;       // the page's width, in points
  int paginas = 0;
};

inline MedidaImpresa medir_impresion(const QString& pdf) {
  const DisposicionPdf d = disposicion_pdf(pdf);
  MedidaImpresa m;
  m.paginas = int(d.paginas.size());
  if (d.paginas.empty()) return m;
  const QSizeF hoja = d.paginas.front();
  m.apaisada = hoja.width() > hoja.height();
  m.ancho = hoja.width();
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


// A printed line read back: its words joined by one blank, its page and box
// in points, and the size of its type.
struct LineaPdf {
  QString texto;
  int pagina = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The type size: the line's height over the 1.133 em that pdftotext gives
  // to a line of Liberation Mono, the letter the printouts use on every
  // machine (its ascent and descent).
  double puntos() const { return (y1 - y0) / 1.133; }
};

// The printed lines of a PDF, top to bottom on each page: words whose tops
// are within a point of each other are one line.
inline std::vector<LineaPdf> lineas_pdf(const DisposicionPdf& d) {
  std::vector<PalabraPdf> palabras = d.palabras;
  std::stable_sort(palabras.begin(), palabras.end(), [](const PalabraPdf& a, const PalabraPdf& b) {
    if (a.pagina != b.pagina) return a.pagina < b.pagina;
    if (std::abs(a.y0 - b.y0) > 1) return a.y0 < b.y0;
    return a.x0 < b.x0;
  });
  std::vector<LineaPdf> lineas;
  for (const PalabraPdf& p : palabras) {
    if (!lineas.empty() && lineas.back().pagina == p.pagina && std::abs(lineas.back().y0 - p.y0) <= 1) {
      LineaPdf& l = lineas.back();
      l.texto += QLatin1Char(' ') + p.texto;
      l.x1 = std::max(l.x1, p.x1);
      l.y1 = std::max(l.y1, p.y1);
      continue;
    }
    lineas.push_back({p.texto, p.pagina, p.x0, p.y0, p.x1, p.y1});
  }
  return lineas;
}

// A printout measured against what it should hold.
struct RevisionImpresa {
  int paginas = 0;
  double margen_mm = 0;      // the least distance of any text from the paper's edge
  double puntos_minimos = 0;  // the smallest type
  // The largest distance, in letters of the page's type, of a title line's
  // middle from the middle of the other lines of its page.
  double descentrado = 0;
  QStringList faltan;  // expected lines (titles and rows) not printed
};

// `titulos` and `filas` are the lines expected on paper, blanks made one;
// every title is measured against the other lines of its page.
inline RevisionImpresa revisar_impresion(const QString& pdf, QStringList titulos, QStringList filas) {
  for (QStringList* lista : {&titulos, &filas})
    for (QString& t : *lista) t = t.simplified();
  const DisposicionPdf d = disposicion_pdf(pdf);
  const std::vector<LineaPdf> lineas = lineas_pdf(d);
  RevisionImpresa r;
  r.paginas = int(d.paginas.size());
  r.margen_mm = 1e9;
  r.puntos_minimos = 1e9;
  for (const LineaPdf& l : lineas) {
    const QSizeF hoja = d.paginas[l.pagina];
    r.margen_mm = std::min({r.margen_mm, l.x0, l.y0, hoja.width() - l.x1, hoja.height() - l.y1});
    r.puntos_minimos = std::min(r.puntos_minimos, l.puntos());
  }
  r.margen_mm *= 25.4 / 72;
  auto impresa = [&](const QString& t) {
    return std::any_of(lineas.begin(), lineas.end(), [&](const LineaPdf& l) { return l.texto == t; });
  };
  for (const QString& t : titulos + filas)
    if (!t.isEmpty() && !impresa(t)) r.faltan << t;
  for (const LineaPdf& t : lineas) {
    if (!titulos.contains(t.texto)) continue;
    double x0 = 1e9, x1 = 0, letra = 0;
    for (const LineaPdf& l : lineas) {
      if (l.pagina != t.pagina || titulos.contains(l.texto)) continue;
      x0 = std::min(x0, l.x0);
      x1 = std::max(x1, l.x1);
      letra = 0.6 * l.puntos();
    }
    if (letra > 0) r.descentrado = std::max(r.descentrado, std::abs((t.x0 + t.x1) / 2 - (x0 + x1) / 2) / letra);
  }
  return r;
}

// What every printout keeps on paper: one page, no text nearer than 15 mm to
// the paper's edge, type of 8 points or more (7.9 for the file's rounding),
// each title within one letter of the middle of its rows, every line printed.
inline void esperar_en_el_papel(const RevisionImpresa& v) {
  EXPECT_EQ(1, v.paginas);
  EXPECT_GE(v.margen_mm, 15);
  EXPECT_GE(v.puntos_minimos, 7.9);
  EXPECT_LE(v.descentrado, 1);
  EXPECT_TRUE(v.faltan.isEmpty()) << v.faltan.join('\n').toStdString();
}
