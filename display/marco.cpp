#include "display/marco.h"

#include "display/boton_ajustado.h"

#include "platform/texto.h"
#include "platform/twips.h"
#include "platform/ventanas.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

namespace marco {

namespace {

const char* const kClase = "veldrana_clase_marco";

QMdiSubWindow* subventana(const QWidget* form) {
  return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

// Enter (either key) on a focused button presses it, as Space does, on
// every button of every window of the program.
class EnterPulsa : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier))
      return false;
    auto* b = qobject_cast<QPushButton*>(o);
    if (!b || !b->hasFocus() || !b->isEnabled()) return false;
    if (!k->isAutoRepeat()) b->click();
    return true;
  }
};

Clase clase_de(const QWidget* v) {
  const QVariant c = v->property(kClase);
  return c.isValid() ? Clase(c.toInt()) : Clase::Dialogo;
}

}  // namespace

void instalar_enter_pulsa() {
  static QPointer<EnterPulsa> filtro;
  if (filtro || !qApp) return;
  filtro = new EnterPulsa(qApp);
  qApp->installEventFilter(filtro);
}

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
  // A viewer places its own boxes and button in the room it fills.
  if (clase_de(v) != Clase::Visor) dar_lugar_al_texto(form);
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

namespace {

// Properties a rescaled form keeps: its window's size in twips before its
// first rescaling (its designed size), and each control's font then.
const char* const kTamanioDiseno = "veldrana_tamanio_diseno";
const char* const kLetraDiseno = "veldrana_letra_diseno";

const char* const kEscalaLetras = "veldrana_escala_letras";

// The scale of the form's letters to their designed sizes (1 for a form
// never rescaled).
double escala_letras(const QWidget* form) {
  const QVariant k = form->property(kEscalaLetras);
  return k.isValid() ? k.toDouble() : 1.0;
}

// Every control of the form moved and sized by kx across and ky down (those
// inside containers relative to their container), and its font set to its
// designed font rescaled by kf.
void reescalar_controles(QWidget* form, double kx, double ky, double kf) {
  form->setProperty(kEscalaLetras, kf);
  std::vector<QWidget*> controles;
  recoger_controles(form, controles);
  for (QWidget* c : controles) {
    QVariant letra = c->property(kLetraDiseno);
    if (!letra.isValid()) {
      letra = c->font();
      c->setProperty(kLetraDiseno, letra);
    }
    const platform::RectTwips r = platform::rectangulo(c);
    c->setGeometry(platform::twips_a_pixeles(r.izquierda * kx), platform::twips_a_pixeles(r.arriba * ky),
                   std::max(0, platform::twips_a_pixeles(r.ancho * kx)),
                   std::max(0, platform::twips_a_pixeles(r.alto * ky)));
    // A grid's columns take their share of its width: its letters follow it
    // all the way down, so that every cell shows whole.
    c->setFont(marco::fuente_escalada(letra.value<QFont>(), kf, !qobject_cast<const QAbstractItemView*>(c)));
  }
}

// The form's designed size in twips: its size when first rescaled.
QSizeF tamanio_diseno(QWidget* form, const marco::Rect& ahora) {
  QVariant d = form->property(kTamanioDiseno);
  if (!d.isValid()) {
    d = QSizeF(ahora.ancho, ahora.alto);
    form->setProperty(kTamanioDiseno, d);
  }
  return d.toSizeF();
}

}  // namespace

void AJUSTA_FORM(QWidget* form, std::int16_t ancho_px, std::int16_t alto_px) {
  const marco::Rect antes = marco::rect(form);
  const double W0 = double(platform::redondeo_par(antes.ancho));
  const double H0 = double(platform::redondeo_par(antes.alto));
  if (W0 <= 0 || H0 <= 0) return;
  const QSizeF disenio = tamanio_diseno(form, antes);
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

  // Places and sizes follow this change of size; the letters follow the
  // change from the designed size, so that a dialog fitted twice (once to
  // the main window, then to a size of its own) has the letters of its final
  // size, in the proportions of its design.
  const marco::Rect despues = marco::rect(form);
  const double kf = std::min(despues.ancho / disenio.width(), despues.alto / disenio.height());
  reescalar_controles(form, despues.ancho / W0, despues.alto / H0, kf);
}

