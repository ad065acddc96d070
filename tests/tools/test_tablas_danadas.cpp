// Damaged values in the daily tables: caught when the table is read, with a
// message naming the table, the day and the field; the delivered tables pass.
#include "carpeta_prueba.h"
#include "corrida_prueba.h"
#include "dbf_prueba.h"
#include "error_prueba.h"
#include "foundations/sidereo.h"
#include "foundations/revision_tablas.h"
#include "moon/fases_tabla.h"
#include "moon/tabla_luna.h"
#include "planets/tabla_planeta.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/sello.h"
#include "sun/eventos_sol.h"
#include "sun/tabla_si_so.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "../sun/qstring_gtest.h"

namespace {

using revision_tablas::Campo;
using revision_tablas::Claves;

// A small table of rows {day, angle, declination}; the checks of a body
// advancing 1 degree a day with at most 2 degrees more or less.
struct Caso {
  // Label printed after each failed expectation, so a failing case can be told apart from the
  // others in the same loop.
  const char* nombre;
  // How the first value of a row is read as a key: a calendar number such as 20260301 for
  // AAAAMMDD, a whole day for Juliano, or a 20-minute instant (1.0 / 72 of a day) for Instante.
  Claves claves;
  // Each row is {key, ANG, DEC}; the checks below read ANG from column 1 and DEC from column 2.
  std::vector<std::vector<double>> filas;
  // The full message expected from platform::ErrorDatos, compared whole.
  const char* error;  // nullptr: passes
};

// Runs the checks over the rows through a reader callback and turns the outcome into a string, so
// a table that passes and one that fails compare alike with EXPECT_EQ.
QString revisar(const Caso& k) {
  // ANG is bounded 0 to 360 and DEC -90 to 90, the ranges named in the out-of-range messages; the
  // wrapping case passes only because ANG's change from 359.5 to 0.5 counts as 1, not -359.
  const std::vector<Campo> campos{{QStringLiteral("ANG"), 1, 0, 360, 2, 1, true},
                                  {QStringLiteral("DEC"), 2, -90, 90, 0.5}};
  try {
    // The lambda indexes the caller's rows by row f and column c, so any value the check asks for
    // comes straight from k.filas.
    revision_tablas::revisar(QStringLiteral("T.DBF"), k.claves, int(k.filas.size()), 0,
                            [&](int f, int c) { return k.filas[size_t(f)][size_t(c)]; }, campos);
  } catch (const platform::ErrorDatos& e) {
    // Only ErrorDatos is caught; any other exception leaves the test as a failure.
    return e.texto();
  }
  // An empty string is what the cases with error == nullptr expect.
  return QString();
}

// The same table held row after row in one array.
QString revisar_seguidos(const Caso& k) {
  // The same checks as revisar, so the two readers can be held to the same expected message.
  const std::vector<Campo> campos{{QStringLiteral("ANG"), 1, 0, 360, 2, 1, true},
                                  {QStringLiteral("DEC"), 2, -90, 90, 0.5}};
  std::vector<double> v;
  // Rows are laid end to end, so the value at row f, column c sits at index f * 3 + c.
  for (const std::vector<double>& f : k.filas) v.insert(v.end(), f.begin(), f.end());
  try {
    // The 3 matches the three values every row in casos holds; a wider row would need this count
    // changed with it.
    revision_tablas::revisar(QStringLiteral("T.DBF"), k.claves, v.data(), int(k.filas.size()), 3, 0, campos);
  } catch (const platform::ErrorDatos& e) {
    // Same conversion as revisar, so both paths return identical strings for one case.
    return e.texto();
  }
  return QString();
}

}  // namespace

