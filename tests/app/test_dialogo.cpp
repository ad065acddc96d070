// The general entry dialog driven as a user would: through the menus, the
// arrows, the hemisphere boxes, the lists and "Calcular".
#include "app/referencias.h"
#include "display/lugar_dialogo.h"
#include "entorno.h"
#include "platform/basedatos.h"

#include <QLabel>
#include <QMenu>

namespace {

// Adds short readers over Entorno's control<T>() lookup by object name, so that each check below
// reads one property of one control.
class Dialogo : public Entorno {
 protected:
  bool visible(const char* nombre) { return control<QWidget>(nombre)->isVisible(); }
  bool habilitado(const char* nombre) { return control<QWidget>(nombre)->isEnabled(); }
  QString lista(const char* nombre) { return control<QComboBox>(nombre)->currentText(); }
  QString etiqueta(const char* nombre) { return control<QLabel>(nombre)->text(); }
  // Only the "SOLI" menu's action is read, and it stands for all the menus: the tests expect it to
  // be off while an entry dialog is open and on again once it closes.
  bool menus_activos() { return ventana->menu("SOLI")->menuAction()->isEnabled(); }
};

}  // namespace

// Opening kind "AHDE" at index 3 must fill every box from the stored request. The count box starts
// empty and the interval box starts at 1 minute.
TEST_F(Dialogo, AbreConLaSolicitudGuardada) {
  elegir("AHDE", 3);
  ASSERT_NE(dialogo(), nullptr);
  EXPECT_EQ(etiqueta("Label1"), QString::fromUtf8("Cálculo de la Altura y el Azimut del Sol"));
  EXPECT_FALSE(menus_activos());
  // The delivered request: 01/01/2026 12:00:00 at 34°36' S, 58°22' W, zone 3 h W.
  EXPECT_EQ(texto("Text1"), "01");
  // The day stepper holds the number 1 while its box shows the text "01", so the text and the
  // value are checked apart.
  EXPECT_EQ(valor("VScroll1"), 1);
  EXPECT_EQ(lista("Combo1"), "01-Enero");
  EXPECT_EQ(etiqueta("Label38"), QString::fromUtf8("Día (1-31):"));
  EXPECT_EQ(texto("Text3"), "2026");
  EXPECT_EQ(QStringList({lista("Combo6"), lista("Combo7"), lista("Combo8")}), QStringList({"12", "00", "00"}));
  EXPECT_EQ(QStringList({texto("Text6"), texto("Text7"), texto("Text8")}), QStringList({"34", "36", "00"}));
  EXPECT_EQ(QList<int>({valor("VScroll5"), valor("VScroll6"), valor("VScroll7")}), QList<int>({34, 36, 0}));
  // The longitude degrees are padded to three digits ("058"), while their stepper holds the plain
  // value 58.
  EXPECT_EQ(QStringList({texto("Text9"), texto("Text10"), texto("Text11")}), QStringList({"058", "22", "00"}));
  EXPECT_EQ(valor("VScroll8"), 58);
  EXPECT_EQ(QStringList({texto("Text12"), texto("Text13")}), QStringList({"03", "00"}));
  comprobar_hemisferios_entregados();
  EXPECT_EQ(texto("Text14"), "");
  EXPECT_EQ(texto("Text2"), "1");
  EXPECT_EQ(lista("Combo10"), "Minutos");
  EXPECT_TRUE(visible("Text2"));
  EXPECT_TRUE(habilitado("Combo10"));
  EXPECT_EQ(lista("Combo2"), "");
  EXPECT_FALSE(visible("Label46"));
  EXPECT_FALSE(visible("Label5"));
  // Twenty-four hour entries, sixty second entries and twelve months are checked, so a list that
  // is filled twice or cut short fails here.
  EXPECT_EQ(control<QComboBox>("Combo6")->count(), 24);
  EXPECT_EQ(control<QComboBox>("Combo8")->count(), 60);
  EXPECT_EQ(control<QComboBox>("Combo1")->count(), 12);
  // Controls sit at their twips rectangles (design client area 10665 x 6660).
  comprobar_rectangulos(10665, 6660,
                        {{"BOTON_CANT", 7200, 6120, 1335, 375}, {"Text9", 6360, 2880, 570, 285},
                         {"VScroll12", 10080, 3600, 255, 255}, {"Check6", 8160, 3600, 255, 255}});
}

