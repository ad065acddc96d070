// The Argentine place dialogs and the hand-over of a locality to the entry
// dialog that opened them, driven as a user would: choose a province, a
// locality, a zone, then "Aceptar" or "Cancelar".
#include "app/registro_pedidos.h"
#include "carpeta_prueba.h"
#include "display/lugar_datos.h"
#include "display/lugar_dialogo.h"
#include "display/marco.h"
#include "entrada_simulada.h"
#include "prueba_lugares.h"
#include "texto_gtest.h"
#include "foundations/entra.h"
#include "foundations/estado.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/twips.h"
#include "platform/ventanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace lugares;

namespace {

// Messages shown while a test runs.
struct Mensajes {
  QStringList textos;
  platform::ManejadorMensajes anterior;
  Mensajes() {
    anterior = platform::instalar_manejador_mensajes(
        [this](platform::Icono, const QString&, const QString& texto) { textos << texto; });
  }
  ~Mensajes() { platform::instalar_manejador_mensajes(anterior); }
};

void sql(const QString& ruta, const QStringList& sentencias) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
    db.setDatabaseName(ruta);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    for (const QString& s : sentencias) ASSERT_TRUE(q.exec(s)) << s.toStdString();
  }
  QSqlDatabase::removeDatabase("fixture");
}

const QStringList kCodigos{"BSAS", "CHUB", "SACR", "SAFE", "MEND", "RINE", "LAPA", "SAES", "JUJU",
                           "NEUQ", "SALU", "CORD", "SAJU", "CATA", "CHAC", "CORR", "ENRI", "LARI",
                           "TUCU", "MISI", "MAAN", "FORM", "SALT", "TIFU", "CIAU"};

// A small locality database: Buenos Aires with three localities (one with
// single-digit minutes and longitude degrees), Chubut with exactly one, and
// a province list of 25 names.
void base_pequena(const CarpetaPrueba& c) {
  QStringList s;
  for (const QString& t : kCodigos)
    s << QString("CREATE TABLE %1 (Id INTEGER PRIMARY KEY, lugar TEXT, LAT_GRA INTEGER, LAT_MIN INTEGER, "
                 "LON_GRA INTEGER, LON_MIN INTEGER)")
             .arg(t);
  s << "INSERT INTO BSAS VALUES (1, 'Ciudad Uno', 34, 36, 58, 22)"
    << "INSERT INTO BSAS VALUES (2, 'Villa Cinco', 35, 5, 5, 7)"
    << "INSERT INTO BSAS VALUES (7, 'Otra', 38, 0, 62, 15)"
    << "INSERT INTO CHUB VALUES (10, 'Unica', 43, 18, 65, 6)";
  sql(c.archivo("PRUEBA_BSAS.mdb"), s);
  QStringList p{"CREATE TABLE NOM_PROVINCIAS (NOM_PROV TEXT, ORDEN INTEGER PRIMARY KEY)"};
  for (int i = 0; i < 25; ++i)
    p << QString("INSERT INTO NOM_PROVINCIAS (NOM_PROV) VALUES ('Provincia %1')").arg(i);
  sql(c.archivo("NOM_PROVINCIAS.mdb"), p);
  c.copiar("AVISO.ICO");
  c.copiar("BIEN.ICO");
}

// What an entry dialog's button for Argentine places does: the opener in
// sight, then the place dialog over it, handing the place to it
// (SEL_LUGAR_ILU for the daylight dialog, SEL_LUGAR_800 otherwise, without
// its general title for the sidereal-to-civil dialog).
bool es_ilu(const EntradaSimulada& e) { return e.objectName() == "DAT_ENTRA_ILU"; }
bool es_sid(const EntradaSimulada& e) { return e.objectName() == "SID_A_MEDIO"; }

SelLugar* abrir_desde(EntradaSimulada& abridor) {
  abridor.show();
  const Abridor a = abridor_de(&abridor, !es_sid(abridor));
  return es_ilu(abridor) ? mostrar_sel_lugar_ilu(a) : mostrar_sel_lugar_800(a);
}

class Lugares : public ::testing::Test {
 protected:
  void SetUp() override {
    registrar_pedidos();  // which kinds take no latitude
    estado() = Estado{};
    estado_sel_lugar_800() = EstadoDialogo{};
    estado_sel_lugar_ilu() = EstadoDialogo{};
  }
  void TearDown() override { descargar_pendientes(); }
};

// The small database in an empty system folder, and a general entry dialog
// that opens the place dialog.
class DesdeElDialogoGeneral : public Lugares {
 protected:
  void SetUp() override {
    Lugares::SetUp();
    base_pequena(c);
  }

  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  EntradaSimulada gral{"DAT_ENTRA_GRAL", true};
};

