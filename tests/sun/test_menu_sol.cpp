// The three items of the "Sol" menu, end to end in the program's main
// window: the menu opens the general dialog with the stored request, "Calcular"
// runs the Sun's entry, the report is written and its viewer shown, and the
// window is ready for the next request.
#include "app/dat_entra_gral.h"
#include "app/ventana_principal.h"
#include "carpeta_prueba.h"
#include "programa_prueba.h"
#include "display/visores.h"
#include "foundations/estado.h"
#include "foundations/trabajo.h"
#include "platform/archivo_texto.h"
#include "platform/mensajes.h"
#include "app/registro_pedidos.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "qstring_gtest.h"

namespace {
struct Caso {
  int indice;
  const char* cantidad;
  const char* titulo;
  bool larga;
  int filas;
};
}  // namespace

TEST(MenuSol, LosTresPedidosDeExtremoAExtremo) {
  CarpetaPrueba c;
  ProgramaPrueba programa;
  const QStringList& mensajes = programa.mensajes;
  app::VELDRANA2026& ventana = programa.ventana;

  const Caso casos[] = {
      {1, "40", "Cálculo del Angulo Horario y la Declinación del Sol", true, 41},
      {2, "5", "Cálculo de la Salida y la Puesta del Sol", false, 5},
      {3, "3", "Cálculo de la Altura y el Azimut del Sol", false, 4},
  };
  for (const Caso& caso : casos) {
    for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) QFile::remove(c.archivo(f));
    QAction* item = ventana.accion(QStringLiteral("AHDE"), caso.indice);
    ASSERT_TRUE(item) << caso.indice;
    ASSERT_TRUE(item->isEnabled()) << caso.indice;
    item->trigger();
    QApplication::processEvents();
    app::DAT_ENTRA_GRAL* dialogo = app::DAT_ENTRA_GRAL::actual();
    ASSERT_TRUE(dialogo) << caso.indice;
    EXPECT_EQ(estado().TIPO_CALCULO, caso.indice);
    dialogo->findChild<QLineEdit*>(QStringLiteral("Text14"))->setText(QLatin1String(caso.cantidad));
    dialogo->BOTON_CANT_Click();
    QApplication::processEvents();

    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join('\n').toStdString();
    const QStringList cabecera =
        platform::leer_lineas(c.archivo(caso.larga ? "SALIDA_TIT.TXT" : "SALIDA_M.TXT"));
    ASSERT_GT(cabecera.size(), 7) << caso.indice;
    EXPECT_EQ(cabecera[7].trimmed(), QString::fromUtf8(caso.titulo));
    // The rows are the lines that begin with their date; the long form's
    // rows file holds nothing else.
    const QStringList filas = platform::leer_lineas(c.archivo(caso.larga ? "SALIDA.TXT" : "SALIDA_M.TXT"));
    static const QRegularExpression con_fecha(QStringLiteral("^ +\\d\\d/\\d\\d/\\d\\d "));
    EXPECT_EQ(filas.filter(con_fecha).size(), caso.filas) << caso.indice;
    if (caso.larga) {
      EXPECT_EQ(filas.size(), caso.filas);
    }
    EXPECT_EQ(estado().CANT_FILAS, caso.filas);
    EXPECT_EQ(estado().HAY_SALIDA, 1);
    // The viewer of the form is shown; the request's work rows are gone;
    // the menus are on again and no request is pending.
    EXPECT_EQ(estado().VISOR_ACTIVO, caso.larga ? 1 : 2) << caso.indice;
    EXPECT_TRUE(caso.larga ? T_CTES::abierto() != nullptr : T_CTES_1::abierto() != nullptr) << caso.indice;
    EXPECT_TRUE(lee_multiple().empty());
    EXPECT_EQ(estado().TIPO_CALCULO, 0);
    EXPECT_TRUE(ventana.menu(QStringLiteral("SOLI"))->isEnabled());
    EXPECT_EQ(app::DAT_ENTRA_GRAL::actual(), nullptr);
  }
}