// Each request code and index must set TIPO_CALCULO and then reshape the same dialog. Cases whose
// kind is not real are skipped, so the table runs only the kinds that exist.
TEST_F(Dialogo, CadaPedidoArreglaSusEntradas) {
  // sin_latitud means the latitude shows "X" and its box and stepper are disabled. sin_hora means
  // the hour list shows "XX" and the seconds list is disabled. con_intervalo shows the interval in
  // "Minutos", otherwise in "Días". An empty nota means Label46 is hidden.
  struct Caso {
    const char* codigo;
    int indice;
    int tipo;
    const char* titulo;
    bool sin_latitud, sin_hora, con_intervalo;
    const char* nota;
  };
  const Caso casos[] = {
      {"AHDE", 1, 1, "Cálculo del Angulo Horario y la Declinación del Sol", true, false, true, ""},
      {"AHDE", 2, 2, "Cálculo de la Salida y la Puesta del Sol", false, true, false, ""},
      {"EDYT", -1, 4, "Cálculo de la Salida y la Puesta de la Luna", false, true, false, "Salida y Puesta del Día y Tránsito"},
      {"DPTR", -1, 4, "Cálculo de la Salida y la Puesta de la Luna", false, true, false,
       "Salida y Puesta correspondiente al Tránsito"},
      {"DAAL", -1, 5, "Cálculo de la Altura y el Azimut de la Luna", false, false, true, ""},
      {"AHDJ", -1, 6, "Cálculo del Angulo Horario y Declinación de Júpiter", true, false, false, ""},
      {"AAVE", -1, 7, "Cálculo de la Altura y Azimut de Venus", false, false, false, ""},
      {"SPMA", -1, 8, "Cálculo de la Salida y Puesta de Marte", false, true, false, ""},
      {"TIS1", 0, 9, "Cálculo del Tiempo Sidéreo", true, false, false, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    if (!grabados->real(c.tipo)) continue;  // its computing folder is not built
    elegir(c.codigo, c.indice);
    ASSERT_NE(dialogo(), nullptr);
    EXPECT_EQ(estado().TIPO_CALCULO, c.tipo);
    EXPECT_EQ(etiqueta("Label1"), QString::fromUtf8(c.titulo));
    EXPECT_EQ(texto("Text6") == "X", c.sin_latitud);
    EXPECT_EQ(habilitado("Check1"), !c.sin_latitud);
    EXPECT_EQ(habilitado("VScroll5"), !c.sin_latitud);
    EXPECT_EQ(lista("Combo6") == "XX", c.sin_hora);
    EXPECT_EQ(habilitado("Combo8"), !c.sin_hora);
    EXPECT_EQ(visible("Text2"), c.con_intervalo);
    EXPECT_EQ(visible("Label45"), c.con_intervalo);
    EXPECT_EQ(habilitado("Combo10"), c.con_intervalo);
    EXPECT_EQ(lista("Combo10"), c.con_intervalo ? QString("Minutos") : QString::fromUtf8("Días"));
    EXPECT_EQ(visible("Label46"), *c.nota != 0);
    if (*c.nota) {
      EXPECT_EQ(etiqueta("Label46"), QString::fromUtf8(c.nota));
    }
    // Cancelling must close the dialog and turn the menus back on, without a run.
    clic("CANCELAR_ENTRA");
    EXPECT_EQ(dialogo(), nullptr);
    EXPECT_TRUE(menus_activos());
    EXPECT_EQ(estado().TIPO_CALCULO, c.tipo);  // "Cancelar" leaves the kind
  }
  // This is checked after the whole loop, so no later case in the table may reset the value.
  EXPECT_EQ(estado().MODO_TABLA, 1);  // the Sun rise and set item kept it
  // These guards use the same test as the skip inside the loop, so a value is checked only when
  // its item actually ran.
  if (grabados->real(4)) {
    EXPECT_EQ(estado().MODO_SP_LUNA, 0);
  }
  if (grabados->real(8)) {
    EXPECT_EQ(estado().COD_PLANETA, 1);
    EXPECT_EQ(estado().MODO_PLANETA, 2);  // the rise and set item kept it
  }
}

// The arrows move each value from the stored request, one unit per click. The day goes from 1 up
// 14 to 15; the latitude degrees from 34 down 3 to 31; the seconds from 0 up 5 to 05; the
// longitude degrees from 58 up 6 to 64; the minutes from 22 down 12 to 10.
TEST_F(Dialogo, LugarConLasFlechasYCalcular) {
  elegir("AHDE", 3);
  // 15 March 10:30:00 at 31°36'05" S, 64°10' W, zone 3 h W.
  flecha("VScroll1", +1, 14);
  elegir_en_lista("Combo1", "03-Marzo");
  elegir_en_lista("Combo6", "10");
  elegir_en_lista("Combo7", "30");
  flecha("VScroll5", -1, 3);
  flecha("VScroll7", +1, 5);
  flecha("VScroll8", +1, 6);
  flecha("VScroll9", -1, 12);
  EXPECT_EQ(texto("Text1"), "15");
  EXPECT_EQ(QStringList({texto("Text6"), texto("Text7"), texto("Text8")}), QStringList({"31", "36", "05"}));
  EXPECT_EQ(QStringList({texto("Text9"), texto("Text10")}), QStringList({"064", "10"}));
  // The count is 90 steps and the interval is 2, read in the "Minutos" shown by Combo10.
  escribir("Text14", "90");
  escribir("Text2", "2");
  clic("BOTON_CANT");

  EXPECT_TRUE(mensajes.empty());
  ASSERT_EQ(tipos, std::vector<int>{3});
  // The time of 10:30 is added as a fraction of a day: 10.5 / 24 = 0.4375 on top of the base
  // value.
  const double inicio = 11114.5 + 10.5 / 24;
  EXPECT_NEAR(tramos[0].inicio, inicio, 1e-9);
  // The span is 90 steps of 2 minutes, which makes 180 minutes. At 1440 minutes a day the end lies
  // 0.125 day after the start, and each step is 2/1440 of a day.
  EXPECT_NEAR(tramos[0].fin, inicio + 180.0 / 1440, 1e-9);
  EXPECT_DOUBLE_EQ(tramos[0].paso, 2.0 / 1440);
  EXPECT_EQ(cant_dias[0], 90);
  // Pending events are processed before checking that the dialog is gone and the menus are back.
  QApplication::processEvents();
  EXPECT_EQ(dialogo(), nullptr);
  EXPECT_TRUE(menus_activos());
  // After a run the kind is reset to 0 and HAY_SALIDA is set.
  EXPECT_EQ(estado().TIPO_CALCULO, 0);
  EXPECT_EQ(estado().HAY_SALIDA, 1);
  // The header's latitude keeps its trailing space, so it is compared whole.
  EXPECT_EQ(encabezados[0].latitud, QString::fromUtf8("Sur 31°36'05\" "));

  // The stored request holds the accepted values as text, with "-" as the sign for South and for
  // West.
  const auto r = referencias::entra();
  EXPECT_EQ(QStringList({r.D_FECHA, r.M_FECHA, r.H_OFICIAL, r.M_OFICIAL}), QStringList({"15", "03", "10", "30"}));
  EXPECT_EQ(QStringList({r.G_LAT, r.M_LAT, r.S_LAT, r.SIGNO_LA}), QStringList({"31", "36", "05", "-"}));
  EXPECT_EQ(QStringList({r.G_LONG, r.M_LONG, r.SIGNO_LO}), QStringList({"064", "10", "-"}));

  // Opened again, it shows that request; the count and interval start afresh.
  elegir("AHDE", 3);
  // Check4 is the box for a "-" longitude, as with Madrid below.
  EXPECT_EQ(texto("Text1"), "15");
  EXPECT_EQ(lista("Combo1"), "03-Marzo");
  EXPECT_EQ(lista("Combo7"), "30");
  EXPECT_EQ(texto("Text8"), "05");
  EXPECT_EQ(valor("VScroll7"), 5);
  EXPECT_EQ(texto("Text9"), "064");
  EXPECT_TRUE(tildada("Check4"));
  EXPECT_EQ(texto("Text14"), "");
  EXPECT_EQ(texto("Text2"), "1");
}

// The seconds stepped to 7 and 9 before the pick end as "00", so picking a city overwrites the
// seconds as well.
TEST_F(Dialogo, CiudadDelMundo) {
  elegir("AHDE", 2);
  // Seconds from the arrows first: the city supplies none.
  flecha("VScroll7", +1, 7);
  flecha("VScroll10", +1, 9);
  // In the trailing note, the zone, latitude and longitude give 01:00 East, 40°24' North and 3°41'
  // West.
  elegir_en_lista("Combo2", "Madrid");  // +0100 +4024 -00341
  EXPECT_EQ(estado().CIUDAD_MUNDO, 1);
  EXPECT_EQ(QStringList({texto("Text12"), texto("Text13")}), QStringList({"01", "00"}));
  EXPECT_TRUE(tildada("Check5"));
  EXPECT_FALSE(tildada("Check6"));
  EXPECT_EQ(QStringList({texto("Text6"), texto("Text7"), texto("Text8")}), QStringList({"40", "24", "00"}));
  EXPECT_TRUE(tildada("Check1"));
  EXPECT_FALSE(tildada("Check2"));
  EXPECT_EQ(QStringList({texto("Text9"), texto("Text10"), texto("Text11")}), QStringList({"003", "41", "00"}));
  EXPECT_FALSE(tildada("Check3"));
  EXPECT_TRUE(tildada("Check4"));
  // Every stepper stands on its box, so the next arrow goes on from the city.
  const char* pares[][2] = {{"VScroll5", "Text6"},  {"VScroll6", "Text7"},   {"VScroll7", "Text8"},
                            {"VScroll8", "Text9"},  {"VScroll9", "Text10"},  {"VScroll10", "Text11"},
                            {"VScroll11", "Text12"}, {"VScroll12", "Text13"}};
  // Each stepper matches the integer in its box, for example VScroll8 = 3 for "003". That is why
  // one click up gives "004" rather than going on from a value set before the pick.
  for (const auto& p : pares) EXPECT_EQ(valor(p[0]), texto(p[1]).toInt()) << p[0];
  flecha("VScroll8", +1);
  EXPECT_EQ(texto("Text9"), "004");

  escribir("Text14", "3");
  clic("BOTON_CANT");
  ASSERT_EQ(tipos, std::vector<int>{2});
  EXPECT_EQ(cant_dias[0], 3);
  const auto r = referencias::entra();
  // The run stores the city's zone and latitude, and the longitude as moved by the arrow.
  EXPECT_EQ(QStringList({r.SIGNO_HU, r.H_HUSO, r.M_HUSO}), QStringList({"+", "01", "00"}));
  EXPECT_EQ(QStringList({r.SIGNO_LA, r.G_LAT, r.M_LAT, r.S_LAT}), QStringList({"+", "40", "24", "00"}));
  EXPECT_EQ(QStringList({r.SIGNO_LO, r.G_LONG, r.M_LONG, r.S_LONG}), QStringList({"-", "004", "41", "00"}));
  EXPECT_EQ(r.H_OFICIAL, "12");  // a request without time keeps the stored time
}

// Kind 1 shows no latitude, so the picked city leaves the latitude boxes at "X".
TEST_F(Dialogo, CiudadSinLatitudYHusoCero) {
  elegir("AHDE", 1);
  elegir_en_lista("Combo2", "Londres");  // +0000 +5130 -00007
  EXPECT_EQ(QStringList({texto("Text6"), texto("Text7"), texto("Text8")}), QStringList({"X", "X", "X"}));
  // Zone 0 with "+": ticked, then cleared by the group's own rule.
  EXPECT_FALSE(tildada("Check5"));
  EXPECT_FALSE(tildada("Check6"));
  // A longitude of "-00007" shows 0 degrees with the West box ticked.
  EXPECT_EQ(texto("Text9"), "000");
  EXPECT_TRUE(tildada("Check4"));
}

// The end date 31 December is stored before opening, so the dialog reads it at start.
TEST_F(Dialogo, RechazoPorFinDeAnio) {
  // A day-stepping kind from 31 December, two days: refused.
  guardar_en_entra("D_FECHA", "31");
  guardar_en_entra("M_FECHA", "12");
  elegir("AHDE", 2);
  escribir("Text14", "2");
  clic("BOTON_CANT");
  QWidget* aviso = abierta("SOBRE_D");
  ASSERT_NE(aviso, nullptr);
  EXPECT_TRUE(texto_de(aviso).contains(QString::fromUtf8("Superó la de Datos permitidos a calcular")));
  EXPECT_FALSE(dialogo()->isEnabled());
  EXPECT_TRUE(tipos.empty());
  // The refusal puts the count box back to 1, and the interval box shows 1 too.
  EXPECT_EQ(texto("Text14"), "1");
  EXPECT_EQ(texto("Text2"), "1");
  continuar(aviso);
  EXPECT_TRUE(dialogo()->isEnabled());
  EXPECT_TRUE(habilitado("BOTON_CANT"));
  // The interval stays hidden and one day: nothing can make the span shorter.
  EXPECT_FALSE(visible("Text2"));
  EXPECT_FALSE(visible("Label45"));
  EXPECT_EQ(lista("Combo10"), QString::fromUtf8("Días"));
  clic("BOTON_CANT");
  EXPECT_EQ(tipos, std::vector<int>{2});
}

// Starting at 13:00 on 31 December, a span of one day ends at 13:00 on 1 January and is refused.
// Starting at 11:00 it is accepted, so the limit lies between those two hours.
TEST_F(Dialogo, RechazoConCantidadUnoDejaCalcularUsable) {
  guardar_en_entra("D_FECHA", "31");
  guardar_en_entra("M_FECHA", "12");
  elegir("AHDE", 3);
  // One day from 31 December at 13:00 ends after noon of 1 January.
  elegir_en_lista("Combo6", "13");
  elegir_en_lista("Combo10", QString::fromUtf8("Días"));
  escribir("Text14", "1");
  escribir("Text2", "1");
  clic("BOTON_CANT");
  QWidget* aviso = abierta("SOBRE_D");
  ASSERT_NE(aviso, nullptr);
  EXPECT_TRUE(tipos.empty());
  // "Calcular" stays disabled while the warning is open, and continuar() enables it again.
  EXPECT_FALSE(habilitado("BOTON_CANT"));
  continuar(aviso);
  EXPECT_TRUE(habilitado("BOTON_CANT"));
  elegir_en_lista("Combo6", "11");
  clic("BOTON_CANT");
  EXPECT_EQ(tipos, std::vector<int>{3});
}

TEST_F(Dialogo, HemisferioQueFaltaYHusoInconsistente) {
  elegir("AHDE", 3);
  // With no latitude hemisphere the run is refused with a message. The dialog stays open and
  // nothing runs.
  clic("Check2");  // the ticked "Sur" clicked again: both latitude boxes clear
  EXPECT_FALSE(tildada("Check1"));
  EXPECT_FALSE(tildada("Check2"));
  escribir("Text14", "1");
  clic("BOTON_CANT");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].titulo, QString::fromUtf8("Faltan datos para el cálculo"));
  EXPECT_EQ(mensajes[0].texto, QString::fromUtf8("Debe ingresar la ubicación (Norte/Sur) de la Latitud"));
  EXPECT_NE(dialogo(), nullptr);
  EXPECT_TRUE(tipos.empty());

  // Zone 3 h east at 58° W.
  mensajes.clear();
  // Re-ticking "Sur" gives the latitude back, and ticking the East zone box clears the West one. A
  // zone 3 h East at 58° West then opens the SOBRE_HUSO warning instead of a message box.
  clic("Check2");
  clic("Check5");
  EXPECT_FALSE(tildada("Check6"));
  clic("BOTON_CANT");
  EXPECT_TRUE(mensajes.empty());
  QWidget* aviso = abierta("SOBRE_HUSO");
  ASSERT_NE(aviso, nullptr);
  EXPECT_TRUE(texto_de(aviso).contains("Existe una Inconsistencia entre el Huso y la Longitud"));
  EXPECT_FALSE(dialogo()->isEnabled());
  EXPECT_TRUE(tipos.empty());
  // The stored zone sign stays "-", so the refused entry is not written to the request.
  EXPECT_EQ(referencias::entra().SIGNO_HU, "-");
  continuar(aviso);
  EXPECT_TRUE(dialogo()->isEnabled());
}