// Each case breaks one rule: a missing, repeated, unordered or impossible key, a value outside its
// range, a jump between neighbours, or a value that is not a number; two cases pass.
TEST(TablasDiarias, RangosDiasYCambiosEntreVecinos) {
  // Worked jump: in the middle-jump case ANG goes 101 to 178, a change of 77; the message gives
  // 76, which is 77 less the 1 degree a day the body advances, beyond the 2 allowed. In the
  // last-row case DEC goes 1 to 1.6, 0.6 over 0.5.
  const Caso casos[] = {
      {"sana, con el ángulo que pasa por 360", Claves::AAAAMMDD,
       {{20260301, 358.5, 10}, {20260302, 359.5, 10.2}, {20260303, 0.5, 10.4}, {20260304, 1.5, 10.6}}, nullptr},
      {"un día que falta", Claves::AAAAMMDD,
       {{20260228, 100, 10}, {20260302, 102, 10.8}, {20260303, 103, 11}},
       "La tabla T.DBF está dañada: el día 02/03/2026 tiene DIA = 20260302 (falta antes la fila del día 01/03/2026)."},
      {"ángulo fuera de 0 a 360", Claves::AAAAMMDD,
       {{20260221, 150.9, 1}, {20260222, 951.9, 1}, {20260223, 152.9, 1}},
       "La tabla T.DBF está dañada: el día 22/02/2026 tiene ANG = 951,9 (fuera de 0 a 360)."},
      {"declinación fuera de ±90", Claves::AAAAMMDD, {{20260221, 1, -90.5}},
       "La tabla T.DBF está dañada: el día 21/02/2026 tiene DEC = -90,5 (fuera de -90 a 90)."},
      {"un salto en medio: se nombra la fila que salta de las dos vecinas", Claves::AAAAMMDD,
       {{20260301, 100, 1}, {20260302, 101, 1}, {20260303, 178, 1}, {20260304, 103, 1}},
       "La tabla T.DBF está dañada: el día 03/03/2026 tiene ANG = 178 (un cambio de 76 desde la fila anterior, "
       "más del que el astro puede hacer)."},
      {"un salto en la primera fila", Claves::AAAAMMDD, {{20260301, 10, 1}, {20260302, 11, 3}, {20260303, 12, 3}},
       "La tabla T.DBF está dañada: el día 01/03/2026 tiene DEC = 1 (un cambio de 2 desde la fila siguiente, más "
       "del que el astro puede hacer)."},
      {"un salto en la última fila", Claves::AAAAMMDD, {{20260301, 10, 1}, {20260302, 11, 1}, {20260303, 12, 1.6}},
       "La tabla T.DBF está dañada: el día 03/03/2026 tiene DEC = 1,6 (un cambio de 0,6 desde la fila anterior, "
       "más del que el astro puede hacer)."},
      {"un día dos veces", Claves::AAAAMMDD, {{20260301, 10, 1}, {20260301, 10, 1}},
       "La tabla T.DBF está dañada: el día 01/03/2026 de la fila 2 no sigue al día 01/03/2026 de la fila anterior."},
      {"días fuera de orden", Claves::AAAAMMDD, {{20260302, 10, 1}, {20260301, 10, 1}},
       "La tabla T.DBF está dañada: el día 01/03/2026 de la fila 2 no sigue al día 02/03/2026 de la fila anterior."},
      {"un DIA que no es una fecha", Claves::AAAAMMDD, {{20260301, 10, 1}, {-84, 10, 1}},
       "La tabla T.DBF está dañada: la fila 2 tiene DIA = -84, que no es un día."},
      {"el 30 de febrero", Claves::AAAAMMDD, {{20260230, 10, 1}},
       "La tabla T.DBF está dañada: la fila 1 tiene DIA = 20260230, que no es un día."},
      {"un día juliano que no es de las 0 h", Claves::Juliano, {{11041.5, 10, 1}, {11042.25, 11, 1}},
       "La tabla T.DBF está dañada: la fila 2 tiene DIA = 11042,25, que no es un día."},
      {"un valor que no es un número", Claves::Juliano, {{11041.5, std::nan(""), 1}},
       "La tabla T.DBF está dañada: el día 01/01/2026 tiene ANG = (no es un número) (fuera de 0 a 360)."},
      {"instantes de un mismo día, en orden", Claves::Instante,
       {{11041.5, 10, 1}, {11041.5 + 1.0 / 72, 10 + 1.0 / 72, 1}, {11041.5 + 2.0 / 72, 10 + 2.0 / 72, 1}}, nullptr},
      {"instantes repetidos", Claves::Instante, {{11041.5, 10, 1}, {11041.5, 10, 1}},
       "La tabla T.DBF está dañada: el día 01/01/2026 de la fila 2 no sigue al día 01/01/2026 de la fila anterior."},
      {"instantes fuera de orden", Claves::Instante, {{11041.5, 10, 1}, {11042.5, 11, 1}, {11042.25, 11, 1}},
       "La tabla T.DBF está dañada: el día 01/01/2026 de la fila 3 no sigue al día 02/01/2026 de la fila anterior."},
      {"días julianos seguidos y uno que falta", Claves::Juliano,
       {{11041.5, 10, 1}, {11042.5, 11, 1}, {11044.5, 13, 1}},
       "La tabla T.DBF está dañada: el día 04/01/2026 tiene DIA = 11044,5 (falta antes la fila del día 03/01/2026)."},
      {"instantes que saltan una fila de 20 minutos", Claves::Instante,
       {{11041.5, 10, 1}, {11041.5 + 1.0 / 72, 10 + 1.0 / 72, 1}, {11041.5 + 3.0 / 72, 10 + 3.0 / 72, 1}},
       "La tabla T.DBF está dañada: el día 01/01/2026 tiene DIA = 11041,541667 (falta antes la fila de las 00:40 del "
       "día 01/01/2026)."},
      {"un instante fuera de los 20 minutos", Claves::Instante,
       {{11041.5, 10, 1}, {11041.5 + 1.0 / 72 + 0.001, 10 + 1.0 / 72, 1}, {11041.5 + 2.0 / 72, 10 + 2.0 / 72, 1}},
       "La tabla T.DBF está dañada: el día 01/01/2026 tiene DIA = 11041,514889 (no es el instante de una fila: la "
       "tabla tiene una cada 20 minutos desde las 0 h)."},
      {"un día juliano dos veces", Claves::Juliano, {{11041.5, 10, 1}, {11042.5, 11, 1}, {11042.5, 11, 1}},
       "La tabla T.DBF está dañada: el día 02/01/2026 de la fila 3 no sigue al día 02/01/2026 de la fila anterior."},
      {"días julianos fuera de orden", Claves::Juliano, {{11042.5, 10, 1}, {11041.5, 10, 1}},
       "La tabla T.DBF está dañada: el día 01/01/2026 de la fila 2 no sigue al día 02/01/2026 de la fila anterior."},
      {"un día juliano infinito", Claves::Juliano, {{11041.5, 10, 1}, {INFINITY, 10, 1}},
       "La tabla T.DBF está dañada: la fila 2 tiene DIA = (no es un número), que no es un día."},
      {"un instante más allá de mil millones de días", Claves::Instante, {{11041.5, 10, 1}, {2e9, 10, 1}},
       "La tabla T.DBF está dañada: la fila 2 tiene DIA = 2000000000, que no es un día."},
  };
  // Both ways of giving the values find the same faults.
  for (const Caso& k : casos) {
    // A null error means the case must pass, so the expected text is empty.
    const QString esperado = k.error ? QString::fromUtf8(k.error) : QString();
    // Checks the callback reader.
    EXPECT_EQ(revisar(k), esperado) << k.nombre;
    // Checks the flat-array reader on the same rows; a difference between the two shows up as a
    // failure here alone.
    EXPECT_EQ(revisar_seguidos(k), esperado) << k.nombre;
  }
}

