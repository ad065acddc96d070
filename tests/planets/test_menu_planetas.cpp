// The "Planetas" menu end to end in the program's main window: one item of
// each kind and one of each planet opens the general dialog with the stored
// request, "Calcular" runs the planets' entry, the report is written under
// the item's title and its viewer shown, and the window is ready again.
#include "app/dat_entra_gral.h"
#include "app/registro_pedidos.h"
#include "app/ventana_principal.h"
#include "carpeta_prueba.h"
#include "programa_prueba.h"
#include "display/visores.h"
#include "foundations/estado.h"
#include "foundations/trabajo.h"
#include "planets/tran_pla.h"
#include "platform/archivo_texto.h"
#include "platform/mensajes.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

TEST(MenuPlanetas, UnItemDeCadaTipoYDeCadaPlaneta) {
  CarpetaPrueba c;
  ProgramaPrueba programa;
  const QStringList& mensajes = programa.mensajes;
  app::VELDRANA2026& ventana = programa.ventana;

  const struct {
    const char* menu;
    int indice;
    int tipo, planeta;
    const char* cantidad;
    const char* titulo;
    bool larga;
    int cuenta;
  } casos[] = {
      {"AHDM", 11, 6, 1, "40", "Cálculo del Angulo Horario y Declinación de Marte", true, 40},
      {"AAJU", 22, 7, 2, "3", "Cálculo de la Altura y Azimut de Júpiter", false, 3},
      {"SPSA", 33, 8, 3, "5", "Cálculo de la Salida y Puesta de Saturno", false, 5},
      {"SPVE", 43, 8, 4, "36", "Cálculo de la Salida y Puesta de Venus", true, 36},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.menu);
    for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) QFile::remove(c.archivo(f));
    QAction* item = ventana.accion(QLatin1String(caso.menu), caso.indice);
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    QApplication::processEvents();
    app::DAT_ENTRA_GRAL* dialogo = app::DAT_ENTRA_GRAL::actual();
    ASSERT_TRUE(dialogo);
    EXPECT_EQ(estado().TIPO_CALCULO, caso.tipo);
    EXPECT_EQ(estado().COD_PLANETA, caso.planeta);
    dialogo->findChild<QLineEdit*>(QStringLiteral("Text14"))->setText(QLatin1String(caso.cantidad));
    dialogo->BOTON_CANT_Click();
    QApplication::processEvents();

    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join('\n').toStdString();
    const QStringList cabecera = platform::leer_lineas(c.archivo(caso.larga ? "SALIDA_TIT.TXT" : "SALIDA_M.TXT"));
    ASSERT_GT(cabecera.size(), 7);
    EXPECT_EQ(cabecera[7].trimmed().toStdString(), caso.titulo);
    EXPECT_EQ(estado().CANT_FILAS, caso.cuenta);
    if (caso.larga) {
      EXPECT_GE(platform::leer_lineas(c.archivo("SALIDA.TXT")).size(), caso.cuenta);
    }
    EXPECT_EQ(estado().VISOR_ACTIVO, caso.larga ? 1 : 2);
    EXPECT_TRUE(caso.larga ? T_CTES::abierto() != nullptr : T_CTES_1::abierto() != nullptr);
    // The work rows are gone, the menus on again, no request pending.
    EXPECT_TRUE(lee_multiple().empty());
    EXPECT_TRUE(lee_tran_pla().empty());
    EXPECT_EQ(estado().TIPO_CALCULO, 0);
    EXPECT_TRUE(ventana.menu(QStringLiteral("PLAN"))->isEnabled());
    EXPECT_EQ(app::DAT_ENTRA_GRAL::actual(), nullptr);
  }
}
