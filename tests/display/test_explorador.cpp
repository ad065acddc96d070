// The save dialog: the name box's rules, the saved file's bytes for a short
// and a long report, the refusals, failures that lose nothing, and the
// viewer and menus given back.
#include "espera_prueba.h"
#include "carpeta_prueba.h"
#include "destinos_prueba.h"
#include "detenida_prueba.h"
#include "disco_chico.h"
#include "display/explorador.h"
#include "display/explorador_guardado.h"
#include "display/marco.h"
#include "display/visores.h"
#include "foundations/estado.h"
#include "platform/basedatos.h"
#include "platform/mensajes.h"
#include "platform/ventanas.h"
#include "prueba_lugares.h"
#include "texto_gtest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace explorador;

namespace {

QByteArray leer(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return "<falta>";
  return f.readAll();
}

// A short report (with an empty line and the report encoding's own bytes:
// "ó" and "°" are one byte each) and a long one (header file with empty
// lines and a line of blanks; rows with an empty line).
const QByteArray kCorto = " \r\n   Ubicaci\xf3n  Latitud: Sur 34\xb0" "36'00\" \r\n\r\n 01/01/26   12:00\r\n";
const QByteArray kTitulo = " \r\n \r\n   Salida y Puesta del Sol\r\n\r\n   \r\n Fecha   Salida\r\n";
const QByteArray kFilas = " 01/01/26  05:40\r\n\r\n 02/01/26  05:41\r\n";
const QByteArray kLargoGuardado =
    " \r\n \r\n   Salida y Puesta del Sol\r\n   \r\n Fecha   Salida\r\n        \r\n"
    " 01/01/26  05:40\r\n\r\n 02/01/26  05:41\r\n";

class Guardar : public ::testing::Test {
 protected:
  void SetUp() override {
    estado() = Estado{};
    estado().HAY_SALIDA = 1;
    CARPETA_DESTINO().clear();
    sistema.copiar("SALIDA_IMP.MDB");
    sistema.copiar("SALIDAX.TXT");
    escribir_bytes(sistema.archivo("SALIDA_M.TXT"), kCorto);
    escribir_bytes(sistema.archivo("SALIDA_TIT.TXT"), kTitulo);
    escribir_bytes(sistema.archivo("SALIDA.TXT"), kFilas);
    anterior = platform::instalar_manejador_mensajes(
        [this](platform::Icono, const QString& titulo, const QString& texto) { mensajes << titulo + " | " + texto; });
    platform::instalar_manejador_menus([this](bool activos) { menus.push_back(activos); });
    anterior_preguntas = platform::instalar_manejador_preguntas([this](const QString& titulo, const QString& texto) {
      preguntas << titulo + " | " + texto;
      return respuesta;
    });
  }
  void TearDown() override {
    platform::instalar_manejador_preguntas(anterior_preguntas);
    platform::instalar_manejador_mensajes(anterior);
    platform::instalar_manejador_menus({});
    descargar_pendientes();
  }

  // Opens the dialog as "Archivo", "Guardar" does, on `carpeta`.
  Explorador* abrir(const QString& carpeta, std::int16_t filas) {
    estado().CANT_FILAS = filas;
    CARPETA_DESTINO() = carpeta;
    return mostrar_explorador();
  }

  int filas_en_el_almacen() {
    platform::BaseDatos db("SALIDA_IMP.MDB");
    return db.valor("SELECT count(*) FROM SALIDA_IMP").toInt();
  }

