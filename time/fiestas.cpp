#include "time/fiestas.h"

#include "foundations/fechas.h"
#include "platform/texto.h"

#include <cmath>

namespace {

constexpr const char* kDias[7] = {"Domingo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado"};

// A row for a Julian date at 0 h: its date from the day number, its Julian
// date and, when asked for, its weekday.
FilaCalendario fila(const char* arreglo, double jd, bool con_dia) {
  FilaCalendario f{arreglo, JULIANO_A_FECHA(jd + 0.5).left(5), platform::numero_general(jd), std::nullopt};
  if (con_dia) f.dia_semana = DIA_SEMANA(jd);
  return f;
}

// A row of a fixed date of the year: its date cell as given.
FilaCalendario fila_fija(const char* arreglo, int dia, int mes, int anio) {
  const double jd = juliano_0h(dia, mes, anio);
  return {arreglo, DOS_DIGITOS(dia) + QLatin1Char('/') + DOS_DIGITOS(mes), platform::numero_general(jd),
          DIA_SEMANA(jd)};
}

}  // namespace

QString DIA_SEMANA(double juliano_0h) {
  const int i = int(std::fmod(juliano_0h + 1.5, 7.0));
  return QString::fromUtf8(kDias[i]);
}

QString DOS_DIGITOS(int valor) {
  const QString t = QString::number(valor);
  return t.size() < 2 ? QLatin1Char('0') + t : t;
}

FechaPascua fecha_pascua(int anio) {
  const int a = anio % 19;
  const int b = anio / 100;
  const int c = anio % 100;
  const int d = b / 4;
  const int e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  return {(h + l - 7 * m + 114) / 31, (h + l - 7 * m + 114) % 31 + 1};
}

double juliano_0h(int dia, int mes, int anio) {
  return GREG_A_JULIANO(DOS_DIGITOS(dia) + QLatin1Char('/') + DOS_DIGITOS(mes) + QLatin1Char('/') +
                            QString::number(anio),
                        0) +
         2450000;
}

std::vector<FilaCalendario> FIESTAS_RELIGIOSAS(int anio) {
  const FechaPascua p = fecha_pascua(anio);
  const double e = juliano_0h(p.dia, p.mes, anio);

  // First Sunday of Advent: the fourth Sunday before Christmas. S is the
  // Sunday on or before 25 December; when Christmas is itself a Sunday the
  // four Sundays before it start 28 days earlier, otherwise 21.
  const double navidad = juliano_0h(25, 12, anio);
  double s = navidad;
  while (DIA_SEMANA(s) != QLatin1String("Domingo")) s -= 1;
  const double adviento = s == navidad ? s - 28 : s - 21;

  FilaCalendario pascua = fila("Label42", e, false);
  pascua.fecha = DOS_DIGITOS(p.dia) + QLatin1Char('/') + DOS_DIGITOS(p.mes);
  return {
      fila_fija("Label34", 6, 1, anio),
      fila("Label35", e - 46, false),
      fila("Label36", e - 7, false),
      fila("Label37", e - 3, false),
      fila("Label41", e - 2, false),
      pascua,
      fila("Label43", e + 39, true),
      fila("Label45", e + 49, true),
      fila("Label46", e + 60, true),
      // Its caption names the Sunday, like the rows from Ash Wednesday to
      // Easter: no weekday cell.
      fila("Label47", adviento, false),
      fila_fija("Label48", 8, 12, anio),
      fila_fija("Label49", 25, 12, anio),
  };
}

std::vector<FilaCalendario> FECHAS_PATRIAS(int anio) {
  return {
      fila_fija("Label17", 1, 1, anio),  fila_fija("Label18", 2, 4, anio),   fila_fija("Label21", 1, 5, anio),
      fila_fija("Label22", 25, 5, anio), fila_fija("Label23", 10, 6, anio),  fila_fija("Label24", 20, 6, anio),
      fila_fija("Label25", 9, 7, anio),  fila_fija("Label27", 16, 8, anio),  fila_fija("Label29", 17, 8, anio),
      fila_fija("Label33", 12, 10, anio),
  };
}