void marco::ajustar_a(QWidget* form, double ancho, double alto) {
  const Rect principal = ventana_principal();
  const double tpp = platform::twips_por_pixel();
  const auto pixeles = [&](double pantalla_twips, double lado_principal, double lado) {
    return platform::entero16(pantalla_twips / tpp * 0.8 * double(platform::redondeo_par(lado_principal)) / lado);
  };
  if (ancho > 0 && alto > 0)
    AJUSTA_FORM(form, pixeles(ancho_pantalla_twips(), principal.ancho, ancho),
                pixeles(alto_pantalla_twips(), principal.alto, alto));
  dimensionar(form, std::max(0.0, ancho), std::max(0.0, alto));
}

void marco::encajar_controles(QWidget* form) {
  // The room the controls take: from the form's corner to their farthest
  // edges. When that is more than the form has, they are fitted into it with
  // the margin of the nearest one on the far sides too.
  int derecha = 0, abajo = 0, izquierda = form->width(), arriba = form->height();
  for (QObject* o : form->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    const QRect g = w->geometry();
    if (g.isEmpty()) continue;
    derecha = std::max(derecha, g.x() + g.width());
    abajo = std::max(abajo, g.y() + g.height());
    izquierda = std::min(izquierda, std::max(0, g.x()));
    arriba = std::min(arriba, std::max(0, g.y()));
  }
  const QSize sitio = form->size();
  if (derecha <= sitio.width() && abajo <= sitio.height()) return;
  const int ancho = derecha + std::min(izquierda, derecha);
  const int alto = abajo + std::min(arriba, abajo);
  const double kx = std::min(1.0, double(sitio.width()) / ancho);
  const double ky = std::min(1.0, double(sitio.height()) / alto);
  // Letters made smaller with the controls, from the scale they have.
  reescalar_controles(form, kx, ky, escala_letras(form) * std::min(kx, ky));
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

namespace {

const char* const kTextoMayor = "texto_mayor";

// r made `mas` pixels wider (higher), on the side the alignment leaves free:
// to the right (below) of text set to the left (top), to the left (above) of
// text set to the right (bottom), on both sides of centred text.
QRect ensanchar(QRect r, int mas, Qt::Alignment al) {
  if (mas <= 0) return r;
  if (al & Qt::AlignRight)
    r.setLeft(r.left() - mas);
  else if (al & Qt::AlignHCenter)
    r.adjust(-mas / 2, 0, mas - mas / 2, 0);
  else
    r.setRight(r.right() + mas);
  return r;
}
QRect elevar(QRect r, int mas, Qt::Alignment al) {
  if (mas <= 0) return r;
  if (al & Qt::AlignBottom)
    r.setTop(r.top() - mas);
  else if (al & Qt::AlignTop)
    r.setBottom(r.bottom() + mas);
  else
    r.adjust(0, -mas / 2, 0, mas - mas / 2);
  return r;
}

// r moved back inside its container, as far as it fits there.
QRect dentro(QRect r, const QWidget* padre) {
  if (!padre) return r;
  const QRect p = padre->contentsRect();
  r.setWidth(std::min(r.width(), p.width()));
  r.setHeight(std::min(r.height(), p.height()));
  if (r.right() > p.right()) r.moveRight(p.right());
  if (r.left() < p.left()) r.moveLeft(p.left());
  if (r.bottom() > p.bottom()) r.moveBottom(p.bottom());
  if (r.top() < p.top()) r.moveTop(p.top());
  return r;
}

// The width a line box has for its text: the box's text room less two
// pixels at each side, as the box draws.
int ancho_para_texto(const QLineEdit* e) {
  QStyleOptionFrame op;
  op.initFrom(e);
  op.rect = e->rect();
  op.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, e) : 0;
  const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &op, e);
  const QMargins m = e->textMargins();
  return r.width() - m.left() - m.right() - 4;
}
int ancho_para_texto(const QComboBox* c) {
  QStyleOptionComboBox op;
  op.initFrom(c);
  op.editable = c->isEditable();
  op.frame = c->hasFrame();
  return c->style()->subControlRect(QStyle::CC_ComboBox, &op, QStyle::SC_ComboBoxEditField, c).width() - 4;
}

