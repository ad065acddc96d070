// veldrana-run --kind fases: the delivered phases of F_LUNA.mdb (MES, DIA,
// HORA, LUNA and F_JUL of every row, in their order) are sealed; any change
// of them has the delivered file put back, with one line, while what
// requests write into the file (the display columns, LUN_LOC) never does.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"

#include <QDate>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

Corrida fases(const QString& carpeta) {
  return correr(carpeta, QStringList{"--kind", "fases", "--date", "10/04/2026", "--zone", "-03:00"});
}

// A statement run on F_LUNA.mdb outside the system's layer.
void sql(const CarpetaPrueba& c, const QString& texto) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(c.archivo("F_LUNA.mdb")).constData(), &h), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(h, texto.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
  sqlite3_close(h);
}

const char* const kMeses[12] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

struct Fila {
  long long rowid;
  QString mes;
  int dia;
  QString hora, luna;
  double f_jul;
  // F_JUL's day as a date, found from the row's own MES and DIA.
  QDate fecha;
  double instante() const { return f_jul + (hora.left(2).toInt() * 60 + hora.mid(2).toInt()) / 1440.0; }
};

std::vector<Fila> filas(const CarpetaPrueba& c) {
  std::vector<Fila> r;
  sqlite3* h = nullptr;
  EXPECT_EQ(sqlite3_open(QFile::encodeName(c.archivo("F_LUNA.mdb")).constData(), &h), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(h, "SELECT rowid, MES, DIA, HORA, LUNA, F_JUL FROM F_LUNA ORDER BY rowid", -1, &q, nullptr);
  const auto texto = [&](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, i))); };
  while (sqlite3_step(q) == SQLITE_ROW)
    r.push_back({sqlite3_column_int64(q, 0), texto(1), sqlite3_column_int(q, 2), texto(3), texto(4),
                 sqlite3_column_double(q, 5), QDate()});
  sqlite3_finalize(q);
  sqlite3_close(h);
  EXPECT_GT(r.size(), 40u);
  qint64 desfase = 0;
  for (qint64 k = 2449990; k < 2450010 && !desfase; ++k) {
    const QDate d = QDate::fromJulianDay(qint64(r[0].f_jul) + k);
    if (d.day() == r[0].dia && r[0].mes == QLatin1String(kMeses[d.month() - 1])) desfase = k;
  }
  EXPECT_NE(desfase, 0);
  for (Fila& f : r) f.fecha = QDate::fromJulianDay(qint64(f.f_jul) + desfase);
  return r;
}

// The statement that sets a row's MES, DIA and F_JUL to those of `fecha`.
QString fecha_de_fila(const Fila& f, const QDate& fecha) {
  return QStringLiteral("UPDATE F_LUNA SET MES = '%1', DIA = %2, F_JUL = %3 WHERE rowid = %4")
      .arg(QLatin1String(kMeses[fecha.month() - 1]))
      .arg(fecha.day())
      .arg(f.f_jul + double(f.fecha.daysTo(fecha)), 0, 'f', 1)
      .arg(f.rowid);
}

// A phase moved by a day into another month, with its day and F_JUL, still
// 6 to 9 days from its neighbours, so that every row check passes.
QString otro_mes(const CarpetaPrueba& c) {
  const std::vector<Fila> r = filas(c);
  for (size_t i = 1; i + 1 < r.size(); ++i)
    for (const int d : {-1, 1}) {
      const QDate nueva = r[i].fecha.addDays(d);
      const double antes = r[i].instante() + d - r[i - 1].instante(), despues = r[i + 1].instante() - r[i].instante() - d;
      if (nueva.month() != r[i].fecha.month() && antes >= 6 && antes <= 9 && despues >= 6 && despues <= 9)
        return fecha_de_fila(r[i], nueva);
    }
  ADD_FAILURE() << "ninguna fase se puede mover a otro mes";
  return {};
}

// One more phase after the last: 7 days on, the next code of the cycle, its
// month and day those of its F_JUL.
QString fase_de_mas(const CarpetaPrueba& c) {
  const Fila u = filas(c).back();
  const QDate nueva = u.fecha.addDays(7);
  const QStringList ciclo{"LN", "CC", "LL", "CM"};
  return QStringLiteral("INSERT INTO F_LUNA (MES, DIA, HORA, LUNA, F_JUL) VALUES ('%1', %2, '%3', '%4', %5)")
      .arg(QLatin1String(kMeses[nueva.month() - 1]))
      .arg(nueva.day())
      .arg(u.hora)
      .arg(ciclo[(ciclo.indexOf(u.luna) + 1) % 4])
      .arg(u.f_jul + 7, 0, 'f', 1);
}