// ---------------------------------------------------------------------------
// The data side.

TEST_F(Lugares, TablaDeProvincias) {
  struct Caso {
    int posicion;
    const char* codigo;
    const char* titulo;
  };
  const Caso casos[] = {
      {0, "BSAS", "Seleccione la Localidad de la Provincia de Buenos Aires"},
      {7, "SAES", "Seleccione la Localidad de la Santiago del Estero"},
      {9, "NEUQ", "Seleccione la Localidad de la Provincia de Neuquén"},
      {20, "MAAN", "Seleccione la Puerto, Destacamento, Base o Estación"},
      {24, "CIAU", "Coordenadas de la Ciudad Autónoma de Buenos Aires"},
  };
  for (const Caso& c : casos) {
    const auto p = provincia(c.posicion);
    ASSERT_TRUE(p) << c.posicion;
    EXPECT_EQ(p->codigo, QString(c.codigo));
    EXPECT_EQ(p->titulo, QString::fromUtf8(c.titulo));
  }
  EXPECT_FALSE(provincia(-1));
  EXPECT_FALSE(provincia(25));
  for (int i = 0; i < CANT_PROVINCIAS; ++i) EXPECT_EQ(provincia(i)->codigo, kCodigos[i]);
}

TEST_F(Lugares, LaBaseEntregadaTieneCadaProvinciaEnSuLugar) {
  CarpetaPrueba c;
  const QStringList nombres = nombres_provincias();
  ASSERT_EQ(nombres.size(), 25);
  EXPECT_TRUE(nombres[0].contains("Buenos Aires"));
  EXPECT_TRUE(nombres[24].contains("Buenos Aires"));
  for (int i = 0; i < CANT_PROVINCIAS; ++i)
    EXPECT_FALSE(localidades(provincia(i)->codigo).empty()) << kCodigos[i].toStdString();
  // Every locality of every table is found by its Id.
  for (int i = 0; i < CANT_PROVINCIAS; ++i)
    for (const Localidad& l : localidades(provincia(i)->codigo))
      ASSERT_TRUE(coordenadas(provincia(i)->codigo, l.id.toDouble())) << l.lugar.toStdString();
}

TEST_F(Lugares, CoordenadasComoLasDaLaBase) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  base_pequena(c);
  const auto v = localidades("BSAS");
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].lugar, "Ciudad Uno");
  EXPECT_EQ(v[2].id, "7");
  const auto uno = coordenadas("BSAS", 1);
  ASSERT_TRUE(uno);
  EXPECT_EQ(uno->GRA_LAT, "34");
  EXPECT_EQ(uno->MIN_LAT, "36");
  EXPECT_EQ(uno->GRA_LON, "058");
  EXPECT_EQ(uno->MIN_LON, "22");
  const auto cinco = coordenadas("BSAS", 2);
  EXPECT_EQ(cinco->MIN_LAT, "5");
  EXPECT_EQ(cinco->GRA_LON, "05");
  EXPECT_FALSE(coordenadas("BSAS", 3));
  EXPECT_EQ(texto_coordenada("34", "36"), QString::fromUtf8("- 34°36'00\""));
  // Only the fixed table codes reach the database.
  EXPECT_THROW(localidades("BSAS; DROP TABLE BSAS"), platform::ErrorDatos);
  EXPECT_EQ(localidades("BSAS").size(), 3u);
}

// ---------------------------------------------------------------------------
// The dialog, from its opening to its closing.

