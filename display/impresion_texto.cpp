#include "display/impresion_texto.h"

#include "display/impresion_pdf.h"
#include "display/letras.h"
#include "foundations/estado.h"
#include "foundations/informe.h"
#include "platform/archivo_texto.h"
#include "platform/errores.h"
#include "platform/texto.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <functional>
#include <vector>

namespace impresion {

namespace {

QFont fuente_impresa(double puntos) {
  QFont f = letras::fuente(QStringLiteral("Courier"), puntos);
  f.setFixedPitch(true);
  return f;
}

// A page layout turned as asked, its margins widened to kMargenMinimoMm.
QPageLayout pagina_de(QPageLayout l, QPageLayout::Orientation orientacion) {
  l.setOrientation(orientacion);
  l.setUnits(QPageLayout::Millimeter);
  const QMarginsF m = l.margins();
  l.setMargins(QMarginsF(std::max(m.left(), kMargenMinimoMm), std::max(m.top(), kMargenMinimoMm),
                         std::max(m.right(), kMargenMinimoMm), std::max(m.bottom(), kMargenMinimoMm)));
  return l;
}

// What printing needs of the device it draws on, a printer or a PDF writer:
// its page, its resolution, and its own words for a failure.
struct Hoja {
  QPagedPaintDevice& dispositivo;
  int resolucion;
  std::function<QString(FalloImpresora)> motivo;
  std::function<bool()> con_error;  // whether it told an error at its end
};

// The printable area in device pixels of the printed page turned as asked.
QRect area_util(const QPageLayout& base, int resolucion, QPageLayout::Orientation o) {
  return pagina_de(base, o).paintRectPixels(resolucion);
}

qsizetype blancos_iniciales(const QString& linea) {
  qsizetype n = 0;
  while (n < linea.size() && linea[n] == QLatin1Char(' ')) ++n;
  return n;
}

QString nombre_impresora(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat) return QDir::toNativeSeparators(printer.outputFileName());
  return printer.printerName();
}

}  // namespace

QString motivo_fallo(const QPrinter& printer, FalloImpresora fallo) {
  const QString nombre = nombre_impresora(printer);
  switch (fallo) {
    case FalloImpresora::Comienzo:
      if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("no se pudo crear el archivo %1.").arg(nombre);
      return QStringLiteral("la impresora %1 no aceptó el trabajo.").arg(nombre);
    case FalloImpresora::Pagina:
      return QStringLiteral("la impresora %1 no pudo empezar otra página.").arg(nombre);
    case FalloImpresora::Final:
      break;
  }
  return QStringLiteral("la impresora %1 informó un error.").arg(nombre);
}

QPageLayout pagina_impresa(const QPrinter& printer, QPageLayout::Orientation orientacion) {
  return pagina_de(printer.pageLayout(), orientacion);
}

QPageLayout pagina_impresa(const QPageLayout& pagina, QPageLayout::Orientation orientacion) {
  return pagina_de(pagina, orientacion);
}

QStringList lineas_impresas(const QString& texto) {
  QString t = texto;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // A selection of the box ends its paragraphs with these.
  t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  t.replace(QChar::LineSeparator, QLatin1Char('\n'));
  if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
  QStringList lineas = t.split(QLatin1Char('\n'));

  // The header lines were centred on the screen; on paper each stands over
  // the middle of the table, the lines that hold other text.
  std::vector<bool> cabecera(lineas.size(), false);
  qsizetype izquierda = -1, derecha = 0;
  for (qsizetype i = 0; i < lineas.size(); ++i) {
    QString& l = lineas[i];
    while (!l.isEmpty() && l.back().isSpace()) l.chop(1);
    if (l.isEmpty()) continue;
    const qsizetype blancos = blancos_iniciales(l);
    cabecera[i] = centrar_en_pagina(l.mid(blancos)) == l;
    if (cabecera[i]) {
      l.remove(0, blancos);
    } else {
      izquierda = izquierda < 0 ? blancos : std::min(izquierda, blancos);
      derecha = std::max(derecha, l.size());
    }
  }
  // A header without a table stands over its widest line.
  if (izquierda < 0) {
    izquierda = 0;
    for (qsizetype i = 0; i < lineas.size(); ++i)
      if (cabecera[i]) derecha = std::max(derecha, lineas[i].size());
  }
  const double medio = (izquierda + derecha) / 2.0;
  auto comienzo = [&](qsizetype i) { return platform::redondeo_par(medio - lineas[i].size() / 2.0); };
  // A header line wider than the table may start before it: then every line
  // moves right by as much.
  long long antes = 0;
  for (qsizetype i = 0; i < lineas.size(); ++i)
    if (cabecera[i]) antes = std::max(antes, -comienzo(i));
  for (qsizetype i = 0; i < lineas.size(); ++i)
    if (!lineas[i].isEmpty()) lineas[i].prepend(platform::espacios((cabecera[i] ? comienzo(i) : 0) + antes));

  qsizetype comun = -1;
  for (const QString& l : lineas)
    if (!l.isEmpty()) comun = comun < 0 ? blancos_iniciales(l) : std::min(comun, blancos_iniciales(l));
  if (comun > 0)
    for (QString& l : lineas) l.remove(0, std::min(comun, l.size()));
  return lineas;
}

