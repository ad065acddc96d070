/*
 * Produces the Julian calendar's text files and the text that goes on paper. escribir_rejilla
 * writes grid rows as lines joined by a separator. escribir_salida_j reads JULIANO.TXT back and
 * writes SALIDA_J.TXT, so the grid file must exist first. texto_impresion_juliano reads
 * SALIDA_J.TXT and expands its Tabs, so it runs after that. recuperar_archivos_juliano hands the
 * names from archivos_juliano to platform::quitar_nuevos.
 */
#include "time/archivos_juliano.h"

#include "foundations/columnas.h"
#include "foundations/informe.h"
#include "platform/archivo_texto.h"
#include "platform/sistema.h"
#include "platform/texto.h"

void escribir_rejilla(const Rejilla& filas, const QString& ruta, QChar separador) {
  platform::ArchivoTexto archivo(ruta);
  for (const QStringList& fila : filas) archivo.linea(fila.join(separador));
  archivo.cerrar();
}

QStringList archivos_juliano() {
  return {QLatin1String(kArchivoRejilla), QLatin1String(kArchivoImpresion), QLatin1String(kTablaDiasBisiesto),
          QLatin1String(kTablaDiasComun)};
}

void recuperar_archivos_juliano() { platform::quitar_nuevos(platform::carpeta_sistema(), archivos_juliano()); }

QStringList lineas_organizacion() {
  return {
      QStringLiteral("Almanaque Astronómico VELDRANA 2026"),
      QStringLiteral("República Argentina"),
      QStringLiteral("Servicio de Cálculos Astronómicos"),
      QStringLiteral("Observatorio Astronómico del Almanaque"),
  };
}

QString titulo_impresion(const QString& titulo, const QString& subtitulo) {
  // Only the title is trimmed; any leading blanks in the subtitle add to the six.
  return titulo.trimmed() + platform::espacios(6) + subtitulo;
}

namespace {

// TITULOS_JULIANO's lines: six texts, each followed by " ".
constexpr int kLineasTitulos = 12;

}  // namespace

QStringList TITULOS_JULIANO(const QString& titulo, const QString& linea_ano, int ancho_pagina) {
  QStringList textos = lineas_organizacion();
  textos << titulo << linea_ano;
  QStringList lineas;
  for (const QString& t : textos) {
    // With a page of 1040 and a 20-character text: (1040 − 160) / 7.42 / 2 ≈ 59.3, which
    // redondeo_par turns into 59 blanks.
    const double blancos = espacio_columnas(ancho_pagina, 8.0, double(t.size()), 2);
    lineas << platform::espacios(platform::redondeo_par(blancos)) + t << QStringLiteral(" ");
  }
  return lineas;
}

QString linea_meses_impresion() {
  return QStringLiteral("               Día      ") +
         QStringLiteral("Enero   Febre.  Marzo   Abril   Mayo    Junio   Julio   Agost.  Setie.  Octub.  Novie.  Dicie.");
}

void escribir_salida_j(const QString& titulo, const QString& linea_ano) {
  const QStringList rejilla = platform::leer_lineas(platform::archivo_sistema(QLatin1String(kArchivoRejilla)));
  platform::ArchivoTexto salida(platform::archivo_sistema(QLatin1String(kArchivoImpresion)));
  for (int i = 0; i < rejilla.size(); ++i) {
    // If JULIANO.TXT has no lines, this branch never runs and SALIDA_J.TXT gets no heading or
    // month line.
    if (i == 0) {
      // The first line (the month heads) gives way to the heading.
      for (const QString& l : TITULOS_JULIANO(titulo, linea_ano, kAnchoPaginaJuliano)) salida.linea(l);
      salida.linea(linea_meses_impresion());
      salida.linea(QString());
    } else {
      // These 15 blanks match the blanks before "Día" in the month line, so each row's day label
      // sits under it.
      salida.linea(platform::espacios(15) + rejilla[i]);
    }
  }
  salida.cerrar();
}

QString texto_impresion_juliano() {
  const QStringList lineas = platform::leer_lineas(platform::archivo_sistema(QLatin1String(kArchivoImpresion)));
  QString r = QStringLiteral("\n\n");
  for (int i = 0; i < lineas.size(); ++i) {
    const QString& linea = lineas[i];
    // The heading, centred on the calendar's own page, goes on paper as a
    // report's header does: printing sets it over the middle of the grid.
    if (i < kLineasTitulos && !linea.trimmed().isEmpty()) {
      r += centrar_en_pagina(linea.trimmed()) + QLatin1Char('\n');
      continue;
    }
    int columna = 0;
    for (QChar c : linea) {
      if (c == QLatin1Char('\t')) {
        // columna counts from the start of the line, leading blanks included. After 15 blanks and
        // "01" it is 17, so a Tab adds 7 blanks and reaches 24.
        const int blancos = 8 - columna % 8;
        r += platform::espacios(blancos);
        columna += blancos;
      } else {
        r += c;
        ++columna;
      }
    }
    r += QLatin1Char('\n');
  }
  return r;
}
