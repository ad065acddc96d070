// "Tiempo Sidéreo" end to end in the program's main window: the menu opens
// the general dialog for kind 9 (no latitude, one day a step), "Calcular"
// runs the sidereal table through the table of request kinds, and the report
// written is the golden one of the same request.
#include "app/dat_entra_gral.h"
#include "app/registro_pedidos.h"
#include "app/ventana_principal.h"
#include "carpeta_prueba.h"
#include "programa_prueba.h"
#include "doradas.h"
#include "display/visores.h"
#include "foundations/estado.h"
#include "foundations/trabajo.h"
#include "platform/basedatos.h"
#include "platform/mensajes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

TEST(MenuTiempo, TablaSidereaDeExtremoAExtremo) {
  CarpetaPrueba c;
  // The stored request: 20 February, 06:00:00, 139°41'30" E, zone 9 h E.
  platform::BaseDatos entra("ENTRA.MDB");
  for (const auto& [campo, valor] : std::initializer_list<std::pair<const char*, const char*>>{
           {"D_FECHA", "20"}, {"M_FECHA", "02"}, {"H_OFICIAL", "06"}, {"M_OFICIAL", "00"}, {"S_OFICIAL", "00"},
           {"G_LONG", "139"}, {"M_LONG", "41"}, {"S_LONG", "30"}, {"SIGNO_LO", "+"}, {"H_HUSO", "09"},
           {"M_HUSO", "00"}, {"SIGNO_HU", "+"}})
    entra.ejecutar(QStringLiteral("UPDATE ENTRA SET %1 = ?").arg(QLatin1String(campo)), {QLatin1String(valor)});

  ProgramaPrueba programa;
  const QStringList& mensajes = programa.mensajes;
  app::VELDRANA2026& ventana = programa.ventana;

  QAction* item = ventana.accion(QStringLiteral("TIS1"), 0);
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  QApplication::processEvents();
  app::DAT_ENTRA_GRAL* dialogo = app::DAT_ENTRA_GRAL::actual();
  ASSERT_TRUE(dialogo);
  EXPECT_EQ(estado().TIPO_CALCULO, 9);
  EXPECT_EQ(dialogo->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
            QString::fromUtf8("Cálculo del Tiempo Sidéreo"));
  EXPECT_EQ(dialogo->findChild<QLineEdit*>(QStringLiteral("Text6"))->text(), "X");
  EXPECT_EQ(dialogo->findChild<QComboBox*>(QStringLiteral("Combo6"))->currentText(), "06");
  dialogo->findChild<QLineEdit*>(QStringLiteral("Text14"))->setText(QStringLiteral("24"));
  estado().ANCHO_PAGINA = 1024;  // the page of the golden report
  dialogo->BOTON_CANT_Click();
  QApplication::processEvents();

  EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join('\n').toStdString();
  EXPECT_TRUE(comparar_doradas(VELDRANA_DORADAS, "sidereo_24_dias", c.ruta()));
  EXPECT_EQ(estado().CANT_FILAS, 24);
  EXPECT_EQ(estado().HAY_SALIDA, 1);
  EXPECT_EQ(estado().VISOR_ACTIVO, 2);
  EXPECT_TRUE(lee_multiple().empty());
  EXPECT_EQ(estado().TIPO_CALCULO, 0);
  EXPECT_EQ(app::DAT_ENTRA_GRAL::actual(), nullptr);
  EXPECT_TRUE(ventana.menu(QStringLiteral("TISE"))->menuAction()->isEnabled());
}
