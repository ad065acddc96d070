// Keys and typed texts in the request dialogs, as a user meets them: Tab
// leaves a filtered box and runs its check as the mouse does; typing goes to
// the box that was clicked; text that is no number is refused, naming the
// box, before anything is computed; a print that fails says why and counts
// as no copy; a disabled "Imprimir" looks disabled; the help of the Julian-day
// calendar tells what the calendar shows.
#include "espera_prueba.h"
#include "carpeta_prueba.h"
#include "destinos_prueba.h"
#include "disco_chico.h"
#include "entorno.h"
#include "platform/traduccion_qt.h"
#include "tests/display/impresora_prueba.h"
#include "time/calendario_juliano.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <set>

namespace {

// An entry dialog as the menus open it: its menu entry (code and index) and
// its form's name.
struct Dialogo {
  const char* codigo;
  int indice;
  const char* nombre;
};
constexpr Dialogo kGeneral{"AHDE", 3, "DAT_ENTRA_GRAL"}, kIluminacion{"TIIL", -1, "DAT_ENTRA_ILU"},
    kFases{"DFAL", -1, "LUNA_FASES"}, kSidereo{"TIS1", 2, "SID_A_MEDIO"}, kJuliano{"DJUT", -1, "CALEN_JULIANO"},
    kJulianoExacto{"DJEX", -1, "DAT_JUL_EXACTO"}, kCalendario{"CARE", -1, "CALENDARIO"};

// The messages each phase printout gave, and the table's title after its
// print (a printed one offers another copy).
struct HojasDeFases {
  std::vector<std::string> resultado, tabla;
  QString titulo;
};

class Teclas : public Entorno {
 protected:
  void TearDown() override {
    impresion::instalar_impresora(nullptr);
    Entorno::TearDown();
  }
  void abrir(const Dialogo& d) {
    elegir(d.codigo, d.indice);
    nombre_dialogo = d.nombre;
    QApplication::processEvents();
    ASSERT_NE(dialogo(), nullptr) << d.nombre;
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get(), kEsperaColgada));
  }
  // Types into an editable list's line as the user does, over its whole
  // text selected (an empty text: the selection deleted).
  void escribir_en_lista(const char* nombre, const QString& t) {
    QLineEdit* e = control<QComboBox>(nombre)->lineEdit();
    e->setFocus();
    e->selectAll();
    if (t.isEmpty())
      QTest::keyClick(e, Qt::Key_Backspace);
    else
      QTest::keyClicks(e, t);
  }
  std::vector<std::string> textos_de_mensajes() const {
    std::vector<std::string> t;
    for (const MensajeVisto& m : mensajes) t.push_back((m.titulo + " | " + m.texto).toStdString());
    return t;
  }
  static std::vector<std::string> uno(const QString& t) { return {t.toStdString()}; }
  // The phase result's sheet and the phase table printed, each into a PDF
  // file at `ruta`, from the phase dialog (open).
  HojasDeFases imprimir_hojas_de_fases(const QString& ruta);
};

}  // namespace