int mas_ancho(const QFontMetrics& fm, const QStringList& textos) {
  int ancho = 0;
  for (const QString& t : textos) ancho = std::max(ancho, fm.horizontalAdvance(t));
  return ancho;
}

// The widest entry of a list view in the letter `letra`, drawn as the view
// draws it. A drop-down drawn as a menu asks for the room of a text as wide
// as the rectangle it is given; a plain list, for its text's.
int entrada_mas_ancha(const QAbstractItemView* v, const QFont& letra) {
  QStyleOptionViewItem op;
  op.initFrom(v);
  op.font = letra;
  op.fontMetrics = QFontMetrics(letra);
  const QAbstractItemModel* m = v->model();
  const auto* lv = qobject_cast<const QListView*>(v);
  const int columna = lv ? lv->modelColumn() : 0;
  int ancho = 0;
  for (int i = 0; i < m->rowCount(v->rootIndex()); ++i) {
    const QModelIndex indice = m->index(i, columna, v->rootIndex());
    op.rect = QRect(0, 0, op.fontMetrics.horizontalAdvance(indice.data().toString()), op.fontMetrics.height());
    if (QAbstractItemDelegate* d = v->itemDelegateForIndex(indice)) ancho = std::max(ancho, d->sizeHint(op, indice).width());
  }
  return ancho;
}

// `letra` made smaller, a quarter point at a time down to no less than 8
// points, until `cabe` says the text fits it.
QFont achicar_hasta_que_quepa(QFont letra, const std::function<bool(const QFont&)>& cabe) {
  while (letra.pointSizeF() > 8 && !cabe(letra)) letra.setPointSizeF(std::max(8.0, letra.pointSizeF() - 0.25));
  return letra;
}

// Each kind of control grows its rectangle `g` (in its parent) where its
// text needs it; a control of another kind keeps it.

void crecer_etiqueta(QLabel* l, QRect& g) {
  if (l->text().isEmpty() || !l->pixmap().isNull()) return;
  const QRect cr = l->contentsRect();
  const int banderas = int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
  const QRect t = l->fontMetrics().boundingRect(cr, banderas, l->text());
  // A pixel to spare, so that no letter touches the edge.
  if (!l->wordWrap() && t.width() > cr.width()) g = ensanchar(g, t.width() - cr.width() + 1, l->alignment());
  g = elevar(g, t.height() - cr.height(), l->alignment());
}

void crecer_boton(QAbstractButton* b, QRect& g) {
  // Its caption, or the longer one it will show (a typed caption).
  QString texto = b->text().remove(QLatin1Char('&'));
  const QString mayor = b->property(kTextoMayor).toString();
  if (mayor.size() > texto.size()) texto = mayor;
  if (texto.isEmpty() || qobject_cast<QCheckBox*>(b)) return;
  const QFontMetrics fm = b->fontMetrics();
  if (auto* a = dynamic_cast<BotonAjustado*>(b)) {
    // A caption on as many lines as it needs, in the button's width.
    const QRect cr = a->lugar_del_texto();
    const QRect t = fm.boundingRect(cr, Qt::AlignCenter | Qt::TextWordWrap, texto);
    g = ensanchar(g, t.width() - cr.width(), Qt::AlignHCenter);
    g = elevar(g, t.height() - cr.height(), Qt::AlignVCenter);
  } else {
    g = ensanchar(g, fm.horizontalAdvance(texto) + 6 - g.width(), Qt::AlignHCenter);
    g = elevar(g, fm.height() - g.height(), Qt::AlignVCenter);
  }
}

// A frame's title: the frame wider as far as its container lets it, then,
// for a title wider than all the room there is, its letters smaller; the
// frame's contents keep theirs.
void crecer_marco(QGroupBox* f, QRect& g) {
  if (f->title().isEmpty()) return;
  g = ensanchar(g, f->fontMetrics().horizontalAdvance(f->title()) + 8 - g.width(), Qt::AlignLeft);
  if (g != f->geometry()) f->setGeometry(dentro(g, f->parentWidget()));
  g = f->geometry();
  const auto cabe = [f](const QFont& letra) {
    return QFontMetrics(letra).horizontalAdvance(f->title()) + 8 <= f->width();
  };
  if (f->font().pointSizeF() <= 0 || cabe(f->font())) return;
  for (QObject* o : f->children())
    if (auto* w = qobject_cast<QWidget*>(o)) w->setFont(w->font());
  f->setFont(achicar_hasta_que_quepa(f->font(), cabe));
}