TEST_F(Lugares, AbreSobreSuAbridorYLoDeshabilita) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  base_pequena(c);
  // In the main window's document area, one pixel a twip.
  platform::fijar_twips_por_pixel(1);
  {
    QMainWindow principal;
    auto* area = new QMdiArea;
    principal.setCentralWidget(area);
    principal.resize(18000, 14000);
    platform::fijar_ventana_principal(&principal, area);
    principal.show();
    QPointer<EntradaSimulada> gral = new EntradaSimulada("DAT_ENTRA_GRAL", true);
    gral->resize(12288, 9216);
    marco::mostrar(gral);
    marco::mover(gral, 3000, 2000);
    QPointer<SelLugar> d = mostrar_sel_lugar_800(abridor_de(gral.data()));
    EXPECT_EQ(d->abridor(), gral.data());
    EXPECT_FALSE(marco::habilitado(gral));
    EXPECT_EQ(d->Label1->text(), QString::fromUtf8("Ubicación de Todas las Localidades Argentinas"));
    const marco::Rect r = marco::rect(d);
    EXPECT_EQ(r.ancho, 10760);
    EXPECT_EQ(r.alto, 7301);
    EXPECT_EQ(r.izquierda, 3000 + 764);
    EXPECT_NEAR(r.arriba, 2000 + 957.5, 0.5);
    EXPECT_EQ(d->Label1->geometry(), QRect(225, 174, 10310, 2951));
    // Fitted to the main window, the controls still lie inside the dialog,
    // right-hand column and lower edge included.
    for (QWidget* w : std::initializer_list<QWidget*>{d->ACEPTAR, d->CANCELAR_SALIR, d->Check1, d->Check2,
                                                      d->Image1, d->Label2, d->Label3, d->List1, d->Label11})
      EXPECT_TRUE(d->rect().adjusted(0, 0, 2, 2).contains(w->geometry())) << w->objectName().toStdString();
    EXPECT_GT(d->ACEPTAR->width(), 1575);  // and they did grow with it
    EXPECT_EQ(d->Combo1->count(), 25);
    EXPECT_EQ(d->Combo1->currentText(), "");
    EXPECT_FALSE(d->List1->isVisible());
    EXPECT_FALSE(d->ACEPTAR->isVisible());
    EXPECT_FALSE(d->Label2->isVisible());
    EXPECT_FALSE(d->Check1->isVisible());
    EXPECT_EQ(d->windowTitle(), "Form1");
    d->CANCELAR_SALIR->click();
    EXPECT_TRUE(marco::habilitado(gral));
    descargar_pendientes();
    EXPECT_TRUE(d.isNull());
    marco::cerrar(gral);
    descargar_pendientes();
    platform::fijar_ventana_principal(nullptr, nullptr);
  }
  platform::fijar_twips_por_pixel(0);
  {
    // From the sidereal-to-civil dialog the title stays empty until a
    // province is chosen.
    EntradaSimulada sid("SID_A_MEDIO", false);
    SelLugar* d = abrir_desde(sid);
    EXPECT_EQ(d->Label1->text(), "");
    EXPECT_FALSE(sid.isEnabled());
    elegir_provincia(d, 1);
    EXPECT_EQ(d->Label1->text(), "Seleccione la Localidad de la Provincia de Chubut");
    d->CANCELAR_SALIR->click();
    EXPECT_TRUE(sid.isEnabled());
  }
}

TEST_F(DesdeElDialogoGeneral, LocalidadYHusoComoLosVeElUsuario) {
  Mensajes m;
  SelLugar* d = abrir_desde(gral);

  elegir_provincia(d, 0);
  EXPECT_EQ(d->Label1->text(), "Seleccione la Localidad de la Provincia de Buenos Aires");
  EXPECT_TRUE(d->List1->isVisible());
  EXPECT_EQ(d->List1->count(), 3);
  EXPECT_EQ(d->List2->item(2)->text(), "7");
  EXPECT_FALSE(d->Label2->isVisible());
  EXPECT_EQ(estado_sel_lugar_800().CODIGO_PROVINCIA, "BSAS");
  EXPECT_EQ(estado_sel_lugar_800().CANT_LOCALIDADES, 3);

  // A zone box cannot be ticked before a locality is shown.
  d->Check1->click();
  EXPECT_FALSE(d->Check1->isChecked());
  EXPECT_FALSE(d->ACEPTAR->isVisible());

  elegir_localidad(d, "Ciudad Uno");
  EXPECT_TRUE(d->Label2->isVisible());
  EXPECT_EQ(d->Label2->text(), QString::fromUtf8("- 34°36'00\""));
  EXPECT_EQ(d->Label3->text(), QString::fromUtf8("- 058°22'00\""));
  EXPECT_EQ(d->Label11->text(), "");
  EXPECT_FALSE(d->ACEPTAR->isVisible());
  EXPECT_EQ(estado().NOMBRE_LOCALIDAD, "Ciudad Uno");
  EXPECT_EQ(estado().NOMBRE_PROVINCIA, "Provincia 0");

  // The zone boxes exclude each other; "Aceptar" shows while one is ticked.
  d->Check1->click();
  EXPECT_EQ(d->Label11->text(), "-2:00");
  EXPECT_TRUE(d->ACEPTAR->isVisible());
  EXPECT_FALSE(d->Image1->pixmap().isNull());
  const QImage bien = d->Image1->pixmap().toImage();
  d->Check2->click();
  EXPECT_FALSE(d->Check1->isChecked());
  EXPECT_EQ(d->Label11->text(), "-3:00");
  EXPECT_TRUE(d->ACEPTAR->isVisible());
  d->Check2->click();
  EXPECT_FALSE(d->Check2->isChecked());
  EXPECT_EQ(d->Label11->text(), "");
  EXPECT_FALSE(d->ACEPTAR->isVisible());
  EXPECT_NE(d->Image1->pixmap().toImage(), bien);  // the warning sign again

  // Another locality of the same province keeps the zone.
  d->Check1->click();
  elegir_localidad(d, "Villa Cinco");
  EXPECT_TRUE(d->Check1->isChecked());
  EXPECT_EQ(d->Label11->text(), "-2:00");
  EXPECT_TRUE(d->ACEPTAR->isVisible());
  EXPECT_EQ(d->Label2->text(), QString::fromUtf8("- 35°5'00\""));
  EXPECT_EQ(d->Label3->text(), QString::fromUtf8("- 05°7'00\""));

  // Another province clears zone and coordinates; the details stay shown.
  elegir_provincia(d, 1);
  EXPECT_FALSE(d->Check1->isChecked());
  EXPECT_FALSE(d->ACEPTAR->isVisible());
  EXPECT_TRUE(d->Label2->isVisible());
  // Chubut has a single locality: it is chosen at once.
  EXPECT_EQ(d->List1->count(), 1);
  EXPECT_EQ(d->List1->currentRow(), 0);
  EXPECT_EQ(d->Label2->text(), QString::fromUtf8("- 43°18'00\""));
  EXPECT_EQ(d->Label11->text(), "");
  EXPECT_TRUE(m.textos.isEmpty());
  d->CANCELAR_SALIR->click();
}

