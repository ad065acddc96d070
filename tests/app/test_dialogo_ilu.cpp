// The daylight entry dialog driven as a user would, from the menu item
// "Tiempo de Iluminación" to the report in the two-box viewer: the stored
// place shown at opening, the arrows, the world cities, the Argentine place
// dialog, the refusals (hemispheres, zone notice) and "Cancelar". The real
// daylight table runs on the delivered SI_SO.DBF.
#include "app/dat_entra_ilu.h"
#include "app/dat_entra_ilu_solicitud.h"
#include "display/letras.h"
#include "display/lugar_dialogo.h"
#include "display/visores.h"
#include "doradas.h"
#include "entorno.h"
#include "foundations/trabajo.h"
#include "platform/archivo_texto.h"
#include "platform/basedatos.h"
#include "platform/texto.h"

#include <QFile>
#include <QListWidget>
#include <QMenu>

namespace {

const QString kTitulo = QString::fromUtf8("Tiempo de Iluminación Solar en el Día");

class DialogoIlu : public Entorno {
 protected:
  DialogoIlu() { nombre_dialogo = "DAT_ENTRA_ILU"; }
  void SetUp() override {
    Entorno::SetUp();
    // The viewers that the program installs at start-up.
    visores::instalar_visores_informe();
  }
  void TearDown() override {
    instalar_visor_informe({});
    Entorno::TearDown();
  }

  bool menus_activos() { return ventana->menu("INFO")->menuAction()->isEnabled(); }
  bool habilitado(QWidget* w) {
    for (; w; w = w->parentWidget())
      if (!w->isEnabled()) return false;
    return true;
  }

  void abrir() {
    elegir("TIIL");
    QApplication::processEvents();
    ASSERT_NE(dialogo(), nullptr);
  }
  // A click, and the events it leaves pending.
  void pulsar(const char* nombre) {
    clic(nombre);
    QApplication::processEvents();
  }

