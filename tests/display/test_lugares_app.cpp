// The place hand-over into the program's own general entry dialog, whose
// boxes, arrows and hemisphere pairs run their own rules on every write.
#include "app/registro_pedidos.h"
#include "app/arranque.h"
#include "app/dat_entra_gral.h"
#include "app/dat_entra_ilu.h"
#include "app/lugares.h"
#include "app/ventana_principal.h"
#include "carpeta_prueba.h"
#include "display/explorador.h"
#include "display/lugar_dialogo.h"
#include "ventanas_abiertas.h"
#include "display/marco.h"
#include "display/visores.h"
#include "foundations/estado.h"
#include "platform/mensajes.h"
#include "platform/sistema.h"
#include "prueba_lugares.h"
#include "texto_gtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// What the entry dialog's button for Argentine places does, as the user
// clicks it: `d` receives the place dialog `nombre` that it opened over the
// entry dialog, which is then disabled.
void pulsar_ciudades_arg(QWidget* abridor, const char* nombre, lugares::SelLugar*& d) {
  auto* boton = abridor->findChild<QPushButton*>("CIUDADES_ARG");
  ASSERT_TRUE(boton && boton->isEnabled());
  boton->click();
  d = qobject_cast<lugares::SelLugar*>(buscar_ventana(nombre));
  ASSERT_TRUE(d);
  EXPECT_FALSE(marco::habilitado(abridor));
}

struct Caso {
  int tipo_calculo;
  std::vector<std::pair<const char*, QVariant>> esperado;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << "TIPO_CALCULO " << c.tipo_calculo; }

class EnElDialogoGeneral : public ::testing::TestWithParam<Caso> {};

TEST_P(EnElDialogoGeneral, UnaCiudadDelMundoYLuegoUnaLocalidadArgentina) {
  CarpetaPrueba c;
  registrar_pedidos();
  estado() = Estado{};
  estado().TIPO_CALCULO = GetParam().tipo_calculo;
  app::DAT_ENTRA_GRAL* gral = app::DAT_ENTRA_GRAL::abrir("Prueba");
  if (GetParam().tipo_calculo == 1) gral->marcar_latitud();

  // A world city east of Greenwich with a zone of +5:30 first...
  app::CARGA_CIUDAD_MUNDO("Delhi", *gral);
  ASSERT_EQ(valor(gral, "Text13"), "30");

  // ...then Villa Santa Rita (34°37' S, 58°29' W), summer zone.
  lugares::SelLugar* d = lugares::mostrar_sel_lugar_800(lugares::abridor_de(gral));
  EXPECT_FALSE(marco::habilitado(gral));
  aceptar_villa_santa_rita(d);

  EXPECT_TRUE(marco::habilitado(gral));
  EXPECT_EQ(estado().LUGAR_DE_LISTA, 1);
  for (const auto& [control, esperado] : GetParam().esperado)
    EXPECT_EQ(valor(gral, control), esperado) << control;
  gral->CANCELAR_ENTRA_Click();
  descargar_pendientes();
}

const std::vector<std::pair<const char*, QVariant>> kLongitudYHuso{
    {"Text9", "058"},  {"Text10", "29"},   {"Text11", "00"},   {"Check3", false},  {"Check4", true},
    {"Text12", "02"},  {"Text13", "00"},   {"Check5", false},  {"Check6", true},   {"VScroll8", 58},
    {"VScroll9", 29},  {"VScroll10", 0},   {"VScroll11", 2},   {"VScroll12", 0}};

std::vector<std::pair<const char*, QVariant>> mas(std::vector<std::pair<const char*, QVariant>> a,
                                                   const std::vector<std::pair<const char*, QVariant>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Lugares, EnElDialogoGeneral,
    ::testing::Values(
        // Sun rise and set: the whole place.
        Caso{2, mas(kLongitudYHuso, {{"Text6", "34"}, {"Text7", "37"}, {"Text8", "00"}, {"Check1", false},
                                     {"Check2", true}, {"VScroll5", 34}, {"VScroll6", 37}, {"VScroll7", 0}})},
        // Sun hour angle: no latitude; its "X" boxes stay as they are.
        Caso{1, mas(kLongitudYHuso, {{"Text6", "X"}, {"Text7", "X"}, {"Text8", "X"}})}));

