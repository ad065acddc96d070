// The main window: start-up, the menu tree, the six top menus, the menu
// prologue, the background and the user guide.
#include "display/visores.h"
#include "entorno.h"
#include "platform/basedatos.h"
#include "platform/ventanas.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>

namespace {

class Principal : public Entorno {};

// The captions of a menu's entries, with "code(index)" in front.
QStringList entradas(QMenu* m) {
  QStringList r;
  for (QAction* a : m->actions())
    r << QString("%1(%2) %3").arg(a->objectName()).arg(a->property("indice").toInt()).arg(a->text());
  return r;
}

}  // namespace

TEST_F(Principal, VentanaYArranque) {
  EXPECT_EQ(ventana->windowTitle(), "VELDRANA 2026");
  EXPECT_FALSE(ventana->windowIcon().isNull());
  const Qt::WindowFlags f = ventana->windowFlags();
  EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
  EXPECT_EQ(estado().TIPO_CALCULO, 0);
  EXPECT_GT(estado().ANCHO_PANTALLA, 0);
  EXPECT_EQ(platform::area_mdi(), ventana->area());
}

TEST_F(Principal, ElArranqueVaciaLasNueveTablasYNoLunLoc) {
  ventana.reset();
  platform::BaseDatos("MULTIPLE.MDB").ejecutar("INSERT INTO MULTIPLE (NUMERO) VALUES (1)");
  platform::BaseDatos("MULTIPLE_LU.MDB").ejecutar("INSERT INTO FECHA_T_FIN DEFAULT VALUES");
  platform::BaseDatos("SALIDA_IMP.MDB").ejecutar("INSERT INTO SALIDA_IMP DEFAULT VALUES");
  platform::BaseDatos luna("F_LUNA.mdb");
  const int lun_loc = luna.valor("SELECT COUNT(*) FROM LUN_LOC").toInt();
  luna.ejecutar("INSERT INTO LUN_LOC DEFAULT VALUES");
  estado().TIPO_CALCULO = 5;
  ventana = std::make_unique<app::VELDRANA2026>();
  EXPECT_EQ(platform::BaseDatos("MULTIPLE.MDB").valor("SELECT COUNT(*) FROM MULTIPLE").toInt(), 0);
  EXPECT_EQ(platform::BaseDatos("MULTIPLE_LU.MDB").valor("SELECT COUNT(*) FROM FECHA_T_FIN").toInt(), 0);
  EXPECT_EQ(platform::BaseDatos("SALIDA_IMP.MDB").valor("SELECT COUNT(*) FROM SALIDA_IMP").toInt(), 0);
  EXPECT_EQ(luna.valor("SELECT COUNT(*) FROM LUN_LOC").toInt(), lun_loc + 1);
  EXPECT_EQ(estado().TIPO_CALCULO, 0);
  EXPECT_TRUE(mensajes.empty());
}

TEST_F(Principal, ArbolDeMenus) {
  QStringList tops;
  for (QAction* a : ventana->menuBar()->actions()) tops << a->text();
  EXPECT_EQ(tops, QStringList({"Archivo", "Sol", "Luna", "Planetas", QString::fromUtf8("Tiempo Sidéreo"),
                               QString::fromUtf8("Información")}));
  EXPECT_EQ(entradas(ventana->menu("ARCHI")), QStringList({"G_ARCH(1) Guardar"}));
  EXPECT_EQ(entradas(ventana->menu("SOLI")),
            QStringList({QString::fromUtf8("AHDE(1) Ang Hor y Declinación"), "AHDE(2) Salida y Puesta",
                         "AHDE(3) Altura y Azimut"}));
  EXPECT_EQ(entradas(ventana->menu("LUNA")),
            QStringList({"DFAL(1) Fases", "DATL(2) Salida y Puesta", "DAAL(3) Altura y Azimut"}));
  EXPECT_EQ(entradas(ventana->menu("DATL")), QStringList({QString::fromUtf8("EDYT(21) Evento del Día y Tránsito"),
                                                           QString::fromUtf8("DPTR(22) Dados por el Tránsito")}));
  EXPECT_EQ(entradas(ventana->menu("PLAN")),
            QStringList({"MART(1) Marte", QString::fromUtf8("JUPI(2) Júpiter"), "SATU(3) Saturno", "VENU(4) Venus"}));
  EXPECT_EQ(entradas(ventana->menu("MART")),
            QStringList({QString::fromUtf8("AHDM(11) Ang. Hor. y Declinación"), "AAMA(13) Altura y Azimut",
                         "SPMA(13) Salida y Puesta"}));
  EXPECT_EQ(entradas(ventana->menu("VENU")),
            QStringList({QString::fromUtf8("AHDV(41) Ang. Hor. y Declinación"), "AAVE(42) Altura y Azimut",
                         "SPVE(43) Salida y Puesta"}));
  EXPECT_EQ(entradas(ventana->menu("TISE")), QStringList({QString::fromUtf8("TIS1(0) Tiempo Sidéreo"),
                                                           QString::fromUtf8("TIS1(2) Sidéreo a Oficial")}));
  EXPECT_EQ(entradas(ventana->menu("INFO")),
            QStringList({"AYUD(51) Miscelanias", "CARE(52) Calendarios", QString::fromUtf8("CAJU(53) Día Juliano"),
                         QString::fromUtf8("TIIL(54) Tiempo de Iluminación")}));
  EXPECT_EQ(entradas(ventana->menu("CAJU")),
            QStringList({QString::fromUtf8("DJUT(551) Día Juliano Anual 0 Hora UTC"),
                         QString::fromUtf8("DJM(552) Día Juliano Modificado"),
                         QString::fromUtf8("DJEX(553) Día Juliano Exacto")}));
  for (QAction* a : ventana->findChildren<QAction*>()) EXPECT_TRUE(a->shortcut().isEmpty());
}