  QByteArray bytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The rows of a golden daylight report (on this small screen the heading
  // is the small one, unlike the golden heading's).
  ::testing::AssertionResult filas_doradas(const char* caso) {
    return comparar_doradas(VELDRANA_DORADAS, caso, carpeta.ruta(), {"SALIDA.TXT"});
  }
  int filas_multiple() {
    return platform::BaseDatos("MULTIPLE.MDB").valor("SELECT count(*) FROM MULTIPLE").toInt();
  }
  int mensajes_con(const char* texto) {
    int n = 0;
    for (const MensajeVisto& m : mensajes) n += m.texto.contains(QString::fromUtf8(texto)) ? 1 : 0;
    return n;
  }

  // After an accepted request: the report in the two-box viewer, the dialog
  // gone, the menus on, MULTIPLE empty, a report that may be saved.
  void comprobar_calculado() {
    EXPECT_EQ(dialogo(), nullptr);
    EXPECT_NE(abierta("T_CTES"), nullptr);
    EXPECT_EQ(estado().VISOR_ACTIVO, 1);
    EXPECT_TRUE(menus_activos());
    EXPECT_EQ(filas_multiple(), 0);
    EXPECT_EQ(estado().HAY_SALIDA, 1);
    EXPECT_EQ(estado().CANT_FILAS, 366);
    EXPECT_EQ(estado().TIPO_CALCULO, 0);
    EXPECT_TRUE(linea_de_cabecera(kTitulo));
  }

  // Whether the report's header file holds a line that is `texto` once its
  // indent is taken off.
  bool linea_de_cabecera(const QString& texto) const {
    for (const QString& l : platform::leer_lineas(carpeta.archivo("SALIDA_TIT.TXT")))
      if (l.trimmed() == texto) return true;
    return false;
  }
};

}  // namespace

TEST_F(DialogoIlu, AbreDesdeElMenuConElLugarGuardado) {
  // An earlier request's date and kind do not matter to this dialog.
  estado().TIPO_CALCULO = 1;
  abrir();
  EXPECT_FALSE(menus_activos());
  EXPECT_EQ(control<QLabel>("Label1")->text(), kTitulo);
  EXPECT_EQ(estado().FORM_ENTRADA, iluminacion::kFormEntradaIlu);
  EXPECT_EQ(estado().HAY_SALIDA, 0);
  EXPECT_EQ(estado().ANCHO_PAGINA, std::int16_t(ventana->frameGeometry().width()));
  // The delivered request: 34°36' S, 58°22' W, zone 3 h W.
  EXPECT_EQ(QStringList({texto("Text6"), texto("Text7"), texto("Text8")}), QStringList({"34", "36", "00"}));
  EXPECT_EQ(QStringList({texto("Text9"), texto("Text10"), texto("Text11")}), QStringList({"058", "22", "00"}));
  EXPECT_EQ(QStringList({texto("Text12"), texto("Text13")}), QStringList({"03", "00"}));
  EXPECT_EQ(QList<int>({valor("VScroll5"), valor("VScroll6"), valor("VScroll8"), valor("VScroll9"), valor("VScroll11")}),
            QList<int>({34, 36, 58, 22, 3}));
  comprobar_hemisferios_entregados();
  EXPECT_GT(control<QComboBox>("Combo2")->count(), 100);
  EXPECT_EQ(control<QComboBox>("Combo2")->currentText(), "");
  // No date, time or count inputs.
  for (const char* nada : {"Text1", "Text3", "Text14", "Combo1", "Combo6"}) EXPECT_EQ(control<QWidget>(nada), nullptr);
  // The place button types its caption.
  QTest::qWait(350);
  EXPECT_TRUE(QString("Coordenadas de Ciudades Argentinas").startsWith(control<QPushButton>("CIUDADES_ARG")->text()));
  EXPECT_FALSE(control<QPushButton>("CIUDADES_ARG")->text().isEmpty());
}

// The daylight dialog's own layout and colour around the place controls it
// shares with the general dialog (design client area 10560 x 7170).
TEST_F(DialogoIlu, DisenoPropio) {
  abrir();
  EXPECT_EQ(dialogo()->palette().color(QPalette::Window), QColor(255, 224, 192));
  comprobar_rectangulos(10560, 7170,
                        {{"Label6", 120, 1080, 10215, 495},
                         {"Label17", 7440, 1800, 1215, 375},
                         {"Text9", 6240, 2040, 570, 285},
                         {"VScroll8", 6840, 2040, 255, 255},
                         {"Text13", 9600, 2640, 450, 285},
                         {"Check5", 8160, 2280, 255, 255},
                         {"Label19", 8640, 2640, 900, 285},
                         {"Combo2", 120, 480, 3135, 315},
                         {"CIUDADES_ARG", 4920, 3960, 4815, 375},
                         {"BOTON_CANT", 5160, 5520, 2175, 375},
                         {"CANCELAR_ENTRA", 7800, 5520, 2055, 375}});
  EXPECT_EQ(control<QLabel>("Label17")->font().family(), letras::familia(QStringLiteral("Times New Roman")));
  EXPECT_EQ(control<QLineEdit>("Text6")->font().family(), letras::familia(QStringLiteral("Courier")));
  // Each word beside a box is level with it: their middles on one line.
  const std::pair<const char*, const char*> palabras[] = {
      {"Label7", "Text6"},   {"Label8", "Text7"},   {"Label9", "Text8"},   {"Label10", "Text9"},
      {"Label11", "Text10"}, {"Label12", "Text11"}, {"Label18", "Text12"}, {"Label19", "Text13"}};
  for (const auto& [palabra, caja] : palabras)
    EXPECT_NEAR(control<QLabel>(palabra)->geometry().center().y(), control<QLineEdit>(caja)->geometry().center().y(), 1)
        << palabra;
}

TEST_F(DialogoIlu, LugarGuardadoConHusoDeMediaHoraYLatitudCero) {
  guardar_en_entra("SIGNO_HU", "-");
  guardar_en_entra("H_HUSO", "03");
  guardar_en_entra("M_HUSO", "30");
  guardar_en_entra("SIGNO_LA", "+");
  for (const char* c : {"G_LAT", "M_LAT", "S_LAT"}) guardar_en_entra(c, "00");
  abrir();
  EXPECT_EQ(texto("Text12"), "03");
  EXPECT_EQ(texto("Text13"), "30");
  EXPECT_TRUE(tildada("Check6"));
  EXPECT_EQ(valor("VScroll12"), 30);
  // A zero latitude keeps no hemisphere.
  EXPECT_FALSE(tildada("Check1"));
  EXPECT_FALSE(tildada("Check2"));
}

TEST_F(DialogoIlu, CalcularMuestraElInformeYCierraElDialogo) {
  const QByteArray entra_antes = bytes(carpeta.archivo("ENTRA.MDB"));
  abrir();
  // Buenos Aires of the place list, 34°37' S, 58°23' W: one minute more each.
  flecha("VScroll6", +1);
  flecha("VScroll9", +1);
  EXPECT_EQ(texto("Text7"), "37");
  EXPECT_EQ(texto("Text10"), "23");
  pulsar("BOTON_CANT");

  comprobar_calculado();
  EXPECT_TRUE(linea_de_cabecera(QString::fromUtf8(
      "Ubicación  Latitud: Sur 34°37'00\"   Longitud: Oeste 058°23'00\"  Huso Horario: Oeste 03h00m")));
  EXPECT_TRUE(filas_doradas("ilu_buenos_aires"));
  // The request is not stored.
  EXPECT_EQ(bytes(carpeta.archivo("ENTRA.MDB")), entra_antes);
  EXPECT_TRUE(mensajes.empty());

  // The heading: on this screen narrower than 801 pixels the small header,
  // its indent from the page width the dialog set at its load.
  ASSERT_LT(estado().ANCHO_PANTALLA, 801);
  const QStringList tit = platform::leer_lineas(carpeta.archivo("SALIDA_TIT.TXT"));
  // The test's main window is 1028 pixels wide: the 37-character title at 8
  // pixels a character, (1028 - 296) / 7.42 / 2 = 49.3, gets 49 blanks.
  ASSERT_EQ(estado().ANCHO_PAGINA, 1028);
  ASSERT_GT(tit.size(), 7);
  EXPECT_EQ(tit[7], QString(49, QLatin1Char(' ')) + kTitulo);
}

TEST_F(DialogoIlu, CiudadDelMundoYCalculo) {
  abrir();
  elegir_en_lista("Combo2", "Nuuk");
  EXPECT_EQ(estado().CIUDAD_MUNDO, 1);
  EXPECT_EQ(QStringList({texto("Text6"), texto("Text7")}), QStringList({"64", "12"}));
  EXPECT_TRUE(tildada("Check1"));
  EXPECT_EQ(QStringList({texto("Text9"), texto("Text10")}), QStringList({"051", "44"}));
  EXPECT_TRUE(tildada("Check4"));
  EXPECT_EQ(QStringList({texto("Text12"), texto("Text13")}), QStringList({"02", "00"}));
  EXPECT_TRUE(tildada("Check6"));
  pulsar("BOTON_CANT");
  comprobar_calculado();
  EXPECT_EQ(estado().CIUDAD_MUNDO, 0);
  EXPECT_TRUE(filas_doradas("ilu_nuuk"));
}

TEST_F(DialogoIlu, LugarArgentinoYCalculo) {
  abrir();
  pulsar("CIUDADES_ARG");
  QWidget* sel = abierta("SEL_LUGAR_ILU");
  ASSERT_NE(sel, nullptr);
  EXPECT_FALSE(habilitado(dialogo()));
  auto* lugar = qobject_cast<lugares::SelLugar*>(sel);
  ASSERT_NE(lugar, nullptr);
  EXPECT_EQ(lugar->abridor(), dialogo());
  const int p = lugar->Combo1->findText(QString::fromUtf8("Antártida"), Qt::MatchContains);
  ASSERT_GE(p, 0);
  lugar->Combo1->setCurrentIndex(p);
  Q_EMIT lugar->Combo1->activated(p);
  const auto filas = lugar->List1->findItems("Base Belgrano II", Qt::MatchExactly);
  ASSERT_EQ(filas.size(), 1);
  lugar->List1->setCurrentItem(filas[0]);
  QTest::mouseClick(lugar->ACEPTAR, Qt::LeftButton);
  QApplication::processEvents();

  EXPECT_EQ(abierta("SEL_LUGAR_ILU"), nullptr);
  EXPECT_TRUE(habilitado(dialogo()));
  EXPECT_EQ(QStringList({texto("Text6"), texto("Text7"), texto("Text8")}), QStringList({"77", "52", "00"}));
  EXPECT_EQ(QStringList({texto("Text9"), texto("Text10"), texto("Text11")}), QStringList({"034", "38", "00"}));
  EXPECT_EQ(QStringList({texto("Text12"), texto("Text13")}), QStringList({"03", "00"}));
  EXPECT_TRUE(tildada("Check2"));
  EXPECT_TRUE(tildada("Check4"));
  EXPECT_TRUE(tildada("Check6"));
  EXPECT_EQ(QList<int>({valor("VScroll5"), valor("VScroll6"), valor("VScroll8"), valor("VScroll9")}),
            QList<int>({77, 52, 34, 38}));
  pulsar("BOTON_CANT");
  comprobar_calculado();
  EXPECT_TRUE(filas_doradas("ilu_belgrano_ii"));
}

TEST_F(DialogoIlu, SinHemisferioUnMensajePorGrupoYElDialogoQueda) {
  abrir();
  // Latitude 34 36 00 with its "Sur" clicked off: one message, nothing computed.
  pulsar("Check2");
  ASSERT_FALSE(tildada("Check2"));
  pulsar("BOTON_CANT");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].icono, platform::Icono::Critico);
  EXPECT_EQ(mensajes[0].titulo, QString::fromUtf8("Faltan datos para el cálculo"));
  EXPECT_EQ(mensajes_con("(Norte/Sur)"), 1);
  ASSERT_NE(dialogo(), nullptr);
  EXPECT_TRUE(habilitado(dialogo()));
  EXPECT_FALSE(menus_activos());
  EXPECT_EQ(texto("Text6"), "34");
  EXPECT_FALSE(QFile::exists(carpeta.archivo("SALIDA_TIT.TXT")));
  EXPECT_EQ(estado().HAY_SALIDA, 0);

  // All three groups without a box: three messages in order, nothing more
  // (an unticked pair counts as west in the zone check, which passes).
  mensajes.clear();
  pulsar("Check4");
  pulsar("Check6");
  pulsar("BOTON_CANT");
  ASSERT_EQ(mensajes.size(), 3u);
  EXPECT_TRUE(mensajes[0].texto.contains("(Norte/Sur) de la Latitud"));
  EXPECT_EQ(mensajes[1].texto, QString::fromUtf8("Debe ingresar la ubicación (Este/Oeste) de la Longitud"));
  EXPECT_EQ(mensajes[2].texto, QString::fromUtf8("Debe Ingresar la Ubicación (Este/Oeste) del Huso"));
  ASSERT_NE(dialogo(), nullptr);

  // The boxes ticked again: the request goes through.
  mensajes.clear();
  pulsar("Check2");
  pulsar("Check4");
  pulsar("Check6");
  pulsar("BOTON_CANT");
  EXPECT_TRUE(mensajes.empty());
  comprobar_calculado();
}