// Leaving the Julian calendar's year by Tab runs the check that leaving it by
// the mouse runs: 5 is told and the grid is hidden. Tab and Shift+Tab leave
// the general dialog's count box too.
TEST_F(Teclas, TabSaleDeLasCajasFiltradasConSuControl) {
  abrir(kJuliano);
  QLineEdit* anio = control<QLineEdit>("txtYear");
  anio->setFocus();
  QTest::keyClicks(anio, "2026");
  clic("CAL_CAL");
  ASSERT_TRUE(control<QTableWidget>("grdCalendar")->isVisible());
  mensajes.clear();
  anio->selectAll();
  QTest::keyClicks(anio, "5");
  QTest::keyClick(anio, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(textos_de_mensajes(), uno("Entry Error | Year can not be greater than 9999 or less than 8."));
  EXPECT_FALSE(control<QTableWidget>("grdCalendar")->isVisible());
}

// A box of digits full to its largest length keeps its text when one more
// is typed, wherever the cursor stands; a digit typed over a selection, or
// after one deleted, is taken. Both year boxes and the count box.
TEST_F(Teclas, UnaCifraDeMasNoSeToma) {
  struct Tecla {
    Qt::Key tecla;
    char texto;  // 0: a key that types nothing
  };
  const Tecla inicio{Qt::Key_Home, 0}, fin{Qt::Key_End, 0}, izquierda{Qt::Key_Left, 0}, borrar{Qt::Key_Backspace, 0},
      suprimir{Qt::Key_Delete, 0};
  const auto cifra = [](char c) { return Tecla{Qt::Key(Qt::Key_0 + (c - '0')), c}; };
  struct Caja {
    Dialogo dialogo;
    const char* caja;
  };
  const Caja cajas[] = {{kJuliano, "txtYear"},
                        {kCalendario, "Text1"},
                        {kGeneral, "Text14"}};
  struct Secuencia {
    bool todo;  // the text selected first (Ctrl+A)
    std::vector<Tecla> teclas;
    const char* queda[3];  // for each box, from "2026", "2026" and "30000"
  };
  const Secuencia secuencias[] = {
      {false, {inicio, cifra('1')}, {"2026", "2026", "30000"}},
      {false, {fin, cifra('7')}, {"2026", "2026", "30000"}},
      {false, {izquierda, izquierda, cifra('9')}, {"2026", "2026", "30000"}},
      {false, {inicio, cifra('1'), fin, cifra('2'), cifra('0')}, {"2026", "2026", "30000"}},
      {true, {cifra('1'), cifra('9'), cifra('9'), cifra('9')}, {"1999", "1999", "1999"}},
      {false, {fin, borrar, cifra('0')}, {"2020", "2020", "30000"}},
      // A count left at 0000 is emptied by its own rule before the 1.
      {false, {inicio, suprimir, cifra('1')}, {"1026", "1026", "1"}},
  };
  for (std::size_t k = 0; k < std::size(cajas); ++k) {
    const Caja& c = cajas[k];
    SCOPED_TRACE(c.dialogo.nombre);
    abrir(c.dialogo);
    QLineEdit* e = control<QLineEdit>(c.caja);
    ASSERT_NE(e, nullptr);
    const QString lleno = k == 2 ? QStringLiteral("30000") : QStringLiteral("2026");
    for (std::size_t n = 0; n < std::size(secuencias); ++n) {
      SCOPED_TRACE(n);
      const Secuencia& s = secuencias[n];
      e->setFocus();
      e->setText(lleno);
      ASSERT_EQ(e->text(), lleno);
      if (s.todo) QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
      for (const Tecla& t : s.teclas) {
        if (t.texto)
          QTest::keyClick(e, t.texto);
        else
          QTest::keyClick(e, t.tecla);
      }
      EXPECT_EQ(e->text(), QLatin1String(s.queda[k]));
    }
    EXPECT_TRUE(mensajes.empty());
  }
}

TEST_F(Teclas, TabYMayusTabSalenDeLaCantidad) {
  abrir(kGeneral);
  QLineEdit* cantidad = control<QLineEdit>("Text14");
  cantidad->setFocus();
  QTest::keyClicks(cantidad, "2x5");
  QTest::keyClick(cantidad, Qt::Key_Tab);
  EXPECT_EQ(cantidad->text(), "25");
  QWidget* siguiente = QApplication::focusWidget();
  EXPECT_NE(siguiente, cantidad);
  QTest::keyClick(siguiente, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), cantidad)
      << siguiente->objectName().toStdString() << " > " << QApplication::focusWidget()->objectName().toStdString();
}

// Double-clicking a day box and typing 18 changes neither the month nor any
// other box: the typed keys go to the day box, which only its stepper
// changes.
TEST_F(Teclas, EscribirEnElDiaNoCambiaOtraCaja) {
  struct Caso {
    Dialogo dialogo;
    const char* mes;
    const char* salida;
  };
  for (const Caso& c : {Caso{kFases, "Combo3", "Command2"}, Caso{kGeneral, "Combo1", "CANCELAR_ENTRA"},
                        Caso{kSidereo, "Combo1", "Command3"}}) {
    SCOPED_TRACE(c.dialogo.nombre);
    abrir(c.dialogo);
    QComboBox* mes = control<QComboBox>(c.mes);
    const QString mes_antes = mes->currentText();
    QLineEdit* dia = control<QLineEdit>("Text1");
    const QString dia_antes = dia->text();
    QTest::mouseDClick(dia, Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), "18");
    EXPECT_EQ(mes->currentText(), mes_antes);
    EXPECT_EQ(dia->text(), dia_antes);
    EXPECT_EQ(QApplication::focusWidget(), dia);
    clic(c.salida);
  }
}

