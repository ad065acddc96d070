// The build step of the delivered files: the CSV reader, the rows left out,
// and a build from scratch into an empty folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "carpeta_prueba.h"
#include "data/datos.h"
#include "platform/basedatos.h"
#include "platform/errores.h"
#include "platform/sistema.h"

using platform::BaseDatos;

namespace {

// The folder of the committed sources, fixed at build time by the VELDRANA_DATOS_FUENTES
// definition.
QString fuentes() { return QStringLiteral(VELDRANA_DATOS_FUENTES); }

// A file that cannot be opened reads as an empty byte array, so a missing file compares equal to
// empty content.
QByteArray contenido(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A copy of the committed sources that a test may spoil.
class FuentesCopiadas {
 public:
  // Copies the schema and the two CSV sources into a folder of its own; a copy that fails goes
  // unreported and the test then meets a missing file.
  FuentesCopiadas() {
    for (const char* n : {"esquema.sql", "ciudades.csv", "localidades.csv"})
      QFile::copy(QDir(fuentes()).filePath(QLatin1String(n)), dir_.filePath(QLatin1String(n)));
  }
  QString ruta() const { return dir_.path(); }
  QString archivo(const char* n) const { return dir_.filePath(QLatin1String(n)); }

 private:
  // Deleted with its contents when the object goes, so each case of the fault test starts from
  // fresh, unspoilt copies.
  QTemporaryDir dir_;
};

}  // namespace

// The header row is kept apart from the data rows. A leading byte order mark does not reach the
// first header name. Blank lines are skipped but still counted.
TEST(LectorCsv, CamposEntreComillasYFinesDeLinea) {
  struct Caso {
    const char* nombre;
    QString texto;
    QStringList cabecera;
    QList<QStringList> filas;
    QList<int> lineas;
  };
  const Caso casos[] = {
      {"simple", "a,b\n1,2\n", {"a", "b"}, {{"1", "2"}}, {2}},
      {"coma entre comillas",
       "lugar,HUSO\n\"Washington, D.C.\",-0500\n",
       {"lugar", "HUSO"},
       {{"Washington, D.C.", "-0500"}},
       {2}},
      {"comillas dobladas", "a\n\"di \"\"hola\"\"\"\n", {"a"}, {{"di \"hola\""}}, {2}},
      {"CR LF y marca de orden",
       QStringLiteral("\uFEFFa,b\r\n1,2\r\n3,4\r\n"),
       {"a", "b"},
       {{"1", "2"}, {"3", "4"}},
       {2, 3}},
      {"campos vacíos", "a,b,c\n,,\n\"\",x,\n", {"a", "b", "c"}, {{"", "", ""}, {"", "x", ""}}, {2, 3}},
      {"salto de línea entre comillas", "a,b\n\"x\ny\",2\n3,4\n", {"a", "b"}, {{"x\ny", "2"}, {"3", "4"}}, {2, 4}},
      {"sin fin de línea final y líneas en blanco", "a\n\n1\n\n2", {"a"}, {{"1"}, {"2"}}, {3, 5}},
      {"acentos",
       QStringLiteral("lugar\nRío Cuarto\n\"Adís Abeba\"\n"),
       {"lugar"},
       {{QStringLiteral("Río Cuarto")}, {QStringLiteral("Adís Abeba")}},
       {2, 3}},
  };
  for (const Caso& c : casos) {
    // The name passed here is only what error messages cite, as the next test checks.
    const datos::TablaCsv t = datos::analizar_csv(c.texto, QStringLiteral("prueba.csv"));
    EXPECT_EQ(t.cabecera, c.cabecera) << c.nombre;
    EXPECT_EQ(t.filas, c.filas) << c.nombre;
    EXPECT_EQ(t.lineas, c.lineas) << c.nombre;
  }
}

// Every message must begin with the file name and, where a row is at fault, its line; an empty
// file has no line to give, so only the name is required.
TEST(LectorCsv, ErroresNombranArchivoYLinea) {
  const std::pair<QString, QString> casos[] = {
      {"a,b\n1,2\n3\n", "prueba.csv, línea 3"},               // a field missing
      {"a,b\n1,2,3\n", "prueba.csv, línea 2"},                // a field too many
      {"a,b\n1,2\n\"sin cerrar,4\n", "prueba.csv, línea 3"},  // unterminated quotes
      {"", "prueba.csv"},                                     // empty file
  };
  for (const auto& [texto, donde] : casos) {
    try {
      datos::analizar_csv(texto, QStringLiteral("prueba.csv"));
      ADD_FAILURE() << "no error for " << qPrintable(texto);
    } catch (const platform::ErrorDatos& e) {
      EXPECT_TRUE(e.texto().startsWith(donde)) << qPrintable(e.texto());
    }
  }
}

// leer_csv must read the bytes as UTF-8: the two escaped bytes have to come back as the single
// accented letter of the expected name.
TEST(LectorCsv, ArchivoUtf8) {
  QTemporaryDir dir;
  const QString ruta = dir.filePath(QStringLiteral("x.csv"));
  escribir_bytes(ruta, QByteArray("lugar,Id\n\"C\xc3\xb3rdoba\",1\n"));
  const datos::TablaCsv t = datos::leer_csv(ruta);
  ASSERT_EQ(t.filas.size(), 1);
  EXPECT_EQ(t.filas[0][0], QStringLiteral("Córdoba"));
}

// Rows are left out exactly when an arrow of the entry dialogs could not
// hold one of their values.
TEST(FilasOmitidas, RangosDeLasFlechas) {
  // Zone is sign plus hours and minutes, latitude sign plus degrees and minutes, longitude sign
  // plus three-digit degrees and minutes.
  struct Ciudad {
    const char *huso, *latitud, *longitud;
    bool omitida;
  };
  // Kept: whole and half-hour zones from -1100 to +1300, latitude up to 81 degrees, longitude up
  // to 179 degrees 59 minutes; left out: +0545, +1245, +1400, -1200, latitude 82, longitude 180,
  // and any minutes of 60.
  const Ciudad ciudades[] = {
      {"-0300", "-3436", "-05822", false}, {"+0530", "+2834", "+07712", false},  // half-hour zone
      {"+1300", "-2108", "-17512", false},                                       // the largest zone the arrows take
      {"+0545", "+2743", "+08519", true},                                        // quarter-hour zone
      {"+1400", "+0152", "-15725", true},  {"+1245", "-4357", "-17634", true},  {"+0100", "+8100", "+01500", false},
      {"+0100", "+8200", "+01500", true},  {"-1100", "+1000", "-17959", false}, {"-1200", "+1000", "-18000", true},
      {"+0000", "+1060", "+00000", true},  {"+0000", "+1000", "+00060", true},
  };
  // A non-empty reason text means the row is left out; an empty one means it is kept.
  for (const Ciudad& c : ciudades)
    EXPECT_EQ(!datos::motivo_omision_ciudad(c.huso, c.latitud, c.longitud).isEmpty(), c.omitida)
        << c.huso << " " << c.latitud << " " << c.longitud;

  struct Localidad {
    int lat_gra, lat_min, lon_gra, lon_min;
    bool omitida;
  };
  // Same limits for localities given as numbers: 81 degrees 59 minutes of latitude and 179 degrees
  // 59 minutes of longitude pass, 82 degrees, 180 degrees or 60 minutes do not.
  const Localidad localidades[] = {
      {34, 36, 58, 22, false}, {81, 59, 179, 59, false}, {82, 0, 60, 0, true},
      {77, 52, 180, 0, true},  {34, 60, 58, 0, true},    {34, 0, 58, 60, true},
  };
  for (const Localidad& l : localidades)
    EXPECT_EQ(!datos::motivo_omision_localidad(l.lat_gra, l.lat_min, l.lon_gra, l.lon_min).isEmpty(), l.omitida)
        << l.lat_gra << " " << l.lat_min << " " << l.lon_gra << " " << l.lon_min;
}

// A build into an empty folder writes exactly the delivered files (the Moon
// phase database comes from the ephemeris build, not from here) and leaves out
// exactly the rows listed in the committed data/omitidos.txt.
TEST(Construccion, DesdeCeroYListaDeOmitidasAlDia) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  // The build is given only the sources; what it writes is looked for in c.ruta().
  const QList<datos::Omitida> omitidas = datos::construir(fuentes());
  QStringList hechos = QDir(c.ruta()).entryList(QDir::Files, QDir::Name);
  QStringList entregados = datos::archivos_entregados();
  // Sorted so that the comparison does not depend on the order archivos_entregados returns.
  entregados.sort();
  EXPECT_EQ(hechos, entregados);
  EXPECT_FALSE(QFile::exists(platform::archivo_sistema(QStringLiteral("F_LUNA.mdb"))));
  // The list of left-out rows must match the committed file byte for byte once decoded, so any
  // change to the sources or the limits needs that file rewritten.
  EXPECT_EQ(datos::texto_omitidos(omitidas), QString::fromUtf8(contenido(QDir(fuentes()).filePath("omitidos.txt"))))
      << "data/omitidos.txt is stale: run veldrana-datos with a list file to refresh it";
}

