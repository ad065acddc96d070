#include "sun/sal_puesta.h"

#include "foundations/dias.h"
#include "foundations/entra.h"
#include "foundations/fechas.h"
#include "platform/texto.h"

#include <QDate>
#include <algorithm>

using platform::espacios;

namespace {
// The date texts of the events of one day, as dd/mm/yy: the key's day moved
// by the event's whole days, counted on the calendar (an event falls up to
// two days from its key day where the zone lies far from the place's
// meridian). The dates of the day before, the day itself and the day after
// are converted once; ultima() is the date the last event took (the day's
// own date before any did).
class FechasDelDia {
 public:
  explicit FechasDelDia(double clave) : jd_(GREG_A_JULIANO(FECHA_DMA(clave), 0) + 2450000 + 0.5) {}

  QString fecha(int dias) {
    ultima_ = dias;
    if (dias < -1 || dias > 1) return JULIANO_A_FECHA(jd_ + dias);
    QString& t = cercanas_[dias + 1];
    if (t.isEmpty()) t = JULIANO_A_FECHA(jd_ + dias);
    return t;
  }

  QString ultima() { return fecha(ultima_); }

 private:
  double jd_;
  QString cercanas_[3];  // the day before, the day, the day after
  int ultima_ = 0;
};

// Time cell and dd/mm date cell of an event (a marker has the date " ").
void celdas(const EventoSol& e, int ancho, FechasDelDia& fechas, QString& hora, QString& fecha) {
  hora = celda_evento(e, ancho);
  fecha = e.ocurre() ? FECHA_DM(fechas.fecha(e.dia)) : QStringLiteral(" ");
}

// The eight events in the order of the row's cells.
constexpr SucesoSol EN_LA_FILA[8] = {SucesoSol::Salida,          SucesoSol::Puesta,
                                     SucesoSol::ComienzoCivil,   SucesoSol::FinCivil,
                                     SucesoSol::ComienzoNautico, SucesoSol::FinNautico,
                                     SucesoSol::ComienzoAstronomico, SucesoSol::FinAstronomico};

// The row's date in a run of several days: the walk's day as dd/mm/yy.
QString fecha_del_paso(const PasoDias& paso) { return paso.fecha_corta().trimmed(); }

// The key of the mean day whose events fall around the zone's date `clave`:
// the date itself, or the day before or after it where the zone lies more
// than 12 hours from the place's mean time.
double dia_medio(double clave, const LugarSol& lugar) {
  const int n = dias_del_huso(lugar.longitud, lugar.huso);
  return n == 0 ? clave : clave_vecina(clave, -n);
}

// The marks of a time whose event falls on the date before or after the
// row's.
constexpr QStringView kMarcaDiaAnterior = u"*";
constexpr QStringView kMarcaDiaPosterior = u"+";

// The mark of an event's date cell ("dd" or "dd/mm", " " for a marker) on the
// row dated `fecha` (dd/mm/yy): none when the event falls on the row's date.
// An event lies within two days of its row.
QStringView marca_de_dia(QStringView fecha, QStringView celda) {
  // The common cell: the row's own day, as stored.
  const qsizetype n = celda.size();
  if ((n == 2 || n == 5) && fecha.size() >= n && std::equal(celda.begin(), celda.end(), fecha.begin())) return {};
  celda = celda.trimmed();
  if (celda.isEmpty() || fecha.startsWith(celda)) return {};
  const QDate dia = fecha_corta(fecha.toString());
  for (int d : {-1, 1, -2, 2}) {
    const QDate otro = dia.addDays(d);
    if (celda.left(2).toInt() != otro.day()) continue;
    if (celda.size() > 3 && celda.mid(3, 2).toInt() != otro.month()) continue;
    return d < 0 ? kMarcaDiaAnterior : kMarcaDiaPosterior;
  }
  return {};
}
}  // namespace

QString FECHA_DM(const QString& texto) { return texto.left(5); }

QDate fecha_corta(const QString& texto) {
  const QStringView t = QStringView(texto).trimmed();
  if (t.size() != 8 || t[2] != u'/' || t[5] != u'/') return {};
  const int d = platform::numero_de_cifras(t, 0, 2), m = platform::numero_de_cifras(t, 3, 2),
            a = platform::numero_de_cifras(t, 6, 2);
  if (d < 0 || m < 0 || a < 0) return {};
  return QDate(2000 + a, m, d);
}