  CarpetaPrueba sistema{CarpetaPrueba::Vacia{}};
  QTemporaryDir destino;
  QStringList mensajes;
  std::vector<bool> menus;
  platform::ManejadorMensajes anterior;
  // The questions asked, and the answer the user gives ("Sí" unless a test
  // says otherwise).
  QStringList preguntas;
  bool respuesta = true;
  platform::ManejadorPreguntas anterior_preguntas;
};

TEST(NombreDelArchivo, ReglasDeLaCaja) {
  struct Caso {
    const char* tecleado;
    const char* queda;
  };
  const Caso casos[] = {
      {"Informe 2026b", "INFORME B"},          // digits dropped, letters upper case
      {"a.b/c\\d-e_f", "ABCDEF"},              // punctuation and separators dropped
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},  // 20 characters stay
      {"ABCDEFGHIJKLMNOPQRSTU", ""},           // the 21st clears the name
      {"ABCDEFGHIJKLMNOPQRSTUVW", "VW"},       // and typing goes on afresh
  };
  for (const Caso& c : casos) {
    Explorador d;
    QTest::keyClicks(d.Text2, QString::fromUtf8(c.tecleado));
    EXPECT_EQ(d.Text2->text(), QString::fromUtf8(c.queda)) << c.tecleado;
    EXPECT_EQ(d.Text2->cursorPosition(), d.Text2->text().size());
  }
  Explorador d;
  QTest::keyClicks(d.Text2, "abc");
  QTest::keyClick(d.Text2, Qt::Key_Backspace);
  QTest::keyClick(d.Text2, Qt::Key_Left);
  QTest::keyClick(d.Text2, Qt::Key_Delete);
  EXPECT_EQ(d.Text2->text(), "A");
  // The Ctrl shortcuts reach the name too.
  QTest::keyClicks(d.Text2, "bc");
  QTest::keyClick(d.Text2, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(d.Text2->selectedText(), "ABC");
}

// Tab and Shift+Tab leave the name box, as in any box.
TEST(NombreDelArchivo, TabSaleDeLaCaja) {
  Explorador d;
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d, kEsperaColgada));
  d.Text2->setFocus();
  QTest::keyClick(d.Text2, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), d.Text2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), d.Text2);
}

TEST(NombreDelArchivo, ValidoYRuta) {
  EXPECT_TRUE(nombre_valido("INFORME B"));
  EXPECT_TRUE(nombre_valido("ABCDEFGHIJKLMNOPQRST"));
  for (const char* malo : {"", "   ", "A/B", "..", "A.B", "INFORME1", "ÁRBOL", "ABCDEFGHIJKLMNOPQRSTU"})
    EXPECT_FALSE(nombre_valido(QString::fromUtf8(malo))) << malo;
  EXPECT_EQ(ruta_destino("/", "X"), "/X.TXT");
  EXPECT_EQ(ruta_destino("/tmp/a/", "X"), "/tmp/a/X.TXT");
  EXPECT_EQ(ruta_destino("/tmp/a", "INFORME B"), "/tmp/a/INFORME B.TXT");
}

TEST_F(Guardar, InformeCortoYLargo) {
  struct Caso {
    std::int16_t filas;
    QByteArray esperado;
  };
  const Caso casos[] = {{1, kCorto}, {33, kCorto}, {34, kLargoGuardado}, {366, kLargoGuardado}};
  for (const Caso& c : casos) {
    menus.clear();
    QPointer<Explorador> d = abrir(destino.path(), c.filas);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Label3->text(), "Guardar en Archivo");
    EXPECT_EQ(menus, std::vector<bool>{false});
    QTest::keyClicks(d->Text2, "Informe");
    d->Command1->click();
    EXPECT_EQ(leer(destino.filePath("INFORME.TXT")), c.esperado) << c.filas;
    EXPECT_EQ(filas_en_el_almacen(), 0);
    EXPECT_EQ(menus, (std::vector<bool>{false, true}));
    descargar_pendientes();
    EXPECT_TRUE(d.isNull());
  }
  EXPECT_TRUE(mensajes.isEmpty());
  // The report files and the system's folder are as they were.
  EXPECT_EQ(leer(sistema.archivo("SALIDA_M.TXT")), kCorto);
  EXPECT_EQ(leer(sistema.archivo("SALIDA.TXT")), kFilas);
  EXPECT_FALSE(QFile::exists(sistema.archivo("INFORME.TXT")));
}