TEST_F(DialogoIlu, ElAvisoDeHusoDevuelveElDialogoDeIluminacion) {
  abrir();
  // Longitude 58 east against a zone 3 hours west.
  pulsar("Check3");
  ASSERT_TRUE(tildada("Check3"));
  pulsar("BOTON_CANT");
  QWidget* aviso = abierta("SOBRE_HUSO");
  ASSERT_NE(aviso, nullptr);
  EXPECT_TRUE(texto_de(aviso).contains("Existe una Inconsistencia entre el Huso y la Longitud"));
  EXPECT_FALSE(habilitado(dialogo()));
  EXPECT_FALSE(QFile::exists(carpeta.archivo("SALIDA_TIT.TXT")));
  continuar(aviso);
  // "Continuar" hands back this very dialog, enabled, with its inputs.
  ASSERT_NE(dialogo(), nullptr);
  EXPECT_TRUE(habilitado(dialogo()));
  EXPECT_EQ(texto("Text9"), "058");
  EXPECT_EQ(texto("Text12"), "03");
  EXPECT_TRUE(tildada("Check3"));
  EXPECT_FALSE(menus_activos());
}

TEST_F(DialogoIlu, CancelarCierraSinInforme) {
  abrir();
  pulsar("CANCELAR_ENTRA");
  EXPECT_EQ(dialogo(), nullptr);
  EXPECT_TRUE(menus_activos());
  EXPECT_EQ(estado().HAY_SALIDA, 0);
  EXPECT_FALSE(QFile::exists(carpeta.archivo("SALIDA_TIT.TXT")));
  EXPECT_EQ(abierta("T_CTES"), nullptr);
}

