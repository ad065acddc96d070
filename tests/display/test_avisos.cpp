// The notices: each disables its entry dialog while it is up and gives back
// exactly the dialog that showed it; their places on the screen.
#include "display/avisos.h"
#include "display/marco.h"
#include "entorno.h"
#include "foundations/estado.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// The three entry dialogs that show notices, open in the document area.
class Avisos : public ::testing::Test {
 protected:
  void SetUp() override {
    estado() = Estado{};
    for (const char* nombre : {"DAT_ENTRA_GRAL", "DAT_ENTRA_ILU", "SID_A_MEDIO"}) {
      QWidget* d = dialogo_prueba(QLatin1String(nombre), 6000, 4000);
      marco::mostrar(d);
      dialogos << d;
    }
    procesar();
  }
  void TearDown() override {
    for (QWidget* d : dialogos) marco::cerrar(d);
    procesar();
  }
  QWidget* dialogo(const char* nombre) {
    for (QWidget* d : dialogos)
      if (d->objectName() == QLatin1String(nombre)) return d;
    return nullptr;
  }

  VentanaPrueba ventana;
  QList<QPointer<QWidget>> dialogos;
};

double ancho_pantalla() { return QGuiApplication::primaryScreen()->geometry().width() * kPixel; }
double alto_pantalla() { return QGuiApplication::primaryScreen()->geometry().height() * kPixel; }

}  // namespace

// SOBRE_D disables the general dialog itself; "Continuar" closes the notice
// and enables that dialog and nothing else.
TEST_F(Avisos, SobreDApagaYDevuelveElDialogoGeneral) {
  QWidget* general = dialogo("DAT_ENTRA_GRAL");
  marco::habilitar(dialogo("DAT_ENTRA_ILU"), false);
  QPointer<SOBRE_D> aviso = SOBRE_D::mostrar(general);
  procesar();
  EXPECT_FALSE(marco::habilitado(general));
  EXPECT_EQ(QStringLiteral("Superó la de Datos permitidos a calcular"), aviso->Label3->text());
  EXPECT_EQ(QStringLiteral("Continuar"), aviso->Command1->text());
  EXPECT_EQ(marco::ventana(aviso), ventana.area->activeSubWindow());

  const marco::Rect r = marco::rect(aviso);
  EXPECT_NEAR(5010, r.ancho, kPixel);
  EXPECT_NEAR(1035, r.alto, kPixel);
  EXPECT_NEAR((ancho_pantalla() - r.ancho) / 1.5, r.izquierda, kPixel);
  EXPECT_NEAR((alto_pantalla() - r.alto) / 1.45, r.arriba, kPixel);

  aviso->Command1->click();
  procesar();
  EXPECT_TRUE(aviso.isNull());
  EXPECT_TRUE(marco::habilitado(general));
  EXPECT_FALSE(marco::habilitado(dialogo("DAT_ENTRA_ILU")));
  EXPECT_TRUE(marco::habilitado(dialogo("SID_A_MEDIO")));
}

// SOBRE_HUSO enables again the dialog that showed it, whatever FORM_ENTRADA
// still holds from an earlier request; the other dialogs stay as they were.
TEST_F(Avisos, SobreHusoDevuelveElDialogoQueLaMostro) {
  for (const char* nombre : {"DAT_ENTRA_GRAL", "DAT_ENTRA_ILU", "SID_A_MEDIO"}) {
    for (const std::int16_t form_entrada : {0, 2}) {
      SCOPED_TRACE(std::string(nombre) + " FORM_ENTRADA " + std::to_string(form_entrada));
      estado().FORM_ENTRADA = form_entrada;
      for (QWidget* d : dialogos) marco::habilitar(d, false);
      QPointer<SOBRE_HUSO> aviso = SOBRE_HUSO::mostrar(dialogo(nombre));
      procesar();
      aviso->Command1->click();
      procesar();
      EXPECT_TRUE(aviso.isNull());
      for (QWidget* d : dialogos) EXPECT_EQ(d == dialogo(nombre), marco::habilitado(d)) << d->objectName().toStdString();
    }
  }
}

TEST_F(Avisos, SobreHusoTextosYLugar) {
  QWidget* sid = dialogo("SID_A_MEDIO");
  marco::habilitar(sid, false);
  SOBRE_HUSO* aviso = SOBRE_HUSO::mostrar(sid);
  procesar();
  EXPECT_EQ(QStringLiteral("Existe una Inconsistencia entre el Huso y la Longitud"), aviso->Label1->text());
  EXPECT_EQ(QStringLiteral("Solo se Calculará dentro de la Relación Huso/Longitud y los Posibles cambios de Huso "
                           "de la Locación"),
            aviso->Label2->text());
  EXPECT_EQ(QStringLiteral("Ingrese Nuevamente los Datos"), aviso->Label3->text());
  EXPECT_EQ(QStringLiteral("&Continuar"), aviso->Command1->text());
  EXPECT_EQ(QSize(57, 81), aviso->Image1->pixmap().size());

  const marco::Rect r = marco::rect(aviso);
  EXPECT_NEAR(4680, r.ancho, kPixel);
  EXPECT_NEAR(3240, r.alto, kPixel);
  EXPECT_NEAR((ancho_pantalla() - r.ancho) / 1.98, r.izquierda, kPixel);
  EXPECT_NEAR((alto_pantalla() - r.alto) / 1.6, r.arriba, kPixel);
  aviso->Command1_Click();
  procesar();
  EXPECT_TRUE(marco::habilitado(sid));
}

// A notice closed in any other way (the program ending) gives its dialog back
// as well, and a notice is never the cause of a dialog left disabled.
TEST_F(Avisos, CerrarElAvisoDeOtraManeraTambienDevuelveElDialogo) {
  QWidget* ilu = dialogo("DAT_ENTRA_ILU");
  marco::habilitar(ilu, false);
  QPointer<SOBRE_HUSO> huso = SOBRE_HUSO::mostrar(ilu);
  marco::ventana(huso)->close();
  procesar();
  EXPECT_TRUE(huso.isNull());
  EXPECT_TRUE(marco::habilitado(ilu));

  QWidget* general = dialogo("DAT_ENTRA_GRAL");
  QPointer<SOBRE_D> d = SOBRE_D::mostrar(general);
  ventana.area->closeAllSubWindows();
  procesar();
  EXPECT_TRUE(d.isNull());
}

// The notices stay above the other child windows, fixed in size.
TEST_F(Avisos, QuedanEncimaYDeTamanioFijo) {
  SOBRE_D* aviso = SOBRE_D::mostrar(dialogo("DAT_ENTRA_GRAL"));
  auto* s = qobject_cast<QMdiSubWindow*>(marco::ventana(aviso));
  ASSERT_NE(nullptr, s);
  EXPECT_TRUE(s->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(s->minimumSize(), s->maximumSize());
  aviso->Command1_Click();
  procesar();
}