TEST_F(Guardar, NombresQueNoSirven) {
  Explorador* d = abrir(destino.path(), 5);
  const QString aviso =
      QString::fromUtf8("Faltan datos para Guardar el Archivo | Debe Ingresar el Nombre del Archivo (sin extensión)");
  d->Command1->click();  // empty
  QTest::keyClicks(d->Text2, "   ");
  d->Command1->click();  // blanks only
  d->Text2->setText("../ETC");  // pasted: the keys never let these through
  d->Command1->click();
  d->Text2->setText(QString::fromUtf8("año"));
  EXPECT_EQ(d->Text2->text(), QString::fromUtf8("AÑO"));
  d->Command1->click();
  EXPECT_EQ(mensajes, QStringList(4, aviso));
  EXPECT_TRUE(QDir(destino.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
  EXPECT_EQ(filas_en_el_almacen(), 0);
  EXPECT_EQ(menus, std::vector<bool>{false});  // still open, menus still off
  d->Command2->click();
}

TEST_F(Guardar, LosArchivosDelSistemaNoSeReemplazan) {
  const QByteArray plantilla = leer(sistema.archivo("SALIDAX.TXT"));
  // In the system's own folder, however it is spelled.
  QTemporaryDir otro;
  const QString enlace = otro.filePath("enlace");
  ASSERT_TRUE(QFile::link(sistema.ruta(), enlace));
  for (const QString& carpeta : {sistema.ruta(), sistema.ruta() + "/", enlace})
    for (const char* nombre : {"SALIDAX", "salida", "Juliano", "JulianLeap"}) {
      mensajes.clear();
      Explorador* d = abrir(carpeta, 40);
      QTest::keyClicks(d->Text2, nombre);
      d->Command1->click();
      ASSERT_EQ(mensajes.size(), 1) << nombre;
      EXPECT_TRUE(mensajes[0].contains("archivo del sistema")) << mensajes[0].toStdString();
      d->Command2->click();
      descargar_pendientes();
    }
  // A name elsewhere that leads to one of them.
  ASSERT_TRUE(QFile::link(sistema.archivo("SALIDAX.TXT"), otro.filePath("INFORME.TXT")));
  mensajes.clear();
  Explorador* e = abrir(otro.path(), 40);
  QTest::keyClicks(e->Text2, "Informe");
  e->Command1->click();
  EXPECT_EQ(mensajes.size(), 1);
  e->Command2->click();
  descargar_pendientes();

  EXPECT_EQ(leer(sistema.archivo("SALIDAX.TXT")), plantilla);
  EXPECT_EQ(leer(sistema.archivo("SALIDA.TXT")), kFilas);
  EXPECT_FALSE(QFile::exists(sistema.archivo("JULIANO.TXT")));

  // Elsewhere the same name is an ordinary name, and the system's folder is
  // never touched on the way.
  mensajes.clear();
  Explorador* d = abrir(destino.path(), 40);
  QTest::keyClicks(d->Text2, "SALIDAX");
  d->Command1->click();
  EXPECT_TRUE(mensajes.isEmpty());
  EXPECT_EQ(leer(destino.filePath("SALIDAX.TXT")), kLargoGuardado);
  EXPECT_EQ(leer(sistema.archivo("SALIDAX.TXT")), plantilla);

  // An ordinary name in the system's folder stays there; nothing else changes.
  d = abrir(sistema.ruta(), 5);
  QTest::keyClicks(d->Text2, "Mi Informe");
  d->Command1->click();
  EXPECT_EQ(leer(sistema.archivo("MI INFORME.TXT")), kCorto);
  EXPECT_EQ(leer(sistema.archivo("SALIDA_M.TXT")), kCorto);
}

// A name that leads where no report may be saved: a pipe, a device, a
// folder, a link to nothing, a read-only file (as root too) and each kind of
// file the system keeps, reached through a link from the chosen folder. One
// message each (the system's files with the dialog's own words), no
// question, nothing written or made anywhere, the line store empty and the
// dialog open.
TEST_F(Guardar, DondeNoSePuedeGuardarNoSeTocaNada) {
  QTemporaryDir afuera;
  for (const DestinoPrueba& c : destinos_rechazados(sistema.ruta(), afuera.path(), ".TXT")) {
    SCOPED_TRACE(c.caso);
    const QStringList antes = alrededor(c.ruta, sistema.ruta());
    mensajes.clear();
    preguntas.clear();
    QPointer<Explorador> d = abrir(afuera.path(), 5);
    QTest::keyClicks(d->Text2, c.nombre);
    d->Command1->click();
    descargar_pendientes();
    ASSERT_EQ(mensajes.size(), 1) << mensajes.join('\n').toStdString();
    if (c.del_sistema)
      EXPECT_EQ(mensajes[0], QStringLiteral("Faltan datos para Guardar el Archivo | El nombre %1 es el de un archivo "
                                            "del sistema: escriba otro nombre.")
                                 .arg(c.nombre));
    else
      EXPECT_TRUE(mensajes[0].startsWith(QStringLiteral("Error de archivo | No se pudo guardar el archivo %1.TXT en la "
                                                        "carpeta %2. (")
                                             .arg(c.nombre, afuera.path())))
          << mensajes[0].toStdString();
    EXPECT_TRUE(mensajes[0].contains(c.palabras)) << mensajes[0].toStdString();
    EXPECT_TRUE(preguntas.isEmpty()) << preguntas.join('\n').toStdString();
    EXPECT_EQ(alrededor(c.ruta, sistema.ruta()), antes);
    EXPECT_EQ(filas_en_el_almacen(), 0);
    ASSERT_FALSE(d.isNull());
    d->Command2->click();
    descargar_pendientes();
  }
}

// A file of the same name is replaced only when the user answers "Sí" to the
// question; "No" leaves both files as they were and the dialog open for
// another name. A new name asks nothing.
TEST_F(Guardar, ReemplazaUnGuardadoAnteriorSoloSiElUsuarioLoDice) {
  struct Caso {
    bool respuesta;
    QByteArray queda;
    bool abierto;
  };
  for (const Caso& c : {Caso{true, kCorto, false}, Caso{false, "viejo\r\n", true}}) {
    SCOPED_TRACE(c.respuesta);
    QTemporaryDir carpeta;
    escribir_bytes(carpeta.filePath("INFORME.TXT"), "viejo\r\n");
    preguntas.clear();
    respuesta = c.respuesta;
    menus.clear();
    QPointer<Explorador> d = abrir(carpeta.path(), 5);
    QTest::keyClicks(d->Text2, "informe");
    d->Command1->click();
    descargar_pendientes();
    EXPECT_EQ(preguntas, QStringList{QString::fromUtf8("Guardar en Archivo | El archivo INFORME.TXT ya existe. "
                                                       "¿Desea reemplazarlo?")});
    EXPECT_EQ(leer(carpeta.filePath("INFORME.TXT")), c.queda);
    EXPECT_EQ(leer(sistema.archivo("SALIDA_M.TXT")), kCorto);
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files).size(), 1);  // no temporary left
    EXPECT_EQ(!d.isNull(), c.abierto);
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join('\n').toStdString();
    if (c.abierto) {
      // The same dialog then saves under another name, asking nothing.
      d->Text2->clear();
      QTest::keyClicks(d->Text2, "otro");
      d->Command1->click();
      descargar_pendientes();
      EXPECT_EQ(leer(carpeta.filePath("OTRO.TXT")), kCorto);
      EXPECT_EQ(leer(carpeta.filePath("INFORME.TXT")), "viejo\r\n");
      EXPECT_TRUE(d.isNull());
      EXPECT_EQ(preguntas.size(), 1);
    }
  }
}

