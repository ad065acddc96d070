#include "moon/informe_luna.h"

#include "foundations/columnas.h"
#include "platform/texto.h"

#include <QStringList>

using platform::espacios;

namespace {

const QString kBlanco = QStringLiteral(" ");

// A report line built in one buffer, its pieces appended in order.
class Linea {
 public:
  explicit Linea(qsizetype reserva) { t_.reserve(reserva); }
  Linea& operator<<(const QString& s) {
    t_ += s;
    return *this;
  }
  Linea& blancos(int n) {
    for (int i = 0; i < n; ++i) t_ += QLatin1Char(' ');
    return *this;
  }
  // A cell: `antes` blanks, the text, `despues` blanks.
  Linea& celda(int antes, const QString& s, int despues) {
    blancos(antes);
    t_ += s;
    return blancos(despues);
  }
  const QString& texto() const { return t_; }

 private:
  QString t_;
};

// A cell of a rise and set row: blanks before, the text, blanks after.
struct Celda {
  int antes;
  const QString& texto;
  int despues;
};

// A rise and set row: the margin, then seven cells three blanks apart.
QString fila_de_celdas(const QString& margen, const Celda (&celdas)[7]) {
  Linea l(margen.size() + 100);
  l << margen;
  for (int i = 0; i < 7; ++i) {
    if (i > 0) l.blancos(3);
    l.celda(celdas[i].antes, celdas[i].texto, celdas[i].despues);
  }
  return l.texto();
}

// The frame of both rise and set reports: a blank line, the header, a blank
// line, title lines 1 and 2, a blank line, title line 3, and in the short
// form a blank line before the rows.
void marco_salida_puesta(InformeSalida& inf, const EncabezadoInforme& encabezado, const QString& margen,
                         const QStringList& t1, const QStringList& t2, const QStringList& t3) {
  const QString sep = espacios(3);
  inf.cabecera(kBlanco);
  ENCABEZADO_UBICACION(inf, encabezado);
  inf.cabecera(kBlanco);
  inf.cabecera(margen + t1.join(sep));
  inf.cabecera(margen + t2.join(sep));
  inf.cabecera(kBlanco);
  inf.cabecera(margen + t3.join(sep));
  if (inf.forma() == FormaInforme::Corta) inf.cabecera(kBlanco);
}

}  // namespace

double ESPACIO_COLUMNAS_LUNA(int ancho_pagina, const QString& c1, const QString& c2, const QString& c3,
                             const QString& c4, const QString& c5) {
  const double largo = double(c1.size() + c2.size() + c3.size() + c4.size() + c5.size());
  return espacio_columnas(double(ancho_pagina), 9.75, largo, 6);
}

FormaInforme INFORME_ALT_AZI_LUNA(const std::vector<FilaLu>& filas, double cantidad, int ancho_pagina,
                                  const EncabezadoInforme& encabezado) {
  InformeSalida inf{long(cantidad)};
  const FilaLu muestra = filas.empty() ? FilaLu{} : filas.front();
  const QString s = espacios(platform::redondeo_par(ESPACIO_COLUMNAS_LUNA(
      ancho_pagina, muestra.FECHA, muestra.PRI_FECHA.left(5), muestra.PRI, muestra.SEG, muestra.SEG_JULIANO)));
  const QString cabeza_1 = s + QStringLiteral(" Fecha  ") + s + QStringLiteral("Hora ") + s + QStringLiteral("Altura") +
                           s + QStringLiteral("Azimut") + s + QStringLiteral(" Distancia  ");
  const QString cabeza_2 = s + QStringLiteral("dd mm aa") + s + QStringLiteral("hh mm") + s +
                           QStringLiteral("  °  '") + s + QStringLiteral("  °  '") + s +
                           QStringLiteral("     Km     ");
  inf.cabecera(kBlanco);
  if (inf.forma() == FormaInforme::Larga) inf.cabecera(kBlanco);
  ENCABEZADO_UBICACION(inf, encabezado);
  inf.cabecera(kBlanco);
  inf.cabecera(cabeza_1);
  inf.cabecera(kBlanco);
  inf.cabecera(cabeza_2);
  inf.cabecera(kBlanco);
  if (inf.forma() == FormaInforme::Larga) inf.cabecera(QString());
  for (const FilaLu& f : filas) {
    Linea l(5 * s.size() + 48);
    l << s << f.FECHA << s;
    l << f.PRI_FECHA.left(5) << s << f.PRI << s << f.SEG << s << f.SEG_JULIANO;
    inf.fila(l.texto());
  }
  // The table closes with a line of blanks, whatever its length.
  inf.fila(s + s + s + s + s);
  inf.cerrar();
  return inf.forma();
}

FormaInforme IMPRIME_TRANSITO_LU(const std::vector<FilaTransicion>& filas, double dias,
                                 const EncabezadoInforme& encabezado) {
  InformeSalida inf{long(dias)};
  const QString margen = espacios(20);
  marco_salida_puesta(inf, encabezado, margen,
                      {"  Fecha   ", "  Fecha   ", "   Hora   ", "  Azimut  ", "  Fecha   ", "   Hora   ", "  Azimut  "},
                      {"Solicitada", "  Salida  ", "  Salida  ", "  Salida  ", "  Puesta  ", "  Puesta  ", "  Puesta  "},
                      {" dd mm aa ", " dd mm aa ", "   hh mm  ", "    °  '  ", " dd mm aa ", "   hh mm  ", "    °  '  "});
  // The first row is the day before the first requested day.
  long impresas = 0;
  for (size_t i = 1; i < filas.size() && impresas < long(dias); ++i, ++impresas) {
    const FilaTransicion& f = filas[i];
    inf.fila(fila_de_celdas(margen, {{1, f.FEC_SOL, 1}, {1, f.FEC_SAL, 1}, {3, f.HOR_SAL, 2}, {2, f.AZI_SAL, 2},
                                     {1, f.FEC_PUE, 1}, {3, f.HOR_PUE, 2}, {2, f.AZI_PUE, 2}}));
  }
  inf.cerrar();
  return inf.forma();
}

FormaInforme IMPRIME_EVENTO_DIA(const std::vector<FilaTransicionI>& filas, double dias,
                                const EncabezadoInforme& encabezado) {
  InformeSalida inf{long(dias)};
  const QString margen = espacios(21);
  marco_salida_puesta(
      inf, encabezado, margen,
      {"   Fecha  ", "   Hora   ", "  Azimut  ", "   Hora   ", "  Altura  ", "   Hora   ", "  Azimut  "},
      {espacios(10), "  Salida  ", "  Salida  ", " Tránsito ", " Tránsito ", "  Puesta  ", "  Puesta  "},
      {" dd mm aa ", "   hh mm  ", "    °  '  ", "   hh mm  ", "    °  '  ", "   hh mm  ", "    °  '  "});
  for (const FilaTransicionI& f : filas)
    inf.fila(fila_de_celdas(margen, {{1, f.FEC_SAL, 1}, {3, f.HOR_SAL, 2}, {2, f.AZI_SAL, 2}, {3, f.HOR_TRA, 2},
                                     {2, f.ALT_TRA, 2}, {3, f.HOR_PUE, 2}, {2, f.AZI_PUE, 2}}));
  inf.cerrar();
  return inf.forma();
}