TEST_F(DesdeElDialogoGeneral, UnaLocalidadQueNoSeEncuentraNoEntregaLaAnterior) {
  Mensajes m;
  SelLugar* d = abrir_desde(gral);
  elegir_provincia(d, 0);
  elegir_localidad(d, "Ciudad Uno");
  d->Check2->click();
  ASSERT_TRUE(d->ACEPTAR->isVisible());

  // The locality disappears from the database while the list shows it.
  sql(c.archivo("PRUEBA_BSAS.mdb"), {"DELETE FROM BSAS WHERE Id = 7"});
  elegir_localidad(d, "Otra");
  EXPECT_EQ(m.textos, QStringList{"NO SE ENCONTRO22"});
  EXPECT_EQ(d->Label2->text(), "");
  EXPECT_EQ(d->Label3->text(), "");
  EXPECT_EQ(d->Label11->text(), "");
  EXPECT_FALSE(d->Check2->isChecked());
  EXPECT_FALSE(d->ACEPTAR->isVisible());
  d->Check2->click();
  EXPECT_FALSE(d->Check2->isChecked());
  d->ACEPTAR_Click();  // even a stray "Aceptar" hands nothing over
  EXPECT_EQ(gral.caja("Text6")->text(), "");
  EXPECT_EQ(estado().LUGAR_DE_LISTA, 0);
  EXPECT_FALSE(gral.isEnabled());

  // A locality that is found can be accepted again.
  elegir_localidad(d, "Ciudad Uno");
  d->Check2->click();
  d->ACEPTAR->click();
  EXPECT_EQ(gral.caja("Text6")->text(), "34");
  EXPECT_TRUE(gral.isEnabled());
}

TEST_F(DesdeElDialogoGeneral, UnaPosicionFueraDeLaTablaDeProvinciasSeRechaza) {
  // A province list one name longer than the province table.
  sql(c.archivo("NOM_PROVINCIAS.mdb"), {"INSERT INTO NOM_PROVINCIAS (NOM_PROV) VALUES ('Provincia 25')"});
  Mensajes m;
  SelLugar* d = abrir_desde(gral);
  ASSERT_EQ(d->Combo1->count(), 26);
  // Before any province: nothing is loaded, no table is looked for.
  elegir_provincia(d, 25);
  EXPECT_FALSE(d->List1->isVisible());
  EXPECT_EQ(estado_sel_lugar_800().CODIGO_PROVINCIA, "");
  EXPECT_TRUE(m.textos.isEmpty());
  // After one: the province shown stays as it was.
  elegir_provincia(d, 0);
  elegir_localidad(d, "Ciudad Uno");
  d->Check2->click();
  elegir_provincia(d, 25);
  EXPECT_EQ(d->Label1->text(), "Seleccione la Localidad de la Provincia de Buenos Aires");
  EXPECT_EQ(d->List1->count(), 3);
  EXPECT_TRUE(d->Check2->isChecked());
  EXPECT_TRUE(d->ACEPTAR->isVisible());
  EXPECT_TRUE(m.textos.isEmpty());
  d->CANCELAR_SALIR->click();
}