TEST_F(Guardar, UnaEscrituraQueFallaLoDiceYNoPierdeNada) {
  // A folder stands where the file would go: the file cannot be written.
  ASSERT_TRUE(QDir(destino.path()).mkdir("INFORME.TXT"));
  QPointer<Explorador> d = abrir(destino.path(), 40);
  QTest::keyClicks(d->Text2, "Informe");
  d->Command1->click();
  ASSERT_EQ(mensajes.size(), 1);
  EXPECT_TRUE(mensajes[0].contains("No se pudo guardar el archivo INFORME.TXT")) << mensajes[0].toStdString();
  EXPECT_EQ(filas_en_el_almacen(), 0);
  EXPECT_TRUE(QFileInfo(destino.filePath("INFORME.TXT")).isDir());
  EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files).size(), 0);
  // The dialog stays open for another name.
  descargar_pendientes();
  ASSERT_FALSE(d.isNull());
  EXPECT_EQ(menus, std::vector<bool>{false});
  d->Text2->clear();
  QTest::keyClicks(d->Text2, "Otro");
  d->Command1->click();
  EXPECT_EQ(leer(destino.filePath("OTRO.TXT")), kLargoGuardado);

  // A report file that is missing: said, nothing written.
  mensajes.clear();
  QFile::remove(sistema.archivo("SALIDA_M.TXT"));
  d = abrir(destino.path(), 5);
  QTest::keyClicks(d->Text2, "Corto");
  d->Command1->click();
  ASSERT_EQ(mensajes.size(), 1);
  EXPECT_TRUE(mensajes[0].contains("SALIDA_M.TXT"));
  EXPECT_FALSE(QFile::exists(destino.filePath("CORTO.TXT")));
  d->Command2->click();
}