// A stored value outside a stepper's range opens as one it can give: 45 zone minutes show as 30,
// and 85 latitude degrees as 81.
TEST_F(Dialogo, SolicitudGuardadaFueraDeLasFlechas) {
  guardar_en_entra("M_HUSO", "45");
  guardar_en_entra("G_LAT", "85");
  elegir("AHDE", 3);
  EXPECT_EQ(texto("Text13"), "30");
  EXPECT_EQ(valor("VScroll12"), 30);
  EXPECT_EQ(texto("Text6"), "81");
  EXPECT_EQ(valor("VScroll5"), 81);
  // 15 zone minutes also open as 30.
  guardar_en_entra("M_HUSO", "15");
  guardar_en_entra("D_FECHA", "31");
  guardar_en_entra("M_FECHA", "04");
  elegir("AHDE", 3);
  EXPECT_EQ(texto("Text13"), "30");
  EXPECT_EQ(texto("Text1"), "30");  // 31 April opens as 30 April
}

// Each case types into a box and reads what is kept. The count box takes 1 to 30000 and empties on
// 0 or 30001; non-digits are dropped, so "12a.5" gives "125". The interval box takes up to 366,
// with a decimal point or a comma.
TEST_F(Dialogo, CajasDeCantidadEIntervalo) {
  elegir("AHDE", 3);
  struct Caso {
    const char* caja;
    const char* tecleado;
    const char* queda;
  };
  const Caso casos[] = {{"Text14", "0", ""},     {"Text14", "30000", "30000"}, {"Text14", "30001", ""},
                        {"Text14", "12a.5", "125"}, {"Text2", "0", ""},       {"Text2", "367", ""},
                        {"Text2", "366", "366"},  {"Text2", "1.5", "1.5"},   {"Text2", "2,5", "2,5"}};
  for (const Caso& c : casos) {
    escribir(c.caja, c.tecleado);
    EXPECT_EQ(texto(c.caja), c.queda) << c.caja << " " << c.tecleado;
  }
  // The count box still holds "125" from the table; the interval box is emptied by "0", so
  // "Calcular" must ask for the interval.
  escribir("Text2", "0");
  clic("BOTON_CANT");  // count 125, interval emptied: no run
  EXPECT_TRUE(tipos.empty());
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].texto, QString::fromUtf8("Debe Ingresar el Intervalo del Cálculo"));
}

