#include "time/archivos_juliano.h"

#include "foundations/columnas.h"
#include "platform/archivo_texto.h"
#include "platform/sistema.h"
#include "platform/texto.h"

void escribir_rejilla(const Rejilla& filas, const QString& ruta, QChar separador) {
  platform::ArchivoTexto archivo(ruta);
  for (const QStringList& fila : filas) archivo.linea(fila.join(separador));
  archivo.cerrar();
}

QStringList lineas_organizacion() {
  return {
      QStringLiteral("Almanaque Astronómico VELDRANA 2026"),
      QStringLiteral("República Argentina"),
      QStringLiteral("Servicio de Cálculos Astronómicos"),
      QStringLiteral("Observatorio Astronómico del Almanaque"),
  };
}

QString titulo_impresion(const QString& titulo, const QString& subtitulo) {
  return titulo.trimmed() + platform::espacios(6) + subtitulo;
}

QStringList TITULOS_JULIANO(const QString& titulo, const QString& linea_ano, int ancho_pagina) {
  QStringList textos = lineas_organizacion();
  textos << titulo << linea_ano;
  QStringList lineas;
  for (const QString& t : textos) {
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
    if (i == 0) {
      // The first line (the month heads) gives way to the heading.
      for (const QString& l : TITULOS_JULIANO(titulo, linea_ano, kAnchoPaginaJuliano)) salida.linea(l);
      salida.linea(linea_meses_impresion());
      salida.linea(QString());
    } else {
      salida.linea(platform::espacios(15) + rejilla[i]);
    }
  }
  salida.cerrar();
}

QString texto_impresion_juliano() {
  const QString texto = platform::leer_texto(platform::archivo_sistema(QLatin1String(kArchivoImpresion)));
  QString r = QStringLiteral("\n\n");
  int columna = 0;
  for (QChar c : texto) {
    if (c == QLatin1Char('\t')) {
      const int blancos = 8 - columna % 8;
      r += platform::espacios(blancos);
      columna += blancos;
    } else {
      r += c;
      columna = c == QLatin1Char('\n') ? 0 : columna + 1;
    }
  }
  return r;
}