// Saved into a full disk, over a file that holds something and under a new
// name, a short report and a long one: the system's reason is said, the old
// file stays byte for byte, no new file is left and the dialog stays open.
// With room again the file takes its place, with the permissions of the one
// it replaces (or a new file's); a name that is a link saves into the file
// it names.
TEST_F(Guardar, UnDiscoLlenoLoDiceYNoPierdeNada) {
  DiscoChico disco(64);
  if (!disco.montado()) GTEST_SKIP() << "no se pudo montar un disco chico (hace falta ser root)";
  const QDir d(disco.ruta());
  escribir_bytes(d.filePath("VIEJO.TXT"), "viejo\r\n");
  ASSERT_TRUE(QFile::setPermissions(d.filePath("VIEJO.TXT"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  llenar(d.path(), 0);
  const QStringList hay = nombres_en(d.path());
  struct Caso {
    const char* nombre;
    std::int16_t filas;
    QByteArray queda;
  };
  const Caso casos[] = {{"Viejo", 5, "viejo\r\n"}, {"Viejo", 366, "viejo\r\n"}, {"Nuevo", 5, "<falta>"},
                        {"Nuevo", 40, "<falta>"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nombre) + " " + std::to_string(c.filas));
    mensajes.clear();
    QPointer<Explorador> e = abrir(d.path(), c.filas);
    QTest::keyClicks(e->Text2, c.nombre);
    e->Command1->click();
    descargar_pendientes();
    EXPECT_EQ(mensajes, QStringList{QStringLiteral("Error de archivo | No se pudo guardar el archivo %1.TXT en la "
                                                   "carpeta %2. (no queda espacio en el disco)")
                                        .arg(QString::fromLatin1(c.nombre).toUpper(), d.path())});
    EXPECT_EQ(leer(d.filePath(QString::fromLatin1(c.nombre).toUpper() + ".TXT")), c.queda);
    EXPECT_EQ(nombres_en(d.path()), hay);
    EXPECT_EQ(filas_en_el_almacen(), 0);
    ASSERT_FALSE(e.isNull());
    e->Command2->click();
    descargar_pendientes();
  }
  EXPECT_EQ(permisos(d.filePath("VIEJO.TXT")), 0640);

  ASSERT_TRUE(QFile::remove(d.filePath("RELLENO")));
  ASSERT_TRUE(QFile::link(d.filePath("VIEJO.TXT"), d.filePath("ENLACE.TXT")));
  mensajes.clear();
  for (const auto& [nombre, filas] : {std::pair{"Viejo", 5}, std::pair{"Nuevo", 40}, std::pair{"Enlace", 40}}) {
    Explorador* e = abrir(d.path(), std::int16_t(filas));
    QTest::keyClicks(e->Text2, nombre);
    e->Command1->click();
    descargar_pendientes();
  }
  EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join('\n').toStdString();
  EXPECT_EQ(leer(d.filePath("NUEVO.TXT")), kLargoGuardado);
  EXPECT_EQ(permisos(d.filePath("NUEVO.TXT")), permisos_de_uno_nuevo());
  EXPECT_TRUE(QFileInfo(d.filePath("ENLACE.TXT")).isSymLink());
  EXPECT_EQ(leer(d.filePath("VIEJO.TXT")), kLargoGuardado);
  EXPECT_EQ(permisos(d.filePath("VIEJO.TXT")), 0640);
  EXPECT_EQ(nombres_en(d.path()), (QStringList{"ENLACE.TXT", "NUEVO.TXT", "VIEJO.TXT"}));
}

namespace {

// This test program run again as another program that saves: into the
// folder given, its own report (the short one with a line of its own), as
// many times as given.
constexpr char kGuardaEn[] = "VELDRANA_PRUEBA_GUARDA_EN";
constexpr char kGuardaMarca[] = "VELDRANA_PRUEBA_GUARDA_MARCA";
constexpr char kGuardaVeces[] = "VELDRANA_PRUEBA_GUARDA_VECES";

}  // namespace

// Two programs, each with a system folder of its own, save their reports as
// one file. The second one's file takes the name while the first, stopped
// right after its own rename, has not yet looked at what it put in place:
// the first one's file did take the name and the second one's took it
// since, so both saves succeed and say nothing, the second one's file stays
// whole, and nothing is left hidden beside it. Then many saves of both at
// once, as the machine's timing has it: every save succeeds, the file is
// one of the two reports whole, and nothing is hidden.
TEST_F(Guardar, DosProgramasQueGuardanUnArchivoALaVezDicenLaVerdad) {
  if (qEnvironmentVariableIsSet(kGuardaEn)) {
    escribir_bytes(sistema.archivo("SALIDA_M.TXT"), kCorto + qgetenv(kGuardaMarca) + "\r\n");
    for (int i = 0; i < std::max(1, qEnvironmentVariableIntValue(kGuardaVeces)); ++i) {
      QPointer<Explorador> d = abrir(qEnvironmentVariable(kGuardaEn), 5);
      QTest::keyClicks(d->Text2, "informe");
      d->Command1->click();
      descargar_pendientes();
      ASSERT_TRUE(mensajes.isEmpty()) << mensajes.join('\n').toStdString();
      ASSERT_TRUE(d.isNull());
    }
    return;
  }
  const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
  ASSERT_FALSE(strace.isEmpty()) << "falta strace (scripts/dependencias.sh lo instala)";
  const QString programa = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
  const QStringList filtro{
      QStringLiteral("--gtest_filter=Guardar.DosProgramasQueGuardanUnArchivoALaVezDicenLaVerdad")};
  const QString archivo = destino.filePath("INFORME.TXT");
  const auto entorno = [&](const char* marca, int veces) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QString::fromLatin1(kGuardaEn), destino.path());
    e.insert(QString::fromLatin1(kGuardaMarca), QString::fromLatin1(marca));
    e.insert(QString::fromLatin1(kGuardaVeces), QString::number(veces));
    // A traced process cannot look for leaks (that needs ptrace itself).
    e.insert(QStringLiteral("ASAN_OPTIONS"),
             e.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    return e;
  };
  const auto ocultos = [&] {
    return QDir(destino.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
  };
  // What one save ended with: its exit code and what it wrote.
  const auto fin = [](QProcess& p) {
    const bool termino = p.waitForFinished(kEsperaColgada);
    if (!termino) p.kill();
    p.waitForFinished(-1);
    EXPECT_TRUE(termino) << "el otro programa no terminó";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    return std::pair{p.exitCode(), QString::fromUtf8(p.readAll())};
  };
  // The number, among the first program's renames, of the one that puts its
  // file in place.
  QTemporaryDir afuera;
  const QString rastro = afuera.filePath("rastro.txt");
  {
    QProcess p;
    p.setProcessEnvironment(entorno("primero", 1));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(strace, QStringList{"-o", rastro, "-e", "trace=rename", "--", programa} + filtro);
    const auto [codigo, salida] = fin(p);
    ASSERT_EQ(codigo, 0) << salida.toStdString();
  }
  int renombre = 0, n = 0;
  for (const QString& l : QString::fromUtf8(leer(rastro)).split('\n')) {
    if (!l.startsWith("rename(")) continue;
    ++n;
    if (l.section(',', 1).contains("/INFORME.TXT\")")) renombre = n;
  }
  ASSERT_GT(renombre, 0);
  {
    CorridaDetenida primero(programa, filtro, QStringLiteral("rename"), renombre, entorno("primero", 1));
    ASSERT_TRUE(primero.detenida());
    const QByteArray del_primero = leer(archivo);
    EXPECT_EQ(del_primero, kCorto + "primero\r\n");
    QProcess segundo;
    segundo.setProcessEnvironment(entorno("segundo", 1));
    segundo.setProcessChannelMode(QProcess::MergedChannels);
    segundo.start(programa, filtro);
    const auto [codigo, salida] = fin(segundo);
    EXPECT_EQ(codigo, 0) << salida.toStdString();
    EXPECT_EQ(leer(archivo), kCorto + "segundo\r\n");
    const FinDetenida primero_fin = primero.seguir();
    EXPECT_EQ(primero_fin.codigo, 0) << primero_fin.error.toStdString();
    EXPECT_EQ(leer(archivo), kCorto + "segundo\r\n");
    EXPECT_EQ(ocultos(), QStringList());
  }
  QProcess uno, otro;
  for (auto [p, marca] : {std::pair{&uno, "primero"}, std::pair{&otro, "segundo"}}) {
    p->setProcessEnvironment(entorno(marca, 40));
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(programa, filtro);
  }
  for (QProcess* p : {&uno, &otro}) {
    const auto [codigo, salida] = fin(*p);
    EXPECT_EQ(codigo, 0) << salida.toStdString();
  }
  const QByteArray queda = leer(archivo);
  EXPECT_TRUE(queda == kCorto + "primero\r\n" || queda == kCorto + "segundo\r\n") << queda.toStdString();
  EXPECT_EQ(ocultos(), QStringList());
}

TEST_F(Guardar, CancelarNoDejaNada) {
  QTemporaryDir otra;
  QPointer<Explorador> d = abrir(destino.path(), 40);
  auto* modelo = static_cast<QFileSystemModel*>(d->Dir1->model());
  d->Dir1->setCurrentIndex(modelo->index(otra.path()));
  EXPECT_EQ(d->Text1->text(), otra.path());
  QTest::keyClicks(d->Text2, "Informe");
  d->Command2->click();
  EXPECT_EQ(menus, (std::vector<bool>{false, true}));
  EXPECT_TRUE(QDir(otra.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(QDir(destino.path()).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(filas_en_el_almacen(), 0);
  descargar_pendientes();
  EXPECT_TRUE(d.isNull());
}

TEST_F(Guardar, LaCarpetaElegidaSigueParaElSiguienteGuardado) {
  // No folder chosen yet in this run: the user's home folder.
  QTemporaryDir casa;
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", casa.path().toUtf8());
  Explorador* d = abrir(QString(), 5);
  EXPECT_EQ(d->Text1->text(), casa.path());
  QTest::keyClicks(d->Text2, "Primero");
  d->Command1->click();
  qputenv("HOME", home);
  EXPECT_EQ(leer(casa.filePath("PRIMERO.TXT")), kCorto);

  // The folder chosen in the list...
  descargar_pendientes();
  d = mostrar_explorador();
  auto* modelo = static_cast<QFileSystemModel*>(d->Dir1->model());
  d->Dir1->setCurrentIndex(modelo->index(destino.path()));
  EXPECT_EQ(CARPETA_DESTINO(), destino.path());
  QTest::keyClicks(d->Text2, "Segundo");
  d->Command1->click();
  EXPECT_EQ(leer(destino.filePath("SEGUNDO.TXT")), kCorto);

  // ...is where the next dialog opens and saves.
  descargar_pendientes();
  d = mostrar_explorador();
  EXPECT_EQ(d->Text1->text(), destino.path());
  EXPECT_EQ(static_cast<QFileSystemModel*>(d->Dir1->model())->filePath(d->Dir1->currentIndex()), destino.path());
  QTest::keyClicks(d->Text2, "Tercero");
  d->Command1->click();
  EXPECT_EQ(leer(destino.filePath("TERCERO.TXT")), kCorto);
}

TEST_F(Guardar, ListaDeArchivosDeTexto) {
  for (const char* n : {"A.TXT", "b.txt", "c.dat", "D.TXT.bak"}) escribir_bytes(destino.filePath(n), "x");
  QDir(destino.path()).mkdir("sub.txt");
  Explorador* d = abrir(destino.path(), 5);
  auto* modelo = static_cast<QFileSystemModel*>(d->File1->model());
  // The list is read by another thread: waited for, however busy the machine.
  QElapsedTimer t;
  t.start();
  while (modelo->rowCount(d->File1->rootIndex()) < 2 && t.elapsed() < kEsperaColgada) QTest::qWait(20);
  QStringList vistos;
  for (int i = 0; i < modelo->rowCount(d->File1->rootIndex()); ++i)
    vistos << modelo->fileName(modelo->index(i, 0, d->File1->rootIndex()));
  vistos.sort();
  EXPECT_EQ(vistos, (QStringList{"A.TXT", "b.txt"}));
  // A click on a file shows its path; the name saved under stays the box's.
  d->File1_Click(modelo->index(destino.filePath("b.txt")));
  EXPECT_EQ(d->Text1->text(), destino.filePath("b.txt"));
  d->Command2->click();
}

TEST_F(Guardar, ElVisorSeApagaYVuelve) {
  estado().HAY_SALIDA = 0;
  EXPECT_EQ(mostrar_explorador(), nullptr);
  EXPECT_TRUE(menus.empty());

  estado().HAY_SALIDA = 1;
  estado().CANT_FILAS = 5;
  T_CTES_1* visor = T_CTES_1::mostrar();
  ASSERT_TRUE(visor);
  Explorador* d = abrir(destino.path(), 5);
  EXPECT_FALSE(marco::habilitado(visor));
  d->Command2->click();
  EXPECT_TRUE(marco::habilitado(visor));

  d = abrir(destino.path(), 5);
  EXPECT_FALSE(marco::habilitado(visor));
  QTest::keyClicks(d->Text2, "Informe");
  d->Command1->click();
  EXPECT_TRUE(marco::habilitado(visor));
  marco::cerrar(visor);
}

// The folder list opens with the chosen folder in sight; once the user has
// moved it with its scroll bar alone, or with the wheel alone, folders that
// load afterwards (read while closed, so that nothing but the user's move
// tells the list to stay) leave it where the user put it.
TEST_F(Guardar, LaListaDeCarpetasSeQuedaDondeElUsuarioLaLleva) {
  // A folder among many: the list scrolls.
  const QDir raiz(destino.path());
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(raiz.mkdir(QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'))));
  for (const char* n : {"C05/A", "C05/B", "C07/A"}) ASSERT_TRUE(raiz.mkpath(QLatin1String(n)));
  const QString elegida = raiz.filePath("C30");
  const struct {
    const char* caso;
    std::function<void(QTreeView*)> mover;
  } casos[] = {
      {"la barra", [](QTreeView* l) { l->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum); }},
      {"la rueda",
       [](QTreeView* l) {
         // Up, far enough to reach the top.
         QWheelEvent rueda(QPointF(10, 10), l->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                           QPoint(0, 120 * 100), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(l->viewport(), &rueda);
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Explorador* d = abrir(elegida, 5);
    ASSERT_TRUE(d);
    QTreeView* lista = d->Dir1;
    auto* modelo = static_cast<QFileSystemModel*>(lista->model());
    ASSERT_TRUE(lista->isVisible());
    const auto a_la_vista = [&] {
      return lista->viewport()->rect().intersects(lista->visualRect(modelo->index(elegida)));
    };
    // The folders are read by another thread, each after those above it:
    // waited for, however busy the machine, until the chosen folder's own
    // is whole and the chosen folder in sight.
    QElapsedTimer t;
    t.start();
    while (!(modelo->rowCount(modelo->index(destino.path())) == 60 && a_la_vista()) &&
           t.elapsed() < kEsperaColgada)
      QTest::qWait(20);
    QTest::qWait(100);
    EXPECT_EQ(modelo->rowCount(modelo->index(destino.path())), 60);
    EXPECT_TRUE(a_la_vista());

    c.mover(lista);
    EXPECT_FALSE(a_la_vista());
    // Folders load, each adding rows to the list: two closed folders read,
    // as the list reads one it is about to show. No folder is opened in the
    // list: that is the user's move too, and would stop the following by
    // itself.
    QSignalSpy cargas(modelo, &QFileSystemModel::directoryLoaded);
    const struct {
      const char* carpeta;
      int filas;
    } leidas[] = {{"C05", 2}, {"C07", 1}};
    for (const auto& l : leidas) modelo->fetchMore(modelo->index(raiz.filePath(l.carpeta)));
    for (const auto& l : leidas) {
      const auto vista = [&] {
        return std::any_of(cargas.begin(), cargas.end(),
                           [&](const QList<QVariant>& a) { return a[0].toString() == raiz.filePath(l.carpeta); });
      };
      t.restart();
      while (!vista() && t.elapsed() < kEsperaColgada) QTest::qWait(20);
      EXPECT_TRUE(vista()) << l.carpeta;
      EXPECT_EQ(modelo->rowCount(modelo->index(raiz.filePath(l.carpeta))), l.filas) << l.carpeta;
    }
    QTest::qWait(100);
    // The test's folder stands among others that other programs make and
    // remove meanwhile (the temporary folder): rows above the view come and
    // go, so the bar's value and the first row shown may change with them.
    // The list stays where the user put it: the chosen folder, far from
    // there, never comes back in sight.
    EXPECT_FALSE(a_la_vista());
    d->Command2->click();
    descargar_pendientes();
  }
}

}  // namespace