// The steps run in order, each from the day left by the one before. January goes from 01 up 30 to
// 31; February clamps that to 28, and 5 more clicks stay at 28; March keeps 28 and 3 clicks give
// 31; April clamps to 30; December from 30 up 1 gives 31.
TEST_F(Dialogo, RangoDeDiasDelMes) {
  elegir("AHDE", 3);
  struct Paso {
    const char* mes;
    int flechas_dia;  // clicks up on the day after picking the month
    const char* etiqueta;
    const char* dia;
    int maximo;
  };
  // From day 01: up to 31, then February, March, April.
  const Paso pasos[] = {{"01-Enero", 30, "Día (1-31):", "31", 31},  {"02-Febrero", 0, "Día (1-28):", "28", 28},
                        {"02-Febrero", 5, "Día (1-28):", "28", 28}, {"03-Marzo", 0, "Día (1-31):", "28", 31},
                        {"03-Marzo", 3, "Día (1-31):", "31", 31},   {"04-Abril", 0, "Día (1-30):", "30", 30},
                        {"12-Diciembre", 1, "Día (1-31):", "31", 31}};
  for (const Paso& p : pasos) {
    elegir_en_lista("Combo1", p.mes);
    flecha("VScroll1", +1, p.flechas_dia);
    SCOPED_TRACE(p.mes);
    EXPECT_EQ(etiqueta("Label38"), QString::fromUtf8(p.etiqueta));
    EXPECT_EQ(texto("Text1"), p.dia);
    EXPECT_EQ(control<QScrollBar>("VScroll1")->maximum(), p.maximo);
  }
}