// The smooth course and the change columns, on a value growing by 1 to 1,5
// a day with a second difference of 0,05 at most (bound 0,1), and its
// change to the next day.
TEST(TablasDiarias, MarchaParejaYCambiosDeLaTabla) {
  // V is bounded 0 to 360 and cte_v 359 to 362; both carry the 0.1 bound on the second difference,
  // and cte_v is stored as 360 plus the daily change, so it stays inside its range.
  const std::vector<Campo> campos{{QStringLiteral("V"), 1, 0, 360, 0, 1.25, true, 0.1},
                                  {QStringLiteral("cte_v"), 2, 359, 362, 0, 0, false, 0.1, 1}};
  // Five days of values 358 + n + n^2/40 (wrapping at 360) and their
  // changes, then one edit.
  const auto tabla = [](int fila, int columna, double valor) {
    // Rebuilt on every call, so each case starts from the sound table and carries at most one
    // edit.
    std::vector<std::vector<double>> f;
    // n runs 0 to 5, six rows with keys 20260301 to 20260306.
    for (int n = 0; n < 6; ++n) {
      // Worked: n = 2 gives v = 360.1, stored as 0.1 after fmod; the next row's 361.225 gives a
      // change of 1.125, stored as 361.125. The change grows by 2 / 40 = 0.05 each day, half the
      // 0.1 bound.
      const double v = 358 + n + n * n / 40.0, siguiente = 358 + (n + 1) + (n + 1) * (n + 1) / 40.0;
      // fmod wraps V into 0 to 360, so the sound table crosses 360 between the second and third
      // rows.
      f.push_back({20260301.0 + n, std::fmod(v, 360), 360 + siguiente - v});
    }
    // A negative fila leaves the table sound; otherwise one cell is overwritten, for example
    // tabla(3, 1, 1.345) shifts row 3's V by 0.12.
    if (fila >= 0) f[size_t(fila)][size_t(columna)] = valor;
    return f;
  };
  // Each case carries its own rows; the checks are shared from campos.
  const struct {
    const char* nombre;
    std::vector<std::vector<double>> filas;
    const char* error;
  } casos[] = {
      {"sana, pasando por 360", tabla(-1, 0, 0), nullptr},
      {"un valor corrido por una décima de su cambio diario", tabla(3, 1, 1.225 + 0.12),
       "La tabla T.DBF está dañada: el día 04/03/2026 tiene V = 1,345 (se aparta de la marcha de las filas vecinas "
       "más de lo que el astro puede)."},
      {"la primera fila corrida", tabla(0, 1, 358.2),
       "La tabla T.DBF está dañada: el día 01/03/2026 tiene V = 358,2 (se aparta de la marcha de las filas vecinas "
       "más de lo que el astro puede)."},
      {"la última fila corrida", tabla(5, 1, 3.625 - 0.2),
       "La tabla T.DBF está dañada: el día 06/03/2026 tiene V = 3,425 (se aparta de la marcha de las filas vecinas "
       "más de lo que el astro puede)."},
      {"un cambio que no es la diferencia de sus filas", tabla(2, 2, 361.125 + 0.001),
       "La tabla T.DBF está dañada: el día 03/03/2026 tiene cte_v = 361,126 (no es el cambio hasta la fila siguiente, "
       "361,125)."},
      // Apart by less than a millionth: both written with the decimals
      // that tell them apart, never one number twice.
      {"un cambio que se aparta por una cienmillonésima", tabla(2, 2, 361.125 + 1e-8),
       "La tabla T.DBF está dañada: el día 03/03/2026 tiene cte_v = 361,12500001 (no es el cambio hasta la fila "
       "siguiente, 361,125)."},
      {"un cambio que se aparta por tres cienmilmillonésimas", tabla(3, 2, 361.175 - 3e-10),
       "La tabla T.DBF está dañada: el día 04/03/2026 tiene cte_v = 361,1749999997 (no es el cambio hasta la fila "
       "siguiente, 361,175)."},
      {"un valor corrido poco: los cambios de su fila y de la anterior no concuerdan", tabla(2, 1, 0.1 + 0.001),
       "La tabla T.DBF está dañada: el día 03/03/2026 tiene V = 0,101 (no concuerda con cte_v de la fila anterior ni "
       "con el suyo)."},
      // A row beside an end row moved: its own row is named, not the end
      // row, which lies off the line through the two after it by twice as
      // much.
      {"la segunda fila corrida", tabla(1, 1, 359.025 + 0.12),
       "La tabla T.DBF está dañada: el día 02/03/2026 tiene V = 359,145 (se aparta de la marcha de las filas vecinas "
       "más de lo que el astro puede)."},
      {"la penúltima fila corrida", tabla(4, 1, 2.4 - 0.12),
       "La tabla T.DBF está dañada: el día 05/03/2026 tiene V = 2,28 (se aparta de la marcha de las filas vecinas "
       "más de lo que el astro puede)."},
      {"el cambio de la última fila fuera de la marcha", tabla(5, 2, 361.5),
       "La tabla T.DBF está dañada: el día 06/03/2026 tiene cte_v = 361,5 (se aparta de la marcha de las filas vecinas "
       "más de lo que el astro puede)."},
  };
  // Every case runs the same check with AAAAMMDD keys and the callback reader.
  for (const auto& k : casos) {
    // Stays empty when the table passes, matching the expectation for a null error.
    QString e;
    try {
      revision_tablas::revisar(QStringLiteral("T.DBF"), Claves::AAAAMMDD, int(k.filas.size()), 0,
                               [&](int f, int c) { return k.filas[size_t(f)][size_t(c)]; }, campos);
    } catch (const platform::ErrorDatos& x) {
      // The message is kept for comparison rather than failing the test at the throw.
      e = x.texto();
    }
    // Compared whole, so the decimals written for near-equal values, such as 361,12500001 against
    // 361,125, are checked too.
    EXPECT_EQ(e, k.error ? QString::fromUtf8(k.error) : QString()) << k.nombre;
  }
}

namespace {

// Sets one value of a delivered dBASE table in a test folder.
void cambiar_dbf(const QString& ruta, double dia, const char* campo, double valor) {
  // The lambda ignores the present value and returns valor, so editar_dbf writes valor into the
  // field of the row keyed by dia.
  editar_dbf(ruta, dia, campo, [valor](double) { return valor; });
}

}  // namespace