// Text that is no number, or not what the box stands for, is refused before
// anything is computed, with the dialog's own message for the month and one
// message naming the box for the others; the dialog stays open.
TEST_F(Teclas, TextosQueNoSonNumerosSeRechazanAntesDeCalcular) {
  struct Caso {
    const char* caja;
    const char* texto;
    const char* mensaje;  // nullptr: accepted
  };
  const Caso casos[] = {
      {"Combo6", "ab", "Las Horas deben ser un número entero de 00 a 23."},
      {"Combo6", "24", "Las Horas deben ser un número entero de 00 a 23."},
      {"Combo6", "", "Las Horas deben ser un número entero de 00 a 23."},
      {"Combo7", "6x", "Los Minutos deben ser un número entero de 00 a 59."},
      {"Combo8", "1.5", "Los Segundos deben ser un número entero de 00 a 59."},
      {"Text2", "9z9", "El Intervalo del Cálculo debe ser un número de 1 a 366, con punto decimal (1.5)."},
      {"Text2", "1,5", "El Intervalo del Cálculo debe ser un número de 1 a 366, con punto decimal (1.5)."},
      {"Text2", "366,5", "El Intervalo del Cálculo debe ser un número de 1 a 366, con punto decimal (1.5)."},
      {"Combo1", "06-Junio3", "Debe Ingresar un Mes a Calcular     "},
      {"Combo1", "ab", "Debe Ingresar un Mes a Calcular     "},
      {"Combo6", "7", nullptr},
      {"Text2", "1.5", nullptr},
      {"Text2", "366", nullptr},
      {"Combo1", "06-junio", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.caja) + " " + c.texto);
    abrir(kGeneral);
    escribir("Text14", "5");
    mensajes.clear();
    tipos.clear();
    if (c.caja[0] == 'C')
      escribir_en_lista(c.caja, QString::fromUtf8(c.texto));
    else
      escribir(c.caja, QString::fromUtf8(c.texto));
    clic("BOTON_CANT");
    QApplication::processEvents();
    if (c.mensaje) {
      EXPECT_EQ(textos_de_mensajes(), uno("Error en el Ingreso de Datos | " + QString::fromUtf8(c.mensaje)));
      EXPECT_TRUE(tipos.empty());
      ASSERT_NE(dialogo(), nullptr);
      EXPECT_TRUE(dialogo()->isAncestorOf(QApplication::focusWidget()));
      clic("CANCELAR_ENTRA");
    } else {
      EXPECT_EQ(tipos, std::vector<int>{3}) << testing::PrintToString(textos_de_mensajes());
    }
  }

  // A count pasted with letters is not a count: the box empties, and
  // "Calcular" asks for one.
  abrir(kGeneral);
  control<QLineEdit>("Text14")->setText("9z9");
  EXPECT_EQ(texto("Text14"), QString());
  mensajes.clear();
  clic("BOTON_CANT");
  EXPECT_EQ(textos_de_mensajes(),
            uno(QString::fromUtf8("Faltan datos para el cálculo | Debe Ingresar la Cantidad de Repeticiones")));
}

// In the sidereal-to-civil dialog a month "ab" is refused as a month, not
// sought in the Aries table; a sidereal hour "ab" is refused as an hour.
TEST_F(Teclas, SidereoAOficialRechazaMesYHoraQueNoSonNumeros) {
  struct Caso {
    const char* caja;
    const char* texto;
    const char* mensaje;
  };
  for (const Caso& c : {Caso{"Combo1", "ab", "Debe Ingresar un Mes a Calcular     "},
                        Caso{"Combo6", "ab", "Las Horas deben ser un número entero de 00 a 23."},
                        Caso{"Combo8", "60", "Los Segundos deben ser un número entero de 00 a 59."}}) {
    SCOPED_TRACE(c.texto);
    abrir(kSidereo);
    mensajes.clear();
    escribir_en_lista(c.caja, QString::fromUtf8(c.texto));
    clic("Command2");
    QApplication::processEvents();
    EXPECT_EQ(textos_de_mensajes(), uno("Error en el Ingreso de Datos | " + QString::fromUtf8(c.mensaje)));
    EXPECT_EQ(abierta("F_SID_A_MEDIO"), nullptr);
    clic("Command3");
  }
}

