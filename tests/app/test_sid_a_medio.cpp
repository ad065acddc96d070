// The sidereal-to-civil dialog driven as a user would, from "Sidéreo a
// Oficial" to the civil time in its notice: the stored request shown at
// opening (held within the arrows' ranges), the notice and its "Continuar",
// the refusals (hemispheres, zone notice), the world cities, the Argentine
// place dialog and "Cancelar". The conversion runs on the delivered SI_SI.DBF.
#include "app/controles.h"
#include "app/sid_a_medio.h"
#include "display/lugar_dialogo.h"
#include "entorno.h"
#include "time/sidereo_oficial.h"

#include <QFile>
#include <QListWidget>
#include <QMenu>

namespace {

class SidAMedio : public Entorno {
 protected:
  SidAMedio() { nombre_dialogo = "SID_A_MEDIO"; }

  bool menus_activos() { return ventana->menu("TISE")->menuAction()->isEnabled(); }
  bool habilitado(QWidget* w) {
    for (; w; w = w->parentWidget())
      if (!w->isEnabled()) return false;
    return true;
  }
  void abrir() {
    elegir("TIS1", 2);
    QApplication::processEvents();
    ASSERT_NE(dialogo(), nullptr);
  }
  void pulsar(const char* nombre) {
    clic(nombre);
    QApplication::processEvents();
  }
  QString lista(const char* nombre) { return control<QComboBox>(nombre)->currentText(); }
  // The stored request of the tests: 15 March, 17:48:27, 58°22'54" W, zone 3 h W.
  void guardar_pedido() {
    for (const auto& [campo, valor] : std::initializer_list<std::pair<const char*, const char*>>{
             {"D_FECHA", "15"}, {"M_FECHA", "03"}, {"H_OFICIAL", "17"}, {"M_OFICIAL", "48"}, {"S_OFICIAL", "27"},
             {"G_LONG", "058"}, {"M_LONG", "22"}, {"S_LONG", "54"}, {"SIGNO_LO", "-"}, {"H_HUSO", "03"},
             {"M_HUSO", "00"}, {"SIGNO_HU", "-"}})
      guardar_en_entra(campo, QLatin1String(valor));
  }
  // The civil time the conversion gives for the boxes as they stand.
  QString esperado(double clave, double h, double m, double s, double longitud, double huso) {
    return SIDEREO_A_OFICIAL(TablaSidereo::cargar(), h, m, s, clave, longitud, huso);
  }
};

const double kLongitud = -(58 + 22 / 60.0 + 54 / 3600.0);

}  // namespace

TEST_F(SidAMedio, AbreDesdeElMenuConElPedidoGuardado) {
  guardar_pedido();
  abrir();
  EXPECT_FALSE(menus_activos());
  EXPECT_EQ(estado().FORM_ENTRADA, 2);
  EXPECT_EQ(estado().HAY_SALIDA, 0);
  EXPECT_EQ(control<QLabel>("Label37")->text(),
            QString::fromUtf8("Cálculo de la Hora Oficial a partir de la Hora Sidérea"));
  EXPECT_EQ(texto("Text1"), "15");
  EXPECT_TRUE(lista("Combo1").startsWith("03"));
  EXPECT_EQ(control<QLabel>("Label38")->text(), QString::fromUtf8("Día (1-31):"));
  EXPECT_EQ(texto("Text3"), "2026");
  // The stored civil time is the first sidereal time.
  EXPECT_EQ(QStringList({lista("Combo6"), lista("Combo7"), lista("Combo8")}), QStringList({"17", "48", "27"}));
  EXPECT_EQ(QStringList({texto("Text9"), texto("Text10"), texto("Text11")}), QStringList({"058", "22", "54"}));
  EXPECT_EQ(QList<int>({valor("VScroll8"), valor("VScroll9"), valor("VScroll10"), valor("VScroll11")}),
            QList<int>({58, 22, 54, 3}));
  EXPECT_TRUE(tildada("Check4"));
  EXPECT_TRUE(tildada("Check6"));
  // No latitude group; its own button names.
  EXPECT_EQ(control<QLineEdit>("Text6"), nullptr);
  EXPECT_EQ(control<QCheckBox>("Check1"), nullptr);
  EXPECT_EQ(control<QPushButton>("Command2")->text(), "Calcular");
  EXPECT_EQ(control<QPushButton>("Command3")->text(), "Cancelar");
  EXPECT_NE(control<QPushButton>("Command1"), nullptr);
  EXPECT_TRUE(QFile::exists(carpeta.archivo("SALIDA.TXT")));
}