TEST_F(DesdeElDialogoGeneral, ElDialogoRecuerdaLaProvinciaEntreAperturas) {
  SelLugar* d = abrir_desde(gral);
  elegir_provincia(d, 1);
  d->CANCELAR_SALIR->click();
  descargar_pendientes();
  EXPECT_EQ(estado_sel_lugar_800().CODIGO_PROVINCIA, "CHUB");
  EXPECT_EQ(estado_sel_lugar_800().CANT_LOCALIDADES, 1);
  EXPECT_EQ(estado_sel_lugar_800().ultima.GRA_LAT, "43");
  EXPECT_EQ(TITULO_LOCALIDADES(), "Seleccione la Localidad de la Provincia de Chubut");
  // Opened again, it starts with empty lists and the general title.
  d = abrir_desde(gral);
  EXPECT_EQ(d->List1->count(), 0);
  EXPECT_FALSE(d->List1->isVisible());
  EXPECT_EQ(d->Label1->text(), QString::fromUtf8("Ubicación de Todas las Localidades Argentinas"));
  d->CANCELAR_SALIR->click();
  // Nothing was written into the opener.
  EXPECT_EQ(gral.caja("Text9")->text(), "");
  EXPECT_EQ(estado().LUGAR_DE_LISTA, 0);
}

TEST_F(Lugares, ElDialogoDeIluminacionDaSiempreElHusoDeInvierno) {
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  base_pequena(c);
  EntradaSimulada ilu("DAT_ENTRA_ILU", true);
  SelLugar* d = abrir_desde(ilu);
  EXPECT_EQ(d->objectName(), "SEL_LUGAR_ILU");
  EXPECT_EQ(d->Check1, nullptr);
  EXPECT_EQ(d->Image1, nullptr);
  EXPECT_FALSE(ilu.isEnabled());
  EXPECT_EQ(d->Label1->text(), QString::fromUtf8("Ubicación de Todas las Localidades Argentinas"));
  // A single-locality province: coordinates, zone and "Aceptar" at once.
  elegir_provincia(d, 1);
  EXPECT_EQ(d->Label2->text(), QString::fromUtf8("- 43°18'00\""));
  EXPECT_EQ(d->Label11->text(), "-3:00");
  EXPECT_TRUE(d->ACEPTAR->isVisible());
  // Another province hides "Aceptar" until a locality is chosen.
  elegir_provincia(d, 0);
  EXPECT_FALSE(d->ACEPTAR->isVisible());
  EXPECT_EQ(d->Label11->text(), "");
  elegir_localidad(d, "Ciudad Uno");
  EXPECT_TRUE(d->ACEPTAR->isVisible());
  // Its state is its own: the 800 dialog's is untouched.
  EXPECT_EQ(estado_sel_lugar_ilu().CODIGO_PROVINCIA, "BSAS");
  EXPECT_EQ(estado_sel_lugar_800().CODIGO_PROVINCIA, "");
  d->ACEPTAR->click();
  EXPECT_TRUE(ilu.isEnabled());
  EXPECT_EQ(ilu.caja("Text12")->text(), "03");
}

TEST_F(DesdeElDialogoGeneral, SinBaseDeLocalidadesUnMensajeYNadaMas) {
  QFile::remove(c.archivo("PRUEBA_BSAS.mdb"));
  Mensajes m;
  SelLugar* d = abrir_desde(gral);
  elegir_provincia(d, 0);
  ASSERT_EQ(m.textos.size(), 1);
  EXPECT_TRUE(m.textos[0].contains("PRUEBA_BSAS.mdb"));
  EXPECT_EQ(d->List1->count(), 0);
  d->CANCELAR_SALIR->click();
  EXPECT_TRUE(gral.isEnabled());
}

// ---------------------------------------------------------------------------
// The hand-over: every box and arrow of each opener afterwards.

struct Esperado {
  const char* control;
  QVariant valor;  // text of a box, tick of a hemisphere box, value of an arrow
};

// The opener as a world city and an earlier request left it: a zone of
// -3:30, seconds in both coordinates, arrows where those put them.
void lugar_previo(EntradaSimulada& e) {
  const QList<std::pair<QString, QString>> cajas{{"Text6", "12"}, {"Text7", "10"}, {"Text8", "15"},
                                                 {"Text9", "070"}, {"Text10", "40"}, {"Text11", "45"},
                                                 {"Text12", "03"}, {"Text13", "30"}};
  const QList<std::pair<QString, int>> flechas{{"VScroll5", 12}, {"VScroll6", 10}, {"VScroll7", 15},
                                               {"VScroll8", 70}, {"VScroll9", 40}, {"VScroll10", 45},
                                               {"VScroll11", 3}, {"VScroll12", 30}};
  for (const auto& [n, t] : cajas)
    if (e.tiene(n)) e.poner(n, t);
  for (const auto& [n, v] : flechas)
    if (e.tiene(n)) e.poner_flecha(n, v);
  for (const char* n : {"Check1", "Check3", "Check5"})
    if (e.tiene(n)) e.poner_casilla(n, true);
}

