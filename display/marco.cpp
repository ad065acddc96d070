#include "display/marco.h"

#include "platform/texto.h"
#include "platform/twips.h"
#include "platform/ventanas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace marco {

namespace {

const char* const kClase = "veldrana_clase_marco";

QMdiSubWindow* subventana(const QWidget* form) {
  return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

Clase clase_de(const QWidget* v) {
  const QVariant c = v->property(kClase);
  return c.isValid() ? Clase(c.toInt()) : Clase::Dialogo;
}

}  // namespace

void alojar(QWidget* form, Clase clase) {
  if (subventana(form) || form->property(kClase).isValid()) return;
  const QSize disenio = form->size();
  QMdiArea* area = platform::area_mdi();
  if (!area) {
    // A window of its own: a title bar without buttons.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    form->setProperty(kClase, int(clase));
    if (clase != Clase::Visor) form->setFixedSize(disenio);
    return;
  }
  // A maximized viewer must not make every dialog opened over it maximized.
  area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  Qt::WindowFlags banderas = Qt::SubWindow | Qt::FramelessWindowHint;
  if (clase == Clase::Aviso) banderas |= Qt::WindowStaysOnTopHint;
  QMdiSubWindow* s = area->addSubWindow(form, banderas);
  s->setAttribute(Qt::WA_DeleteOnClose);
  // No window menu, and so none of its keyboard commands (close, move, size).
  s->setSystemMenu(nullptr);
  s->setProperty(kClase, int(clase));
  if (clase != Clase::Visor) s->setFixedSize(disenio);
}

void mostrar(QWidget* form) {
  alojar(form);
  QWidget* v = ventana(form);
  if (clase_de(v) == Clase::Visor)
    v->showMaximized();
  else
    v->show();
  if (auto* s = subventana(form)) {
    if (QMdiArea* area = s->mdiArea()) area->setActiveSubWindow(s);
  } else {
    v->raise();
    v->activateWindow();
  }
}

void cerrar(QWidget* form) {
  if (form) ventana(form)->close();
}

void abrir(QWidget* form, Clase clase, const std::function<void()>& cargar, QWidget* foco) {
  alojar(form, clase);
  cargar();
  mostrar(form);
  foco->setFocus();
}

QWidget* ventana(QWidget* form) {
  if (QMdiSubWindow* s = subventana(form)) return s;
  return form;
}

void habilitar(QWidget* form, bool activo) {
  if (form) ventana(form)->setEnabled(activo);
}

bool habilitado(const QWidget* form) {
  if (const QMdiSubWindow* s = subventana(form)) return s->isEnabled();
  return form->isEnabled();
}

Rect rect(const QWidget* form) {
  const QWidget* v = subventana(form);
  if (!v) v = form;
  const QRect g = v->isWindow() ? v->frameGeometry() : v->geometry();
  return {platform::pixeles_a_twips(g.x()), platform::pixeles_a_twips(g.y()), platform::pixeles_a_twips(g.width()),
          platform::pixeles_a_twips(g.height())};
}

void mover(QWidget* form, double izquierda, double arriba) {
  ventana(form)->move(platform::twips_a_pixeles(izquierda), platform::twips_a_pixeles(arriba));
}

void dimensionar(QWidget* form, double ancho, double alto) {
  ventana(form)->setFixedSize(std::max(0, platform::twips_a_pixeles(ancho)),
                              std::max(0, platform::twips_a_pixeles(alto)));
}

Rect ventana_principal() {
  if (const QMainWindow* m = platform::ventana_principal()) {
    const QRect f = m->frameGeometry();
    const QPoint origen = m->screen() ? m->screen()->geometry().topLeft() : QPoint();
    return {platform::pixeles_a_twips(f.x() - origen.x()), platform::pixeles_a_twips(f.y() - origen.y()),
            platform::pixeles_a_twips(f.width()), platform::pixeles_a_twips(f.height())};
  }
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect a = s->availableGeometry();
    const QPoint origen = s->geometry().topLeft();
    return {platform::pixeles_a_twips(a.x() - origen.x()), platform::pixeles_a_twips(a.y() - origen.y()),
            platform::pixeles_a_twips(a.width()), platform::pixeles_a_twips(a.height())};
  }
  return {};
}

double ancho_pantalla_twips() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? platform::pixeles_a_twips(s->geometry().width()) : 0;
}

double alto_pantalla_twips() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? platform::pixeles_a_twips(s->geometry().height()) : 0;
}

Pantalla pantalla_en_pixeles() {
  const long long tpp = std::max(1LL, platform::redondeo_par(platform::twips_por_pixel()));
  return {platform::entero16(double(platform::redondeo_par(ancho_pantalla_twips()) / tpp)),
          platform::entero16(double(platform::redondeo_par(alto_pantalla_twips()) / tpp))};
}