FilaMultiple SAL_PUESTA_DIA(const TablaSolDiaria& tabla, const LugarSol& lugar, double clave,
                            const PasoDias* paso) {
  const double medio = dia_medio(clave, lugar);
  const SolDelDia sol(tabla, tabla.fila(medio), lugar);

  // Time cells (h) and date cells (f) of the eight events in table order:
  // sunrise, sunset, civil, nautical and astronomical twilight begin and end.
  FechasDelDia fechas(medio);
  QString h[8], f[8];
  for (int i = 0; i < 8; ++i) celdas(sol.evento(EN_LA_FILA[i]), i < 2 ? 2 : 3, fechas, h[i], f[i]);

  const TransitoSol& t = sol.transito();
  QString h_transito, f_transito;
  celdas(t.evento, 3, fechas, h_transito, f_transito);

  // The declination at the transit, on the UT day that holds it.
  const QString altura = texto_altura_transito(sol.declinacion(t.ut), lugar.latitud);

  QString fecha = fechas.ultima();  // the transit's date
  if (paso != nullptr) {
    fecha = fecha_del_paso(*paso);
    for (QString& c : f) c = c.left(2);
    f_transito = f_transito.left(2);
  }

  const QString valores[20] = {fecha, f[0], f[1], f[2], f[3], f[4], f[7], f[6], f[5], f_transito,
                               h[0],  h[1], h[2], h[3], h[4], h[5], h[6], h[7], h_transito, altura};
  std::vector<FilaMultiple> una;
  GRABA_MULTIPLE_SAL(una, valores);
  return una.front();
}

SalidaPuestaIlu SAL_PUESTA_ILU_DIA(const TablaSolDiaria& tabla, const LugarSol& lugar, const PasoDias& paso) {
  const double medio = dia_medio(paso.clave, lugar);
  const SolDelDia sol(tabla, tabla.fila(medio), lugar);
  FechasDelDia fechas(medio);
  SalidaPuestaIlu r;
  const EventoSol salida = sol.evento(SucesoSol::Salida);
  const EventoSol puesta = sol.evento(SucesoSol::Puesta);
  r.salida = celda_evento(salida, 2);
  r.puesta = celda_evento(puesta, 2);
  r.fecha_salida = salida.ocurre() ? fechas.fecha(salida.dia) : QStringLiteral(" ");
  r.fecha_puesta = puesta.ocurre() ? fechas.fecha(puesta.dia) : QStringLiteral(" ");
  r.fecha = fecha_del_paso(paso);
  return r;
}

void GRABA_MULTIPLE_SAL(std::vector<FilaMultiple>& filas, const QString (&v)[20]) {
  FilaMultiple f;
  f.NUMERO = long(filas.size()) + 1;
  f.FECHA = v[0];
  f.DIA_1 = v[1];
  f.DIA_2 = v[2];
  f.DIA_3 = v[3];
  f.DIA_4 = v[4];
  f.DIA_5 = v[5];
  f.DIA_6 = v[6];
  f.DIA_7 = v[7];
  f.DIA_8 = v[8];
  f.DIA_9 = v[9];
  f.PRI = v[10];
  f.SEG = v[11];
  f.QUI = v[12];
  f.SEX = v[13];
  f.CUA = v[14];
  f.Oct = v[15];
  f.TER = v[16];
  f.SEP = v[17];
  f.NOV = v[18];
  f.DEC = v[19];
  filas.push_back(f);
}

FormaInforme CALC_SAL_PUESTA(const DATOS_ENTRA& d, double dias, const EncabezadoInforme& encabezado) {
  const LugarSol lugar{d.longitud, d.latitud, d.huso};
  const TablaSolDiaria tabla = TablaSolDiaria::cargar();

  std::vector<FilaMultiple> filas;
  if (dias <= 1) {
    filas.push_back(SAL_PUESTA_DIA(tabla, lugar, platform::val(d.anio + d.mes + d.dia), nullptr));
  } else {
    PasoDias paso = PasoDias::desde(d.anio, d.mes, d.dia);
    filas.reserve(size_t(dias));
    for (long i = 0; i <= dias - 1; ++i) {
      paso.avanza();
      FilaMultiple f = SAL_PUESTA_DIA(tabla, lugar, paso.clave, &paso);
      f.NUMERO = long(filas.size()) + 1;
      filas.push_back(f);
    }
  }
  escribe_multiple(filas);
  return imprime_sal_puesta(filas, dias, encabezado);
}

QString FORMATO_HORA(const QString& celda) {
  // The common cell, 3 or 4 digits (hmm or hhmm): hh:mm straight from them.
  const qsizetype n = celda.size();
  if ((n == 3 || n == 4) && platform::numero_de_cifras(celda, 0, n) >= 0) {
    const QChar h[5] = {n == 3 ? QLatin1Char('0') : celda[0], celda[n - 3], QLatin1Char(':'), celda[n - 2],
                        celda[n - 1]};
    return QString(h, 5);
  }
  if (celda == QLatin1String("c")) return QStringLiteral("  c  ");
  if (celda == QLatin1String("S/H") || celda == QLatin1String("B/H")) return QLatin1Char(' ') + celda + QLatin1Char(' ');
  QString t = celda;
  if (t.size() < 4) t.prepend(QLatin1Char('0'));
  // A time cell is digits only: its number is above 0 when one of them is
  // not 0 (any other text is read as a number).
  bool digitos = !t.isEmpty(), alguno = false;
  for (QChar c : t) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
      digitos = false;
      break;
    }
    alguno = alguno || c != QLatin1Char('0');
  }
  if (digitos ? alguno : platform::val(t) > 0) return t.left(2) + QLatin1Char(':') + t.mid(2, 2);
  if (t.left(4) == QLatin1String("0000")) return QStringLiteral("00:00");
  return t;
}

