/*
 * Tests the platform's file layer. It checks that system files are found whatever their case, and
 * that text is written one byte per character with CRLF endings and read back the same. It checks
 * that a full disk is reported in Spanish, that DBF tables are read through shapelib and damaged
 * ones are refused without the library printing anything, and that several files are replaced all
 * together or not at all. Each test makes its own empty CarpetaPrueba, and system names are looked
 * up in that folder while it lives.
 */
#include "carpeta_prueba.h"
#include "disco_chico.h"
#include "platform/archivo_texto.h"
#include "platform/diario.h"
#include "platform/dbf.h"
#include "platform/dbf_archivo.h"
#include "platform/errores.h"
#include "platform/sistema.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <QTemporaryFile>
#include <cstdio>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <shapefil.h>
#include <unistd.h>

using namespace platform;

TEST(CarpetaSistema, NombresSinDistinguirMayusculas) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  // The file is made with a mixed-case name, so lookups spelled all upper or all lower case must
  // still find this exact spelling.
  QFile f(c.archivo("F_LUNA.mdb"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_EQ(archivo_sistema("F_LUNA.MDB"), c.archivo("F_LUNA.mdb"));
  EXPECT_EQ(archivo_sistema("f_luna.mdb"), c.archivo("F_LUNA.mdb"));
  // A name that matches nothing is spelled as given, so it can be created.
  EXPECT_EQ(archivo_sistema("SALIDA_M.TXT"), c.archivo("SALIDA_M.TXT"));
}

TEST(ArchivoTexto, UnByteParCaracterYFinesCrLf) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  {
    ArchivoTexto a(c.archivo("SALIDA_M.TXT"));
    a.linea(QStringLiteral(" "));
    a.linea(QStringLiteral("Ubicación 34°"));
    a.linea(QString());
    a.cerrar();
  }
  QFile f(c.archivo("SALIDA_M.TXT"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Each accented character takes one byte, and every line ends in CR LF, the empty last one too:
  // three lines give exactly these bytes.
  EXPECT_EQ(f.readAll(), QByteArray(" \r\nUbicaci\xf3n 34\xb0\r\n\r\n"));
  EXPECT_EQ(leer_lineas(c.archivo("SALIDA_M.TXT")),
            (QStringList{QStringLiteral(" "), QStringLiteral("Ubicación 34°"), QString()}));
}

TEST(ArchivoTexto, UnArchivoVacioNoTieneLineasYUnaLineaVaciaEsUna) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  { ArchivoTexto a(c.archivo("VACIO.TXT")); a.cerrar(); }
  {
    ArchivoTexto a(c.archivo("UNA.TXT"));
    a.linea(QString());
    a.cerrar();
  }
  // An empty file reads as no lines at all. A file holding only one CRLF reads as one empty line,
  // so the two cases stay distinct.
  EXPECT_TRUE(leer_lineas(c.archivo("VACIO.TXT")).isEmpty());
  EXPECT_EQ(leer_lineas(c.archivo("UNA.TXT")), QStringList{QString()});
}

TEST(ArchivoTexto, UnaCarpetaInexistenteEsUnErrorClaro) {
  // The constructor itself throws when the folder is missing; the failure is not put off until the
  // first write.
  EXPECT_THROW(ArchivoTexto("/no/existe/SALIDA.TXT"), ErrorArchivo);
}

// A report that a full disk cuts, whether the disk fills before a line is
// written out or in the middle of one: the message tells that the disk is
// full, never a reason left unknown; so it does with Qt's Spanish catalogue
// loaded, as the program loads it.
TEST(ArchivoTexto, UnDiscoLlenoSeDiceEnCastellano) {
  DiscoChico disco(96);
  if (!disco.montado()) GTEST_SKIP() << "este proceso no puede montar un tmpfs";
  // Each line takes 180 bytes with its CRLF, so 600 lines take 108,000 bytes, more than the 33 KB
  // (33,792 bytes) of the largest free room tried. Because 180 does not divide 1024, the disk
  // fills between lines for some amounts of free room and inside a line for others.
  const QString linea(178, QLatin1Char('7'));
  for (const bool catalogo : {false, true}) {
    QTranslator traduccion;
    // The Spanish catalogue is installed only on the second pass and removed at its end, so later
    // tests see Qt untranslated.
    if (catalogo) {
      if (!traduccion.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        GTEST_SKIP() << "las traducciones de Qt (qt6-translations-l10n) no están instaladas";
      ASSERT_TRUE(QCoreApplication::installTranslator(&traduccion));
    }
    for (qint64 libres : {0, 1, 3, 5, 9, 17, 33}) {
      QFile relleno(QDir(disco.ruta()).filePath("RELLENO"));
      ASSERT_TRUE(relleno.open(QIODevice::WriteOnly));
      const QByteArray kb(1024, 'x');
      // Writes 1 KB blocks until a write or a flush comes up short, leaving no free room.
      // Shrinking the filler then frees `libres` KB; for example, 5 frees 5,120 bytes.
      while (relleno.write(kb) == kb.size() && relleno.flush()) {}
      relleno.close();
      ASSERT_TRUE(relleno.resize(relleno.size() - libres * 1024));
      QString mensaje;
      try {
        ArchivoTexto a(QDir(disco.ruta()).filePath("SALIDA.TXT"));
        for (int i = 0; i < 600; ++i) a.linea(linea);
        a.cerrar();
      } catch (const ErrorArchivo& e) {
        mensaje = e.texto();
      }
      // Compared as std::string so that a mismatch prints readable text.
      EXPECT_EQ(mensaje.toStdString(), "No se pudo escribir el archivo SALIDA.TXT. (no queda espacio en el disco)")
          << libres << " KB libres" << (catalogo ? ", con el catálogo de Qt" : "");
      // The filler goes each round, so the next round fills the disk again from empty. A failed
      // report must leave no SALIDA.TXT behind.
      relleno.remove();
      EXPECT_FALSE(QFile::exists(QDir(disco.ruta()).filePath("SALIDA.TXT"))) << libres << " KB libres";
    }
    if (catalogo) QCoreApplication::removeTranslator(&traduccion);
  }
}

namespace {
// Makes a table with DIA (8 digits, no decimals) and ANG_SI (19 wide, 11 decimals), one record per
// pair. Field indexes 0 and 1 follow the order of the DBFAddField calls.
void escribir_tabla(const QString& ruta, const std::vector<std::pair<int, double>>& filas) {
  DBFHandle h = crear_dbf(ruta);
  ASSERT_TRUE(h);
  DBFAddField(h, "DIA", FTDouble, 8, 0);
  DBFAddField(h, "ANG_SI", FTDouble, 19, 11);
  int i = 0;
  for (const auto& [dia, ang] : filas) {
    ASSERT_TRUE(escribir_numero_dbf(h, i, 0, dia));
    ASSERT_TRUE(escribir_numero_dbf(h, i, 1, ang));
    ++i;
  }
  DBFClose(h);
}
}  // namespace

TEST(TablaDbf, BuscaPorDiaYLeeVecinos) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  escribir_tabla(c.archivo("SI_SI.DBF"), {{20251231, 99.6}, {20260101, 100.65}, {20260102, 101.64}});
  // Loaded by its lower-case name: the lookup ignores case, and so does the field name at the next
  // read.
  const TablaDbf t = TablaDbf::cargar("si_si.dbf");
  ASSERT_EQ(t.filas(), 3);
  // The row index of the day is returned, or -1 when no row holds it.
  const int f = t.buscar_dia(20260101);
  ASSERT_EQ(f, 1);
  EXPECT_DOUBLE_EQ(t.numero(f, "ANG_SI"), 100.65);
  EXPECT_DOUBLE_EQ(t.numero(f + 1, "ang_si"), 101.64);
  EXPECT_EQ(t.buscar_dia(20260105), -1);
  EXPECT_THROW(t.numero(f, "NADA"), ErrorDatos);
  // A table that does not exist is an ErrorDatos, just like a field that does not exist.
  EXPECT_THROW(TablaDbf::cargar("SI_SO.DBF"), ErrorDatos);
}

namespace {
// What the code under test printed on standard error while `hacer` ran.
template <class F>
QByteArray salida_de_errores(F hacer) {
  // Flushing first keeps output buffered before the swap out of the capture. Descriptor 2 is
  // saved, pointed at the temporary file while `hacer` runs, flushed again, and then restored.
  std::fflush(stderr);
  QTemporaryFile f;
  EXPECT_TRUE(f.open());
  const int guardado = dup(2);
  dup2(f.handle(), 2);
  hacer();
  std::fflush(stderr);
  dup2(guardado, 2);
  close(guardado);
  f.seek(0);
  return f.readAll();
}

// Writes `valor` little-endian into `bytes` bytes from `posicion`, as DBF headers store their
// numbers. For example, 0xFFFF over 2 bytes at 8 sets bytes 8 and 9 to 0xFF.
void poner_entero(QByteArray& b, int posicion, quint32 valor, int bytes) {
  for (int i = 0; i < bytes; ++i) b[posicion + i] = char((valor >> (8 * i)) & 0xff);
}
}  // namespace

// A header that does not fit its file: the table is refused whole, with one
// Spanish message naming it, and the library prints nothing.
TEST(TablaDbf, UnaTablaDaniadaSeRechazaSinImprimirNada) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  std::vector<std::pair<int, double>> filas;
  for (int i = 0; i < 200; ++i) filas.push_back({20260101 + i, 100.0 + i});
  escribir_tabla(c.archivo("MODELO.DBF"), filas);
  const QByteArray sana = leer_bytes(archivo_sistema("MODELO.DBF"));  // the library may lower the suffix
  // Each record is 1 deletion byte plus 8 plus 19 field bytes, 28 in all, so 200 records alone
  // take 5,600 bytes.
  ASSERT_GT(sana.size(), 200 * 28);

  const struct {
    const char* caso;
    std::function<QByteArray(QByteArray)> dania;
  } casos[] = {
      {"cantidad 0x7FFFFFFF", [](QByteArray b) { poner_entero(b, 4, 0x7FFFFFFF, 4); return b; }},
      {"cantidad 10.000.000", [](QByteArray b) { poner_entero(b, 4, 10000000, 4); return b; }},
      {"cantidad negativa", [](QByteArray b) { poner_entero(b, 4, 0x80000000, 4); return b; }},
      {"media tabla", [](QByteArray b) { return b.left(b.size() / 2); }},
      {"encabezado más largo que el archivo", [](QByteArray b) { poner_entero(b, 8, 0xFFFF, 2); return b; }},
      {"registros más cortos que sus campos", [](QByteArray b) { poner_entero(b, 10, 4, 2); return b; }},
      {"solo diez bytes", [](QByteArray b) { return b.left(10); }},
  };
  // Every case starts again from the sound bytes: `dania` takes its copy by value, so one damage
  // never adds to another.
  for (const auto& caso : casos) {
    escribir_bytes(c.archivo("SI_SO.DBF"), caso.dania(sana));
    QString texto;
    const QByteArray impreso = salida_de_errores([&] {
      try {
        TablaDbf::cargar("SI_SO.DBF");
      } catch (const ErrorDatos& e) {
        texto = e.texto();
      }
    });
    EXPECT_TRUE(texto.startsWith(QString::fromUtf8("La tabla SI_SO.DBF está dañada"))) << caso.caso << ": "
                                                                                        << texto.toStdString();
    // The library's own error text must not reach standard error.
    EXPECT_TRUE(impreso.isEmpty()) << caso.caso << ": " << impreso.toStdString();
  }
  // The sound file still loads whole, and so does one with spare bytes after
  // its end mark.
  escribir_bytes(c.archivo("SI_SO.DBF"), sana + QByteArray(3, '\0'));
  EXPECT_EQ(TablaDbf::cargar("SI_SO.DBF").filas(), 200);
}