// The dialogs' plain text: letters made smaller with a dialog stop here.
constexpr double kPuntosLegibles = 8.25;

QFont fuente_escalada(QFont f, double k, bool legible) {
  if (f.pointSizeF() > 0)
    f.setPointSizeF(legible ? std::max(f.pointSizeF() * k, std::min(f.pointSizeF(), kPuntosLegibles))
                            : f.pointSizeF() * k);
  else if (f.pixelSize() > 0)
    f.setPixelSize(std::max(1, int(platform::redondeo_par(f.pixelSize() * k))));
  return f;
}

}  // namespace marco

namespace {

// Widgets made of inner widgets of their own (scroll bars, edit lines): they
// are controls, their insides are not.
bool es_compuesto(const QWidget* w) {
  return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
         qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTabBar*>(w);
}

// The form's controls in collection order: every control, those inside
// frames and other containers included, each container before its contents.
void recoger_controles(const QWidget* contenedor, std::vector<QWidget*>& controles) {
  for (QObject* o : contenedor->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    controles.push_back(w);
    if (!es_compuesto(w)) recoger_controles(w, controles);
  }
}

}  // namespace

void AJUSTA_FORM(QWidget* form, std::int16_t ancho_px, std::int16_t alto_px) {
  const marco::Rect antes = marco::rect(form);
  const double W0 = double(platform::redondeo_par(antes.ancho));
  const double H0 = double(platform::redondeo_par(antes.alto));
  if (W0 <= 0 || H0 <= 0) return;
  const marco::Rect principal = marco::ventana_principal();
  const double Wm = double(platform::redondeo_par(principal.ancho));
  const double Hm = double(platform::redondeo_par(principal.alto));
  const double rW = Wm / W0 * 80 / 100;
  const double rH = Hm / H0 * 80 / 100;

  // The screen's size over the size the caller gave: 1 for the screen's own.
  const double tpp = platform::twips_por_pixel();
  const double fx = ancho_px > 0 ? (marco::ancho_pantalla_twips() / tpp) / ancho_px : 1.0;
  const double fy = alto_px > 0 ? (marco::alto_pantalla_twips() / tpp) / alto_px : 1.0;
  const float ancho = float(rW * W0 * fx);
  const float alto = float(rH * H0 * fy);
  marco::dimensionar(form, ancho, marco::rect(form).alto);
  marco::dimensionar(form, marco::rect(form).ancho, alto);

  const marco::Rect despues = marco::rect(form);
  const double kx = despues.ancho / W0;
  const double ky = despues.alto / H0;
  const double kf = std::min(kx, ky);

  std::vector<QWidget*> controles;
  recoger_controles(form, controles);
  // Fonts are read before any is changed, so that a control does not take a
  // size already rescaled from its container.
  std::vector<QFont> fuentes;
  fuentes.reserve(controles.size());
  for (const QWidget* c : controles) fuentes.push_back(c->font());
  for (std::size_t i = 0; i < controles.size(); ++i) {
    QWidget* c = controles[i];
    const platform::RectTwips r = platform::rectangulo(c);
    const double ancho_c = r.ancho * kx;
    const double alto_c = r.alto * ky;
    const double izquierda = r.izquierda * kx;
    const double arriba = r.arriba * ky;
    c->setGeometry(platform::twips_a_pixeles(izquierda), platform::twips_a_pixeles(arriba),
                   std::max(0, platform::twips_a_pixeles(ancho_c)), std::max(0, platform::twips_a_pixeles(alto_c)));
    // A grid's columns take their share of its width: its letters follow it
    // all the way down, so that every cell shows whole.
    c->setFont(marco::fuente_escalada(fuentes[i], kf, !qobject_cast<const QAbstractItemView*>(c)));
  }
}

void CENTRA_FORM(QWidget* form) {
  const QWidget* v = marco::ventana(form);
  if (v->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
  const QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return;
  // The desktop work area, from pixels to twips.
  const QRect area = s->availableGeometry();
  const double tpp = platform::twips_por_pixel();
  const long long izquierda = platform::redondeo_par(area.x() * tpp);
  const long long arriba = platform::redondeo_par(area.y() * tpp);
  const long long derecha = platform::redondeo_par((area.x() + area.width()) * tpp);
  const long long abajo = platform::redondeo_par((area.y() + area.height()) * tpp);
  const marco::Rect r = marco::rect(form);
  // Each difference in whole twips, halved truncating toward zero.
  const long long libre_x = platform::redondeo_par((derecha - izquierda) - r.ancho);
  const long long libre_y = platform::redondeo_par((abajo - arriba) - r.alto);
  marco::mover(form, double(izquierda + libre_x / 2), double(arriba + libre_y / 2));
}

void marco::ajustar_y_centrar(QWidget* form, Pantalla pantalla) {
  AJUSTA_FORM(form, pantalla.ancho, pantalla.alto);
  CENTRA_FORM(form);
}