HojasDeFases Teclas::imprimir_hojas_de_fases(const QString& ruta) {
  impresion::instalar_impresora(std::make_unique<impresion::ImpresoraPdf>(ruta));
  HojasDeFases h;
  clic("Command1");
  if (QWidget* sal = abierta("SAL_FASES")) {
    mensajes.clear();
    QTest::mouseClick(sal->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    h.resultado = textos_de_mensajes();
    QTest::mouseClick(sal->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QApplication::processEvents();
  } else {
    ADD_FAILURE() << "no se abrió SAL_FASES";
  }
  clic("Command3");
  if (QWidget* imp = abierta("IMP_FASE")) {
    imp->findChild<QCheckBox*>("Check1")->setChecked(true);
    mensajes.clear();
    QTest::mouseClick(imp->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    h.tabla = textos_de_mensajes();
    h.titulo = imp->findChild<QLabel*>("Label3")->text();
    QTest::mouseClick(imp->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    QApplication::processEvents();
  } else {
    ADD_FAILURE() << "no se abrió IMP_FASE";
  }
  return h;
}

// A phase printout that cannot be made says why and counts as no copy: the
// table's title still offers the first copy. A printed one turns it to
// "another copy".
TEST_F(Teclas, LaTablaDeFasesFallidaNoCuentaComoCopia) {
  abrir(kFases);
  QTemporaryDir dir;
  const auto fallo = uno(QString::fromUtf8("Error de Impresión | No se pudo imprimir: la carpeta %1 no existe.")
                             .arg(QDir::toNativeSeparators(dir.filePath("no/hay"))));
  HojasDeFases h = imprimir_hojas_de_fases(dir.filePath("no/hay/fases.pdf"));
  EXPECT_EQ(h.resultado, fallo);
  EXPECT_EQ(h.tabla, fallo);
  EXPECT_EQ(h.titulo, QString::fromUtf8("Impresión de Fases"));

  h = imprimir_hojas_de_fases(dir.filePath("fases.pdf"));
  EXPECT_TRUE(h.resultado.empty());
  EXPECT_TRUE(h.tabla.empty());
  EXPECT_EQ(h.titulo, "Desea Imprimir otra copia?");
}

// The phase result's and the phase table's printouts where they may not be
// written: into a full disk, over a file that holds something (with Qt's
// own words in Spanish, as the program loads them, the reason is the
// system's one Spanish text); a file the system keeps, a device, a pipe, a
// folder, a link to nothing, a read-only file (as root too). One message
// each, the table counts no copy, and nothing is written or made anywhere.
TEST_F(Teclas, LasHojasDeFasesNoSeEscribenDondeNoDeben) {
  QTemporaryDir afuera;
  struct Caso {
    QString ruta, palabras;
    std::vector<std::string> mensaje;  // the whole message, when known
  };
  std::vector<Caso> casos;
  for (const auto& lista : {rutas_rechazadas(carpeta.ruta()), destinos_rechazados(carpeta.ruta(), afuera.path(), ".pdf")})
    for (const DestinoPrueba& c : lista) casos.push_back({c.ruta, c.palabras, {}});
  DiscoChico disco(64);
  if (disco.montado()) {
    if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_es.qm")) {
      ASSERT_TRUE(platform::cargar_traduccion_qt());
    }
    const QDir d(disco.ruta());
    escribir_bytes(d.filePath("fases.pdf"), "viejo");
    llenar(d.path(), 0);
    casos.push_back({d.filePath("fases.pdf"), QString(), uno(QString::fromUtf8("Error de Impresión | No se pudo imprimir: no se "
                                                                    "pudo escribir el archivo %1. (no queda espacio "
                                                                    "en el disco)")
                                                       .arg(d.filePath("fases.pdf")))});
  } else {
    std::printf("[ aviso ] sin disco lleno: no se pudo montar un disco chico (hace falta ser root)\n");
  }
  abrir(kFases);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ruta.toStdString());
    const QStringList antes = alrededor(c.ruta, carpeta.ruta());
    const HojasDeFases h = imprimir_hojas_de_fases(c.ruta);
    for (const auto* hoja : {&h.resultado, &h.tabla}) {
      ASSERT_EQ(hoja->size(), 1u);
      EXPECT_EQ(hoja->front().rfind("Error de Impresión | No se pudo imprimir: ", 0), 0u) << hoja->front();
      EXPECT_NE(hoja->front().find(c.palabras.toStdString()), std::string::npos) << hoja->front();
      if (!c.mensaje.empty()) {
        EXPECT_EQ(*hoja, c.mensaje);
      }
    }
    EXPECT_EQ(h.titulo, QString::fromUtf8("Impresión de Fases"));
    EXPECT_EQ(alrededor(c.ruta, carpeta.ruta()), antes);
  }
}

// The Julian calendar's "Imprimir" keeps its blue letters only while it acts;
// disabled, it is drawn without them, as every disabled control.
TEST_F(Teclas, ImprimirDelCalendarioJulianoSeVeDeshabilitado) {
  abrir(kJuliano);
  QPushButton* imprimir = control<QPushButton>("IMP_CAL");
  auto azules = [&] {
    const QImage img = imprimir->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (c.blue() > 150 && c.red() < 90 && c.green() < 90) ++n;
      }
    return n;
  };
  ASSERT_FALSE(imprimir->isEnabled());
  EXPECT_EQ(azules(), 0);
  escribir("txtYear", "2026");
  clic("CAL_CAL");
  ASSERT_TRUE(imprimir->isEnabled());
  EXPECT_GT(azules(), 5);
}

