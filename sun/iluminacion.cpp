/*
 * Builds the yearly report of daylight. CALC_ILUMINACION checks and reads the place, computes one
 * row of sunrise and sunset per day from the Sun's table, normalises and stores the rows, and
 * prints them. IMPRIME_ILUMINACION prints rows read back by lee_multiple instead. Each row keeps
 * its times as hh:mm texts or the markers S/H and B/H, each with the date it falls on. When
 * printing, TIEMPO_ILUMINADO turns a row into its lit time clipped to the row's date, and
 * OBSERVACION_ILU marks a sunrise or sunset taken from another date.
 */
#include "sun/iluminacion.h"

#include "foundations/columnas.h"
#include "foundations/dias.h"
#include "platform/errores.h"
#include "platform/texto.h"

#include <QDate>
#include <cmath>

using platform::espacios;

namespace {

// Markers of the rise and set cells, compared after trimming: S/H on both sides means lit all day,
// B/H on both sides means never lit.
const QString kSH = QStringLiteral("S/H");
const QString kBH = QStringLiteral("B/H");

// The value of a group: degrees (or hours) plus minutes / 60 plus seconds
// / 3600, negative only when the second box alone is ticked.
double valor_de_grupo(const GrupoLugarIlu& g) {
  const double v = g.unidades + g.minutos / 60 + g.segundos / 3600;
  // Both boxes ticked, or neither, leave the value positive.
  return (!g.primero && g.segundo) ? -v : v;
}

// A box's number must be one its arrow can show: a whole number from 0 to
// `maximo`, in steps of `paso`.
bool admitido(double v, int maximo, int paso = 1) {
  // Not-a-number fails every comparison and is refused. With maximo 30 and paso 30 only 0 and 30
  // pass, as for the zone's minutes.
  return v >= 0 && v <= maximo && v == std::floor(v) && std::fmod(v, paso) == 0;
}

// Only the units run up to maximo: with 81, a latitude of 81 59 59 is still admitted.
bool admitido(const GrupoLugarIlu& g, int maximo) {
  return admitido(g.unidades, maximo) && admitido(g.minutos, 59) && admitido(g.segundos, 59);
}

[[noreturn]] void fuera_de_rango(const QString& texto) {
  throw platform::ErrorAlmanaque(QStringLiteral("Error en el Ingreso de Datos"), texto);
}


// Minutes since 0 h of a time hh:mm (a line end after it is let pass).
std::optional<int> minutos_del_dia(const QString& hora) {
  QStringView t(hora);
  if (t.size() == 6 && t[5] == u'\n') t.chop(1);
  // Only exactly five characters with a colon in the middle are read.
  if (t.size() != 5 || t[2] != u':') return std::nullopt;
  // Example: "06:45" gives 6 * 60 + 45 = 405.
  const int h = platform::numero_de_cifras(t, 0, 2), m = platform::numero_de_cifras(t, 3, 2);
  if (h < 0 || m < 0) return std::nullopt;
  return h * 60 + m;
}

// Days from the row's date to an event's date; 0 when the event has none.
long long dias_desde(const QDate& fila, const QString& fecha_evento) {
  const QDate d = fecha_corta(fecha_evento);
  return (d.isValid() && fila.isValid()) ? fila.daysTo(d) : 0;
}

// Two-digit hours and minutes: 1070 gives "17:50", and 1440 gives "24:00".
QString hh_mm(int minutos) {
  return platform::formato(double(minutos / 60), QStringLiteral("00")) + QLatin1Char(':') +
         platform::formato(double(minutos % 60), QStringLiteral("00"));
}

// These two texts, like the blank cell and the padded hh:mm that TIEMPO_ILUMINADO returns
// otherwise, are 27 characters wide, which keeps the Observaciones column aligned.
const QString kIluminadoTodoElDia = QString::fromUtf8("   Iluminado Todo el Día   ");
const QString kSinIluminacion = QString::fromUtf8("Sin Iluminación Todo el Día");

}  // namespace