const QString kRepuesta = QString::fromUtf8(
    "La tabla F_LUNA de la base F_LUNA.mdb no era la entregada con el sistema: se puso en su lugar la base que se "
    "entrega con el sistema.\n");

}  // namespace

// Each change of the delivered fields puts the delivered F_LUNA.mdb back,
// with one line, and the request gives the delivered phases. The changes
// below pass every row check (a phase's hour, a day moved with its F_JUL,
// the codes turned, a row gone or added), so only the seal sees them; a
// changed order is put back too.
TEST(FasesSello, UnaFaseCambiadaSeRepone) {
  const struct {
    const char* caso;
    std::function<QString(const CarpetaPrueba&)> cambio;
  } casos[] = {
      {"la hora de la fase buscada", [](auto&) { return QStringLiteral("UPDATE F_LUNA SET HORA='0152' WHERE HORA='1152'"); }},
      {"una hora más o menos en otra fila",
       [](auto&) {
         return QStringLiteral("UPDATE F_LUNA SET HORA = printf('%02d', CASE WHEN substr(HORA, 1, 2) < '23' "
                               "THEN substr(HORA, 1, 2) + 1 ELSE 22 END) || substr(HORA, 3) WHERE rowid = 30");
       }},
      {"un minuto de diferencia",
       [](auto&) {
         return QStringLiteral("UPDATE F_LUNA SET HORA = substr(HORA, 1, 3) || "
                               "CASE substr(HORA, 4, 1) WHEN '9' THEN '8' ELSE '9' END WHERE rowid = 12");
       }},
      {"el día y F_JUL de la primera fila",
       [](const CarpetaPrueba& c) {
         const std::vector<Fila> r = filas(c);
         // A day earlier or later, whichever keeps it 6 to 9 days from the next.
         return fecha_de_fila(r[0], r[0].fecha.addDays(r[1].instante() - r[0].instante() + 1 <= 9 ? -1 : 1));
       }},
      {"el mes de una fila, con su día y F_JUL", [](const CarpetaPrueba& c) { return otro_mes(c); }},
      {"los códigos de las fases girados",
       [](auto&) {
         return QStringLiteral("UPDATE F_LUNA SET LUNA = CASE LUNA WHEN 'LN' THEN 'CC' WHEN 'CC' THEN 'LL' "
                               "WHEN 'LL' THEN 'CM' ELSE 'LN' END");
       }},
      {"la última fila quitada",
       [](auto&) { return QStringLiteral("DELETE FROM F_LUNA WHERE rowid = (SELECT max(rowid) FROM F_LUNA)"); }},
      {"una fila más", [](const CarpetaPrueba& c) { return fase_de_mas(c); }},
      {"dos filas trocadas",
       [](auto&) {
         return QStringLiteral("UPDATE F_LUNA SET rowid = -1 WHERE rowid = 20; "
                               "UPDATE F_LUNA SET rowid = 20 WHERE rowid = 21; "
                               "UPDATE F_LUNA SET rowid = 21 WHERE rowid = -1");
       }},
  };
  CarpetaPrueba sana;
  const Corrida esperada = fases(sana.ruta());
  ASSERT_EQ(esperada.codigo, 0) << esperada.error.toStdString();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    CarpetaPrueba c;
    sql(c, k.cambio(c));
    const Corrida r = fases(c.ruta());
    EXPECT_EQ(r.codigo, 0) << r.error.toStdString();
    EXPECT_EQ(r.error, kRepuesta);
    EXPECT_EQ(r.lineas(), esperada.lineas());
  }
}

// What requests write into F_LUNA.mdb never trips the seal: runs one after
// the other in one folder, display columns changed by hand, rows left in
// LUN_LOC.
TEST(FasesSello, LoQueEscribenLosPedidosNoLoRechaza) {
  CarpetaPrueba c;
  const QStringList esperadas = fases(c.ruta()).lineas();
  ASSERT_FALSE(esperadas.isEmpty());
  EXPECT_TRUE(esperadas.contains("Label4=17/04/26")) << esperadas.join(' ').toStdString();
  sql(c, "UPDATE F_LUNA SET MES_UTC = 'x', DIA_UTC = 'y', HOR_UTC = NULL, MIN_UTC = '', LUN_UTC = 'z'");
  sql(c, "INSERT INTO LUN_LOC (F_JUL, GREGO, LUNA, HORA, MINU) VALUES (1, '01/01/26', 'LN', '00h', '00m')");
  for (int i = 0; i < 2; ++i) {
    const Corrida r = fases(c.ruta());
    EXPECT_EQ(r.codigo, 0) << r.error.toStdString();
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.lineas(), esperadas);
  }
}