struct CasoEntrega {
  const char* nombre;
  const char* abridor;
  int tipo_calculo;
  bool verano;
  std::vector<Esperado> esperado;
};

void PrintTo(const CasoEntrega& c, std::ostream* os) { *os << c.nombre; }

class Entrega : public Lugares, public ::testing::WithParamInterface<CasoEntrega> {};

TEST_P(Entrega, EstadoFinalDelAbridor) {
  const CasoEntrega& caso = GetParam();
  CarpetaPrueba c{CarpetaPrueba::Vacia{}};
  base_pequena(c);
  Mensajes m;
  EntradaSimulada e(caso.abridor, QString(caso.abridor) != "SID_A_MEDIO");
  lugar_previo(e);
  if (caso.tipo_calculo == 1) {
    // The general dialog's latitude for a request that uses none.
    for (const char* n : {"Text6", "Text7", "Text8"}) e.poner(n, "X");
    e.casilla("Check1")->setEnabled(false);
    e.casilla("Check2")->setEnabled(false);
  }
  estado().TIPO_CALCULO = caso.tipo_calculo;
  SelLugar* d = abrir_desde(e);
  elegir_provincia(d, 0);
  elegir_localidad(d, "Ciudad Uno");
  if (d->Check1) (caso.verano ? d->Check1 : d->Check2)->click();  // SEL_LUGAR_ILU has no zone boxes
  ASSERT_TRUE(d->ACEPTAR->isVisible());
  d->ACEPTAR->click();

  EXPECT_TRUE(e.isEnabled());
  EXPECT_EQ(estado().LUGAR_DE_LISTA, 1);
  for (const Esperado& x : caso.esperado)
    EXPECT_EQ(valor(&e, x.control), x.valor) << caso.nombre << " " << x.control;
  EXPECT_TRUE(m.textos.isEmpty());
  descargar_pendientes();
  EXPECT_EQ(lugares::TITULO_LOCALIDADES(), "Seleccione la Localidad de la Provincia de Buenos Aires");
}

// Locality 34°36' S, 58°22' W; zone -3:00 (winter) or -2:00 (summer).
const std::vector<Esperado> kGeneral{
    {"Text6", "34"},     {"Text7", "36"},     {"Text8", "00"},     {"Check1", false},  {"Check2", true},
    {"Text9", "058"},    {"Text10", "22"},    {"Text11", "00"},    {"Check3", false},  {"Check4", true},
    {"Text12", "03"},    {"Text13", "00"},    {"Check5", false},   {"Check6", true},   {"VScroll5", 34},
    {"VScroll6", 36},    {"VScroll7", 0},     {"VScroll8", 58},    {"VScroll9", 22},   {"VScroll10", 0},
    {"VScroll11", 3},    {"VScroll12", 0}};

std::vector<Esperado> con(std::vector<Esperado> base, const std::vector<Esperado>& cambios) {
  for (const Esperado& c : cambios)
    for (Esperado& b : base)
      if (QString(b.control) == c.control) b.valor = c.valor;
  return base;
}

std::vector<Esperado> sin_cajas_de_latitud(std::vector<Esperado> base) {
  std::erase_if(base, [](const Esperado& e) {
    return QString(e.control).contains(QRegularExpression("^(Text[678]|Check[12]|VScroll[567])$"));
  });
  return base;
}

INSTANTIATE_TEST_SUITE_P(
    Lugares, Entrega,
    ::testing::Values(
        CasoEntrega{"general, salida y puesta, invierno", "DAT_ENTRA_GRAL", 2, false, kGeneral},
        CasoEntrega{"general, verano", "DAT_ENTRA_GRAL", 2, true,
                    con(kGeneral, {{"Text12", "02"}, {"VScroll11", 2}})},
        // A request without latitude keeps the "X" and the latitude arrows.
        CasoEntrega{"general, angulo horario", "DAT_ENTRA_GRAL", 1, false,
                    con(kGeneral, {{"Text6", "X"}, {"Text7", "X"}, {"Text8", "X"}, {"Check1", true},
                                   {"Check2", false}, {"VScroll5", 12}, {"VScroll6", 10}, {"VScroll7", 15}})},
        CasoEntrega{"sidereo a civil", "SID_A_MEDIO", 0, false, sin_cajas_de_latitud(kGeneral)},
        CasoEntrega{"sidereo a civil, verano", "SID_A_MEDIO", 9, true,
                    sin_cajas_de_latitud(con(kGeneral, {{"Text12", "02"}, {"VScroll11", 2}}))},
        // The daylight dialog always takes the latitude and the winter zone,
        // whatever kind a cancelled general request left behind.
        CasoEntrega{"iluminacion", "DAT_ENTRA_ILU", 0, false, kGeneral},
        CasoEntrega{"iluminacion tras un pedido sin latitud", "DAT_ENTRA_ILU", 6, false, kGeneral}),
    [](const ::testing::TestParamInfo<CasoEntrega>& i) { return "caso" + std::to_string(i.index); });