// Every delivered table reads without a complaint: the bounds are the
// bodies' own, with room.
TEST(TablasDiarias, LasTablasEntregadasPasan) {
  // The loads below run while c exists.
  CarpetaPrueba c;
  // error_de returns the text of the error raised by the call, and an empty string when the load
  // passes.
  EXPECT_EQ(error_de([] { TablaSidereo::cargar(); }), QString());
  EXPECT_EQ(error_de([] { TablaSolDiaria::cargar(); }), QString());
  EXPECT_EQ(error_de([] { TablaSiSo::cargar(); }), QString());
  // The four planet tables are loaded by number, 1 to 4; the number is printed when one fails.
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(error_de([p] { TablaPlaneta::cargar(p); }), QString()) << p;
  // The Moon table is loaded over the key range 10000 to 12000.
  EXPECT_EQ(error_de([] { TablaLuna::cargar(10000, 12000); }), QString());
  EXPECT_EQ(error_de([] { TablaTransitos::cargar(); }), QString());
  EXPECT_EQ(error_de([] { lee_f_luna(); }), QString());
}

// One value changed in each reader's table: the reader stops with the table,
// the day and the field.
TEST(TablasDiarias, UnValorDanadoEnCadaTabla) {
  // Each case damages one table, loads it through its reader and checks the start of the message.
  const struct {
    const char* caso;
    // Receives the test folder so a damage can name the file it edits.
    std::function<void(const CarpetaPrueba&)> danar;
    std::function<void()> leer;
    // Only the start is compared, because the tail of some messages (the size of the change) is
    // not fixed here.
    const char* comienzo;
  } casos[] = {
      {"SI_SI.DBF, el byte 4043 (151,9 a 951,9)",
       [](const CarpetaPrueba& c) {
         // Reads the whole file so one byte can be changed in place.
         QByteArray b = leer_bytes(c.archivo("SI_SI.DBF"));
         // If the byte is not the expected '1', the assertion returns from the lambda before
         // anything is written, so an unexpected file is not damaged.
         ASSERT_EQ(b[4043], '1');
         // Writing '9' turns the stored 151,9 into 951,9, outside 0 to 360.
         b[4043] = '9';
         escribir_bytes(c.archivo("SI_SI.DBF"), b);
       },
       [] { TablaSidereo::cargar(); }, "La tabla SI_SI.DBF está dañada: el día 22/02/2026 tiene ANG_SI = 951,9"},
      {"SI_SI.DBF, 76 grados más un día",
       [](const CarpetaPrueba& c) { cambiar_dbf(c.archivo("SI_SI.DBF"), 20260310, "ANG_SI", 240.5); },
       [] { TablaSidereo::cargar(); }, "La tabla SI_SI.DBF está dañada: el día 10/03/2026 tiene ANG_SI = 240,5 (un cambio"},
      {"SI_SO.DBF, la declinación de un día",
       [](const CarpetaPrueba& c) { cambiar_dbf(c.archivo("SI_SO.DBF"), 20260601, "DECLINACIO", 12.0); },
       [] { TablaSolDiaria::cargar(); }, "La tabla SI_SO.DBF está dañada: el día 01/06/2026 tiene DECLINACIO = 12"},
      {"SI_SO.DBF, un DIA dañado",
       [](const CarpetaPrueba& c) { cambiar_dbf(c.archivo("SI_SO.DBF"), 20260415, "DIA", -84); },
       [] { TablaSolDiaria::cargar(); }, "La tabla SI_SO.DBF está dañada: la fila"},
      {"SI_MAR.DBF, la declinación de un día",
       [](const CarpetaPrueba& c) { cambiar_dbf(c.archivo("SI_MAR.DBF"), 20260707, "DECLIN_MA", 44.0); },
       [] { TablaPlaneta::cargar(1); }, "La tabla SI_MAR.DBF está dañada: el día 07/07/2026 tiene DECLIN_MA = 44"},
      {"SI_JUP.DBF, una distancia negativa",
       [](const CarpetaPrueba& c) { cambiar_dbf(c.archivo("SI_JUP.DBF"), 20260101, "DIST_JU", -5.0); },
       [] { TablaPlaneta::cargar(2); }, "La tabla SI_JUP.DBF está dañada: el día 01/01/2026 tiene DIST_JU = -5"},
      {"SI_VEN.DBF, el ángulo horario de un día",
       [](const CarpetaPrueba& c) { cambiar_dbf(c.archivo("SI_VEN.DBF"), 20261020, "ANGULO_V", 3.0); },
       [] { TablaPlaneta::cargar(4); }, "La tabla SI_VEN.DBF está dañada: el día 20/10/2026 tiene ANGULO_V = 3"},
      {"SI_SO.MDB, una distancia",
       [](const CarpetaPrueba&) {
         // Opened by file name alone, inside the block where seals are off.
         platform::BaseDatos("SI_SO.MDB").ejecutar("UPDATE SI_SO SET DISTANCIA = 9.83 WHERE DIA = 11100.5");
       },
       [] { TablaSiSo::cargar(); }, "La tabla SI_SO.MDB está dañada: el día 01/03/2026 tiene DISTANCIA = 9,83"},
      {"LUNA.mdb, el ángulo de una fila",
       [](const CarpetaPrueba&) {
         // Adds 30 to a Moon row's angle, which the reader must flag as a jump from its
         // neighbours.
         platform::BaseDatos("LUNA.mdb").ejecutar("UPDATE B_LUNA SET ANGULO = ANGULO + 30 WHERE DIA = 11100.5");
       },
       [] { TablaLuna::cargar(11099.5, 11102.5); }, "La tabla LUNA.mdb está dañada: el día 01/03/2026 tiene ANGULO = "},
      {"LUNA.mdb, un archivo que no es una base",
       [](const CarpetaPrueba& c) { escribir_bytes(c.archivo("LUNA.mdb"), QByteArray(8192, 'x')); },
       [] { TablaLuna::cargar(11099.5, 11102.5); }, "La base LUNA.mdb está dañada."},
  };
  // Each case gets a fresh folder, so one damage never carries into the next.
  for (const auto& k : casos) {
    CarpetaPrueba c;
    {
      // Written as the build writes its tables: a sealed table is otherwise
      // opened read-only.
      const platform::SinSellos hechura;
      // Runs inside the block so hechura lives only while the damage is written; once the block
      // ends the table is treated as sealed again.
      k.danar(c);
    }
    // Seals the damaged files after they are written.
    sellar(c);
    // The error is taken from the reader alone, without the driver.
    const QString e = error_de(k.leer);
    // The actual message is printed on failure to show how it differs.
    EXPECT_TRUE(e.startsWith(QString::fromUtf8(k.comienzo))) << k.caso << ": " << e.toStdString();
  }
}

