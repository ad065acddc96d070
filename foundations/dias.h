#pragma once
// Day stepping: the walk through consecutive calendar days that the
// day-by-day tables make. The walk's values live in the shared state
// (estado(): CONTADOR_DIA, DIA_ACTUAL, MES_ACTUAL, DIAS_DEL_MES, DIA_TXT,
// MES_TXT, FECHA_CLAVE), so one walk runs at a time.
//
// Every walk follows the same protocol, which prepara_paso_dias() does:
//   1. CONTADOR_DIA := -1;
//   2. base day := the start day, MES_ACTUAL := the start month;
//   3. DIAS_MES(MES_ACTUAL, year);
//   4. a priming AVANZA_DIA, which reaches the day before the start day
//      (day 0 for a 1st) and whose results nobody uses.
// Then, before each day of the run, AVANZA_DIA, and the day's FECHA_CLAVE
// (yyyymmdd), DIA_TXT, MES_TXT and the year text are read.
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