FormaInforme IMPRIME_SAL_PUESTA(double dias, const EncabezadoInforme& encabezado) {
  return imprime_sal_puesta(lee_multiple(), dias, encabezado);
}

FormaInforme imprime_sal_puesta(const std::vector<FilaMultiple>& filas, double dias,
                                const EncabezadoInforme& encabezado) {
  InformeSalida inf(platform::entero16(dias));

  const QString blanco = QStringLiteral(" ");
  inf.cabecera(blanco);
  ENCABEZADO_UBICACION(inf, encabezado);
  inf.cabecera(blanco);
  inf.cabecera(espacios(20) + QString::fromUtf8("Comienzo de Crepúsculo") + espacios(43) +
               QString::fromUtf8("    Fin de Crepúsculo"));
  const QString regla(24, QLatin1Char('-'));
  inf.cabecera(espacios(19) + regla + espacios(43) + regla);
  inf.cabecera(espacios(10) + QStringLiteral("Fecha") + espacios(4) + QStringLiteral("Astron.") + espacios(2) +
               QString::fromUtf8("Naútico") + espacios(3) + QStringLiteral("Civil") + espacios(3) +
               QStringLiteral("Salida") + espacios(2) + QString::fromUtf8("Tránsito") + espacios(4) +
               QStringLiteral("Altura") + espacios(4) + QStringLiteral("Puesta") + espacios(4) +
               QStringLiteral("Civil") + espacios(3) + QString::fromUtf8("Naútico") + espacios(2) +
               QStringLiteral("Astron."));
  inf.cabecera(blanco);
  const QString hhmm = QStringLiteral("hh mm");
  inf.cabecera(espacios(8) + QStringLiteral("dd mm aa") + espacios(4) + hhmm + espacios(4) + hhmm + espacios(4) +
               hhmm + espacios(3) + hhmm + espacios(4) + hhmm + espacios(7) + QString::fromUtf8("°") + espacios(2) +
               QStringLiteral("'") + espacios(5) + hhmm + espacios(5) + hhmm + espacios(4) + hhmm + espacios(4) +
               hhmm);
  inf.cabecera(blanco);

  auto hora = [](const QString& celda) { return FORMATO_HORA(celda.trimmed()); };
  const QStringView b = u"        ";  // blanks, cut to each gap
  bool marcada = false;
  for (const FilaMultiple& f : filas) {
    const QString h[9] = {hora(f.TER), hora(f.CUA), hora(f.QUI), hora(f.PRI), hora(f.NOV),
                          hora(f.SEG), hora(f.SEX), hora(f.Oct), hora(f.SEP)};
    // The mark of each time whose event falls on another date than the
    // row's; it takes the first blank after the time, so that no column moves.
    const QStringView fecha = QStringView(f.FECHA).trimmed();
    const QStringView m[9] = {marca_de_dia(fecha, f.DIA_7), marca_de_dia(fecha, f.DIA_5), marca_de_dia(fecha, f.DIA_3),
                              marca_de_dia(fecha, f.DIA_1), marca_de_dia(fecha, f.DIA_9), marca_de_dia(fecha, f.DIA_2),
                              marca_de_dia(fecha, f.DIA_4), marca_de_dia(fecha, f.DIA_8), marca_de_dia(fecha, f.DIA_6)};
    // The blanks between a time (with its mark) and the next column.
    auto tras = [&](int i, qsizetype hueco) { return b.left(hueco - m[i].size()); };
    const QStringView piezas[] = {b,         fecha,     b.left(4), h[0],       m[0], tras(0, 4), h[1],
                                  m[1],      tras(1, 4), h[2],     m[2],       tras(2, 3), h[3], m[3],
                                  tras(3, 4), h[4],     m[4],      tras(4, 5), f.DEC,      b.left(3), h[5],
                                  m[5],      tras(5, 5), h[6],     m[6],       tras(6, 4), h[7], m[7],
                                  tras(7, 4), h[8],     m[8]};
    qsizetype largo = 0;
    for (QStringView p : piezas) largo += p.size();
    QString linea(largo, Qt::Uninitialized);
    QChar* d = linea.data();
    for (QStringView p : piezas) d = std::copy(p.begin(), p.end(), d);
    inf.fila(linea);
    for (QStringView x : m) marcada = marcada || !x.isEmpty();
  }
  // What the marks mean, after the rows of a report that has any.
  if (marcada) {
    inf.fila(blanco);
    inf.fila(QStringLiteral(" Observaciones"));
    inf.fila(blanco);
    inf.fila(QString::fromUtf8(" %1    La hora corresponde al día anterior a la Fecha").arg(kMarcaDiaAnterior));
    inf.fila(QString::fromUtf8(" %1    La hora corresponde al día posterior a la Fecha").arg(kMarcaDiaPosterior));
  }
  inf.cerrar();
  return inf.forma();
}