// Through the driver: the damaged table stops the request with exit 1 and
// the one message; no report is written.
TEST(TablasDiarias, ElConductorNoDaInformeConUnaTablaDanada) {
  // A fresh folder for this one request.
  CarpetaPrueba c;
  // The same byte as in the reader test, here without re-checking its old value.
  QByteArray b = leer_bytes(c.archivo("SI_SI.DBF"));
  // Turns the stored 151,9 into 951,9.
  b[4043] = '9';
  escribir_bytes(c.archivo("SI_SI.DBF"), b);
  // Seals are applied after the damage, as in the reader tests.
  sellar(c);
  // Reports are cleared first, so a report found afterwards can only come from this run.
  borrar_informes(c);
  // A 24-day request starting two days before the damaged row, so the damaged day falls inside it.
  const Corrida r = correr(c.ruta(), {"--kind", "9", "--date", "20/02/2026", "--time", "06:00:00", "--lat", "0", "--lon",
                                      "+139:41:30", "--zone", "+09:00", "--count", "24", "--interval", "1", "--unit", "dias"});
  // Exit code 1 marks the stopped request.
  EXPECT_EQ(r.codigo, 1);
  // Message printed on failure to show what the driver wrote.
  EXPECT_TRUE(r.error.startsWith(QString::fromUtf8("La tabla SI_SI.DBF está dañada: el día 22/02/2026 tiene ANG_SI = 951,9")))
      << r.error.toStdString();
  // Exactly one newline: the driver prints the one message and nothing after it.
  EXPECT_EQ(r.error.count('\n'), 1);
  // No report file is left in the folder after the failed request.
  for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT"}) EXPECT_FALSE(QFile::exists(c.archivo(f))) << f;
}

namespace {

// A statement run on a delivered table as the build writes it (a sealed
// table is otherwise opened read-only).
void sql(const char* base, const char* orden) {
  // Seals are off only while this statement runs.
  const platform::SinSellos hechura;
  // QLatin1String suffices because every name and statement passed here is plain ASCII.
  platform::BaseDatos(QLatin1String(base)).ejecutar(QLatin1String(orden));
}

}  // namespace

