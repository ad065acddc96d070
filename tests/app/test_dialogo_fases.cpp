// The phase dialogs driven offscreen from "Luna", "Fases": LUNA_FASES with
// its lists, zone and day rules; SAL_FASES with its picture, help and
// printout; IMP_FASE with both tables; the printouts read back from PDF.
#include "espera_prueba.h"
#include "app/controles.h"
#include "app/imp_fase.h"
#include "app/luna_fases.h"
#include "display/impresion.h"
#include "display/marco.h"
#include "entorno.h"
#include "texto_pdf.h"
#include "foundations/informe.h"

#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

namespace {

// A printer that keeps the pages it is given, one PDF file each.
class ImpresoraHojas : public impresion::Impresora {
 public:
  explicit ImpresoraHojas(QString carpeta) : carpeta_(std::move(carpeta)) {}
  bool imprimir(const QString&, bool, QWidget*) override { return false; }
  bool imprimir_hoja(const impresion::Hoja& hoja, QWidget* padre) override {
    hojas.push_back(hoja.textos());
    impresion::ImpresoraPdf pdf(QStringLiteral("%1/hoja%2.pdf").arg(carpeta_).arg(hojas.size()));
    return pdf.imprimir_hoja(hoja, padre);
  }
  std::vector<QStringList> hojas;

 private:
  QString carpeta_;
};

// The middle, in centimetres from the paper's left edge, of what is drawn
// between two heights (centimetres from the top) of a PDF's first page, read
// from the page rendered by pdftoppm; -1 when nothing is.
double medio_dibujado_cm(const QString& pdf, double desde_cm, double hasta_cm) {
  const QString pdftoppm = QFileInfo(QStringLiteral(VELDRANA_PDFTOTEXT)).dir().filePath("pdftoppm");
  QTemporaryDir dir;
  QProcess p;
  p.start(pdftoppm, {"-r", "50", "-gray", "-png", "-singlefile", pdf, dir.filePath("hoja")});
  p.waitForFinished(kEsperaColgada);
  const QImage hoja(dir.filePath("hoja.png"));
  const double px_cm = 50 / 2.54;
  int x0 = hoja.width(), x1 = -1;
  for (int y = int(desde_cm * px_cm); y < int(hasta_cm * px_cm) && y < hoja.height(); ++y)
    for (int x = 0; x < hoja.width(); ++x)
      if (qGray(hoja.pixel(x, y)) < 200) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
      }
  return x1 < 0 ? -1 : (x0 + x1 + 1) / 2.0 / px_cm;
}

class DialogoFases : public Entorno {
 protected:
  void SetUp() override {
    Entorno::SetUp();
    nombre_dialogo = "LUNA_FASES";
    auto i = std::make_unique<ImpresoraHojas>(pdfs.path());
    impresora = i.get();
    impresion::instalar_impresora(std::move(i));
  }
  void TearDown() override {
    impresion::instalar_impresora(nullptr);
    Entorno::TearDown();
  }
  void abrir() {
    elegir("DFAL");
    QApplication::processEvents();
    ASSERT_NE(dialogo(), nullptr);
  }
  app::LUNA_FASES* luna() { return app::LUNA_FASES::actual(); }
  QComboBox* combo(const char* n) { return control<QComboBox>(n); }
  int filas_lun_loc() { return platform::BaseDatos("F_LUNA.mdb").valor("SELECT COUNT(*) FROM LUN_LOC").toInt(); }
  // A control of another open window.
  template <class T>
  T* de(const char* ventana, const char* nombre) {
    QWidget* w = abierta(ventana);
    return w ? w->findChild<T*>(QLatin1String(nombre)) : nullptr;
  }
  void fecha(int dia, int mes) {
    combo("Combo3")->setCurrentIndex(mes - 1);
    control<app::Flecha>("VScroll1")->fijar(dia);
  }

  QTemporaryDir pdfs;
  ImpresoraHojas* impresora = nullptr;
};

}  // namespace