void VERIFICA_LUGAR_ILU(const UbicacionIlu& u) {
  if (!admitido(u.latitud, 81))
    fuera_de_rango(QString::fromUtf8("La latitud admite de 0 a 81 grados, y de 0 a 59 minutos y segundos."));
  if (!admitido(u.longitud, 179))
    fuera_de_rango(QString::fromUtf8("La longitud admite de 0 a 179 grados, y de 0 a 59 minutos y segundos."));
  if (!admitido(u.huso.unidades, 13) || !admitido(u.huso.minutos, 30, 30))
    fuera_de_rango(QString::fromUtf8("El huso horario admite de 0 a 13 horas, y 0 o 30 minutos."));
}

LugarSol LEE_LUGAR_ILU(const UbicacionIlu& u) {
  LugarSol r;
  r.huso = valor_de_grupo(u.huso);
  r.longitud = valor_de_grupo(u.longitud);
  r.latitud = valor_de_grupo(u.latitud);
  // Exactly ±90 becomes ±89, since LugarSol's latitude never takes the poles.
  if (r.latitud == 90) r.latitud = 89;
  if (r.latitud == -90) r.latitud = -89;
  return r;
}

void GRABA_RENGLON_ILU(std::vector<FilaMultiple>& filas, const SalidaPuestaIlu& dia) {
  FilaMultiple f;
  f.NUMERO = long(filas.size()) + 1;
  f.FECHA = dia.fecha;
  f.DIA_1 = dia.fecha_salida;
  f.DIA_2 = dia.fecha_puesta;
  f.PRI = dia.salida;
  f.SEG = dia.puesta;
  filas.push_back(f);
}

FormaInforme CALC_ILUMINACION(const UbicacionIlu& ubicacion, int ancho_pagina, int ancho_pantalla,
                              const EncabezadoInforme& encabezado) {
  // The check runs first, so an out-of-range box raises ErrorAlmanaque before the Sun's table is
  // loaded.
  VERIFICA_LUGAR_ILU(ubicacion);
  const LugarSol lugar = LEE_LUGAR_ILU(ubicacion);
  const TablaSolDiaria tabla = TablaSolDiaria::cargar();

  // From 1 January 2026; the walk's year turns into "2027" for the last day.
  std::vector<FilaMultiple> filas;
  filas.reserve(size_t(DIAS_ILUMINACION));
  PasoDias paso = PasoDias::desde(QStringLiteral("2026"), QStringLiteral("01"), QStringLiteral("01"));
  for (int i = 0; i < int(DIAS_ILUMINACION); ++i) {
    paso.avanza();
    GRABA_RENGLON_ILU(filas, SAL_PUESTA_ILU_DIA(tabla, lugar, paso));
  }
  // Rows are normalised before they are stored, so the stored rows and the printed ones agree. The
  // print then uses the rows in memory rather than reading them back.
  PASA_MULTIPLE_ILU(filas);
  escribe_multiple(filas);
  return imprime_iluminacion(filas, ancho_pagina, ancho_pantalla, encabezado);
}

void PASA_MULTIPLE_ILU(std::vector<FilaMultiple>& filas) {
  for (FilaMultiple& f : filas) {
    FilaMultiple r;
    r.NUMERO = f.NUMERO;
    r.FECHA = f.FECHA.trimmed();
    r.DIA_1 = f.DIA_1;
    r.PRI = f.PRI.trimmed();
    r.DIA_2 = f.DIA_2;
    r.SEG = f.SEG.trimmed();
    // A day whose sunset is below the horizon counts as a day without sunrise.
    if (r.SEG == kBH) {
      // The sunrise's date goes blank too, eight spaces wide.
      r.PRI = kBH;
      r.DIA_1 = espacios(8);
    }
    f = std::move(r);
  }
}

std::optional<int> RESTA_HORAS(const QString& primera, const QString& segunda) {
  const std::optional<int> a = minutos_del_dia(primera), b = minutos_del_dia(segunda);
  if (!a || !b) return std::nullopt;
  // This is negative when the second time is earlier: "06:10" to "05:00" gives -70.
  return *b - *a;
}