// The request without windows, as the headless driver makes it.
TEST(SolicitudIlu, LugarFueraDeLasFlechasNoLlegaAlCalculo) {
  CarpetaPrueba c;
  std::vector<QString> textos;
  const auto anterior = platform::instalar_manejador_mensajes(
      [&](platform::Icono, const QString&, const QString& t) { textos.push_back(t); });
  estado() = Estado{};
  estado().TIPO_CALCULO = 5;
  CajasLugarIlu k;
  k.g_lat = "85", k.m_lat = "00", k.s_lat = "00", k.sur = true;
  k.g_long = "058", k.m_long = "00", k.s_long = "00", k.oeste = true;
  k.h_huso = "03", k.m_huso = "00", k.huso_oeste = true;
  bool terminado = false;
  solicitud::Avisos avisos;
  avisos.terminado = [&] { terminado = true; };
  EXPECT_EQ(iluminacion::calcular_iluminacion(k, kTitulo, avisos), solicitud::Resultado::Error);
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_TRUE(textos[0].contains("81")) << textos[0].toStdString();
  // Refused like a missing hemisphere: nothing set, the dialog stays.
  EXPECT_FALSE(terminado);
  EXPECT_EQ(estado().HAY_SALIDA, 0);
  EXPECT_EQ(estado().TIPO_CALCULO, 5);
  EXPECT_FALSE(QFile::exists(c.archivo("SALIDA_TIT.TXT")));
  platform::instalar_manejador_mensajes(anterior);
}