TEST_F(DialogoFases, SeAbreConLasListasYElHusoGuardado) {
  // The item is enabled and switches the six menus off.
  abrir();
  EXPECT_FALSE(ventana->menu("LUNA")->menuAction()->isEnabled());
  EXPECT_TRUE(abierta("LUNA_FASES"));
  // Zone -03:00 of the delivered request.
  EXPECT_TRUE(tildada("Check6"));
  EXPECT_FALSE(tildada("Check5"));
  EXPECT_EQ(texto("Text12"), "03");
  EXPECT_EQ(texto("Text13"), "00");
  EXPECT_EQ(texto("Text1"), "01");
  EXPECT_EQ(texto("Text3"), "2026");
  EXPECT_EQ(combo("Combo3")->currentText(), "01-Enero");
  EXPECT_EQ(control<QLabel>("Label38")->text(), QString::fromUtf8("Día (1-31):"));
  EXPECT_EQ(control<QPushButton>("Command4")->text(), QString::fromUtf8("Nuevo Cálculo"));
  // Both lists hold the year's phases; the local one three hours behind.
  QComboBox* ut = combo("Combo1");
  QComboBox* local = combo("Combo2");
  ASSERT_GE(ut->count(), 49);
  EXPECT_EQ(ut->currentIndex(), -1);
  EXPECT_EQ(ut->placeholderText(), "Fases");
  EXPECT_EQ(filas_lun_loc(), local->count());
  EXPECT_EQ(ut->itemText(0), "Ene 3 10h 03m LL");
  EXPECT_EQ(local->itemText(0), "Ene 03 07h 03m LL");
  EXPECT_TRUE(mensajes.empty());
  // "Salir": the menus are on again.
  clic("Command2");
  QApplication::processEvents();
  EXPECT_EQ(dialogo(), nullptr);
  EXPECT_TRUE(ventana->menu("LUNA")->menuAction()->isEnabled());
}

TEST_F(DialogoFases, HusoGuardadoCeroOFueraDeLasFlechas) {
  // A stored zone of 00:00: both boxes clear, the local list at the UT
  // hours, no message.
  guardar_en_entra("H_HUSO", "00");
  guardar_en_entra("SIGNO_HU", " ");
  abrir();
  EXPECT_FALSE(tildada("Check5"));
  EXPECT_FALSE(tildada("Check6"));
  EXPECT_EQ(combo("Combo2")->itemText(0), "Ene 03 10h 03m LL");
  EXPECT_TRUE(mensajes.empty());
  clic("Command2");
  // A stored zone the arrows cannot give shows the nearest they can.
  guardar_en_entra("H_HUSO", "15");
  guardar_en_entra("M_HUSO", "45");
  guardar_en_entra("SIGNO_HU", "+");
  abrir();
  EXPECT_EQ(texto("Text12"), "13");
  EXPECT_EQ(texto("Text13"), "30");
  EXPECT_TRUE(tildada("Check5"));
  EXPECT_EQ(combo("Combo2")->itemText(0), "Ene 03 23h 33m LL");
}

TEST_F(DialogoFases, HusoSinHemisferioYDiasDelMes) {
  abrir();
  const int items = combo("Combo2")->count();
  // Zone 05:00 with neither box: refused, the list kept, LUN_LOC empty.
  control<app::Flecha>("VScroll11")->fijar(5);
  control<QCheckBox>("Check6")->setChecked(false);
  clic("Command4");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].titulo, QString::fromUtf8("Faltan datos para el cálculo"));
  EXPECT_EQ(mensajes[0].texto, QString::fromUtf8("Debe Ingresar la Ubicación (Este/Oeste) del Huso       "));
  EXPECT_EQ(combo("Combo2")->count(), items);
  EXPECT_EQ(filas_lun_loc(), 0);
  clic("Command1");
  EXPECT_EQ(mensajes.size(), 2u);
  EXPECT_FALSE(abierta("SAL_FASES"));
  // Zone 00:00: both boxes stay clear and the lists are the same.
  control<app::Flecha>("VScroll11")->fijar(0);
  clic("Check5");
  EXPECT_FALSE(tildada("Check5"));
  clic("Command4");
  EXPECT_EQ(mensajes.size(), 2u);
  EXPECT_EQ(combo("Combo2")->itemText(0), "Ene 03 10h 03m LL");
  // Ticking Oeste clears Este when the zone is not 00:00.
  control<app::Flecha>("VScroll12")->fijar(30);
  clic("Check5");
  clic("Check6");
  EXPECT_TRUE(tildada("Check6"));
  EXPECT_FALSE(tildada("Check5"));
  QString huso, anio;
  luna()->ARMA_HUSO_FASES(huso, anio);
  EXPECT_EQ(huso, "-00:30");
  EXPECT_EQ(anio, "2026");
  // February 2026 has 28 days; April after a 31st, 30.
  fecha(30, 1);
  combo("Combo3")->setCurrentIndex(1);
  EXPECT_EQ(control<QLabel>("Label38")->text(), QString::fromUtf8("Día (1-28):"));
  EXPECT_EQ(texto("Text1"), "28");
  fecha(31, 1);
  combo("Combo3")->setCurrentIndex(3);
  EXPECT_EQ(texto("Text1"), "30");
  // The month list takes only its twelve months.
  EXPECT_FALSE(combo("Combo3")->isEditable());
  EXPECT_EQ(combo("Combo3")->count(), 12);
}

