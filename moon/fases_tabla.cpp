/*
 * Reads and checks the delivered phase table F_LUNA of F_LUNA.mdb and builds the phase lists shown
 * for one year. lee_f_luna reads the rows in rowid order, checks them and verifies their seal on
 * every call; each list maker starts from it. LLENA_FASES_UTC rewrites the *_UTC display columns
 * of each row, and filas_fases_ut reads those columns back. LLENA_FASES_LOCAL appends the
 * zone-shifted phases to the work table LUN_LOC, and filas_fases_local reads that table. Each
 * display reader therefore shows what its filler last wrote.
 */
#include "moon/fases_tabla.h"

#include "foundations/angulos.h"
#include "foundations/fechas.h"
#include "foundations/minutos.h"
#include "foundations/revision_tablas.h"
#include "platform/archivos_sistema.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/texto.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <cmath>
#include <optional>

namespace {

const QString kBase = QStringLiteral("F_LUNA.mdb");

// Indexed by month − 1. These are the exact texts the MES column must hold, and MES_COMPLETO maps
// each one to kNombres at the same index.
const char* const kAbreviaturas[12] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                       "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
const char* const kNombres[12] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                  "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// Year of the civil date whose Julian day number is `jdn`.
int anio_de(double jdn) { return fecha_de_juliano(jdn).anio; }

using platform::dos_cifras;

}  // namespace

// F_JUL is checked when the rows are read (lee_f_luna).
long FaseEntregada::dia() const { return long(revision_tablas::entero_de_tabla(F_JUL).value()); }

