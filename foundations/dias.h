#pragma once
// Day stepping: the walk through consecutive calendar days that the
// day-by-day tables make.
//
// The walk is a value, PasoDias: each table holds its own, so walks do not
// share anything. A walk made with PasoDias::desde stands on the day before
// the start day (day 0 for a 1st); each avanza() moves it one calendar day
// on, the first one to the start day itself. After a step, clave (yyyymmdd),
// dia_txt, mes_txt and anio are that day's.
//
// The named routines DIAS_MES, AVANZA_DIA and prepara_paso_dias are the
// same walk under its older names, on the caller's own PasoDias (its fields
// are the stepper's CONTADOR_DIA, DIA_ACTUAL, MES_ACTUAL, DIAS_DEL_MES,
// DIA_TXT, MES_TXT and FECHA_CLAVE); nothing of a walk is kept elsewhere.
//
// Leap years here are every year divisible by 4 (2100 included), unlike the
// Julian-day conversions; the two agree from 1901 to 2099.
#include <QString>

struct PasoDias;

// Sets `dias_del_mes` to the length of month `mes` of the year the text
// spells. A month number outside 1..12 leaves it unchanged.
void DIAS_MES(int mes, const QString& anio_texto, int& dias_del_mes);

// One step of the walk `paso` (PasoDias::avanza): sets the day reached, its
// texts and key and the offset, and at a month change the month and its
// length, the base day 0 and, leaving December, the next year's text. A
// start day past the end of its month (31 April) steps to the 1st of the
// next month.
void AVANZA_DIA(PasoDias& paso);

// Steps 1 to 4 of the protocol (offset -1, base day and month from the
// texts, the month's length, the priming step) for a walk starting on the
// day and month the texts spell in the year `anio_texto`: the walk standing
// on the day before the start day, for the following AVANZA_DIA calls.
PasoDias prepara_paso_dias(const QString& anio_texto, const QString& mes_texto, const QString& dia_texto);

// ---------------------------------------------------------------------------
// PasoDias: one walk through consecutive days.
//
// anio      the year text (four digits); replaced by the next year's text
//           when the walk leaves December
// base      the base day: the start day at first, 0 after a month change
// contador  the offset added to the base day (-1 before the first step)
// dia, mes  the day and month reached; dias_del_mes the length of `mes`
// dia_txt, mes_txt   dia and mes as two digits; clave the day as yyyymmdd
//
// A start day past the end of its month (31 April) steps to the 1st of the
// next month. A month number outside 1..12 leaves dias_del_mes as it was.
// ---------------------------------------------------------------------------
struct PasoDias {
  QString anio;
  int base = 0;
  long contador = -1;
  int dia = 0;
  int mes = 0;
  int dias_del_mes = 0;
  QString dia_txt;
  QString mes_txt;
  double clave = 0;

  // The walk from the day and month the texts spell in the year `anio_texto`,
  // standing on the day before the start day.
  static PasoDias desde(const QString& anio_texto, const QString& mes_texto, const QString& dia_texto);

  // One calendar day on.
  void avanza();

  // dd/mm/yy of the day reached.
  QString fecha_corta() const;
};
