#include "display/impresion_texto.h"

#include "display/letras.h"
#include "foundations/estado.h"
#include "foundations/informe.h"
#include "platform/archivo_texto.h"
#include "platform/errores.h"
#include "platform/texto.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <vector>

namespace impresion {

namespace {

QFont fuente_impresa(double puntos) {
  QFont f = letras::fuente(QStringLiteral("Courier"), puntos);
  f.setFixedPitch(true);
  return f;
}

// The printable area in device pixels of the printed page turned as asked.
QRect area_util(const QPrinter& printer, QPageLayout::Orientation o) {
  return pagina_impresa(printer, o).paintRectPixels(printer.resolution());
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
  QPageLayout l = printer.pageLayout();
  l.setOrientation(orientacion);
  l.setUnits(QPageLayout::Millimeter);
  const QMarginsF m = l.margins();
  l.setMargins(QMarginsF(std::max(m.left(), kMargenMinimoMm), std::max(m.top(), kMargenMinimoMm),
                         std::max(m.right(), kMargenMinimoMm), std::max(m.bottom(), kMargenMinimoMm)));
  return l;
}

bool preparar_pdf(QPrinter& printer, const QString& ruta, QString& motivo) {
  const QFileInfo destino(ruta);
  if (!destino.absoluteDir().exists()) {
    motivo = QStringLiteral("la carpeta %1 no existe.").arg(QDir::toNativeSeparators(destino.absolutePath()));
    return false;
  }
  if (destino.isDir()) {
    motivo = QStringLiteral("%1 es una carpeta, no un archivo.").arg(QDir::toNativeSeparators(ruta));
    return false;
  }
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(ruta);
  return true;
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

Disposicion disponer(const QString& texto, const QPrinter& printer) {
  Disposicion d;
  d.lineas = lineas_impresas(texto);
  // The widest line at 10 points; Courier's letters widen in proportion.
  const QFontMetricsF fm(fuente_impresa(10), const_cast<QPrinter*>(&printer));
  qreal mas_ancha = 0;
  for (const QString& l : d.lineas) mas_ancha = std::max(mas_ancha, fm.horizontalAdvance(l));
  if (mas_ancha <= 0) return d;
  // A hair under the exact fit, so that rounding never pushes a letter out.
  auto llena = [&](QPageLayout::Orientation o) { return 10 * area_util(printer, o).width() / mas_ancha * 0.995; };
  const double derecha = llena(QPageLayout::Portrait);
  d.orientacion = derecha >= kPuntosMinimos ? QPageLayout::Portrait : QPageLayout::Landscape;
  const double ancho = d.orientacion == QPageLayout::Portrait ? derecha : llena(QPageLayout::Landscape);
  // A report that fits one page at 8 points or more stays on one page.
  const double una_hoja = 10 * area_util(printer, d.orientacion).height() / (fm.lineSpacing() * d.lineas.size()) * 0.995;
  d.puntos = std::min({ancho, std::max(una_hoja, kPuntosMinimos), kPuntosMaximos});
  return d;
}

bool imprimir_texto(QPrinter& printer, const QString& texto, QString* motivo) {
  auto fallo = [&](const QString& m) {
    if (motivo) *motivo = m;
    return false;
  };
  const Disposicion d = disponer(texto, printer);
  printer.setPageLayout(pagina_impresa(printer, d.orientacion));
  QPainter p;
  if (!p.begin(&printer)) return fallo(motivo_fallo(printer, FalloImpresora::Comienzo));
  const QRectF pagina = printer.pageRect(QPrinter::DevicePixel);
  const QFont fuente = fuente_impresa(d.puntos);
  p.setFont(fuente);
  const QFontMetricsF fm(fuente, &printer);
  const qreal alto_linea = fm.lineSpacing();
  const int por_pagina = std::max(1, int(pagina.height() / alto_linea));
  for (int i = 0; i < d.lineas.size(); ++i) {
    const int en_pagina = i % por_pagina;
    if (i > 0 && en_pagina == 0 && !printer.newPage()) {
      p.end();
      return fallo(motivo_fallo(printer, FalloImpresora::Pagina));
    }
    p.drawText(QPointF(0, en_pagina * alto_linea + fm.ascent()), d.lineas[i]);
  }
  if (!p.end() || printer.printerState() == QPrinter::Error)
    return fallo(motivo_fallo(printer, FalloImpresora::Final));
  return true;
}

bool imprimir_texto_pdf(const QString& texto, const QString& ruta, QString& motivo) {
  QPrinter printer(QPrinter::HighResolution);
  if (!preparar_pdf(printer, ruta, motivo)) return false;
  return imprimir_texto(printer, texto, &motivo);
}

QString titulo_fallo() { return QStringLiteral("Error de Impresión"); }

QString mensaje_fallo(const QString& motivo) {
  return QStringLiteral("No se pudo imprimir: %1").arg(motivo);
}

QString texto_informe_corto() {
  QString texto = platform::leer_texto(ruta_informe(QStringLiteral("SALIDA_M.TXT")));
  if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
  return texto;
}

bool imprimir_informe_corto_pdf(const QString& ruta, QString& motivo) {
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
  return imprimir_texto_pdf(texto, ruta, motivo);
}

}  // namespace impresion