// Every box, hemisphere box and arrow of a stand-in, by name.
QMap<QString, QVariant> controles(const EntradaSimulada& e) {
  QMap<QString, QVariant> m;
  for (int i = 6; i <= 13; ++i) m[QString("Text%1").arg(i)] = valor(&e, QString("Text%1").arg(i));
  for (int i = 1; i <= 6; ++i) m[QString("Check%1").arg(i)] = valor(&e, QString("Check%1").arg(i));
  for (int i = 5; i <= 12; ++i) m[QString("VScroll%1").arg(i)] = valor(&e, QString("VScroll%1").arg(i));
  return m;
}

// Two entry dialogs open at once, under the same name: the place goes,
// whole, to the one whose button opened the place dialog, and the other
// keeps every control as it was. Only the opener is disabled meanwhile.
TEST_F(DesdeElDialogoGeneral, CadaAbridorRecibeSuLugarYElOtroQuedaIgual) {
  estado().TIPO_CALCULO = 2;
  EntradaSimulada otro{"DAT_ENTRA_GRAL", true};
  lugar_previo(gral);
  lugar_previo(otro);
  gral.show();
  otro.show();
  const struct {
    EntradaSimulada* abridor;
    EntradaSimulada* testigo;
    const char* localidad;
    bool verano;
    std::vector<Esperado> esperado;
  } pasos[] = {
      {&otro, &gral, "Ciudad Uno", false, kGeneral},  // 34°36' S, 58°22' W, -3:00
      {&gral, &otro, "Villa Cinco", true,             // 35°5' S, 5°7' W, -2:00
       con(kGeneral, {{"Text6", "35"},    {"Text7", "05"},    {"Text9", "005"},  {"Text10", "07"},
                      {"Text12", "02"},   {"VScroll5", 35},   {"VScroll6", 5},   {"VScroll8", 5},
                      {"VScroll9", 7},    {"VScroll11", 2}})},
  };
  for (const auto& paso : pasos) {
    SCOPED_TRACE(paso.localidad);
    const QMap<QString, QVariant> antes = controles(*paso.testigo);
    SelLugar* d = abrir_desde(*paso.abridor);
    EXPECT_EQ(d->abridor(), paso.abridor);
    EXPECT_FALSE(paso.abridor->isEnabled());
    EXPECT_TRUE(paso.testigo->isEnabled());
    elegir_provincia(d, 0);
    elegir_localidad(d, paso.localidad);
    (paso.verano ? d->Check1 : d->Check2)->click();
    d->ACEPTAR->click();
    descargar_pendientes();
    EXPECT_TRUE(paso.abridor->isEnabled());
    for (const Esperado& x : paso.esperado) EXPECT_EQ(valor(paso.abridor, x.control), x.valor) << x.control;
    EXPECT_EQ(controles(*paso.testigo), antes);
  }
}

// An opener closed while the place dialog is still open receives nothing,
// and "Aceptar" still closes the place dialog.
TEST_F(DesdeElDialogoGeneral, UnAbridorCerradoNoRecibeNada) {
  Mensajes m;
  auto* efimero = new EntradaSimulada("DAT_ENTRA_GRAL", true);
  QPointer<SelLugar> d = abrir_desde(*efimero);
  elegir_provincia(d, 0);
  elegir_localidad(d, "Ciudad Uno");
  d->Check2->click();
  delete efimero;
  EXPECT_EQ(d->abridor(), nullptr);
  d->ACEPTAR->click();
  descargar_pendientes();
  EXPECT_TRUE(d.isNull());
  EXPECT_TRUE(m.textos.isEmpty());
  // The dialog that stayed open was never the receiver.
  EXPECT_EQ(gral.caja("Text6")->text(), "");
}