std::optional<int> DIFERENCIA_HORARIA(const QString& fecha, const QString& fecha_salida, const QString& fecha_puesta,
                                      const QString& hora_salida, const QString& hora_puesta) {
  const QDate f = fecha_corta(fecha), r = fecha_corta(fecha_salida), s = fecha_corta(fecha_puesta);
  if (!f.isValid() || !r.isValid() || !s.isValid()) return std::nullopt;
  QString inicio, fin;
  // The lit span is clipped to the row's date. A sunrise on an earlier date starts it at 00:00;
  // one on a later date leaves no span.
  if (r == f)
    inicio = hora_salida;
  else if (r < f)
    inicio = QStringLiteral("00:00");
  else
    return std::nullopt;
  // Likewise, a sunset on a later date ends the span at 23:59, and one on an earlier date leaves
  // no span.
  if (s == f)
    fin = hora_puesta;
  else if (s > f)
    fin = QStringLiteral("23:59");
  else
    return std::nullopt;
  // Example: sunrise at 06:10 on the row's date and sunset on the next day give 23:59 minus 06:10,
  // which is 1069 minutes.
  const std::optional<int> d = RESTA_HORAS(inicio, fin);
  if (!d || *d < 0) return std::nullopt;
  return d;
}

QString TIEMPO_ILUMINADO(const QString& salida, const QString& puesta, const QString& fecha, QString& fecha_salida,
                         QString& fecha_puesta) {
  // The cells are compared trimmed. fecha_salida and fecha_puesta are outputs as well: for an S/H
  // side they are set to the row's date, so OBSERVACION_ILU, called afterwards, sees that side on
  // the row's date.
  const QString s = salida.trimmed(), p = puesta.trimmed();
  if (s == kSH && p == kSH) return kIluminadoTodoElDia;
  if (s == kBH && p == kBH) return kSinIluminacion;
  const QString sin_tiempo = espacios(27);
  // B/H on one side only yields a blank cell of the same width.
  if (s == kBH || p == kBH) return sin_tiempo;

  // A Sun that does not rise or set that day stands at 00:00 or 23:59 of
  // the row's date; a sunset on a later date, or at 23:59 for a Sun that
  // does not set, takes one minute more, to end at 24:00.
  QString hora_salida = s, hora_puesta = p;
  if (s == kSH) {
    hora_salida = QStringLiteral("00:00");
    fecha_salida = fecha;
  }
  if (p == kSH) {
    hora_puesta = QStringLiteral("23:59");
    fecha_puesta = fecha;
  }
  const std::optional<int> minutos =
      DIFERENCIA_HORARIA(fecha, fecha_salida, fecha_puesta, hora_salida, hora_puesta);
  // Dates out of order, or a sunrise after the sunset, give the blank cell.
  if (!minutos) return sin_tiempo;
  const QDate f = fecha_corta(fecha);
  // In the example above, the sunset on the next date adds the extra minute: 1070 minutes, printed
  // as "17:50".
  const bool minuto_mas = p == kSH || fecha_corta(fecha_puesta) > f;
  const QString once = espacios(11);
  return once + hh_mm(*minutos + (minuto_mas ? 1 : 0)) + once;
}

QString OBSERVACION_ILU(const QString& fecha, const QString& fecha_salida, const QString& fecha_puesta) {
  const QString r = fecha_salida.trimmed(), s = fecha_puesta.trimmed();
  if (r.isEmpty() && s.isEmpty()) return {};
  const QDate f = fecha_corta(fecha);
  // An empty or unreadable date counts as 0 days, the row's own date.
  const long long d1 = dias_desde(f, r), d2 = dias_desde(f, s);
  // Both on the same offset, including both on the row's date, leave two blanks.
  if (d1 == d2) return QStringLiteral("  ");
  if (d1 != 0 && d2 == 0) return QStringLiteral("* ");
  if (d1 == 0 && d2 != 0) return QStringLiteral("***");
  // Sunrise and sunset both on other dates, at different offsets, get no mark.
  return {};
}