// The whole road in the program: "Sol", "Salida y Puesta"; the Argentine
// place dialog from the general dialog's button; "Calcular"; then "Archivo",
// "Guardar" into a folder of the user's.
TEST(EnElPrograma, DelLugarArgentinoAlInformeGuardado) {
  CarpetaPrueba c;
  estado() = Estado{};
  QStringList mensajes;
  const auto anterior = platform::instalar_manejador_mensajes(
      [&](platform::Icono, const QString& t, const QString& x) { mensajes << t + ": " + x; });
  registrar_pedidos();
  visores::instalar_visores_informe();
  {
    app::VELDRANA2026 v;
    v.resize(1024, 768);
    v.show();
    v.accion("AHDE", 2)->trigger();
    app::DAT_ENTRA_GRAL* gral = app::DAT_ENTRA_GRAL::actual();
    ASSERT_TRUE(gral);
    lugares::SelLugar* d = nullptr;
    ASSERT_NO_FATAL_FAILURE(pulsar_ciudades_arg(gral, "SEL_LUGAR_800", d));
    elegir_provincia(d, 24);
    elegir_localidad(d, "Buenos Aires");
    d->Check2->click();
    d->ACEPTAR->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(marco::habilitado(gral));
    EXPECT_EQ(valor(gral, "Text6"), "34");
    EXPECT_EQ(valor(gral, "Text10"), "23");

    QTest::keyClicks(gral->findChild<QLineEdit*>("Text14"), "3");
    gral->BOTON_CANT_Click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(mensajes.isEmpty()) << mensajes.join("\n").toStdString();
    ASSERT_EQ(estado().HAY_SALIDA, 1);
    ASSERT_TRUE(T_CTES_1::abierto());

    QTemporaryDir destino;
    v.accion("G_ARCH")->trigger();
    auto* e = qobject_cast<explorador::Explorador*>(buscar_ventana("Explorador"));
    ASSERT_TRUE(e);
    EXPECT_FALSE(marco::habilitado(T_CTES_1::abierto()));
    auto* modelo = static_cast<QFileSystemModel*>(e->Dir1->model());
    e->Dir1->setCurrentIndex(modelo->index(destino.path()));
    QTest::keyClicks(e->Text2, "Salida Buenos Aires");
    e->Command1->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(marco::habilitado(T_CTES_1::abierto()));

    QFile guardado(destino.filePath("SALIDA BUENOS AIRES.TXT"));
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    QFile informe(platform::archivo_sistema("SALIDA_M.TXT"));
    ASSERT_TRUE(informe.open(QIODevice::ReadOnly));
    const QByteArray bytes = guardado.readAll();
    EXPECT_EQ(bytes, informe.readAll());
    EXPECT_TRUE(bytes.contains("Latitud: Sur 34\xb0" "37'00\""));
    EXPECT_TRUE(bytes.contains("Huso Horario: Oeste 03h00m"));
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join("\n").toStdString();
  }
  descargar_pendientes();
  platform::instalar_manejador_mensajes(anterior);
}

// Base Belgrano II (77°52' S, 34°38' W) as the daylight dialog receives it:
// the winter zone, every arrow at its box.
const std::vector<std::pair<const char*, QVariant>> kBelgrano{
    {"Text6", "77"},   {"Text7", "52"},    {"Text8", "00"},    {"Check1", false},  {"Check2", true},
    {"Text9", "034"},  {"Text10", "38"},   {"Text11", "00"},   {"Check3", false},  {"Check4", true},
    {"Text12", "03"},  {"Text13", "00"},   {"Check5", false},  {"Check6", true},   {"VScroll5", 77},
    {"VScroll6", 52},  {"VScroll7", 0},    {"VScroll8", 34},   {"VScroll9", 38},   {"VScroll10", 0},
    {"VScroll11", 3},  {"VScroll12", 0}};

// The daylight dialog after a world city: the locality's whole place and
// the winter zone, every arrow at its box, whatever request kind a cancelled
// general request left behind.
class EnElDialogoDeIluminacion : public ::testing::TestWithParam<int> {};

TEST_P(EnElDialogoDeIluminacion, UnaCiudadDelMundoYLuegoUnaBaseAntartica) {
  CarpetaPrueba c;
  estado() = Estado{};
  estado().TIPO_CALCULO = GetParam();
  app::DAT_ENTRA_ILU* ilu = app::DAT_ENTRA_ILU::abrir();
  app::CARGA_CIUDAD_MUNDO("Delhi", *ilu);
  ASSERT_EQ(valor(ilu, "Text13"), "30");

  lugares::SelLugar* d = nullptr;
  ASSERT_NO_FATAL_FAILURE(pulsar_ciudades_arg(ilu, "SEL_LUGAR_ILU", d));
  elegir_provincia(d, 20);
  elegir_localidad(d, "Base Belgrano II");
  EXPECT_EQ(d->Label11->text(), "-3:00");
  d->ACEPTAR->click();
  descargar_pendientes();

  EXPECT_TRUE(marco::habilitado(ilu));
  for (const auto& [control, v] : kBelgrano) EXPECT_EQ(valor(ilu, control), v) << control;
  ilu->CANCELAR_ENTRA_Click();
  descargar_pendientes();
}