// Damaged tables through the driver, one edit each: the request stops with
// exit 1 and the one message naming the table that holds the value, and no
// report is written. Each edit moves a value by about a tenth of its daily
// motion or less, or breaks the rows' order or step.
TEST(TablasDiarias, CadaValorDeCadaTablaRevisado) {
  // Same shape as the reader cases, with a driver request in place of a reader.
  const struct {
    const char* caso;
    std::function<void(const CarpetaPrueba&)> danar;
    // Command-line arguments for correr; pedido_dias and pedido_horas build the common ones.
    QStringList pedido;
    const char* mensaje;  // the start of the one line on standard error
  } casos[] = {
      {"SI_SO.DBF, cte_declin -0,9",
       [](const CarpetaPrueba& c) { cambiar_dbf(c.archivo("SI_SO.DBF"), 20260315, "cte_declin", -0.9); },
       pedido_dias("2", "01/03/2026", "30"),
       "La tabla SI_SO.DBF está dañada: el día 15/03/2026 tiene cte_declin = -0,9 (se aparta de la marcha"},
      {"SI_SO.DBF, cte_eq_tie -0,9",
       [](const CarpetaPrueba& c) { cambiar_dbf(c.archivo("SI_SO.DBF"), 20260315, "cte_eq_tie", -0.9); },
       pedido_dias("2", "01/03/2026", "30"),
       "La tabla SI_SO.DBF está dañada: el día 15/03/2026 tiene cte_eq_tie = -0,9 (se aparta de la marcha"},
      {"SI_SO.DBF, la declinación una décima de su cambio diario",
       [](const CarpetaPrueba& c) { sumar_dbf(c.archivo("SI_SO.DBF"), 20260320, "DECLINACIO", 0.04); },
       pedido_dias("2", "01/03/2026", "30"), "La tabla SI_SO.DBF está dañada: el día 20/03/2026 tiene DECLINACIO = "},
      {"SI_SO.MDB, cte_angulo 360,9",
       [](const CarpetaPrueba&) { sql("SI_SO.MDB", "UPDATE SI_SO SET cte_angulo = 360.9 WHERE DIA = 11100.5"); },
       pedido_horas("1", "01/03/2026"),
       "La tabla SI_SO.MDB está dañada: el día 01/03/2026 tiene cte_angulo = 360,9 (se aparta de la marcha"},
      {"SI_SO.MDB, ANGULO + 0,8",
       [](const CarpetaPrueba&) { sql("SI_SO.MDB", "UPDATE SI_SO SET ANGULO = ANGULO + 0.8 WHERE DIA = 11100.5"); },
       pedido_horas("1", "01/03/2026"), "La tabla SI_SO.MDB está dañada: el día 01/03/2026 tiene ANGULO = "},
      {"SI_SO.MDB, ANGULO + 0,005",
       [](const CarpetaPrueba&) { sql("SI_SO.MDB", "UPDATE SI_SO SET ANGULO = ANGULO + 0.005 WHERE DIA = 11200.5"); },
       pedido_horas("3", "01/03/2026"), "La tabla SI_SO.MDB está dañada: el día 09/06/2026 tiene ANGULO = "},
      {"SI_SO.MDB, dos días que cambian sus claves",
       [](const CarpetaPrueba&) {
         // Moves one row's key to -1 so the key 11100.5 is free.
         sql("SI_SO.MDB", "UPDATE SI_SO SET DIA = -1 WHERE DIA = 11100.5");
         // The second row takes the freed key.
         sql("SI_SO.MDB", "UPDATE SI_SO SET DIA = 11100.5 WHERE DIA = 11101.5");
         // The first row takes the second key, so the keys stay in order but the two rows' values
         // swap and break the angle's course.
         sql("SI_SO.MDB", "UPDATE SI_SO SET DIA = 11101.5 WHERE DIA = -1");
       },
       pedido_horas("1", "01/03/2026"), "La tabla SI_SO.MDB está dañada: el día 01/03/2026 tiene ANGULO = "},
      {"TRANSITO.mdb, 99 en un día con tránsito",
       [](const CarpetaPrueba&) { sql("TRANSITO.mdb", "UPDATE D_FTRANSITO SET TRANSITO = 99 WHERE J_TRANSITO = 11174.5"); },
       pedido_dias("4", "10/05/2026", "10"),
       "La tabla TRANSITO.mdb está dañada: el día 14/05/2026 tiene TRANSITO = 99 (los tránsitos de los días vecinos no "
       "dejan un día sin tránsito)."},
      {"TRANSITO.mdb, 1e20",
       [](const CarpetaPrueba&) { sql("TRANSITO.mdb", "UPDATE D_FTRANSITO SET TRANSITO = 1e20 WHERE J_TRANSITO = 11174.5"); },
       pedido_dias("4", "10/05/2026", "10"),
       "La tabla TRANSITO.mdb está dañada: el día 14/05/2026 tiene TRANSITO = 100000000000000000000 (no es una hora"},
      {"TRANSITO.mdb, un tránsito un cuarto de hora más tarde",
       [](const CarpetaPrueba&) {
         // A quarter of an hour later on one day must break the run of neighbouring transits.
         sql("TRANSITO.mdb", "UPDATE D_FTRANSITO SET TRANSITO = TRANSITO + 0.25 WHERE J_TRANSITO = 11180.5");
       },
       pedido_dias("4", "10/05/2026", "10"), "La tabla TRANSITO.mdb está dañada: el día 20/05/2026 tiene TRANSITO = "},
      {"F_LUNA.mdb, F_JUL + 100",
       [](const CarpetaPrueba&) { sql("F_LUNA.mdb", "UPDATE F_LUNA SET F_JUL = F_JUL + 100 WHERE rowid = 5"); },
       {"--kind", "fases", "--date", "05/03/2026", "--zone", "-03:00"},
       "La tabla F_LUNA.mdb está dañada: el día 28/04/2026 tiene F_JUL = 11158,5 (no está a 6 a 9 días de la fase "
       "anterior)."},
      {"F_LUNA.mdb, LN que pasa a LL",
       [](const CarpetaPrueba&) { sql("F_LUNA.mdb", "UPDATE F_LUNA SET LUNA = 'LL' WHERE rowid = 5"); },
       {"--kind", "fases", "--date", "05/03/2026", "--zone", "-03:00"},
       "La tabla F_LUNA.mdb está dañada: el día 18/01/2026 tiene LUNA = LL (tras CM viene LN)."},
      {"F_LUNA.mdb, LUNA XX",
       [](const CarpetaPrueba&) { sql("F_LUNA.mdb", "UPDATE F_LUNA SET LUNA = 'XX' WHERE rowid = 7"); },
       {"--kind", "fases", "--date", "05/03/2026", "--zone", "-03:00"},
       "La tabla F_LUNA.mdb está dañada: el día 01/02/2026 tiene LUNA = XX (no es LN, CC, LL ni CM)."},
      {"F_LUNA.mdb, un día del mes que no es el de F_JUL",
       [](const CarpetaPrueba&) { sql("F_LUNA.mdb", "UPDATE F_LUNA SET DIA = DIA + 1 WHERE rowid = 7"); },
       {"--kind", "fases", "--date", "05/03/2026", "--zone", "-03:00"},
       "La tabla F_LUNA.mdb está dañada: el día 01/02/2026 tiene DIA = 2 (no es el día de F_JUL)."},
      {"LUNA.mdb, una fila de 20 minutos que falta",
       [](const CarpetaPrueba&) { sql("LUNA.mdb", "DELETE FROM B_LUNA WHERE DIA = 11100.5 + 7.0 / 72"); },
       pedido_horas("5", "01/03/2026"),
       "La tabla LUNA.mdb está dañada: el día 01/03/2026 tiene DIA = 11100,611111 (falta antes la fila de las 02:20 "
       "del día 01/03/2026)."},
      {"LUNA.mdb, una fila con su instante corrido",
       [](const CarpetaPrueba&) {
         // Worked: 11100.5 + 7 / 72 is 11100.597222; adding 0.001 gives 11100.598222, not a
         // multiple of 20 minutes from 0 h, as the message states. DIA_JULIA moves with it so only
         // the instant is off.
         sql("LUNA.mdb", "UPDATE B_LUNA SET DIA = DIA + 0.001, DIA_JULIA = DIA_JULIA + 0.001 WHERE DIA = 11100.5 + 7.0 / 72");
       },
       pedido_horas("5", "01/03/2026"),
       "La tabla LUNA.mdb está dañada: el día 01/03/2026 tiene DIA = 11100,598222 (no es el instante de una fila"},
      {"LUNA.mdb, la declinación una décima de su cambio en 20 minutos",
       [](const CarpetaPrueba&) {
         // Changes the row 20 minutes after 11110.
         sql("LUNA.mdb", "UPDATE B_LUNA SET DECLINACION = DECLINACION + 0.009 WHERE DIA = 11110 + 1.0 / 72");
       },
       pedido_dias("4", "08/03/2026", "5"), "La tabla LUNA.mdb está dañada: el día 10/03/2026 tiene DECLINACION = "},
      {"SI_VEN.DBF, el ángulo horario una décima de su cambio diario",
       [](const CarpetaPrueba& c) { sumar_dbf(c.archivo("SI_VEN.DBF"), 20260610, "ANGULO_V", 0.1); },
       pedido_dias("6", "01/06/2026", "20") + QStringList{"--planet", "4"},
       "La tabla SI_VEN.DBF está dañada: el día 10/06/2026 tiene ANGULO_V = "},
      {"SI_SAT.DBF, un CTE_DEC que no es el cambio de la declinación",
       [](const CarpetaPrueba& c) { sumar_dbf(c.archivo("SI_SAT.DBF"), 20260610, "CTE_DEC_SA", 0.0001); },
       pedido_dias("8", "01/06/2026", "20") + QStringList{"--planet", "3"},
       "La tabla SI_SAT.DBF está dañada: el día 10/06/2026 tiene CTE_DEC_SA = "},
      {"SI_SI.DBF, el ángulo de Aries una décima de su cambio diario",
       [](const CarpetaPrueba& c) { sumar_dbf(c.archivo("SI_SI.DBF"), 20260310, "ANG_SI", 0.0986); },
       pedido_dias("9", "01/03/2026", "20"), "La tabla SI_SI.DBF está dañada: el día 10/03/2026 tiene ANG_SI = "},
      {"SI_SI.DBF, un cte_ang que no es el cambio del ángulo",
       [](const CarpetaPrueba& c) { sumar_dbf(c.archivo("SI_SI.DBF"), 20260310, "cte_ang", 0.00001); },
       pedido_dias("9", "01/03/2026", "20"),
       "La tabla SI_SI.DBF está dañada: el día 10/03/2026 tiene cte_ang = "},
  };
  // Each case damages a fresh folder, seals it, clears reports and runs the driver.
  for (const auto& k : casos) {
    CarpetaPrueba c;
    // The damage is written before sealing.
    k.danar(c);
    sellar(c);
    borrar_informes(c);
    // correr runs the driver in the folder and gives back its exit code and standard error.
    const Corrida r = correr(c.ruta(), k.pedido);
    EXPECT_EQ(r.codigo, 1) << k.caso;
    // Only the start of the line is compared, because some messages' values are not fixed here.
    EXPECT_TRUE(r.error.startsWith(QString::fromUtf8(k.mensaje))) << k.caso << ": " << r.error.toStdString();
    // One line on standard error, so a second message would fail the case.
    EXPECT_EQ(r.error.count('\n'), 1) << k.caso;
    // Neither report file exists after the stopped request.
    for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT"}) EXPECT_FALSE(QFile::exists(c.archivo(f))) << k.caso << " " << f;
  }
}