TEST_F(DesdeElDialogoGeneral, MinutosDeUnaCifraYGradosEnCero) {
  estado().TIPO_CALCULO = 2;
  SelLugar* d = abrir_desde(gral);
  elegir_provincia(d, 0);
  elegir_localidad(d, "Villa Cinco");
  d->Check2->click();
  d->ACEPTAR->click();
  // The arrows moved, so the boxes end with their leading zeros.
  EXPECT_EQ(gral.caja("Text7")->text(), "05");
  EXPECT_EQ(gral.caja("Text9")->text(), "005");
  EXPECT_EQ(gral.caja("Text10")->text(), "07");
  EXPECT_EQ(gral.flecha("VScroll8")->value(), 5);
  EXPECT_TRUE(gral.casilla("Check4")->isChecked());

  // A locality at 38°0' S: the latitude stays south (degrees not zero).
  descargar_pendientes();
  d = abrir_desde(gral);
  elegir_provincia(d, 0);
  elegir_localidad(d, "Otra");
  d->Check1->click();
  d->ACEPTAR->click();
  EXPECT_EQ(gral.caja("Text7")->text(), "00");
  EXPECT_TRUE(gral.casilla("Check2")->isChecked());
  EXPECT_EQ(gral.caja("Text12")->text(), "02");
}

// End to end over the delivered database.
TEST_F(Lugares, UnaLocalidadDeLaBaseEntregada) {
  CarpetaPrueba c;
  EntradaSimulada e("DAT_ENTRA_GRAL", true);
  estado().TIPO_CALCULO = 2;
  SelLugar* d = abrir_desde(e);
  elegir_provincia(d, 24);
  EXPECT_EQ(d->Label1->text(), QString::fromUtf8("Coordenadas de la Ciudad Autónoma de Buenos Aires"));
  elegir_localidad(d, "Buenos Aires");
  EXPECT_EQ(d->Label2->text(), QString::fromUtf8("- 34°37'00\""));
  d->Check2->click();
  EXPECT_FALSE(d->Image1->pixmap().isNull());
  d->ACEPTAR->click();
  EXPECT_EQ(e.caja("Text6")->text(), "34");
  EXPECT_EQ(e.caja("Text9")->text(), "058");
  EXPECT_EQ(e.caja("Text10")->text(), "23");
  EXPECT_EQ(e.caja("Text12")->text(), "03");
  EXPECT_TRUE(e.casilla("Check6")->isChecked());
}

}  // namespace

namespace {

// A locality handed to a dialog that shows no latitude (kind 1) is kept
// whole as the place picked, and a request at its longitude and zone stores
// its latitude with them.
TEST_F(DesdeElDialogoGeneral, LocalidadSinLatitudSeGuardaEntera) {
  c.copiar("ENTRA.MDB");
  estado().TIPO_CALCULO = 1;
  SelLugar* d = abrir_desde(gral);
  elegir_provincia(d, 0);
  elegir_localidad(d, "Villa Cinco");  // 35°5' S, 5°7' W
  d->Check2->click();                  // zone -3
  d->ACEPTAR->click();
  const auto& l = estado().LUGAR_ELEGIDO;
  ASSERT_TRUE(l.hay);
  EXPECT_EQ(QStringList({l.signo_lat, l.g_lat, l.m_lat}), QStringList({"-", "35", "05"}));
  EXPECT_NEAR(l.longitud, -(5 + 7 / 60.0), 1e-12);
  EXPECT_EQ(l.huso, -3);

  GRABA_ENTRA({"01", "03", "2026", "10", "00", "00", "X", "X", "X", " ", "005", "07", "00", "-", "03", "00", "-"});
  const DATOS_ENTRA e = CARGA_ENTRA();
  EXPECT_NEAR(e.latitud, -(35 + 5 / 60.0), 1e-12);
  EXPECT_NEAR(e.longitud, -(5 + 7 / 60.0), 1e-12);
}

}  // namespace

// The sign beside a locality is read from the system's folder as its other
// files are: a link there, to an image outside it, is not followed.
TEST_F(DesdeElDialogoGeneral, UnEnlaceEnLugarDelIconoNoSeSigue) {
  Mensajes m;
  QTemporaryDir afuera;
  ASSERT_TRUE(afuera.isValid());
  const QString imagen = afuera.filePath("ajena.ico");
  ASSERT_TRUE(QFile::copy(c.archivo("BIEN.ICO"), imagen));
  ASSERT_TRUE(QFile::remove(c.archivo("AVISO.ICO")));
  ASSERT_TRUE(QFile::link(imagen, c.archivo("AVISO.ICO")));

  SelLugar* d = abrir_desde(gral);
  elegir_provincia(d, 0);
  elegir_localidad(d, "Ciudad Uno");
  EXPECT_TRUE(d->Image1->pixmap().isNull());
  d->Check1->click();  // the sign of a chosen zone, still read
  EXPECT_FALSE(d->Image1->pixmap().isNull());
}
