// The three table items of the "Luna" menu, end to end in the program's main
// window: the menu opens the general dialog with the stored request (01/01/2026
// at Buenos Aires), "Calcular" runs the Moon's entry, the report is written
// and its viewer shown, the Moon's work tables are emptied and the window is
// ready for the next request.
#include "app/dat_entra_gral.h"
#include "app/registro_pedidos.h"
#include "app/ventana_principal.h"
#include "carpeta_prueba.h"
#include "programa_prueba.h"
#include "display/visores.h"
#include "foundations/estado.h"
#include "platform/archivo_texto.h"
#include "platform/basedatos.h"
#include "platform/mensajes.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

#include "../sun/qstring_gtest.h"

TEST(MenuLuna, LosTresPedidosDeExtremoAExtremo) {
  CarpetaPrueba c;
  ProgramaPrueba programa;
  const QStringList& mensajes = programa.mensajes;
  app::VELDRANA2026& ventana = programa.ventana;

  const struct {
    const char* menu;
    int tipo, modo;
    const char* cantidad;
    const char* titulo;
    bool larga;
    int lineas;  // lines of SALIDA_M.TXT (short) or SALIDA.TXT (long)
  } casos[] = {
      // Header frame of 16 lines, then one row per day.
      {"EDYT", 4, 1, "5", "Cálculo de la Salida y la Puesta de la Luna", false, 16 + 5},
      {"DPTR", 4, 0, "40", "Cálculo de la Salida y la Puesta de la Luna", true, 40},
      // count + 1 instants and the closing line.
      {"DAAL", 5, -1, "40", "Cálculo de la Altura y el Azimut de la Luna", true, 42},
  };
  for (const auto& caso : casos) {
    for (const char* f : {"SALIDA_M.TXT", "SALIDA_TIT.TXT", "SALIDA.TXT"}) QFile::remove(c.archivo(f));
    QAction* item = ventana.accion(QLatin1String(caso.menu), -1);
    ASSERT_TRUE(item) << caso.menu;
    ASSERT_TRUE(item->isEnabled()) << caso.menu;
    item->trigger();
    QApplication::processEvents();
    app::DAT_ENTRA_GRAL* dialogo = app::DAT_ENTRA_GRAL::actual();
    ASSERT_TRUE(dialogo) << caso.menu;
    EXPECT_EQ(estado().TIPO_CALCULO, caso.tipo);
    if (caso.modo >= 0) {
      EXPECT_EQ(estado().MODO_SP_LUNA, caso.modo);
    }
    dialogo->findChild<QLineEdit*>(QStringLiteral("Text14"))->setText(QLatin1String(caso.cantidad));
    dialogo->BOTON_CANT_Click();
    QApplication::processEvents();

    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join('\n').toStdString();
    const QStringList cabecera = platform::leer_lineas(c.archivo(caso.larga ? "SALIDA_TIT.TXT" : "SALIDA_M.TXT"));
    QStringList recortadas;
    for (const QString& l : cabecera) recortadas << l.trimmed();
    EXPECT_TRUE(recortadas.contains(QString::fromUtf8(caso.titulo))) << caso.menu;
    EXPECT_EQ(platform::leer_lineas(c.archivo(caso.larga ? "SALIDA.TXT" : "SALIDA_M.TXT")).size(), caso.lineas)
        << caso.menu;
    EXPECT_EQ(QFile::exists(c.archivo("SALIDA_M.TXT")), !caso.larga) << caso.menu;
    EXPECT_EQ(estado().CANT_FILAS, QString::fromLatin1(caso.cantidad).toInt());
    EXPECT_EQ(estado().HAY_SALIDA, 1);
    EXPECT_EQ(estado().VISOR_ACTIVO, caso.larga ? 1 : 2) << caso.menu;
    EXPECT_TRUE(caso.larga ? T_CTES::abierto() != nullptr : T_CTES_1::abierto() != nullptr) << caso.menu;
    platform::BaseDatos lu(QStringLiteral("MULTIPLE_LU.MDB"));
    for (const char* t : {"MULTIPLE_LU", "FECHA_TRAN", "MUL_TRANSICION", "MUL_TRANSICION_I"})
      EXPECT_EQ(lu.valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;
    EXPECT_EQ(estado().TIPO_CALCULO, 0);
    EXPECT_TRUE(ventana.menu(QStringLiteral("LUNA"))->isEnabled());
    EXPECT_EQ(app::DAT_ENTRA_GRAL::actual(), nullptr);
  }
}