// The request items are the rows of the table of request kinds: a row added
// to the table is an item of the next window, under its submenus (made once
// for rows that share them), and choosing it opens the general dialog with
// the row's title; a row with no menu-bar menu is no item.
TEST_F(Principal, LasEntradasDePedidoSonLasFilasDeLaTabla) {
  ventana.reset();
  const pedidos::Submenu sub{.codigo = QStringLiteral("ZZSB"), .indice = 7, .titulo = QStringLiteral("Submenú")};
  for (int i : {1, 2})
    pedidos::registrar({.barra = QStringLiteral("PLAN"),
                        .submenus = {sub},
                        .etiqueta = QStringLiteral("Fila %1").arg(i),
                        .menu = QStringLiteral("ZZF%1").arg(i),
                        .indice = 70 + i,
                        .tipo = 2,
                        .titulo = QStringLiteral("Cálculo de prueba %1").arg(i),
                        .entrada = pedidos::tipos().front().entrada});
  pedidos::registrar({.etiqueta = QStringLiteral("Sin menú"), .menu = QStringLiteral("ZZSM"), .tipo = 2});
  ventana = std::make_unique<app::VELDRANA2026>();
  ventana->show();
  EXPECT_EQ(entradas(ventana->menu("PLAN")).last(), QString::fromUtf8("ZZSB(7) Submenú"));
  EXPECT_EQ(entradas(ventana->menu("ZZSB")), QStringList({"ZZF1(71) Fila 1", "ZZF2(72) Fila 2"}));
  EXPECT_EQ(ventana->accion("ZZSM"), nullptr);
  elegir("ZZF2", 72);
  QApplication::processEvents();
  ASSERT_NE(dialogo(), nullptr);
  EXPECT_EQ(control<QLabel>("Label1")->text(), QString::fromUtf8("Cálculo de prueba 2"));
}

TEST_F(Principal, EntradasSinCalculoQuedanDesactivadas) {
  PedidosGrabados::quitar(6);
  PedidosGrabados::quitar(9);
  ventana->actualizar_disponibles();
  for (const char* c : {"AHDM", "AHDJ", "AHDS", "AHDV"}) EXPECT_FALSE(ventana->accion(c)->isEnabled()) << c;
  EXPECT_FALSE(ventana->accion("TIS1", 0)->isEnabled());
  EXPECT_EQ(ventana->accion("AAMA")->isEnabled(), grabados->real(7));
  EXPECT_TRUE(ventana->accion("AHDE", 2)->isEnabled());
  EXPECT_TRUE(ventana->accion("AYUD")->isEnabled());
  // Every dialog of the "Información" and "Luna" items is built.
  for (const char* c : {"DFAL", "CARE", "DJUT", "DJM", "DJEX"}) EXPECT_TRUE(ventana->accion(c)->isEnabled()) << c;
}

TEST_F(Principal, SeisMenusYPrologo) {
  // A viewer left open by the last request is closed by the next command.
  T_CTES_1::mostrar();
  ASSERT_NE(abierta("T_CTES_1"), nullptr);
  EXPECT_EQ(estado().VISOR_ACTIVO, 2);
  estado().HAY_SALIDA = 1;
  elegir("AHDE", 3);
  EXPECT_EQ(estado().VISOR_ACTIVO, 0);
  EXPECT_EQ(estado().HAY_SALIDA, 0);
  EXPECT_EQ(abierta("T_CTES_1"), nullptr);
  for (const char* m : {"SOLI", "LUNA", "ARCHI", "PLAN", "TISE", "INFO"})
    EXPECT_FALSE(ventana->menu(m)->menuAction()->isEnabled()) << m;
  EXPECT_TRUE(ventana->accion("AHDE", 1)->isEnabled());  // entries keep their own state
  platform::menus_principales(true);
  for (const char* m : {"SOLI", "LUNA", "ARCHI", "PLAN", "TISE", "INFO"})
    EXPECT_TRUE(ventana->menu(m)->menuAction()->isEnabled()) << m;
}