void ENCABEZADO_ILU(InformeSalida& informe, int ancho_pagina, const EncabezadoInforme& encabezado) {
  const double ancho = ancho_pagina;
  for (const QString& linea : lineas_encabezado(encabezado)) {
    // On a page narrower than eight times the line the indent comes out
    // negative: the line then goes without one.
    const long long n = platform::redondeo_par(espacio_columnas(ancho, 8.0, double(linea.size()), 2.0));
    informe.cabecera(espacios(n) + linea);
    informe.cabecera(QStringLiteral(" "));
  }
}

// Prints rows read back by lee_multiple, with the same layout that CALC_ILUMINACION's print uses.
FormaInforme IMPRIME_ILUMINACION(int ancho_pagina, int ancho_pantalla, const EncabezadoInforme& encabezado) {
  return imprime_iluminacion(lee_multiple(), ancho_pagina, ancho_pantalla, encabezado);
}

FormaInforme imprime_iluminacion(const std::vector<FilaMultiple>& filas, int ancho_pagina, int ancho_pantalla,
                                 const EncabezadoInforme& encabezado) {
  // Below 801, the heading is made of the indented lines from ENCABEZADO_ILU. From 801 up, it is
  // ENCABEZADO_UBICACION followed by an extra blank line.
  const bool pantalla_chica = ancho_pantalla < 801;
  InformeSalida inf{long(DIAS_ILUMINACION)};

  const QString blanco = QStringLiteral(" ");
  inf.cabecera(blanco);
  if (pantalla_chica) {
    ENCABEZADO_ILU(inf, ancho_pagina, encabezado);
  } else {
    ENCABEZADO_UBICACION(inf, encabezado);
    inf.cabecera(blanco);
  }
  inf.cabecera(QString());
  inf.cabecera(QString());
  inf.cabecera(espacios(16) + QStringLiteral("Fecha") + espacios(7) + QStringLiteral("Salida") + espacios(6) +
               QStringLiteral("Puesta") + espacios(12) + QString::fromUtf8(" Tiempo Iluminado en el Día ") +
               espacios(8) + QStringLiteral("Observaciones"));
  if (!pantalla_chica) inf.cabecera(blanco);
  const QString hhmm = QStringLiteral("hh mm");
  inf.cabecera(espacios(14) + QStringLiteral("dd mm aa") + espacios(7) + hhmm + espacios(7) + hhmm + espacios(24) +
               hhmm);
  inf.cabecera(blanco);

  for (const FilaMultiple& f : filas) {
    // The stored cells print as the rise and set report prints them.
    const QString salida = FORMATO_HORA(f.PRI.trimmed()), puesta = FORMATO_HORA(f.SEG.trimmed());
    const QString fecha = f.FECHA.trimmed();
    QString fecha_salida = f.DIA_1.trimmed(), fecha_puesta = f.DIA_2.trimmed();
    // This must run before OBSERVACION_ILU, because it may rewrite the two dates that the
    // observation reads.
    const QString tiempo = TIEMPO_ILUMINADO(salida, puesta, fecha, fecha_salida, fecha_puesta);
    inf.fila(espacios(14) + fecha + espacios(7) + salida + espacios(7) + puesta + espacios(13) + tiempo +
             espacios(14) + OBSERVACION_ILU(fecha, fecha_salida, fecha_puesta));
  }
  // The footnotes explain the * and *** marks of the Observaciones column.
  inf.fila(blanco);
  inf.fila(QStringLiteral(" Observaciones"));
  inf.fila(blanco);
  inf.fila(QString::fromUtf8(
      " *    La salida corresponde al día anterior, es decir, que se toma desde la 0 Hr. de la Fecha calculada"));
  inf.fila(QString::fromUtf8(
      " ***  La puesta corresponde al día posterior, es decir, que se toma hasta las 24 Hr. de la Fecha calculada"));
  inf.cerrar();
  return inf.forma();
}