namespace {

// The minutes of a HORA "hhmm" (00:00 to 23:59), or -1.
int minutos_hhmm(const QString& h) {
  // Exactly four digits are required. For example, "2359" gives 1439, while "2400" and "23:5" give
  // −1.
  if (h.size() != 4) return -1;
  int c[4];
  for (int i = 0; i < 4; ++i) {
    if (h[i] < QLatin1Char('0') || h[i] > QLatin1Char('9')) return -1;
    c[i] = h[i].unicode() - '0';
  }
  const int hh = c[0] * 10 + c[1], mm = c[2] * 10 + c[3];
  return hh < 24 && mm < 60 ? hh * 60 + mm : -1;
}

// The rows of F_LUNA checked whole: each phase's HORA, its code, its day
// (F_JUL a day's 0 h, MES and DIA that day's), the codes in the order of the
// Moon's cycle, and each phase 6 to 9 days after the one before (a quarter
// of the synodic month, 6,6 to 8,2 days over the delivered table).
void revisar_fases(const std::vector<FaseEntregada>& fases) {
  // The codes in cycle order; cuarto() returns a code's position in this list, or −1.
  static const char* const kCiclo[4] = {"LN", "CC", "LL", "CM"};
  const auto cuarto = [](const QString& luna) {
    for (int i = 0; i < 4; ++i)
      if (luna == QLatin1String(kCiclo[i])) return i;
    return -1;
  };
  const auto dia = [&](size_t i) { return revision_tablas::fecha_juliana(fases[i].F_JUL); };
  const auto fase_danada = [&](size_t i, const QString& campo, const QString& valor, const QString& motivo) {
    revision_tablas::valor_danado(kBase, dia(i), campo, valor, motivo);
  };
  // Each phase's instant in days.
  std::vector<double> instante(fases.size());
  for (size_t i = 0; i < fases.size(); ++i) {
    const FaseEntregada& f = fases[i];
    // A F_JUL that is no day (an infinity, or beyond any table's days) has
    // no date to name.
    if (!dia(i).isValid()) revision_tablas::fila_sin_dia(kBase, int(i), QStringLiteral("F_JUL"), f.F_JUL);
    // F_JUL must end in .5, such as 2460000.5, because a Julian date is at 0 h of a civil day only
    // when its fraction is .5.
    if (f.F_JUL - 0.5 != std::floor(f.F_JUL))
      revision_tablas::valor_danado(kBase, dia(i), QStringLiteral("F_JUL"), f.F_JUL, QStringLiteral("no es las 0 h de un día"));
    const int minutos = minutos_hhmm(f.HORA);
    if (minutos < 0) fase_danada(i, QStringLiteral("HORA"), f.HORA, QStringLiteral("no es una hora hhmm"));
    // The instant in days: a HORA of "1200" adds 0.5 to F_JUL.
    instante[i] = f.F_JUL + minutos / 1440.0;
    const int c = cuarto(f.LUNA);
    if (c < 0) fase_danada(i, QStringLiteral("LUNA"), f.LUNA, QStringLiteral("no es LN, CC, LL ni CM"));
    // Each code must be the one after the previous row's in the cycle, with % 4 letting CM be
    // followed by LN.
    if (i > 0 && c != (cuarto(fases[i - 1].LUNA) + 1) % 4)
      fase_danada(i, QStringLiteral("LUNA"), f.LUNA,
                  QStringLiteral("tras %1 viene %2")
                      .arg(fases[i - 1].LUNA, QLatin1String(kCiclo[(cuarto(fases[i - 1].LUNA) + 1) % 4])));
  }
  // From phase i to the next: 6 to 9 days.
  const auto fuera = [&](size_t i) {
    // A gap outside 6 to 9 days, measured between exact instants, marks a phase as out of place.
    const double d = instante[i + 1] - instante[i];
    return !(d >= 6 && d <= 9);
  };
  for (size_t i = 0; i + 1 < fases.size(); ++i) {
    if (!fuera(i)) continue;
    // culpable_de_salto is told whether the following gap also fails. The row it returns is the
    // one named in the error, with "anterior" or "siguiente" pointing to its neighbour.
    const size_t culpable = size_t(revision_tablas::culpable_de_salto(int(i), i + 2 < fases.size() && fuera(i + 1)));
    revision_tablas::valor_danado(kBase, dia(culpable), QStringLiteral("F_JUL"), fases[culpable].F_JUL,
                                  QStringLiteral("no está a 6 a 9 días de la fase %1")
                                      .arg(culpable == i + 1 ? QStringLiteral("anterior") : QStringLiteral("siguiente")));
  }
  // The date shown, that of F_JUL.
  for (size_t i = 0; i < fases.size(); ++i) {
    const QDate d = dia(i);
    // MES must equal the abbreviation of F_JUL's month, and DIA its unpadded day, so "5" is
    // accepted and "05" is not.
    if (fases[i].MES != QLatin1String(kAbreviaturas[d.month() - 1]))
      fase_danada(i, QStringLiteral("MES"), fases[i].MES, QStringLiteral("no es el mes del día de F_JUL"));
    if (fases[i].DIA != QString::number(d.day()))
      fase_danada(i, QStringLiteral("DIA"), fases[i].DIA, QStringLiteral("no es el día de F_JUL"));
  }
}

}  // namespace

std::vector<FaseEntregada> lee_f_luna() {
  platform::BaseDatos db(kBase);
  // Rowid order is the table's order. LLENA_FASES_UTC relies on the same order to pair each row
  // with its rowid.
  const auto filas = db.filas(QStringLiteral("SELECT MES, DIA, HORA, LUNA, F_JUL FROM F_LUNA ORDER BY rowid"));
  // An empty table is an error rather than an empty list, so every caller receives at least one
  // phase.
  if (filas.empty()) throw platform::ErrorDatos(QStringLiteral("Base vacía: la tabla F_LUNA no tiene fases."));
  std::vector<FaseEntregada> fases;
  fases.reserve(filas.size());
  for (const QSqlRecord& r : filas)
    fases.push_back({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                     r.value(4).toDouble()});
  // The rows are checked before the seal is verified, so a damaged row is reported by its field
  // first.
  revisar_fases(fases);
  // The delivered fields against their seal, once in the process: a change
  // that the row checks cannot see (a phase's hour) is refused too.
  platform::verificar_campos_sellados(db);
  return fases;
}