TEST_F(SidAMedio, ValoresGuardadosFueraDeLasFlechasSeRecortan) {
  guardar_pedido();
  guardar_en_entra("M_HUSO", "45");
  guardar_en_entra("G_LONG", "185");
  abrir();
  EXPECT_EQ(texto("Text13"), "30");
  EXPECT_EQ(valor("VScroll12"), 30);
  EXPECT_EQ(texto("Text9"), "179");
  EXPECT_EQ(valor("VScroll8"), 179);
}

TEST_F(SidAMedio, CalcularMuestraLaHoraYElDialogoQueda) {
  guardar_pedido();
  abrir();
  pulsar("Command2");
  QWidget* aviso = abierta("F_SID_A_MEDIO");
  ASSERT_NE(aviso, nullptr);
  EXPECT_EQ(aviso->findChild<QLabel*>("Label2")->text(), esperado(20260315, 17, 48, 27, kLongitud, -3));
  EXPECT_EQ(aviso->findChild<QLabel*>("Label1")->text(), "Hora Oficial");
  EXPECT_TRUE(texto_de(aviso).contains(QString::fromUtf8("Boletín D de la IERS")));
  EXPECT_FALSE(habilitado(dialogo()));
  EXPECT_TRUE(mensajes.empty());
  continuar(aviso);
  EXPECT_EQ(abierta("F_SID_A_MEDIO"), nullptr);
  ASSERT_NE(dialogo(), nullptr);
  EXPECT_TRUE(habilitado(dialogo()));
  EXPECT_EQ(lista("Combo6"), "17");
  EXPECT_FALSE(menus_activos());

  // Another day and sidereal time: a new notice.
  flecha("VScroll1", +1);
  elegir_en_lista("Combo6", "05");
  pulsar("Command2");
  aviso = abierta("F_SID_A_MEDIO");
  ASSERT_NE(aviso, nullptr);
  EXPECT_EQ(aviso->findChild<QLabel*>("Label2")->text(), esperado(20260316, 5, 48, 27, kLongitud, -3));
  continuar(aviso);
  // Nothing is stored and no report is written.
  EXPECT_EQ(estado().HAY_SALIDA, 0);
  EXPECT_FALSE(QFile::exists(carpeta.archivo("SALIDA_M.TXT")));
}

TEST_F(SidAMedio, SinHemisferioYAvisoDeHuso) {
  guardar_pedido();
  abrir();
  // The longitude without its box: its message, and then the zone check,
  // in which an unticked pair counts as east: 58° E is far from the zone
  // 3 h W, so the zone notice follows. No civil time is shown.
  pulsar("Check4");
  ASSERT_FALSE(tildada("Check4"));
  pulsar("Command2");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].texto, QString::fromUtf8("Debe ingresar la ubicación (Este/Oeste) de la Longitud"));
  EXPECT_EQ(mensajes[0].titulo, QString::fromUtf8("Faltan datos para el cálculo"));
  QWidget* aviso = abierta("SOBRE_HUSO");
  ASSERT_NE(aviso, nullptr);
  EXPECT_EQ(abierta("F_SID_A_MEDIO"), nullptr);
  EXPECT_FALSE(habilitado(dialogo()));
  // Its "Continuar" hands back this dialog with its inputs.
  continuar(aviso);
  ASSERT_NE(dialogo(), nullptr);
  EXPECT_TRUE(habilitado(dialogo()));
  EXPECT_EQ(texto("Text9"), "058");
  EXPECT_FALSE(tildada("Check4"));

  // Longitude and zone at zero without boxes pass and convert at Greenwich.
  mensajes.clear();
  for (const char* f : {"VScroll8", "VScroll9", "VScroll10", "VScroll11"}) control<app::Flecha>(f)->fijar(0);
  EXPECT_FALSE(tildada("Check5"));
  EXPECT_FALSE(tildada("Check6"));
  pulsar("Command2");
  EXPECT_TRUE(mensajes.empty());
  aviso = abierta("F_SID_A_MEDIO");
  ASSERT_NE(aviso, nullptr);
  EXPECT_EQ(aviso->findChild<QLabel*>("Label2")->text(), esperado(20260315, 17, 48, 27, 0, 0));
  continuar(aviso);

  // A zone of 0 h 30 min without its box: its message alone.
  control<app::Flecha>("VScroll12")->fijar(30);
  pulsar("Command2");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].texto, QString::fromUtf8("Debe Ingresar la Ubicación (Este/Oeste) del Huso"));
  EXPECT_EQ(abierta("F_SID_A_MEDIO"), nullptr);
  EXPECT_EQ(abierta("SOBRE_HUSO"), nullptr);
  EXPECT_TRUE(habilitado(dialogo()));
}