namespace {

Disposicion disponer_en(const QString& texto, const QPageLayout& base, int resolucion, QPaintDevice* medida) {
  Disposicion d;
  d.lineas = lineas_impresas(texto);
  // The widest line at 10 points; Courier's letters widen in proportion.
  const QFontMetricsF fm(fuente_impresa(10), medida);
  qreal mas_ancha = 0;
  for (const QString& l : d.lineas) mas_ancha = std::max(mas_ancha, fm.horizontalAdvance(l));
  if (mas_ancha <= 0) return d;
  // A hair under the exact fit, so that rounding never pushes a letter out.
  auto llena = [&](QPageLayout::Orientation o) {
    return 10 * area_util(base, resolucion, o).width() / mas_ancha * 0.995;
  };
  const double derecha = llena(QPageLayout::Portrait);
  d.orientacion = derecha >= kPuntosMinimos ? QPageLayout::Portrait : QPageLayout::Landscape;
  const double ancho = d.orientacion == QPageLayout::Portrait ? derecha : llena(QPageLayout::Landscape);
  // A report that fits one page at 8 points or more stays on one page.
  const double una_hoja =
      10 * area_util(base, resolucion, d.orientacion).height() / (fm.lineSpacing() * d.lineas.size()) * 0.995;
  d.puntos = std::min({ancho, std::max(una_hoja, kPuntosMinimos), kPuntosMaximos});
  return d;
}

bool imprimir_en(const Hoja& hoja, const QString& texto, QString* motivo, int copias = 1) {
  auto fallo = [&](const QString& m) {
    if (motivo) *motivo = m;
    return false;
  };
  QPagedPaintDevice& dispositivo = hoja.dispositivo;
  const Disposicion d = disponer_en(texto, dispositivo.pageLayout(), hoja.resolucion, &dispositivo);
  dispositivo.setPageLayout(pagina_de(dispositivo.pageLayout(), d.orientacion));
  QPainter p;
  if (!p.begin(&dispositivo)) return fallo(hoja.motivo(FalloImpresora::Comienzo));
  const QRectF pagina = dispositivo.pageLayout().paintRectPixels(hoja.resolucion);
  const QFont fuente = fuente_impresa(d.puntos);
  p.setFont(fuente);
  const QFontMetricsF fm(fuente, &dispositivo);
  const qreal alto_linea = fm.lineSpacing();
  const int por_pagina = std::max(1, int(pagina.height() / alto_linea));
  // Each copy whole, on pages of its own.
  for (int copia = 0; copia < std::max(1, copias); ++copia) {
    for (int i = 0; i < d.lineas.size(); ++i) {
      const int en_pagina = i % por_pagina;
      if ((i > 0 || copia > 0) && en_pagina == 0 && !dispositivo.newPage()) {
        p.end();
        return fallo(hoja.motivo(FalloImpresora::Pagina));
      }
      p.drawText(QPointF(0, en_pagina * alto_linea + fm.ascent()), d.lineas[i]);
    }
  }
  if (!p.end() || hoja.con_error()) return fallo(hoja.motivo(FalloImpresora::Final));
  return true;
}

}  // namespace

