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
// The named routines DIAS_MES, AVANZA_DIA and prepara_paso_dias keep the
// older form of the same walk over the shared state (estado(): CONTADOR_DIA,
// DIA_ACTUAL, MES_ACTUAL, DIAS_DEL_MES, DIA_TXT, MES_TXT, FECHA_CLAVE), one
// walk at a time; they step through PasoDias.
//
// Leap years here are every year divisible by 4 (2100 included), unlike the
// Julian-day conversions; the two agree from 1901 to 2099.
#include <QString>

// Sets DIAS_DEL_MES to the length of month `mes` of the year the text spells.
// A month number outside 1..12 leaves DIAS_DEL_MES unchanged.
void DIAS_MES(int mes, const QString& anio_texto);

// One step of the walk.
//  anio_texto: the year, four digits; replaced by the next year's text when
//              the walk leaves December.
//  dia_base:   the caller's base day (the start day at first); set to 0 at
//              every month change.
// Sets DIA_ACTUAL, DIA_TXT, MES_TXT, FECHA_CLAVE and CONTADOR_DIA, and at a
// month change MES_ACTUAL and DIAS_DEL_MES. A start day past the end of its
// month (31 April) steps to the 1st of the next month.
void AVANZA_DIA(QString& anio_texto, int& dia_base);

// Steps 1 to 4 of the protocol for a walk starting on the day and month the
// texts spell; returns the base day for the following AVANZA_DIA calls.
int prepara_paso_dias(QString& anio_texto, const QString& mes_texto, const QString& dia_texto);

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
