#pragma once
// The main window in a private copy of the system's folder, with the
// computing entries replaced by recorders and the messages collected.
#include "app/solicitud.h"
#include "app/ventana_principal.h"
#include "carpeta_prueba.h"
#include "pedidos_prueba.h"
#include "foundations/estado.h"
#include "platform/basedatos.h"
#include "platform/mensajes.h"
#include "platform/twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

struct MensajeVisto {
  platform::Icono icono;
  QString titulo, texto;
};

class Entorno : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::fijar_twips_por_pixel(15);
    anterior_ = platform::instalar_manejador_mensajes(
        [this](platform::Icono i, const QString& t, const QString& x) { mensajes.push_back({i, t, x}); });
    estado() = Estado{};
    grabados = std::make_unique<PedidosGrabados>([this](const pedidos::Pedido& p) {
      tipos.push_back(p.tipo);
      tramos.push_back(p.tramo);
      cant_dias.push_back(p.cantidad);
      encabezados.push_back(p.encabezado);
    });
    ventana = std::make_unique<app::VELDRANA2026>();
    ventana->resize(1024, 768);
    ventana->show();
  }
  void TearDown() override {
    ventana.reset();
    QApplication::processEvents();
    grabados.reset();
    platform::instalar_manejador_mensajes(anterior_);
    platform::fijar_twips_por_pixel(0);
  }

  // Chooses a menu entry as the user would.
  void elegir(const QString& codigo, int indice = -1) {
    QAction* a = ventana->accion(codigo, indice);
    ASSERT_NE(a, nullptr) << codigo.toStdString();
    ASSERT_TRUE(a->isEnabled()) << codigo.toStdString();
    a->trigger();
  }

  // A control of the open entry dialog: the general one, unless the fixture
  // names another in `nombre_dialogo`.
  template <class T>
  T* control(const char* nombre) {
    QWidget* d = dialogo();
    return d ? d->findChild<T*>(QLatin1String(nombre)) : nullptr;
  }
  QWidget* dialogo() {
    for (QWidget* w : QApplication::allWidgets())
      if (w->objectName() == QLatin1String(nombre_dialogo) && !w->property("descargado").toBool()) return w;
    return nullptr;
  }
  QString texto(const char* caja) { return control<QLineEdit>(caja)->text(); }
  bool tildada(const char* nombre) { return control<QCheckBox>(nombre)->isChecked(); }
  int valor(const char* nombre) { return control<QScrollBar>(nombre)->value(); }

  // The hemisphere boxes of the delivered request: south, west, zone west.
  void comprobar_hemisferios_entregados() {
    EXPECT_FALSE(tildada("Check1"));
    EXPECT_TRUE(tildada("Check2"));
    EXPECT_FALSE(tildada("Check3"));
    EXPECT_TRUE(tildada("Check4"));
    EXPECT_FALSE(tildada("Check5"));
    EXPECT_TRUE(tildada("Check6"));
  }

  // The open dialog at 80 % of the main window, and controls at their twips
  // rectangles (relative to their frame) rescaled with it from the dialog's
  // design client area.
  struct Rect {
    const char* nombre;
    double x, y, w, h;
  };
  void comprobar_rectangulos(double ancho_diseno, double alto_diseno, std::initializer_list<Rect> rects) {
    QWidget* d = dialogo();
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->width(), 0.8 * ventana->frameGeometry().width(), 2);
    EXPECT_NEAR(d->height(), 0.8 * ventana->frameGeometry().height(), 2);
    const double kx = d->width() / (ancho_diseno / 15), ky = d->height() / (alto_diseno / 15);
    for (const Rect& r : rects) {
      QWidget* c = control<QWidget>(r.nombre);
      ASSERT_NE(c, nullptr) << r.nombre;
      const QRect g = c->geometry();
      EXPECT_NEAR(g.x(), r.x / 15 * kx, 1.5) << r.nombre;
      EXPECT_NEAR(g.y(), r.y / 15 * ky, 1.5) << r.nombre;
      EXPECT_NEAR(g.width(), r.w / 15 * kx, 1.5) << r.nombre;
      EXPECT_NEAR(g.height(), r.h / 15 * ky, 1.5) << r.nombre;
    }
  }

  // A field of the stored request, as an earlier request would have left it.
  void guardar_en_entra(const char* campo, const QString& v) {
    platform::BaseDatos("ENTRA.MDB").ejecutar(QString("UPDATE ENTRA SET %1 = ?").arg(campo), {v});
  }

  // An open window of the program by its name (a notice, a viewer, ...).
  QWidget* abierta(const char* nombre) {
    QApplication::processEvents();
    for (QWidget* w : QApplication::allWidgets())
      if (w->objectName() == QLatin1String(nombre) && w->isVisible()) return w;
    return nullptr;
  }
  // The notice's text, read from its labels.
  QString texto_de(QWidget* ventana) {
    QStringList t;
    for (QLabel* l : ventana->findChildren<QLabel*>()) t << l->text();
    return t.join(' ');
  }
  // Closes a notice by its button, as the user does.
  void continuar(QWidget* aviso) {
    QTest::mouseClick(aviso->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QApplication::processEvents();
  }

  // Clicks a stepper's arrow: +1 the upper arrow, -1 the lower.
  void flecha(const char* nombre, int sentido, int veces = 1) {
    QScrollBar* s = control<QScrollBar>(nombre);
    ASSERT_NE(s, nullptr) << nombre;
    const QPoint p(s->width() / 2, sentido > 0 ? 2 : s->height() - 3);
    for (int i = 0; i < veces; ++i) QTest::mouseClick(s, Qt::LeftButton, {}, p);
  }
  void clic(const char* nombre) {
    QWidget* w = control<QWidget>(nombre);
    ASSERT_NE(w, nullptr) << nombre;
    ASSERT_TRUE(w->isEnabled()) << nombre;
    if (auto* c = qobject_cast<QCheckBox*>(w))
      QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2));
    else
      QTest::mouseClick(w, Qt::LeftButton);
  }
  // Picks an entry of a list as the user would (the list's "click").
  void elegir_en_lista(const char* nombre, const QString& entrada) {
    QComboBox* c = control<QComboBox>(nombre);
    ASSERT_NE(c, nullptr);
    const int i = c->findText(entrada);
    ASSERT_GE(i, 0) << entrada.toStdString();
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
  }
  void escribir(const char* caja, const QString& t) {
    QLineEdit* e = control<QLineEdit>(caja);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, t);
  }

  const char* nombre_dialogo = "DAT_ENTRA_GRAL";
  CarpetaPrueba carpeta;
  std::unique_ptr<app::VELDRANA2026> ventana;
  std::vector<MensajeVisto> mensajes;
  std::vector<int> tipos;
  std::vector<solicitud::Tramo> tramos;
  std::vector<double> cant_dias;
  std::vector<EncabezadoInforme> encabezados;
  std::unique_ptr<PedidosGrabados> grabados;

 private:
  platform::ManejadorMensajes anterior_;
};
