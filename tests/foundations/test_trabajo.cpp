// Work tables: the rows of a run, their order, the emptiers and the template.
#include "foundations/trabajo.h"

#include "carpeta_prueba.h"
#include "platform/basedatos.h"
#include "platform/errores.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

int cuenta(const char* base, const char* tabla) {
  platform::BaseDatos db{QLatin1String(base)};
  return db.valor(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla))).toInt();
}

}  // namespace

TEST(Trabajo, UnAnioDeFilasVuelveEnOrdenNumerico) {
  CarpetaPrueba c;
  // Written from the last to the first, so neither the order of writing nor
  // the order of the digits' text (1, 10, 100, ...) can pass for it.
  std::vector<FilaMultiple> filas;
  for (long n = 366; n >= 1; --n) {
    FilaMultiple f;
    f.NUMERO = n;
    f.FECHA = QStringLiteral("fila %1").arg(n);
    filas.push_back(f);
  }
  escribe_multiple(filas);
  const std::vector<FilaMultiple> leidas = lee_multiple();
  ASSERT_EQ(leidas.size(), 366u);
  for (long n = 1; n <= 366; ++n) {
    EXPECT_EQ(leidas[n - 1].NUMERO, n);
    EXPECT_EQ(leidas[n - 1].FECHA, QStringLiteral("fila %1").arg(n));
  }
}

TEST(Trabajo, LosTextosVuelvenTalCualSeGuardaron) {
  CarpetaPrueba c;
  FilaMultiple f;
  f.NUMERO = 1;
  f.FECHA = QStringLiteral("01/01/26");
  f.DIA_1 = QStringLiteral(" 7 05");
  f.DIA_9 = QStringLiteral("09");
  f.PRI = QStringLiteral(" B/H ");
  f.SEG = QStringLiteral("-----");
  f.Oct = QStringLiteral("c");
  f.DEC = QStringLiteral(" 23 60,0 ");
  escribe_multiple({f});
  const std::vector<FilaMultiple> leidas = lee_multiple();
  ASSERT_EQ(leidas.size(), 1u);
  const FilaMultiple& l = leidas.front();
  EXPECT_EQ(l.FECHA, f.FECHA);
  EXPECT_EQ(l.DIA_1, f.DIA_1);
  EXPECT_EQ(l.DIA_9, f.DIA_9);
  EXPECT_EQ(l.PRI, f.PRI);
  EXPECT_EQ(l.SEG, f.SEG);
  EXPECT_EQ(l.Oct, f.Oct);
  EXPECT_EQ(l.DEC, f.DEC);
  EXPECT_TRUE(l.TER.isEmpty());
}

TEST(Trabajo, UnaCorridaQueFallaNoDejaFilas) {
  CarpetaPrueba c;
  // Opened as the work file it is first, so that its one check is behind it
  // before the planted trigger changes its list of tables.
  platform::BaseDatos(QStringLiteral("MULTIPLE.MDB"), platform::Uso::Trabajo)
      .ejecutar(QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON MULTIPLE WHEN NEW.NUMERO = 200 "
                               "BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
  std::vector<FilaMultiple> filas(366);
  for (long n = 0; n < 366; ++n) filas[n].NUMERO = n + 1;
  EXPECT_THROW(escribe_multiple(filas), platform::ErrorDatos);
  EXPECT_EQ(cuenta("MULTIPLE.MDB", "MULTIPLE"), 0);
}

// Rows made one at a time: each is asked for after the one before was
// stored, and a failure part-way still leaves none.
TEST(Trabajo, FilasHechasDeAUna) {
  CarpetaPrueba c;
  FilaMultiple f;
  std::vector<size_t> pedidas;
  escribe_multiple(500, [&](size_t i) -> const FilaMultiple& {
    pedidas.push_back(i);
    f.NUMERO = long(i) + 1;
    f.FECHA = QString::number(i);
    return f;
  });
  ASSERT_EQ(pedidas.size(), 500u);
  for (size_t i = 0; i < pedidas.size(); ++i) ASSERT_EQ(pedidas[i], i);
  const std::vector<FilaMultiple> leidas = lee_multiple();
  ASSERT_EQ(leidas.size(), 500u);
  for (size_t i = 0; i < leidas.size(); ++i) {
    EXPECT_EQ(leidas[i].NUMERO, long(i) + 1);
    EXPECT_EQ(leidas[i].FECHA, QString::number(i));
  }

  BLANQUEA_MULTIPLE();
  EXPECT_THROW(escribe_multiple(300,
                                [&](size_t i) -> const FilaMultiple& {
                                  if (i == 200) throw platform::ErrorDatos(QStringLiteral("falla a mitad"));
                                  f.NUMERO = long(i) + 1;
                                  return f;
                                }),
               platform::ErrorDatos);
  EXPECT_EQ(cuenta("MULTIPLE.MDB", "MULTIPLE"), 0);
}

TEST(Trabajo, CadaVaciadoVaciaSuTabla) {
  // The Moon's phase table LUN_LOC comes with the delivered F_LUNA.mdb.
  CarpetaPrueba c;

  struct Caso {
    const char* base;
    const char* tabla;
    std::function<void()> vaciar;
  };
  const Caso casos[] = {
      {"MULTIPLE.MDB", "MULTIPLE", BLANQUEA_MULTIPLE},
      {"MULTIPLE.MDB", "MULTIPLE_ILU", BLANQUEA_MULTIPLE_ILU},
      {"MULTIPLE.MDB", "TRAN_PLA", BLANQUEA_TRAN_PLA},
      {"MULTIPLE_LU.MDB", "MULTIPLE_LU", BLANQUEA_MULTIPLE_LU},
      {"MULTIPLE_LU.MDB", "MUL_TRANSICION", BLANQUEA_MUL_TRANSICION},
      {"MULTIPLE_LU.MDB", "MUL_TRANSICION_I", BLANQUEA_MUL_TRANSICION_I},
      {"MULTIPLE_LU.MDB", "FECHA_TRAN", BLANQUEA_FECHA_TRAN},
      {"MULTIPLE_LU.MDB", "FECHA_T_FIN", BLANQUEA_FECHA_T_FIN},
      {"SALIDA_IMP.MDB", "SALIDA_IMP", BLANQUEA_SALIDA_IMP},
      {"F_LUNA.MDB", "LUN_LOC", BLANQUEA_LUN_LOC},
  };
  // Every table gets rows; each emptier then clears its own table only.
  for (const Caso& k : casos) {
    platform::BaseDatos db{QLatin1String(k.base)};
    for (int i = 0; i < 3; ++i)
      db.ejecutar(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(k.tabla)));
  }
  for (size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(casos[i].tabla);
    casos[i].vaciar();
    EXPECT_EQ(cuenta(casos[i].base, casos[i].tabla), 0);
    if (i + 1 < std::size(casos)) {
      EXPECT_EQ(cuenta(casos[i + 1].base, casos[i + 1].tabla), 3);
    }
    // Emptying an empty table changes nothing and raises nothing.
    EXPECT_NO_THROW(casos[i].vaciar());
  }
}