namespace {

// D_FTRANSITO made again as a damaged copy may be: TRANSITO may hold nothing.
void transitos_que_admiten_vacios() {
  // Renamed first so the new table can take the name D_FTRANSITO.
  sql("TRANSITO.mdb", "ALTER TABLE D_FTRANSITO RENAME TO viejo");
  // TRANSITO is declared without NOT NULL, so the later UPDATE can store NULL.
  sql("TRANSITO.mdb", "CREATE TABLE D_FTRANSITO (J_TRANSITO REAL NOT NULL, TRANSITO REAL)");
  // Columns are copied in order, J_TRANSITO then TRANSITO.
  sql("TRANSITO.mdb", "INSERT INTO D_FTRANSITO SELECT * FROM viejo");
  // Dropped only after the copy, so no rows are lost.
  sql("TRANSITO.mdb", "DROP TABLE viejo");
  // The unique index on J_TRANSITO is made again on the new table.
  sql("TRANSITO.mdb", "CREATE UNIQUE INDEX J_TRANSITO ON D_FTRANSITO (J_TRANSITO)");
}

// The moon-phases request used by the F_JUL cases.
QStringList pedido_fases() { return {"--kind", "fases", "--date", "05/03/2026", "--zone", "-03:00"}; }

}  // namespace