TEST_F(SidAMedio, CiudadDelMundo) {
  guardar_pedido();
  abrir();
  elegir_en_lista("Combo2", "Nuuk");
  EXPECT_EQ(QStringList({texto("Text9"), texto("Text10")}), QStringList({"051", "44"}));
  EXPECT_TRUE(tildada("Check4"));
  EXPECT_EQ(QStringList({texto("Text12"), texto("Text13")}), QStringList({"02", "00"}));
  EXPECT_TRUE(tildada("Check6"));
  pulsar("Command2");
  QWidget* aviso = abierta("F_SID_A_MEDIO");
  ASSERT_NE(aviso, nullptr);
  EXPECT_EQ(aviso->findChild<QLabel*>("Label2")->text(),
            esperado(20260315, 17, 48, 27, -(51 + 44 / 60.0), -2));
  continuar(aviso);
}

TEST_F(SidAMedio, LugarArgentinoYCalculo) {
  guardar_pedido();
  abrir();
  pulsar("Command1");
  QWidget* sel = abierta("SEL_LUGAR_800");
  ASSERT_NE(sel, nullptr);
  EXPECT_FALSE(habilitado(dialogo()));
  auto* lugar = qobject_cast<lugares::SelLugar*>(sel);
  ASSERT_NE(lugar, nullptr);
  // Over this dialog, which receives the place; no title until a province.
  EXPECT_EQ(lugar->abridor(), dialogo());
  EXPECT_EQ(lugar->Label1->text(), "");
  const int p = lugar->Combo1->findText(QString::fromUtf8("Antártida"), Qt::MatchContains);
  ASSERT_GE(p, 0);
  lugar->Combo1->setCurrentIndex(p);
  Q_EMIT lugar->Combo1->activated(p);
  const auto filas = lugar->List1->findItems("Base Belgrano II", Qt::MatchExactly);
  ASSERT_EQ(filas.size(), 1);
  lugar->List1->setCurrentItem(filas[0]);
  if (!lugar->Check2->isChecked()) lugar->Check2->click();  // "Invierno"
  QTest::mouseClick(lugar->ACEPTAR, Qt::LeftButton);
  QApplication::processEvents();

  EXPECT_EQ(abierta("SEL_LUGAR_800"), nullptr);
  ASSERT_NE(dialogo(), nullptr);
  EXPECT_TRUE(habilitado(dialogo()));
  EXPECT_EQ(QStringList({texto("Text9"), texto("Text10")}), QStringList({"034", "38"}));
  EXPECT_FALSE(tildada("Check3"));
  EXPECT_TRUE(tildada("Check4"));
  EXPECT_EQ(texto("Text12"), "03");
  EXPECT_FALSE(tildada("Check5"));
  EXPECT_TRUE(tildada("Check6"));
  EXPECT_EQ(QList<int>({valor("VScroll8"), valor("VScroll9"), valor("VScroll11")}), QList<int>({34, 38, 3}));
  pulsar("Command2");
  QWidget* aviso = abierta("F_SID_A_MEDIO");
  ASSERT_NE(aviso, nullptr);
  const double segundos = texto("Text11").toDouble();
  EXPECT_EQ(aviso->findChild<QLabel*>("Label2")->text(),
            esperado(20260315, 17, 48, 27, -(34 + 38 / 60.0 + segundos / 3600), -3));
  continuar(aviso);
}

TEST_F(SidAMedio, CancelarCierraYEnciendeLosMenus) {
  abrir();
  pulsar("Command3");
  EXPECT_EQ(dialogo(), nullptr);
  EXPECT_TRUE(menus_activos());
  EXPECT_EQ(abierta("F_SID_A_MEDIO"), nullptr);
}