// A print of the Julian calendar that fails says why; the dialog stays open
// with its grid, ready to print again.
TEST_F(Teclas, ElCalendarioJulianoQueNoSeImprimeLoDice) {
  abrir(kJuliano);
  escribir("txtYear", "2026");
  clic("CAL_CAL");
  impresion::instalar_impresora(std::make_unique<ImpresoraAnotadora>(false, QStringLiteral("sin papel.")));
  mensajes.clear();
  clic("IMP_CAL");
  EXPECT_EQ(textos_de_mensajes(), uno(QString::fromUtf8("Error de Impresión | No se pudo imprimir: sin papel.")));
  ASSERT_NE(dialogo(), nullptr);
  EXPECT_TRUE(control<QPushButton>("IMP_CAL")->isEnabled());
  EXPECT_TRUE(control<QTableWidget>("grdCalendar")->isVisible());
}

// The help of the calendars tells what the Julian-day calendar shows: for
// 1 January 2026, the prefix line and the cell of each kind, and how the
// modified kind's number relates to the usual modified Julian day.
// The guide's list of messages names the interval's refusal as the dialog
// gives it.
TEST_F(Teclas, LaGuiaNombraElMensajeDelIntervalo) {
  abrir(kGeneral);
  escribir("Text14", "5");
  mensajes.clear();
  escribir("Text2", "1,5");
  clic("BOTON_CANT");
  ASSERT_EQ(mensajes.size(), 1u);
  QFile archivo(carpeta.archivo("Ayuda_e.html"));
  ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
  const QString guia = QString::fromUtf8(archivo.readAll());
  const qsizetype avisos = guia.indexOf(QStringLiteral("name=\"avisos\""));
  ASSERT_GE(avisos, 0);
  EXPECT_GT(guia.indexOf("<i>" + mensajes[0].texto + "</i>", avisos), avisos) << mensajes[0].texto.toStdString();
  clic("CANCELAR_ENTRA");
}

TEST_F(Teclas, LaAyudaDiceLoQueMuestraElCalendario) {
  QFile archivo(carpeta.archivo("D_JULIANO.htm"));
  ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
  const QString ayuda = QString::fromUtf8(archivo.readAll());
  for (int modo : {1, 2}) {
    const CalendarioJuliano c = calcular_calendario_juliano(QStringLiteral("2026"), modo);
    EXPECT_TRUE(ayuda.contains(c.linea_prefijo())) << modo;
    EXPECT_TRUE(ayuda.contains(">" + c.rejilla[1][1] + "<")) << c.rejilla[1][1].toStdString();
  }
  EXPECT_TRUE(ayuda.contains(QString::fromUtf8("2461041 − 2400000 = 61041")));
  EXPECT_FALSE(ayuda.contains(QString::fromUtf8("El 1 de enero de 2026 a las 0 h TU es el DJM 61041")));
}