// Hemmed in by the controls beside it, a list keeps its place: its letters
// get smaller, from its own size, until its widest entry fits the width it
// shows.
void crecer_lista(QListWidget* lista, QRect&) {
  QVariant propia = lista->property("letra_propia");
  if (!propia.isValid()) {
    propia = lista->font();
    lista->setProperty("letra_propia", propia);
  }
  const int ancho =
      lista->contentsRect().width() - lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista);
  const QFont letra = achicar_hasta_que_quepa(
      propia.value<QFont>(), [&](const QFont& f) { return entrada_mas_ancha(lista, f) <= ancho; });
  if (letra != lista->font()) lista->setFont(letra);
}

void crecer_caja(QLineEdit* e, QRect& g) {
  const QFontMetrics fm = e->fontMetrics();
  const int ancho = mas_ancho(fm, {e->text(), e->property(kTextoMayor).toString()});
  g = ensanchar(g, ancho - ancho_para_texto(e), e->alignment());
  if (!e->text().isEmpty() || e->property(kTextoMayor).isValid())
    g = elevar(g, fm.height() + 2 - g.height(), Qt::AlignVCenter);
}

// A list box: its field as wide as its widest text, and its drop-down as
// wide as its widest entry, with room for the scroll bar.
void crecer_desplegable(QComboBox* c, QRect& g) {
  QStringList textos{c->currentText()};
  for (int i = 0; i < c->count(); ++i) textos << c->itemText(i);
  const QFontMetrics fm(c->isEditable() && c->lineEdit() ? c->lineEdit()->font() : c->font());
  g = ensanchar(g, mas_ancho(fm, textos) - ancho_para_texto(c), Qt::AlignLeft);
  g = elevar(g, fm.height() + 2 - g.height(), Qt::AlignVCenter);
  QAbstractItemView* v = c->view();
  v->setMinimumWidth(entrada_mas_ancha(v, c->font()) + 2 * v->frameWidth() + 4 +
                     v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v));
}

void crecer(QWidget* c) {
  QRect g = c->geometry();
  if (auto* l = qobject_cast<QLabel*>(c))
    crecer_etiqueta(l, g);
  else if (auto* b = qobject_cast<QAbstractButton*>(c))
    crecer_boton(b, g);
  else if (auto* f = qobject_cast<QGroupBox*>(c))
    crecer_marco(f, g);
  else if (auto* lista = qobject_cast<QListWidget*>(c))
    crecer_lista(lista, g);
  else if (auto* e = qobject_cast<QLineEdit*>(c))
    crecer_caja(e, g);
  else if (auto* cb = qobject_cast<QComboBox*>(c))
    crecer_desplegable(cb, g);
  if (g != c->geometry()) c->setGeometry(dentro(g, c->parentWidget()));
}

}  // namespace

void marco::texto_mayor(QWidget* caja, const QString& texto) { caja->setProperty(kTextoMayor, texto); }

void marco::dar_lugar_al_texto(QWidget* form) {
  // The form takes its window's size now, not when the window is next laid
  // out, so that its controls grow within the size it will have.
  if (auto* s = qobject_cast<QMdiSubWindow*>(form->parentWidget())) form->resize(s->contentsRect().size());
  // A form not yet shown has its resize still to come: it is handed over now,
  // so that a form that places its controls for its size has done so before
  // they are checked against it.
  if (form->testAttribute(Qt::WA_PendingResizeEvent)) {
    form->setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent e(form->size(), QSize());
    QCoreApplication::sendEvent(form, &e);
  }
  encajar_controles(form);
  std::vector<QWidget*> controles;
  recoger_controles(form, controles);
  // Containers first (collection order), so that their contents then have
  // the room the container gained.
  for (QWidget* c : controles) crecer(c);
}

void marco::ajustar_y_centrar(QWidget* form, Pantalla pantalla) {
  AJUSTA_FORM(form, pantalla.ancho, pantalla.alto);
  CENTRA_FORM(form);
}
