/*
 * Lays out the sidereal time report. Each MULTIPLE row is cut into four padded cells, and one gap
 * of blanks is worked out from the page width and the first row's cells. IMPRIME_SIDEREO then
 * writes the header lines, titles, units and one line per row through InformeSalida, whose form
 * decides the extra blank lines.
 */
#include "time/sidereo_informe.h"

#include "foundations/columnas.h"
#include "platform/texto.h"

using platform::espacios;

double ESPACIO_COLUMNAS_SID(const QString& c1, const QString& c2, const QString& c3, const QString& c4,
                            int ancho_pagina) {
  const double largo = double(c1.size() + c2.size() + c3.size() + c4.size());
  return espacio_columnas(ancho_pagina, 9.75, largo, 5);
}

CeldasSidereo celdas_sidereo(const FilaMultiple& f) {
  // With a DIA_1 of 8 characters, a PRI of 6 and a SEG of 8, the cells after FECHA are 11, 29 and
  // 21 characters long.
  return {f.FECHA, espacios(2) + f.DIA_1 + espacios(1), espacios(11) + f.PRI + espacios(12),
          espacios(7) + f.SEG + espacios(6)};
}

FormaInforme IMPRIME_SIDEREO(const std::vector<FilaMultiple>& filas, int ancho_pagina,
                             const EncabezadoInforme& encabezado) {
  // The row count is given first so that the form, short or long, is known before any header line
  // is written.
  InformeSalida inf(long(filas.size()));

  // The same blanks before every column of every line, from the first row.
  QString s;
  if (!filas.empty()) {
    const CeldasSidereo c = celdas_sidereo(filas.front());
    s = espacios(platform::redondeo_par(ESPACIO_COLUMNAS_SID(c.c1, c.c2, c.c3, c.c4, ancho_pagina)));
  }
  const QString titulos = s + QStringLiteral(" Fecha  ") + s + QStringLiteral("    Hora   ") + s +
                          QString::fromUtf8("Ángulo Horario Local de Aries") + s +
                          QString::fromUtf8("Hora Sidérea Local");
  const QString unidades = s + QStringLiteral("dd mm aa") + s + QStringLiteral("  hh mm ss ") + s +
                           QString::fromUtf8("             °  '            ") + s +
                           QStringLiteral("       hh mm ss   ");
  const QString blanco = QStringLiteral(" ");
  const bool larga = inf.forma() == FormaInforme::Larga;

  inf.cabecera(blanco);
  if (larga) inf.cabecera(blanco);
  ENCABEZADO_UBICACION(inf, encabezado);
  inf.cabecera(blanco);
  if (larga) inf.cabecera(blanco);
  inf.cabecera(titulos);
  inf.cabecera(blanco);
  inf.cabecera(unidades);
  inf.cabecera(blanco);
  if (larga) inf.cabecera(QString());

  for (const FilaMultiple& f : filas) {
    const CeldasSidereo c = celdas_sidereo(f);
    inf.fila(s + c.c1 + s + c.c2 + s + c.c3 + s + c.c4);
  }
  inf.cerrar();
  return inf.forma();
}