// Enter on a focused button presses it, as Space does, on any window:
// "Calcular" of the general dialog runs the request, the place button opens
// the place dialog and its "Cancelar" closes it, and the keypad's Enter on
// "Salir" closes the phase dialog.
TEST_F(Teclas, EnterPulsaElBotonQueTieneElFoco) {
  abrir(kGeneral);
  escribir("Text14", "2");
  QPushButton* lugar = control<QPushButton>("CIUDADES_ARG");
  lugar->setFocus();
  QTest::keyClick(lugar, Qt::Key_Return);
  QWidget* sel = abierta("SEL_LUGAR_800");
  ASSERT_NE(sel, nullptr);
  auto* cancelar = sel->findChild<QPushButton*>("CANCELAR_SALIR");
  cancelar->setFocus();
  QTest::keyClick(cancelar, Qt::Key_Return);
  EXPECT_EQ(abierta("SEL_LUGAR_800"), nullptr);

  QPushButton* calcular = control<QPushButton>("BOTON_CANT");
  calcular->setFocus();
  ASSERT_TRUE(calcular->hasFocus());
  QTest::keyClick(calcular, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(tipos.size(), 1u);
  EXPECT_EQ(dialogo(), nullptr);

  abrir(kFases);
  QPushButton* salir = control<QPushButton>("Command2");
  salir->setFocus();
  QTest::keyClick(salir, Qt::Key_Enter, Qt::KeypadModifier);
  QApplication::processEvents();
  EXPECT_EQ(dialogo(), nullptr);
}

// Every stepper of every entry dialog takes the focus in its form's tab
// order; there Up counts as its up arrow does, Down as its down arrow, and
// the wheel turned up or down over it as the up or down arrow.
TEST_F(Teclas, TabLlegaACadaFlechaYTeclasYRuedaCuentanComoSusFlechas) {
  struct Caso {
    Dialogo dialogo;
    const char* salida;
  };
  const Caso casos[] = {{kIluminacion, "CANCELAR_ENTRA"},
                        {kFases, "Command2"},
                        {kSidereo, "Command3"},
                        {kJulianoExacto, "SAL_JUL"},
                        {kGeneral, "CANCELAR_ENTRA"}};
  auto rueda = [](QScrollBar* f, int angulo) {
    const QPointF p(f->width() / 2.0, f->height() / 2.0);
    QWheelEvent e(p, f->mapToGlobal(p), QPoint(), QPoint(0, angulo), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(f, &e);
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dialogo.nombre);
    abrir(c.dialogo);
    std::vector<QScrollBar*> flechas;
    for (QScrollBar* f : dialogo()->findChildren<QScrollBar*>())
      if (f->inherits("app::Flecha") && f->isVisible() && f->isEnabled()) flechas.push_back(f);
    ASSERT_FALSE(flechas.empty());

    // Tab, from the control that has the focus at opening, round the form.
    std::set<QWidget*> alcanzados;
    for (int i = 0; i < 80 && alcanzados.size() < flechas.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* f = QApplication::focusWidget();
      ASSERT_NE(f, nullptr);
      EXPECT_TRUE(dialogo()->isAncestorOf(f)) << f->objectName().toStdString();
      if (f->inherits("app::Flecha")) alcanzados.insert(f);
    }
    for (QScrollBar* f : flechas) EXPECT_TRUE(alcanzados.count(f)) << f->objectName().toStdString();

    for (QScrollBar* f : flechas) {
      SCOPED_TRACE(f->objectName().toStdString());
      const QByteArray nombre = f->objectName().toLatin1();
      // Below its top end, so that the up arrow has somewhere to go.
      if (f->value() == f->maximum()) flecha(nombre.constData(), -1);
      const int desde = f->value();
      flecha(nombre.constData(), +1);
      const int arriba = f->value();
      ASSERT_GT(arriba, desde);
      flecha(nombre.constData(), -1);
      ASSERT_EQ(f->value(), desde);

      f->setFocus();
      QTest::keyClick(f, Qt::Key_Up);
      EXPECT_EQ(f->value(), arriba);
      QTest::keyClick(f, Qt::Key_Down);
      EXPECT_EQ(f->value(), desde);
      rueda(f, 120);
      EXPECT_EQ(f->value(), arriba);
      rueda(f, -120);
      EXPECT_EQ(f->value(), desde);
    }
    clic(c.salida);
    QApplication::processEvents();
  }
}