// Damaged values that got through a check, or were misread by it, through
// the driver: an empty transit is no day without a transit (the request that
// needs it finds the day's data missing, the others run); a F_JUL with no
// whole number is no day; a value moved at the first row of an hour is found
// by the Moon's table read an hour at a time (the rise and set run) as by the
// table read whole (the altitude run), with the same message.
TEST(TablasDiarias, VaciosValoresSinEnteroYPrimerasFilasDeUnaHora) {
  // Shared by the two cases that move the same value, so the hour-by-hour read and the whole read
  // must give the identical line.
  const char* const kDeclinacion =
      "La tabla LUNA.mdb está dañada: el día 10/03/2026 tiene DECLINACION = -27,174963 (se aparta de la marcha de las "
      "filas vecinas más de lo que el astro puede).";
  // A null mensaje marks a case whose request must run and write a report.
  const struct {
    const char* caso;
    std::function<void()> danar;
    QStringList pedido;
    const char* mensaje;  // the one line on standard error; nullptr: the request runs
  } casos[] = {
      {"TRANSITO vacío el 14/05, un pedido que lo lee",
       [] {
         // The table must first accept NULL before the UPDATE can store one.
         transitos_que_admiten_vacios();
         // Empties the transit of the key 11174.5, which the May request reads.
         sql("TRANSITO.mdb", "UPDATE D_FTRANSITO SET TRANSITO = NULL WHERE J_TRANSITO = 11174.5");
       },
       pedido_dias("4", "10/05/2026", "10"),
       "La tabla de tránsitos de la Luna TRANSITO.mdb tiene vacío el valor TRANSITO del día 14/05/2026."},
      {"TRANSITO en blanco el 14/05, un pedido que lo lee",
       [] { sql("TRANSITO.mdb", "UPDATE D_FTRANSITO SET TRANSITO = '' WHERE J_TRANSITO = 11174.5"); },
       pedido_dias("4", "10/05/2026", "10"),
       "La tabla de tránsitos de la Luna TRANSITO.mdb tiene vacío el valor TRANSITO del día 14/05/2026."},
      {"TRANSITO vacío el 14/05, un pedido de marzo",
       [] {
         // Same empty value, but the March request never reads that day, so it must run.
         transitos_que_admiten_vacios();
         // The value is emptied at the same key as in the May case.
         sql("TRANSITO.mdb", "UPDATE D_FTRANSITO SET TRANSITO = NULL WHERE J_TRANSITO = 11174.5");
       },
       pedido_dias("4", "01/03/2026", "10"), nullptr},
      {"TRANSITO vacío dos días seguidos, un pedido de marzo",
       [] {
         // Two neighbouring empty values must not count as a day with no transit.
         transitos_que_admiten_vacios();
         // Empties the transits of 11174.5 and 11175.5 together.
         sql("TRANSITO.mdb", "UPDATE D_FTRANSITO SET TRANSITO = NULL WHERE J_TRANSITO IN (11174.5, 11175.5)");
       },
       pedido_dias("4", "01/03/2026", "10"), nullptr},
      {"F_JUL 1e300", [] { sql("F_LUNA.mdb", "UPDATE F_LUNA SET F_JUL = 1e300 WHERE rowid = 5"); }, pedido_fases(),
       "La tabla F_LUNA.mdb está dañada: la fila 5 tiene F_JUL = 1e+300, que no es un día."},
      {"F_JUL infinito", [] { sql("F_LUNA.mdb", "UPDATE F_LUNA SET F_JUL = 9e999 WHERE rowid = 5"); }, pedido_fases(),
       "La tabla F_LUNA.mdb está dañada: la fila 5 tiene F_JUL = (no es un número), que no es un día."},
      {"F_JUL menos infinito", [] { sql("F_LUNA.mdb", "UPDATE F_LUNA SET F_JUL = -9e999 WHERE rowid = 5"); },
       pedido_fases(), "La tabla F_LUNA.mdb está dañada: la fila 5 tiene F_JUL = (no es un número), que no es un día."},
      {"F_JUL -3e9", [] { sql("F_LUNA.mdb", "UPDATE F_LUNA SET F_JUL = -3e9 WHERE rowid = 5"); }, pedido_fases(),
       "La tabla F_LUNA.mdb está dañada: la fila 5 tiene F_JUL = -3000000000, que no es un día."},
      // The 12 h row of 10/03/2026 opens an hour; each value moved by about
      // three quarters of its bound on the second difference.
      {"LUNA.mdb, la declinación de la fila de las 12 h, hora a hora",
       [] { sql("LUNA.mdb", "UPDATE B_LUNA SET DECLINACION = DECLINACION + 0.0006 WHERE DIA = 11110"); },
       pedido_dias("4", "08/03/2026", "5"), kDeclinacion},
      {"LUNA.mdb, la declinación de la fila de las 12 h, entera",
       [] { sql("LUNA.mdb", "UPDATE B_LUNA SET DECLINACION = DECLINACION + 0.0006 WHERE DIA = 11110"); },
       {"--kind", "5", "--date", "10/03/2026", "--time", "10:00:00", "--lat", "-34:36:00", "--lon", "-058:22:00",
        "--zone", "-03:00", "--count", "30", "--interval", "10", "--unit", "minutos"},
       kDeclinacion},
      {"LUNA.mdb, el ángulo de la fila de las 12 h, hora a hora",
       [] { sql("LUNA.mdb", "UPDATE B_LUNA SET ANGULO = ANGULO + 0.0004 WHERE DIA = 11110"); },
       pedido_dias("4", "08/03/2026", "5"),
       "La tabla LUNA.mdb está dañada: el día 10/03/2026 tiene ANGULO = 100,569521 (se aparta de la marcha de las "
       "filas vecinas más de lo que el astro puede)."},
      {"LUNA.mdb, la distancia de la fila de las 12 h, hora a hora",
       [] { sql("LUNA.mdb", "UPDATE B_LUNA SET DISTANCIA = DISTANCIA + 0.55 WHERE DIA = 11110"); },
       pedido_dias("4", "08/03/2026", "5"),
       "La tabla LUNA.mdb está dañada: el día 10/03/2026 tiene DISTANCIA = 404381,66977 (se aparta de la marcha de "
       "las filas vecinas más de lo que el astro puede)."},
  };
  // Each case gets a fresh folder and clears reports before the run.
  for (const auto& k : casos) {
    CarpetaPrueba c;
    // The damage goes through sql, which turns seals off per statement, so sealing can follow.
    k.danar();
    sellar(c);
    borrar_informes(c);
    const Corrida r = correr(c.ruta(), k.pedido);
    // A passing case must exit 0 and leave a report.
    if (!k.mensaje) {
      EXPECT_EQ(r.codigo, 0) << k.caso << ": " << r.error.toStdString();
      // Either report name counts, since the requests differ in the file they write.
      EXPECT_TRUE(QFile::exists(c.archivo("SALIDA_M.TXT")) || QFile::exists(c.archivo("SALIDA.TXT"))) << k.caso;
      // Skips the failure checks for this case.
      continue;
    }
    EXPECT_EQ(r.codigo, 1) << k.caso;
    // Trimmed and compared whole, so the exact message is checked, not only its start.
    EXPECT_EQ(r.error.trimmed(), QString::fromUtf8(k.mensaje)) << k.caso << ": " << r.error.toStdString();
    // One line on standard error, as in the other driver tests.
    EXPECT_EQ(r.error.count('\n'), 1) << k.caso;
    // Neither report file exists after the stopped request.
    for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT"}) EXPECT_FALSE(QFile::exists(c.archivo(f))) << k.caso << " " << f;
  }
}