INSTANTIATE_TEST_SUITE_P(Lugares, EnElDialogoDeIluminacion, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return "TIPO_CALCULO_" + std::to_string(i.param);
                         });

// Every place control of an entry dialog, by name.
QMap<QString, QVariant> controles_lugar(const QWidget* d) {
  QMap<QString, QVariant> m;
  for (int i = 6; i <= 13; ++i) m[QString("Text%1").arg(i)] = valor(d, QString("Text%1").arg(i));
  for (int i = 1; i <= 6; ++i) m[QString("Check%1").arg(i)] = valor(d, QString("Check%1").arg(i));
  for (int i = 5; i <= 12; ++i) m[QString("VScroll%1").arg(i)] = valor(d, QString("VScroll%1").arg(i));
  return m;
}

// A world city picked in the dialog's own list, as the user picks it.
void elegir_ciudad(QWidget* dialogo, const QString& ciudad) {
  auto* lista = dialogo->findChild<QComboBox*>("Combo2");
  ASSERT_TRUE(lista);
  const int i = lista->findText(ciudad);
  ASSERT_GE(i, 0) << ciudad.toStdString();
  lista->setCurrentIndex(i);
  Q_EMIT lista->activated(i);
}

// The general and the daylight dialogs open at once: a world city and an
// Argentine locality picked in one reach that one, whole, and the other
// keeps every place control as it was.
TEST(DosDialogosAbiertos, CadaUnoRecibeSuLugarYElOtroQuedaIgual) {
  CarpetaPrueba c;
  registrar_pedidos();
  estado() = Estado{};
  estado().TIPO_CALCULO = 2;
  app::DAT_ENTRA_GRAL* gral = app::DAT_ENTRA_GRAL::abrir("Prueba");
  app::DAT_ENTRA_ILU* ilu = app::DAT_ENTRA_ILU::abrir();
  gral->show();
  ilu->show();
  const QMap<QString, QVariant> gral_antes = controles_lugar(gral);

  // Delhi (+0530 +2840 +07714) from the daylight dialog's world-city list.
  ASSERT_NO_FATAL_FAILURE(elegir_ciudad(ilu, "Delhi"));
  const std::vector<std::pair<const char*, QVariant>> delhi{
      {"Text6", "28"},  {"Text7", "40"},  {"Text8", "00"},  {"Check1", true},   {"Check2", false},
      {"Text9", "077"}, {"Text10", "14"}, {"Text11", "00"}, {"Check3", true},   {"Check4", false},
      {"Text12", "05"}, {"Text13", "30"}, {"Check5", true}, {"Check6", false},  {"VScroll5", 28},
      {"VScroll6", 40}, {"VScroll8", 77}, {"VScroll9", 14}, {"VScroll11", 5},   {"VScroll12", 30}};
  for (const auto& [control, v] : delhi) EXPECT_EQ(valor(ilu, control), v) << control;
  EXPECT_EQ(controles_lugar(gral), gral_antes);

  // Base Belgrano II from the daylight dialog's Argentine place button.
  lugares::SelLugar* d = nullptr;
  ASSERT_NO_FATAL_FAILURE(pulsar_ciudades_arg(ilu, "SEL_LUGAR_ILU", d));
  EXPECT_TRUE(marco::habilitado(gral));
  elegir_provincia(d, 20);
  elegir_localidad(d, "Base Belgrano II");
  d->ACEPTAR->click();
  descargar_pendientes();
  EXPECT_TRUE(marco::habilitado(ilu));
  for (const auto& [control, v] : kBelgrano) EXPECT_EQ(valor(ilu, control), v) << control;
  EXPECT_EQ(controles_lugar(gral), gral_antes);

  // Villa Santa Rita (34°37' S, 58°29' W), summer zone, from the general
  // dialog's button.
  const QMap<QString, QVariant> ilu_antes = controles_lugar(ilu);
  ASSERT_NO_FATAL_FAILURE(pulsar_ciudades_arg(gral, "SEL_LUGAR_800", d));
  EXPECT_TRUE(marco::habilitado(ilu));
  aceptar_villa_santa_rita(d);
  EXPECT_TRUE(marco::habilitado(gral));
  for (const auto& [control, v] : mas(kLongitudYHuso, {{"Text6", "34"}, {"Text7", "37"}, {"Text8", "00"},
                                                       {"Check1", false}, {"Check2", true}, {"VScroll5", 34},
                                                       {"VScroll6", 37}, {"VScroll7", 0}}))
    EXPECT_EQ(valor(gral, control), v) << control;
  EXPECT_EQ(controles_lugar(ilu), ilu_antes);

  gral->CANCELAR_ENTRA_Click();
  ilu->CANCELAR_ENTRA_Click();
  descargar_pendientes();
}

}  // namespace