TEST_F(Dialogo, MesBorradoVuelve) {
  elegir("AHDE", 3);
  elegir_en_lista("Combo1", "05-Mayo");
  QLineEdit* edicion = control<QComboBox>("Combo1")->lineEdit();
  edicion->selectAll();
  QTest::keyClick(edicion, Qt::Key_Delete);
  ASSERT_EQ(mensajes.size(), 1u);
  // The message text ends in spaces, and the comparison is exact.
  EXPECT_EQ(mensajes[0].texto, "Debe Ingresar un Mes a Calcular     ");
  EXPECT_EQ(mensajes[0].titulo, "Error en el Ingreso de Datos");
  EXPECT_EQ(lista("Combo1"), "05-Mayo");
  // A typed text that names no month is left alone until it does.
  edicion->selectAll();
  QTest::keyClicks(edicion, "1");
  EXPECT_EQ(etiqueta("Label38"), QString::fromUtf8("Día (1-31):"));
  // With the text "11" the day range becomes 1-30.
  QTest::keyClicks(edicion, "1");
  EXPECT_EQ(etiqueta("Label38"), QString::fromUtf8("Día (1-30):"));
}

// After 450 ms the button shows a non-empty opening part of its 34-character caption, so the
// caption is shown a few letters at a time.
TEST_F(Dialogo, LetrasDelBotonDeLugares) {
  elegir("AHDE", 3);
  auto* boton = control<QPushButton>("CIUDADES_ARG");
  QTest::qWait(450);
  const QString parcial = boton->text();
  EXPECT_FALSE(parcial.isEmpty());
  EXPECT_TRUE(QString("Coordenadas de Ciudades Argentinas").startsWith(parcial));
  EXPECT_LT(parcial.size(), 34);
}