QString MES_COMPLETO(const QString& abreviatura) {
  for (int i = 0; i < 12; ++i)
    if (abreviatura == QLatin1String(kAbreviaturas[i])) return QString::fromLatin1(kNombres[i]);
  return {};
}

// Any month outside 1..12 gives an empty name.
QString NOMBRE_MES(int mes) { return mes >= 1 && mes <= 12 ? QString::fromLatin1(kNombres[mes - 1]) : QString(); }

QString NOMBRE_MES(const QString& numero) {
  // One or two digits after trimming are accepted, so both "3" and "03" give "Marzo".
  static const QRegularExpression digitos(QStringLiteral("^\\d{1,2}$"));
  const QString t = numero.trimmed();
  return digitos.match(t).hasMatch() ? NOMBRE_MES(t.toInt()) : QString();
}

QStringList LLENA_FASES_UTC(int anio) {
  const std::vector<FaseEntregada> fases = lee_f_luna();
  platform::BaseDatos db(kBase);
  const auto ids = db.filas(QStringLiteral("SELECT rowid FROM F_LUNA ORDER BY rowid"));
  std::vector<QVariantList> cambios;
  QStringList items;
  // Rows and rowids are paired by position, since both queries use rowid order.
  for (std::size_t i = 0; i < fases.size() && i < ids.size(); ++i) {
    const FaseEntregada& f = fases[i];
    const QString hh = f.HORA.left(2), mm = f.HORA.mid(2, 2);
    // For example, HORA "0715" with MES "Mar" gives "Marzo", the day, "07h" and "15m".
    cambios.push_back({MES_COMPLETO(f.MES), f.DIA, hh + QLatin1Char('h'), mm + QLatin1Char('m'), f.LUNA,
                       ids[i].value(0)});
    // Every row's UTC columns are rewritten, but only phases of the requested year go into the
    // returned list.
    if (anio_de(f.dia() + 2450001.5) == anio)
      items << f.MES + QLatin1Char(' ') + f.DIA + QLatin1Char(' ') + hh + QStringLiteral("h ") + mm +
                   QStringLiteral("m ") + f.LUNA;
  }
  // All of the rows are updated with a single batched statement.
  db.ejecutar_lote(QStringLiteral("UPDATE F_LUNA SET MES_UTC = ?, DIA_UTC = ?, HOR_UTC = ?, MIN_UTC = ?, "
                                  "LUN_UTC = ? WHERE rowid = ?"),
                   cambios);
  return items;
}

FaseLocal fase_local(const FaseEntregada& f, double huso) {
  // en_el_dia keeps the hour within one day and returns how many days it moved, which are added to
  // F_JUL's day.
  const HoraDelDia local = en_el_dia(f.hh() + f.mm() / 60.0 + huso);
  long dia = f.dia() + local.dia;
  const double t = local.hora;
  const double entera = std::floor(t);
  // 23h 59,7m is 00h 00m of the next day.
  const GradosMinutos hm =
      lleva_minutos((long long)entera, false, (t - entera) * 60, 0, RedondeoMinutos::mitad_par, 24);
  dia += hm.vueltas;
  FaseLocal l;
  // The shifted day is converted back to F_JUL form (0 h, ending in .5), and GREGO is its dd/mm
  // date text.
  l.F_JUL = dia + 2450000 + 1.5;
  l.GREGO = JULIANO_A_FECHA(l.F_JUL);
  l.LUNA = f.LUNA;
  l.HORA = dos_cifras(hm.unidades) + QLatin1Char('h');
  l.MINU = hm.texto_minutos() + QLatin1Char('m');
  return l;
}

QString item_local(const FaseLocal& f) {
  // GREGO's month digits become a three-letter name ("Septiembre" gives "Sep", matching F_LUNA's
  // MES), and its first two characters are the day.
  return NOMBRE_MES(f.GREGO.mid(3, 2)).left(3) + QLatin1Char(' ') + f.GREGO.left(2) + QLatin1Char(' ') + f.HORA +
         QLatin1Char(' ') + f.MINU + QLatin1Char(' ') + f.LUNA;
}