TEST(Trabajo, VaciarConOtraConexionAbierta) {
  CarpetaPrueba c;
  FilaMultiple f;
  f.NUMERO = 1;
  escribe_multiple({f});
  // A computation may still hold the work database open.
  platform::BaseDatos abierta(QStringLiteral("MULTIPLE.MDB"));
  EXPECT_EQ(abierta.valor(QStringLiteral("SELECT count(*) FROM MULTIPLE")).toInt(), 1);
  BLANQUEA_MULTIPLE();
  EXPECT_EQ(abierta.valor(QStringLiteral("SELECT count(*) FROM MULTIPLE")).toInt(), 0);
}

TEST(Trabajo, SinBaseHayUnErrorClaro) {
  CarpetaPrueba vacia{CarpetaPrueba::Vacia{}};
  EXPECT_THROW(BLANQUEA_MULTIPLE(), platform::ErrorDatos);
  EXPECT_THROW(BLANQUEA_LUN_LOC(), platform::ErrorDatos);
  EXPECT_THROW(lee_multiple(), platform::ErrorDatos);
}

TEST(Trabajo, LaPlantillaCubreElArchivoDeFilas) {
  CarpetaPrueba c;
  const QByteArray plantilla = leer_bytes(c.archivo(QStringLiteral("SALIDAX.TXT")));
  ASSERT_FALSE(plantilla.isEmpty());
  escribir_bytes(c.archivo(QStringLiteral("SALIDA.TXT")), "filas del informe anterior\r\n");
  escribir_bytes(c.archivo(QStringLiteral("SALIDA_M.TXT")), "informe corto\r\n");
  escribir_bytes(c.archivo(QStringLiteral("SALIDA_TIT.TXT")), "encabezado largo\r\n");
  // Opening an entry dialog twice in a row: the template each time; the other
  // report files keep the last report.
  for (int i = 0; i < 2; ++i) {
    COPIA_SALIDA_VACIA();
    EXPECT_EQ(leer_bytes(c.archivo(QStringLiteral("SALIDA.TXT"))), plantilla);
  }
  EXPECT_EQ(leer_bytes(c.archivo(QStringLiteral("SALIDA_M.TXT"))), QByteArray("informe corto\r\n"));
  EXPECT_EQ(leer_bytes(c.archivo(QStringLiteral("SALIDA_TIT.TXT"))), QByteArray("encabezado largo\r\n"));

  // A missing rows file is created.
  QFile::remove(c.archivo(QStringLiteral("SALIDA.TXT")));
  COPIA_SALIDA_VACIA();
  EXPECT_EQ(leer_bytes(c.archivo(QStringLiteral("SALIDA.TXT"))), plantilla);

  // Without the template: a clear error, and the rows file stays as it was.
  escribir_bytes(c.archivo(QStringLiteral("SALIDA.TXT")), "filas\r\n");
  QFile::remove(c.archivo(QStringLiteral("SALIDAX.TXT")));
  EXPECT_THROW(COPIA_SALIDA_VACIA(), platform::ErrorArchivo);
  EXPECT_EQ(leer_bytes(c.archivo(QStringLiteral("SALIDA.TXT"))), QByteArray("filas\r\n"));
}