// Clicking the button clears the world city list. It opens the place selector owned by this dialog
// and disables the dialog while the selector is open.
TEST_F(Dialogo, BotonDeCiudadesArgentinas) {
  elegir("AHDE", 3);
  elegir_en_lista("Combo2", "Lima");
  clic("CIUDADES_ARG");
  EXPECT_EQ(lista("Combo2"), "");
  // Over this dialog, which receives the place, under the general title.
  auto* lugar = qobject_cast<lugares::SelLugar*>(abierta("SEL_LUGAR_800"));
  ASSERT_NE(lugar, nullptr);
  EXPECT_EQ(lugar->abridor(), dialogo());
  EXPECT_EQ(lugar->Label1->text(), QString::fromUtf8("Ubicación de Todas las Localidades Argentinas"));
  EXPECT_FALSE(dialogo()->isEnabled());
}

// A city picked in a dialog that shows no latitude is stored whole, so that
// the next dialog shows one real place; a longitude changed by hand after
// the pick is no longer that place, and the picked latitude is not taken.
TEST_F(Dialogo, LugarElegidoSinLatitudSeGuardaEntero) {
  const struct {
    const char* ciudad;
    bool a_mano;  // the longitude moved by its arrow after the pick
    const char *signo_la, *g_lat, *m_lat;
  } casos[] = {
      {"Bucarest", false, "+", "44", "26"},  // +0200 +4426 +02606
      {"Madrid", false, "+", "40", "24"},    // +0100 +4024 -00341
      {"Lima", true, "+", "40", "24"},       // the latitude stored before stays
  };
  // The cases run in table order. Lima expects Madrid's latitude because Madrid's run, just before
  // it, stored that latitude.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ciudad);
    elegir("AHDE", 1);
    elegir_en_lista("Combo2", c.ciudad);
    EXPECT_EQ(texto("Text6"), "X");
    // Moving the longitude after the pick means the stored latitude is not taken from Lima.
    if (c.a_mano) flecha("VScroll8", +1);
    escribir("Text14", "1");
    // The tipos list grows across the cases, so each run is counted from its own start.
    const size_t antes = tipos.size();
    clic("BOTON_CANT");
    ASSERT_EQ(tipos.size(), antes + 1) << mensajes.size();
    const auto r = referencias::entra();
    EXPECT_EQ(QStringList({r.SIGNO_LA, r.G_LAT, r.M_LAT, r.S_LAT}), QStringList({c.signo_la, c.g_lat, c.m_lat, "00"}));
    // The next dialog with a latitude shows the stored place.
    elegir("AHDE", 2);
    EXPECT_EQ(QStringList({texto("Text6"), texto("Text7")}), QStringList({c.g_lat, c.m_lat}));
    EXPECT_TRUE(tildada("Check1"));
  }
}