TEST_F(DialogoFases, CalcularFaseMuestraElResultadoSobreElDialogo) {
  abrir();
  fecha(3, 1);
  clic("Command1");
  QWidget* sal = abierta("SAL_FASES");
  ASSERT_NE(sal, nullptr);
  EXPECT_FALSE(marco::habilitado(dialogo()));
  auto etiqueta = [&](const char* n) { return sal->findChild<QLabel*>(n)->text(); };
  EXPECT_EQ(etiqueta("Label1"), "LUNA LLENA");
  EXPECT_EQ(etiqueta("Label2"), "03/01/26");
  EXPECT_EQ(etiqueta("Label3"), "CUARTO MENGUANTE");
  EXPECT_EQ(etiqueta("Label5"), "Menguante");
  EXPECT_EQ(etiqueta("Label6"), "03/01/26");
  EXPECT_EQ(etiqueta("Label7"), QString::fromUtf8("Fracción Iluminada del Disco Lunar a las 12 hs UT"));
  EXPECT_EQ(etiqueta("Label8"), "100 %");
  EXPECT_FALSE(sal->findChild<QLabel*>("Picture1")->pixmap().isNull());
  // Size and place from LUNA_FASES: its width - 3228, height - 2515 twips,
  // centred across it and a little below its middle.
  const marco::Rect l = marco::rect(dialogo()), s = marco::rect(sal);
  EXPECT_NEAR(s.ancho, l.ancho - 3228, 15);
  EXPECT_NEAR(s.alto, l.alto - 2515, 15);
  EXPECT_NEAR(s.izquierda, l.izquierda + (l.ancho - s.ancho) / 2, 15);
  EXPECT_NEAR(s.arriba, l.arriba + (l.alto - s.alto) / 2.1, 15);
  // Every control lies within it.
  for (QWidget* c : sal->findChildren<QPushButton*>())
    EXPECT_TRUE(sal->rect().contains(c->geometry())) << c->objectName().toStdString();

  // Help: the dialog takes no input until Esc closes the viewer.
  QTest::mouseClick(sal->findChild<QPushButton*>("Command3"), Qt::LeftButton);
  QWidget* ayuda = abierta("T_AYUDA");
  ASSERT_NE(ayuda, nullptr);
  EXPECT_EQ(estado().TEMA_AYUDA, 1);
  EXPECT_FALSE(marco::habilitado(sal));
  QTest::keyClick(ayuda->findChild<QWidget*>("RichTextBox1"), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(marco::habilitado(sal));

  // "Salir": LUNA_FASES takes input again.
  QTest::mouseClick(sal->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(abierta("SAL_FASES"));
  EXPECT_TRUE(marco::habilitado(dialogo()));
}

TEST_F(DialogoFases, ImprimirElResultadoDosVeces) {
  abrir();
  fecha(5, 3);
  clic("Command1");
  QWidget* sal = abierta("SAL_FASES");
  ASSERT_NE(sal, nullptr);
  for (int i = 0; i < 2; ++i) QTest::mouseClick(sal->findChild<QPushButton*>("Command2"), Qt::LeftButton);
  ASSERT_EQ(impresora->hojas.size(), 2u);
  EXPECT_EQ(impresora->hojas[0], impresora->hojas[1]);
  const QStringList& h = impresora->hojas[0];
  ASSERT_EQ(h.size(), 5);
  EXPECT_EQ(h[0], QString::fromUtf8("Fase de la Luna del día 05/03/26:  Menguante"));
  EXPECT_EQ(h[1], "Huso: -03:00");
  EXPECT_EQ(h[2], "LUNA LLENA  03/03/26             CUARTO MENGUANTE  11/03/26");
  EXPECT_EQ(h[3], QString::fromUtf8("Fracción Iluminada del Disco Lunar a las 12 hs UT"));
  EXPECT_TRUE(h[4].endsWith(" %"));
  const QString pdf = texto_pdf(pdfs.filePath("hoja1.pdf"));
  for (const QString& l : h) EXPECT_TRUE(pdf.contains(l.simplified())) << l.toStdString() << "\n" << pdf.toStdString();
  EXPECT_TRUE(marco::habilitado(sal));
}

TEST_F(DialogoFases, ImprimirLasTablasDeFases) {
  abrir();
  const int local = combo("Combo2")->count();
  clic("Command3");
  QWidget* imp = abierta("IMP_FASE");
  ASSERT_NE(imp, nullptr);
  EXPECT_FALSE(marco::habilitado(dialogo()));
  auto* uno = imp->findChild<QCheckBox*>("Check1");
  auto* dos = imp->findChild<QCheckBox*>("Check2");
  auto* imprimir = imp->findChild<QPushButton*>("Command1");
  // No box: refused, nothing printed, the title kept.
  QTest::mouseClick(imprimir, Qt::LeftButton);
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].titulo, "Imposible Imprimir !!");
  EXPECT_EQ(mensajes[0].texto, QString::fromUtf8("Debe Seleccionar una Opción !!"));
  EXPECT_TRUE(impresora->hojas.empty());
  EXPECT_EQ(imp->findChild<QLabel*>("Label3")->text(), QString::fromUtf8("Impresión de Fases"));
  // The boxes exclude each other.
  uno->setChecked(true);
  dos->setChecked(true);
  EXPECT_FALSE(uno->isChecked());
  dos->setChecked(false);
  EXPECT_FALSE(uno->isChecked());

  uno->setChecked(true);
  QTest::mouseClick(imprimir, Qt::LeftButton);
  EXPECT_EQ(imp->findChild<QLabel*>("Label3")->text(), "Desea Imprimir otra copia?");
  ASSERT_EQ(impresora->hojas.size(), 1u);
  QStringList h = impresora->hojas[0];
  EXPECT_EQ(h.mid(0, 3), QStringList({QString::fromUtf8("Almanaque Astronómico"),
                                       QString::fromUtf8("República Argentina"),
                                       QString::fromUtf8("Cálculos para el año 2026")}));
  EXPECT_EQ(h[3], QString::fromUtf8("Fases en UT Año: 2026"));
  EXPECT_EQ(h[4], QString::fromUtf8("    Mes       Día   Hora    Luna"));
  EXPECT_EQ(h[5], "Enero         3   10h 03m   LL");
  EXPECT_EQ(h.size(), 5 + combo("Combo1")->count() + 2);
  EXPECT_EQ(h[h.size() - 2], "LN:Luna Nueva; CC:Cuarto Creciente; LL:Luna Llena; CM:Cuarto Menguante");
  EXPECT_TRUE(h.last().startsWith(QString::fromUtf8("Fecha de Impresión: ")));
  const QString pdf = texto_pdf(pdfs.filePath("hoja1.pdf"));
  for (const QString& l : h) EXPECT_TRUE(pdf.contains(l.simplified())) << l.toStdString();

  // Zone time, twice: the same rows, titled with the zone they were built
  // for even after the boxes changed; LUN_LOC keeps them.
  dos->setChecked(true);
  marco::habilitar(dialogo(), true);
  control<app::Flecha>("VScroll11")->fijar(5);
  marco::habilitar(dialogo(), false);
  for (int i = 0; i < 2; ++i) QTest::mouseClick(imprimir, Qt::LeftButton);
  ASSERT_EQ(impresora->hojas.size(), 3u);
  EXPECT_EQ(impresora->hojas[1], impresora->hojas[2]);
  h = impresora->hojas[1];
  EXPECT_EQ(h[3], QString::fromUtf8("Fases en Hora Oficial Año: 2026 Huso: -03:00"));
  EXPECT_EQ(h[5], "Enero        03   07h 03m   LL");
  EXPECT_EQ(h.size(), 5 + local + 2);
  EXPECT_EQ(filas_lun_loc(), local);
  EXPECT_TRUE(texto_pdf(pdfs.filePath("hoja2.pdf")).contains("Fases en Hora Oficial"));

  // "&Cancelar": LUNA_FASES takes input again.
  QTest::mouseClick(imp->findChild<QPushButton*>("Command2"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(abierta("IMP_FASE"));
  EXPECT_TRUE(marco::habilitado(dialogo()));
}

TEST_F(DialogoFases, SinFasesEnHoraOficialNoSeImprimeNada) {
  abrir();
  // A refused "Nuevo Cálculo" leaves LUN_LOC empty.
  control<app::Flecha>("VScroll11")->fijar(5);
  control<QCheckBox>("Check6")->setChecked(false);
  clic("Command4");
  ASSERT_EQ(mensajes.size(), 1u);
  clic("Command3");
  QWidget* imp = abierta("IMP_FASE");
  ASSERT_NE(imp, nullptr);
  imp->findChild<QCheckBox*>("Check2")->setChecked(true);
  QTest::mouseClick(imp->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_EQ(mensajes[1].titulo, "Imposible Imprimir !!");
  EXPECT_TRUE(impresora->hojas.empty());
  EXPECT_EQ(imp->findChild<QLabel*>("Label3")->text(), QString::fromUtf8("Impresión de Fases"));
}

// "Calcular Fase" after the zone boxes changed: the local list, LUN_LOC and
// the zone-time printout follow the boxes, without "Nuevo Cálculo".
TEST_F(DialogoFases, CalcularFaseConOtroHusoRehaceLaListaLocal) {
  abrir();
  // From Este 09, built with "Nuevo Cálculo".
  control<QCheckBox>("Check6")->setChecked(false);
  control<QCheckBox>("Check5")->setChecked(true);
  control<app::Flecha>("VScroll11")->fijar(9);
  clic("Command4");
  ASSERT_EQ(combo("Combo2")->itemText(0), "Ene 03 19h 03m LL");
  const struct {
    bool este;
    int horas;
    const char *primera, *huso, *fila;
  } casos[] = {
      {false, 3, "Ene 03 07h 03m LL", "-03:00", "Enero        03   07h 03m   LL"},
      {true, 5, "Ene 03 15h 03m LL", "+05:00", "Enero        03   15h 03m   LL"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.huso);
    control<QCheckBox>(c.este ? "Check6" : "Check5")->setChecked(false);
    control<QCheckBox>(c.este ? "Check5" : "Check6")->setChecked(true);
    control<app::Flecha>("VScroll11")->fijar(c.horas);
    fecha(5, 3);
    clic("Command1");
    QWidget* sal = abierta("SAL_FASES");
    ASSERT_NE(sal, nullptr);
    EXPECT_EQ(combo("Combo2")->itemText(0), c.primera);
    EXPECT_EQ(filas_lun_loc(), combo("Combo2")->count());
    EXPECT_EQ(luna()->huso_lun_loc(), c.huso);
    // The result's printout and the zone-time table carry the same zone.
    const size_t antes = impresora->hojas.size();
    QTest::mouseClick(sal->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    ASSERT_EQ(impresora->hojas.size(), antes + 1);
    EXPECT_EQ(impresora->hojas.back()[1], QStringLiteral("Huso: ") + c.huso);
    QTest::mouseClick(sal->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QApplication::processEvents();
    clic("Command3");
    QWidget* imp = abierta("IMP_FASE");
    ASSERT_NE(imp, nullptr);
    imp->findChild<QCheckBox*>("Check2")->setChecked(true);
    QTest::mouseClick(imp->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    ASSERT_EQ(impresora->hojas.size(), antes + 2);
    const QStringList& h = impresora->hojas.back();
    EXPECT_EQ(h[3], QString::fromUtf8("Fases en Hora Oficial Año: 2026 Huso: ") + c.huso);
    EXPECT_EQ(h[5], c.fila);
    QTest::mouseClick(imp->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(marco::habilitado(dialogo()));
  }
  EXPECT_TRUE(mensajes.empty());
}

// The phase printouts on paper: the result of a date and both tables. No text
// nearer than 15 mm to the paper's edge, type of 8 points or more, every line
// printed, the tables' titles centred over their rows within one letter; the
// rows of the UT table, days of one digit and of two, in aligned columns.
TEST_F(DialogoFases, LasHojasDeFasesEnElPapel) {
  abrir();
  fecha(5, 3);
  clic("Command1");
  QWidget* sal = abierta("SAL_FASES");
  ASSERT_NE(sal, nullptr);
  QTest::mouseClick(sal->findChild<QPushButton*>("Command2"), Qt::LeftButton);
  QTest::mouseClick(sal->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  QApplication::processEvents();
  clic("Command3");
  QWidget* imp = abierta("IMP_FASE");
  ASSERT_NE(imp, nullptr);
  for (const char* casilla : {"Check1", "Check2"}) {
    imp->findChild<QCheckBox*>(casilla)->setChecked(true);
    QTest::mouseClick(imp->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  }
  ASSERT_EQ(impresora->hojas.size(), 3u);

  struct Caso {
    const char* nombre;
    int hoja;
    bool tabla;  // the page's fifth line (the column heading) to its third last are the table
  };
  const Caso casos[] = {{"fase del día", 0, false}, {"fases en UT", 1, true}, {"fases en hora oficial", 2, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const QStringList& h = impresora->hojas[c.hoja];
    const QStringList tabla = c.tabla ? h.mid(4, h.size() - 6) : QStringList();
    QStringList titulos = h;
    for (const QString& f : tabla) titulos.removeOne(f);
    const QString pdf = pdfs.filePath(QStringLiteral("hoja%1.pdf").arg(c.hoja + 1));
    const RevisionImpresa v = revisar_impresion(pdf, titulos, tabla);
    esperar_en_el_papel(v);
    if (!c.tabla) {
      // The Moon's picture, alone between the zone line and the phases
      // line, stands in the middle of the paper as the lines do.
      const double ancho_cm = disposicion_pdf(pdf).paginas.front().width() / 72 * 2.54;
      EXPECT_NEAR(medio_dibujado_cm(pdf, 4.8, 6.8), ancho_cm / 2, 0.5);
      continue;
    }
    const QStringList filas = tabla.mid(1);
    ASSERT_GT(filas.size(), 40);

    // Each column's words start (the day's: end) at one place in every row.
    const DisposicionPdf d = disposicion_pdf(pdf);
    QStringList simples;
    for (const QString& f : filas) simples << f.simplified();
    std::vector<std::vector<double>> columnas(5);
    int dias_de_una_cifra = 0;
    for (const LineaPdf& l : lineas_pdf(d)) {
      if (!simples.contains(l.texto)) continue;
      std::vector<PalabraPdf> palabras;
      for (const PalabraPdf& p : d.palabras)
        if (p.pagina == l.pagina && std::abs(p.y0 - l.y0) <= 1) palabras.push_back(p);
      std::sort(palabras.begin(), palabras.end(), [](const PalabraPdf& a, const PalabraPdf& b) { return a.x0 < b.x0; });
      ASSERT_EQ(palabras.size(), 5u) << l.texto.toStdString();
      for (int k = 0; k < 5; ++k) columnas[k].push_back(k == 1 ? palabras[k].x1 : palabras[k].x0);
      if (palabras[1].texto.size() == 1) ++dias_de_una_cifra;
    }
    if (c.hoja == 1) {
      EXPECT_GT(dias_de_una_cifra, 5);
    }
    for (const std::vector<double>& col : columnas) {
      ASSERT_EQ(col.size(), size_t(filas.size()));
      const auto [menor, mayor] = std::minmax_element(col.begin(), col.end());
      EXPECT_LT(*mayor - *menor, 0.5) << "columna " << (&col - columnas.data());
    }
  }
}