// Building again replaces every database: rows added since, stray tables and
// an old file under another letter case are gone.
TEST(Construccion, OtraVezReemplazaTodo) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  datos::construir(fuentes());
  {
    // The block closes the three connections before a file is renamed and the build runs again.
    BaseDatos m(QStringLiteral("MULTIPLE.MDB"));
    m.ejecutar(QStringLiteral("INSERT INTO MULTIPLE (NUMERO) VALUES (1)"));
    BaseDatos meses(QStringLiteral("MESES.mdb"));
    meses.ejecutar(QStringLiteral("CREATE TABLE SOBRANTE (X TEXT)"));
    BaseDatos e(QStringLiteral("ENTRA.MDB"));
    e.ejecutar(QStringLiteral("UPDATE ENTRA SET A_FECHA = '1999'"));
  }
  // Only the name's letter case changes, so a second build must drop the lower-case file rather
  // than keep both.
  QFile::rename(c.archivo(QStringLiteral("ENTRA.MDB")), c.archivo(QStringLiteral("entra.mdb")));
  // A stale report must come back as the delivered content, a space and a CR LF.
  escribir_bytes(c.archivo(QStringLiteral("SALIDA.TXT")), "informe anterior\r\n");

  datos::construir(fuentes());
  EXPECT_FALSE(QFile::exists(c.archivo(QStringLiteral("entra.mdb"))));
  BaseDatos m(QStringLiteral("MULTIPLE.MDB"));
  EXPECT_EQ(m.valor(QStringLiteral("SELECT COUNT(*) FROM MULTIPLE")).toInt(), 0);
  BaseDatos meses(QStringLiteral("MESES.mdb"));
  EXPECT_FALSE(meses.tiene_tabla(QStringLiteral("SOBRANTE")));
  EXPECT_EQ(meses.valor(QStringLiteral("SELECT COUNT(*) FROM MESES")).toInt(), 12);
  BaseDatos e(QStringLiteral("ENTRA.MDB"));
  EXPECT_EQ(e.valor(QStringLiteral("SELECT A_FECHA FROM ENTRA")).toString(), QStringLiteral("2026"));
  EXPECT_EQ(e.valor(QStringLiteral("SELECT COUNT(*) FROM ENTRA")).toInt(), 1);
  EXPECT_EQ(contenido(c.archivo(QStringLiteral("SALIDA.TXT"))), QByteArray(" \r\n"));
}