TEST_F(Principal, GuardarSoloConUnInforme) {
  elegir("G_ARCH");
  EXPECT_EQ(abierta("Explorador"), nullptr);
  EXPECT_TRUE(ventana->menu("SOLI")->menuAction()->isEnabled());
  estado().HAY_SALIDA = 1;
  estado().CANT_FILAS = 12;
  T_CTES_1::mostrar();
  elegir("G_ARCH");
  EXPECT_NE(abierta("Explorador"), nullptr);
  EXPECT_FALSE(ventana->menu("SOLI")->menuAction()->isEnabled());
}

TEST_F(Principal, FondoEstiradoAlTamanio) {
  for (QSize tam : {QSize(1024, 768), QSize(1280, 720), QSize(800, 600)}) {
    ventana->resize(tam);
    QApplication::processEvents();
    const QImage fondo = ventana->area()->background().textureImage();
    ASSERT_FALSE(fondo.isNull());
    EXPECT_EQ(fondo.width(), ventana->area()->width());
    EXPECT_EQ(fondo.height(), ventana->frameGeometry().height());
  }
}

TEST_F(Principal, MiscelaniasMuestraLaGuia) {
  estado().HAY_SALIDA = 1;
  elegir("AYUD");
  EXPECT_EQ(estado().HAY_SALIDA, 0);
  auto* guia = ventana->findChild<QTextBrowser*>("Ayuda_e");
  ASSERT_NE(guia, nullptr);
  EXPECT_TRUE(guia->toPlainText().contains(QString::fromUtf8("Guía del usuario")));
  EXPECT_TRUE(ventana->menu("SOLI")->menuAction()->isEnabled());  // the menus stay on
  auto* sub = qobject_cast<QMdiSubWindow*>(guia->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->isMaximized());

  // Without the file: a message, no window.
  sub->close();
  QApplication::processEvents();
  QFile::remove(carpeta.archivo("Ayuda_e.html"));
  elegir("AYUD");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].texto.contains("Ayuda_e.html"));
}

// The window in view is the active one, and the main title and the window
// buttons of the menu bar follow it: the guide's while the guide is in view,
// none while a request's dialog or report is, however the guide was left;
// the guide comes back when they are gone.
TEST_F(Principal, ElTituloYLosBotonesSiguenALaVentanaALaVista) {
  const QString con_guia = QString::fromUtf8("VELDRANA 2026 - [Guía del usuario]");
  auto botones_en_la_barra = [this] {
    QWidget* c = ventana->menuBar()->cornerWidget(Qt::TopRightCorner);
    return c && c->isVisible();
  };
  auto activa = [this] {
    QMdiSubWindow* s = ventana->area()->activeSubWindow();
    return s && s->widget() ? s->widget()->objectName() : QString();
  };
  elegir("AYUD");
  QApplication::processEvents();
  ASSERT_EQ(activa(), "Ayuda_e");
  EXPECT_EQ(ventana->windowTitle(), con_guia);
  EXPECT_TRUE(botones_en_la_barra());

  // A request's dialog, cancelled: the guide again.
  elegir("DFAL");
  QApplication::processEvents();
  EXPECT_EQ(activa(), "LUNA_FASES");
  EXPECT_EQ(ventana->windowTitle(), "VELDRANA 2026");
  EXPECT_FALSE(botones_en_la_barra());
  EXPECT_FALSE(ventana->findChild<QTextBrowser*>("Ayuda_e")->isVisible());
  QTest::mouseClick(abierta("LUNA_FASES")->findChild<QPushButton*>("Command2"), Qt::LeftButton);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(activa(), "Ayuda_e");
  EXPECT_EQ(ventana->windowTitle(), con_guia);
  EXPECT_TRUE(botones_en_la_barra());

  // A request run to its report (the computation is recorded here: the
  // report writer's own step shows the viewer): the report in view, the
  // guide out of it.
  elegir("AHDE", 3);
  QApplication::processEvents();
  EXPECT_EQ(ventana->windowTitle(), "VELDRANA 2026");
  escribir("Text14", "1");
  clic("BOTON_CANT");
  QApplication::processEvents();
  ASSERT_EQ(tipos.size(), 1u);
  estado().CANT_FILAS = 12;
  T_CTES_1::mostrar();
  QApplication::processEvents();
  EXPECT_EQ(activa(), "T_CTES_1");
  EXPECT_EQ(ventana->windowTitle(), "VELDRANA 2026");
  EXPECT_FALSE(botones_en_la_barra());
  EXPECT_FALSE(ventana->findChild<QTextBrowser*>("Ayuda_e")->isVisible());

  // The next command closes the report; "Miscelanias" shows the guide again.
  elegir("AYUD");
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(abierta("T_CTES_1"), nullptr);
  EXPECT_EQ(activa(), "Ayuda_e");
  EXPECT_EQ(ventana->windowTitle(), con_guia);
  EXPECT_TRUE(botones_en_la_barra());
}