// The boxes are read once, at the request's edge: each text by its leading
// number (0 when it spells none), each group with its own pair of ticks.
TEST(SolicitudIlu, CadaCajaLeidaPorSuNumero) {
  CajasLugarIlu k;
  k.g_lat = "X", k.m_lat = "30abc", k.s_lat = "0", k.sur = true;
  k.g_long = "058", k.m_long = "", k.s_long = "07", k.este = true;
  k.h_huso = "03", k.m_huso = "30", k.huso_oeste = true;
  const UbicacionIlu u = iluminacion::leer_ubicacion(k);
  const struct {
    const char* que;
    const GrupoLugarIlu& g;
    double unidades, minutos, segundos;
    bool primero, segundo;
  } casos[] = {
      {"latitud", u.latitud, 0, 30, 0, false, true},
      {"longitud", u.longitud, 58, 0, 7, true, false},
      {"huso", u.huso, 3, 30, 0, false, true},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(c.g.unidades, c.unidades) << c.que;
    EXPECT_EQ(c.g.minutos, c.minutos) << c.que;
    EXPECT_EQ(c.g.segundos, c.segundos) << c.que;
    EXPECT_EQ(c.g.primero, c.primero) << c.que;
    EXPECT_EQ(c.g.segundo, c.segundo) << c.que;
  }
  // Half a degree south, as the computation takes it.
  EXPECT_DOUBLE_EQ(LEE_LUGAR_ILU(u).latitud, -0.5);
}