// A fault in a source stops the build with a message naming it, before any
// delivered file is touched.
TEST(Construccion, UnaFuenteDefectuosaNoTocaNada) {
  // agregar yields a change that appends rows to a source, so the expected line is that of the
  // appended row.
  const auto agregar = [](const char* filas) { return [filas](const QByteArray& t) { return t + filas; }; };
  struct Caso {
    const char* archivo;
    std::function<QByteArray(const QByteArray&)> cambio;  // applied to the copied source
    const char* mensaje;
  };
  // Each case spoils one source in one way: unclosed quotes, a zone written with a colon, an
  // unknown province, a repeated locality, a row out of range, a province with no localities, and
  // a schema statement with no closing semicolon.
  const Caso casos[] = {
      {"ciudades.csv", agregar("\"Sin cerrar,+0100,+1000,+01000\n"), "ciudades.csv, línea 287"},
      {"ciudades.csv", agregar("\"Rara\",+01:00,+1000,+01000\n"), "ciudades.csv, línea 287"},
      {"localidades.csv", agregar("XXXX,1,\"Nada\",30,0,60,0\n"), "localidades.csv, línea 1005"},
      {"localidades.csv", agregar("BSAS,1,\"Repetida\",30,0,60,0\n"), "localidades.csv, línea 1005"},
      {"localidades.csv", agregar("BSAS,999,\"Norte\",-5,0,60,0\n"), "localidades.csv, línea 1005"},
      {"localidades.csv",  // a province left without localities
       [](const QByteArray& t) {
         QByteArray r;
         // Drops every TIFU row and every empty line, ending each kept line with a newline again.
         for (const QByteArray& l : t.split('\n'))
           if (!l.startsWith("TIFU,") && !l.isEmpty()) r += l + '\n';
         return r;
       },
       "TIFU"},
      {"esquema.sql", agregar("CREATE TABLE SIN_FIN (X TEXT)\n"), "esquema.sql"},
  };
  for (const Caso& caso : casos) {
    // Made inside the loop, so each case spoils its own copy and none sees an earlier case's
    // change.
    FuentesCopiadas f;
    escribir_bytes(f.archivo(caso.archivo), caso.cambio(contenido(f.archivo(caso.archivo))));
    CarpetaPrueba c{CarpetaPrueba::Vacia{}};
    // A file of plain bytes in the delivered folder; if it is still the same after the failure,
    // the build checked all sources before writing anything.
    escribir_bytes(c.archivo(QStringLiteral("MESES.mdb")), "no tocar");
    try {
      datos::construir(f.ruta());
      ADD_FAILURE() << "no error, expected " << caso.mensaje;
    } catch (const platform::ErrorAlmanaque& e) {
      // Here the message need only contain the source's name and line, not begin with them.
      EXPECT_TRUE(e.texto().contains(QString::fromUtf8(caso.mensaje))) << qPrintable(e.texto());
    }
    EXPECT_EQ(contenido(c.archivo(QStringLiteral("MESES.mdb"))), QByteArray("no tocar")) << caso.mensaje;
  }
}