QStringList LLENA_FASES_LOCAL(double huso, int anio) {
  const std::vector<FaseEntregada> fases = lee_f_luna();
  std::vector<QVariantList> filas;
  QStringList items;
  for (const FaseEntregada& f : fases) {
    const FaseLocal l = fase_local(f, huso);
    // The year filter uses the local date, so a phase shifted across New Year is listed in the
    // year it falls in locally.
    if (anio_de(l.F_JUL) != anio) continue;
    items << item_local(l);
    filas.push_back({l.F_JUL, l.GREGO, l.LUNA, l.HORA, l.MINU});
  }
  // LUN_LOC is a work table beside the delivered phases: no wait for the disk.
  platform::BaseDatos db(kBase, platform::Uso::TrabajoJuntoADatos);
  // LUN_LOC is not cleared here: rows are appended, and BLANQUEA_LUN_LOC is what empties the
  // table.
  db.ejecutar_lote(QStringLiteral("INSERT INTO LUN_LOC (F_JUL, GREGO, LUNA, HORA, MINU) VALUES (?, ?, ?, ?, ?)"),
                   filas);
  return items;
}

QString fila_tabla_fases(const QString& mes, const QString& dia, const QString& hora, const QString& minutos,
                         const QString& luna) {
  const QString tres = platform::espacios(3);
  // The month is padded to 10 characters and the day right-aligned in 2, with three blanks between
  // the columns.
  return mes.leftJustified(10, QLatin1Char(' ')) + tres + dia.rightJustified(2, QLatin1Char(' ')) + tres + hora +
         QLatin1Char(' ') + minutos + tres + luna;
}

QStringList filas_fases_ut(int anio) {
  platform::BaseDatos db(kBase);
  QStringList filas;
  for (const QSqlRecord& r : db.filas(QStringLiteral(
           "SELECT MES_UTC, DIA_UTC, HOR_UTC, MIN_UTC, LUN_UTC, F_JUL FROM F_LUNA ORDER BY rowid"))) {
    // The display columns of a row whose F_JUL is no day are of no year.
    const std::optional<long long> dia = revision_tablas::entero_de_tabla(r.value(5).toDouble());
    // Rows whose F_JUL is not a day are skipped, as are rows from other years.
    if (!dia || anio_de(double(*dia) + 2450001.5) != anio) continue;
    auto t = [&](int c) { return r.value(c).toString().trimmed(); };
    filas << fila_tabla_fases(t(0), t(1), t(2), t(3), t(4));
  }
  return filas;
}

QStringList filas_fases_local() {
  platform::BaseDatos db(kBase);
  QStringList filas;
  for (const QSqlRecord& r : db.filas(QStringLiteral("SELECT GREGO, HORA, MINU, LUNA FROM LUN_LOC ORDER BY rowid"))) {
    auto t = [&](int c) { return r.value(c).toString().trimmed(); };
    const QString fecha = t(0);
    // GREGO begins "dd/mm", so its month digits are converted to the full name for the month
    // column.
    filas << fila_tabla_fases(NOMBRE_MES(fecha.mid(3, 2)), fecha.left(2), t(1), t(2), t(3));
  }
  return filas;
}

QString encabezado_tabla_fases() {
  // The header's spacing is set to line up with the columns written by fila_tabla_fases.
  return platform::espacios(4) + QStringLiteral("Mes") + platform::espacios(7) + QString::fromUtf8("Día") +
         platform::espacios(3) + QStringLiteral("Hora") + platform::espacios(4) + QStringLiteral("Luna");
}

QString leyenda_fases() {
  return QStringLiteral("LN:Luna Nueva; CC:Cuarto Creciente; LL:Luna Llena; CM:Cuarto Menguante");
}

QString titulo_fases_ut(const QString& anio) {
  return QStringLiteral("Fases en UT") + QString::fromUtf8(" Año: ") + anio;
}

QString titulo_fases_local(const QString& anio, const QString& huso) {
  return QStringLiteral("Fases en Hora Oficial") + QString::fromUtf8(" Año: ") + anio + QStringLiteral(" Huso: ") +
         huso;
}