namespace {

// The files of a folder, hidden ones too, each with its text.
std::map<QString, QByteArray> contenido(const CarpetaPrueba& c) {
  // Hidden files are listed too, so a leftover journal or `.nuevo` file shows up. The map lets a
  // whole folder be compared in one check.
  std::map<QString, QByteArray> r;
  for (const QString& n : QDir(c.ruta()).entryList(QDir::Files | QDir::Hidden | QDir::System))
    r[n] = leer_bytes(c.archivo(n));
  return r;
}

}  // namespace

// Files replaced together: all new after confirmar(), all old without it,
// and what a process killed halfway left is finished by recuperar_cambio(),
// which also removes the new files of a change never told.
TEST(CambioArchivos, TodosONinguno) {
  using Archivos = std::map<QString, QByteArray>;
  // ArchivoTexto ends every line in CRLF, so the expected contents carry "\r\n".
  const Archivos viejos{{"A.TXT", "a viejo\r\n"}, {"B.TXT", "b viejo\r\n"}};
  const Archivos nuevos{{"A.TXT", "a nuevo\r\n"}, {"B.TXT", "b nuevo\r\n"}};
  const struct {
    const char* caso;
    std::function<void(const CarpetaPrueba&)> hacer;
    Archivos queda;
  } casos[] = {
      {"confirmado",
       [](const CarpetaPrueba& c) {
         CambioArchivos cambio(c.archivo(".CAMBIO"));
         for (const char* n : {"A.TXT", "B.TXT"}) {
           ArchivoTexto a(c.archivo(n));
           // "A.TXT" gives "a nuevo", the same text as in `nuevos`.
           a.linea(QString::fromLatin1(n).left(1).toLower() + " nuevo");
           cambio.agregar(a);
         }
         cambio.confirmar();
       },
       nuevos},
      {"sin confirmar",
       [](const CarpetaPrueba& c) {
         CambioArchivos cambio(c.archivo(".CAMBIO"));
         ArchivoTexto a(c.archivo("A.TXT"));
         // The change is destroyed without confirmar(), so A.TXT must keep its old text and no
         // hidden file may remain.
         a.linea("a nuevo");
         cambio.agregar(a);
       },
       viejos},
      {"el último de un mismo archivo",
       [](const CarpetaPrueba& c) {
         CambioArchivos cambio(c.archivo(".CAMBIO"));
         // B.TXT is added twice in one change; only the text added last may end up in the file.
         for (const char* texto : {"b primero", "b nuevo"}) {
           ArchivoTexto b(c.archivo("B.TXT"));
           b.linea(texto);
           cambio.agregar(b);
         }
         ArchivoTexto a(c.archivo("A.TXT"));
         a.linea("a nuevo");
         cambio.agregar(a);
         cambio.confirmar();
       },
       nuevos},
      {"cortado tras el primero",
       [](const CarpetaPrueba& c) {
         // Stands for a process killed after A.TXT was moved into place: B's new file is still
         // hidden. The journal lists "hidden name, tab, final name" pairs, so recovery can finish
         // B.
         escribir_bytes(c.archivo("A.TXT"), "a nuevo\r\n");
         escribir_bytes(c.archivo(".B.TXT.999.nuevo"), "b nuevo\r\n");
         escribir_bytes(c.archivo(".CAMBIO"), ".A.TXT.999.nuevo\tA.TXT\r\n.B.TXT.999.nuevo\tB.TXT\r\n");
         recuperar_cambio(c.archivo(".CAMBIO"), {"A.TXT", "B.TXT"});
       },
       nuevos},
      {"cortado antes del diario",
       [](const CarpetaPrueba& c) {
         // The journal still carries its own hidden temporary name, so the change was never told.
         // Recovery removes the new files and leaves `.otro`, which no change names.
         escribir_bytes(c.archivo(".A.TXT.998.nuevo"), "a nuevo\r\n");
         escribir_bytes(c.archivo("..CAMBIO.998.nuevo"), ".A.TXT.998.nuevo\tA.TXT\r\n");
         escribir_bytes(c.archivo(".otro"), "ajeno");
         recuperar_cambio(c.archivo(".CAMBIO"), {"A.TXT", "B.TXT"});
       },
       Archivos{{".otro", "ajeno"}, {"A.TXT", "a viejo\r\n"}, {"B.TXT", "b viejo\r\n"}}},
  };
  // Every case gets a fresh folder holding the old files.
  for (const auto& k : casos) {
    CarpetaPrueba c{CarpetaPrueba::Vacia{}};
    for (const auto& [n, b] : viejos) escribir_bytes(c.archivo(n), b);
    k.hacer(c);
    EXPECT_EQ(contenido(c), k.queda) << k.caso;
    // Finishing again changes nothing.
    recuperar_cambio(c.archivo(".CAMBIO"), {"A.TXT", "B.TXT"});
    EXPECT_EQ(contenido(c), k.queda) << k.caso;
  }

  // A folder where a file goes: refused before anything moved, nothing left.
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  escribir_bytes(c.archivo("A.TXT"), "a viejo\r\n");
  // A folder sits where B.TXT must go, so B's new file cannot be moved there.
  ASSERT_TRUE(QDir(c.ruta()).mkdir("B.TXT"));
  {
    CambioArchivos cambio(c.archivo(".CAMBIO"));
    for (const char* n : {"A.TXT", "B.TXT"}) {
      ArchivoTexto a(c.archivo(n));
      a.linea("nuevo");
      cambio.agregar(a);
    }
    EXPECT_THROW(cambio.confirmar(), ErrorArchivo);
  }
  // Only files are listed, so the folder B.TXT is not counted. The check shows A.TXT kept its old
  // text and no hidden file was left.
  EXPECT_EQ(contenido(c), (Archivos{{"A.TXT", "a viejo\r\n"}}));
}