Disposicion disponer(const QString& texto, const QPrinter& printer) {
  return disponer_en(texto, printer.pageLayout(), printer.resolution(), const_cast<QPrinter*>(&printer));
}

bool imprimir_texto(QPrinter& printer, const QString& texto, QString* motivo) {
  const Hoja hoja{printer, printer.resolution(), [&](FalloImpresora f) { return motivo_fallo(printer, f); },
                  [&] { return printer.printerState() == QPrinter::Error; }};
  return imprimir_en(hoja, texto, motivo);
}

Papel papel_de(const QPrinter& printer) { return {printer.pageLayout(), printer.copyCount()}; }

bool imprimir_texto_pdf(const QString& texto, const QString& ruta, QString& motivo, const Papel& papel) {
  return escribir_pdf(
      ruta,
      [&](QIODevice& archivo, const QString& nombre, QString& m) {
        return imprimir_texto_pdf(texto, archivo, nombre, m, papel);
      },
      motivo);
}

bool dibujar_en_pdf(QIODevice& archivo, const QString& nombre, const DibujoEnPdf& dibujar, QString& motivo,
                    const std::optional<QPageLayout>& pagina) {
  // The page and the resolution a PDF printer gets, so that every PDF is the
  // one a PDF printer would give.
  QPrinter modelo(QPrinter::HighResolution);
  modelo.setOutputFormat(QPrinter::PdfFormat);
  QPdfWriter pdf(&archivo);
  pdf.setResolution(modelo.resolution());
  pdf.setPageLayout(pagina ? *pagina : modelo.pageLayout());
  // A printout's new file keeps the system's error of a write it refused.
  const auto* en_disco = dynamic_cast<const SalidaPdf*>(&archivo);
  const FallosDispositivo fallos{
      [&](FalloImpresora f) {
        if (f == FalloImpresora::Comienzo) return QStringLiteral("no se pudo crear el archivo %1.").arg(nombre);
        return QStringLiteral("la impresora %1 informó un error.").arg(nombre);
      },
      [&] { return en_disco && en_disco->error() != 0; }};
  const bool impreso = dibujar(pdf, fallos, &motivo);
  // A write the file refused (a full disk) is told with the system's reason.
  if (en_disco && en_disco->error() != 0) {
    motivo = platform::con_motivo(QStringLiteral("no se pudo escribir el archivo %1.").arg(nombre),
                                  platform::texto_error_sistema(en_disco->error()));
    return false;
  }
  return impreso;
}

bool imprimir_texto_pdf(const QString& texto, QIODevice& archivo, const QString& nombre, QString& motivo,
                        const Papel& papel) {
  return dibujar_en_pdf(
      archivo, nombre,
      [&](QPdfWriter& pdf, const FallosDispositivo& fallos, QString* m) {
        return imprimir_en(Hoja{pdf, pdf.resolution(), fallos.motivo, fallos.con_error}, texto, m, papel.copias);
      },
      motivo, papel.pagina);
}

QString titulo_fallo() { return QStringLiteral("Error de Impresión"); }

QString mensaje_fallo(const QString& motivo) {
  return QStringLiteral("No se pudo imprimir: %1").arg(motivo);
}

QString texto_informe_corto() {
  QString texto = texto_informe(QStringLiteral("SALIDA_M.TXT"));
  if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
  return texto;
}

bool imprimir_informe_corto_pdf(QIODevice& archivo, const QString& nombre, QString& motivo) {
  const std::int16_t filas = estado().CANT_FILAS;
  if (forma_informe(filas) == FormaInforme::Larga) {
    motivo = QStringLiteral("el informe tiene %1 filas: sólo se imprimen los informes de 33 filas o menos.")
                 .arg(filas);
    return false;
  }
  QString texto;
  try {
    texto = texto_informe_corto();
  } catch (const platform::ErrorAlmanaque& e) {
    motivo = e.texto();
    return false;
  }
  return imprimir_texto_pdf(texto, archivo, nombre, motivo);
}

}  // namespace impresion
