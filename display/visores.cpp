#include "display/visores.h"

#include "display/impresion.h"
#include "display/letras.h"
#include "display/marco.h"
#include "foundations/estado.h"
#include "foundations/informe.h"
#include "platform/archivo_texto.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/sistema.h"
#include "platform/twips.h"
#include "platform/ventanas.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>

namespace {

// The open viewer of each kind (null when none is open).
template <typename V>
QPointer<V>& instancia() {
  static QPointer<V> v;
  return v;
}

bool pantalla_chica() { return estado().ANCHO_PANTALLA < 801; }

// Places a control at a rectangle in twips given in real numbers.
void colocar(QWidget* w, double izquierda, double arriba, double ancho, double alto) {
  w->setGeometry(platform::twips_a_pixeles(izquierda), platform::twips_a_pixeles(arriba),
                 std::max(0, platform::twips_a_pixeles(ancho)), std::max(0, platform::twips_a_pixeles(alto)));
}

double alto_twips(const QWidget* w) { return platform::pixeles_a_twips(w->height()); }

// The room a viewer fills, in its own pixels: the document area it is
// maximized in, or its own window. Its controls stay inside, a few pixels
// from the edges, whatever the main window's size says.
constexpr int kMargen = 4;
QRect espacio(const QWidget* visor) {
  if (const QMdiArea* a = platform::area_mdi()) return QRect(QPoint(), a->viewport()->size());
  return visor->rect();
}

// A box cut back to end inside the viewer's room.
void encajar(QWidget* w, const QRect& espacio) {
  QRect g = w->geometry();
  g.setRight(std::min(g.right(), espacio.right() - kMargen));
  g.setBottom(std::min(g.bottom(), espacio.bottom() - kMargen));
  w->setGeometry(g.normalized());
}

QTextEdit* caja(QWidget* padre, const char* nombre) {
  auto* c = new QTextEdit(padre);
  c->setObjectName(QLatin1String(nombre));
  c->setReadOnly(true);
  c->setAcceptRichText(false);
  c->setLineWrapMode(QTextEdit::NoWrap);
  c->setWordWrapMode(QTextOption::NoWrap);
  c->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return c;
}

// Loads a report file of the system's folder into a box, whole, as plain
// text. A file that cannot be read leaves the box empty and says so.
void cargar(QTextEdit* c, const QString& archivo) {
  try {
    QString texto = platform::leer_texto(platform::archivo_sistema(archivo));
    if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
    c->setPlainText(texto);
  } catch (const platform::ErrorAlmanaque& e) {
    c->clear();
    platform::mensaje(platform::Icono::Critico, e.titulo(), e.texto());
  }
}

// Runs `activado` each time the form's window becomes the active one.
template <typename F>
void al_activarse(QWidget* form, F activado) {
  if (auto* s = qobject_cast<QMdiSubWindow*>(marco::ventana(form)); s && s != form)
    QObject::connect(s, &QMdiSubWindow::windowStateChanged, form,
                     [activado](Qt::WindowStates antes, Qt::WindowStates ahora) {
                       if ((ahora & Qt::WindowActive) && !(antes & Qt::WindowActive)) activado();
                     });
}

// Shows the viewer of kind V without blocking. When none is open, `crear`
// makes it, and it is put into its maximized window, set to run its
// activation step each time its window becomes the active one, and loaded.
// The activation step runs on every show.
template <typename V, typename Crear>
V* mostrar_visor(Crear crear, void (V::*cargar)(), void (V::*activar)()) {
  V* v = instancia<V>();
  if (!v) {
    v = crear();
    instancia<V>() = v;
    marco::alojar(v, marco::Clase::Visor);
    al_activarse(v, [v, activar] { (v->*activar)(); });
    (v->*cargar)();
  }
  marco::mostrar(v);
  (v->*activar)();
  return v;
}

// Shows the form's window maximized again when something restored it.
void maximizar(QWidget* form) {
  QWidget* v = marco::ventana(form);
  if (v->isVisible() && !v->isMaximized()) v->showMaximized();
}

}  // namespace

namespace visores {

QFont fuente_informe() {
  return pantalla_chica() ? letras::fuente(QStringLiteral("COURIER NEW"), 8) : letras::fuente(QStringLiteral("COURIER"), 10);
}

void cerrar_visor_activo() {
  if (estado().VISOR_ACTIVO == 1) marco::cerrar(T_CTES::abierto());
  if (estado().VISOR_ACTIVO == 2) marco::cerrar(T_CTES_1::abierto());
  estado().VISOR_ACTIVO = 0;
}

void instalar_visores_informe() {
  instalar_visor_informe([](FormaInforme forma) {
    if (forma == FormaInforme::Larga)
      T_CTES::mostrar();
    else
      T_CTES_1::mostrar();
  });
}

void habilitar_visor_informe(bool activo) {
  if (forma_informe(estado().CANT_FILAS) == FormaInforme::Larga)
    marco::habilitar(T_CTES::abierto(), activo);
  else
    marco::habilitar(T_CTES_1::abierto(), activo);
}

}  // namespace visores

// ---------------------------------------------------------------------------
// T_CTES, the two-box viewer.

T_CTES::T_CTES() {
  setObjectName(QStringLiteral("T_CTES"));
  setAttribute(Qt::WA_DeleteOnClose);
  RichTextBox2 = caja(this, "RichTextBox2");
  RichTextBox1 = caja(this, "RichTextBox1");
  // The titles stay in sight over the rows: the lower box lies above the
  // upper one where they meet, and the titles and the rows move sideways
  // together, by either box's scroll bar (the upper box shows its own when
  // its widest line is wider than the box). The rows' vertical scroll bar
  // is always there, so that both boxes always show the same width of text
  // (see igualar_anchos).
  RichTextBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichTextBox2->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QScrollBar* filas = RichTextBox1->horizontalScrollBar();
  QScrollBar* titulos = RichTextBox2->horizontalScrollBar();
  connect(filas, &QScrollBar::valueChanged, titulos, &QScrollBar::setValue);
  connect(titulos, &QScrollBar::valueChanged, filas, &QScrollBar::setValue);
  Command1 = new QPushButton(QStringLiteral("Imprimir"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->hide();
}

T_CTES* T_CTES::abierto() { return instancia<T_CTES>(); }

T_CTES* T_CTES::mostrar() {
  return mostrar_visor([] { return new T_CTES; }, &T_CTES::Form_Load, &T_CTES::Form_Activate);
}

void T_CTES::Form_Load() {
  Command1->setEnabled(false);
  colocar_cajas(true);
  const QFont f = visores::fuente_informe();
  RichTextBox1->setFont(f);
  cargar(RichTextBox1, QStringLiteral("SALIDA.TXT"));
  RichTextBox2->setFont(f);
  cargar(RichTextBox2, QStringLiteral("SALIDA_TIT.TXT"));
  igualar_anchos();
  // Now that the header is loaded, the upper box takes its height.
  colocar_cajas(true);
}

// The height in twips that shows every line of the header file, its units
// line included, and the box's scroll bar when its widest line is wider
// than the box (`ancho`, in twips); before the file is loaded, the designed
// height. Never more than half the window, so that rows stay in sight below.
double T_CTES::alto_titulos(double alto_diseno, double alto_ventana, double ancho) const {
  if (RichTextBox2->document()->isEmpty()) return alto_diseno;
  double pixeles = RichTextBox2->document()->size().height() + 2 * RichTextBox2->frameWidth() + 2;
  if (RichTextBox2->lineWrapColumnOrWidth() > platform::twips_a_pixeles(ancho) - 2 * RichTextBox2->frameWidth())
    pixeles += RichTextBox2->horizontalScrollBar()->sizeHint().height();
  return std::min(platform::pixeles_a_twips(int(std::ceil(pixeles))), alto_ventana / 2);
}

// The titles follow the rows sideways, so both boxes get the width of the
// widest line of either (plus room for the rows' vertical scroll bar): the
// lower box's scroll bar then reaches the end of every title line too. The
// upper box, as wide as the lower one but without its vertical scroll bar,
// shows that bar's width more of its text: its text is made that much wider,
// so that both boxes scroll the same distance, letter for letter in step.
void T_CTES::igualar_anchos() {
  qreal mas_ancha = 0;
  for (const QTextEdit* c : {RichTextBox1, RichTextBox2}) {
    const QFontMetricsF fm(c->font());
    for (const QString& l : c->toPlainText().split(QLatin1Char('\n')))
      mas_ancha = std::max(mas_ancha, fm.horizontalAdvance(l));
  }
  const int ancho = int(std::ceil(mas_ancha + 2 * RichTextBox1->document()->documentMargin())) +
                    style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int barra = RichTextBox1->verticalScrollBar()->sizeHint().width();
  for (QTextEdit* c : {RichTextBox1, RichTextBox2}) {
    c->setLineWrapMode(QTextEdit::FixedPixelWidth);
    c->setLineWrapColumnOrWidth(c == RichTextBox2 ? ancho + barra : ancho);
  }
}

void T_CTES::colocar_cajas(bool con_alturas) {
  const marco::Rect m = marco::ventana_principal();
  const double W = m.ancho, H = m.alto, X = m.izquierda, Y = m.arriba;
  const bool chica = pantalla_chica();

  const double ancho = W - 300;
  const double izquierda = (W - ancho) / 4 + X;

  // The upper box as tall as the header file it shows, at its designed top.
  const double alto2_formula = chica ? H - 4810 : H - 7350;
  const double arriba2 = (H - alto2_formula) / 40 + Y;
  const double alto2 = alto_titulos(alto2_formula, H, ancho);
  colocar(RichTextBox2, izquierda, arriba2, ancho, alto2);

  // The lower box at its designed top, or just under a taller header; its
  // designed bottom stays where it was.
  const double arriba1_diseno = (H - (H - 4950)) / 1.24 + Y;
  const double arriba1 = std::max(arriba1_diseno, arriba2 + alto2);
  const double alto1 = con_alturas ? arriba1_diseno + (H - 4950) - arriba1 : alto_twips(RichTextBox1);
  colocar(RichTextBox1, izquierda, arriba1, ancho, alto1);
  for (QTextEdit* c : {RichTextBox2, RichTextBox1}) encajar(c, espacio(this));
  RichTextBox1->raise();
}

void T_CTES::Form_Resize() {
  maximizar(this);
  colocar_cajas(false);
}

void T_CTES::Form_Activate() { estado().VISOR_ACTIVO = 1; }

void T_CTES::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (RichTextBox1) Form_Resize();
}

// ---------------------------------------------------------------------------
// T_CTES_1, the one-box viewer.

T_CTES_1::T_CTES_1() {
  setObjectName(QStringLiteral("T_CTES_1"));
  setAttribute(Qt::WA_DeleteOnClose);
  RichTextBox1 = caja(this, "RichTextBox1");
  IMPR_SAL = new QPushButton(QStringLiteral("Imprimir"), this);
  IMPR_SAL->setObjectName(QStringLiteral("IMPR_SAL"));
  IMPR_SAL->setToolTip(QStringLiteral("Imprime el texto marcado, o todo el informe si no hay nada marcado"));
  platform::colocar(IMPR_SAL, {7440, 9480, 1695, 345});
  connect(IMPR_SAL, &QPushButton::clicked, this, &T_CTES_1::IMPR_SAL_Click);
}

T_CTES_1* T_CTES_1::abierto() { return instancia<T_CTES_1>(); }

T_CTES_1* T_CTES_1::mostrar() {
  return mostrar_visor([] { return new T_CTES_1; }, &T_CTES_1::Form_Load, &T_CTES_1::Form_Activate);
}

void T_CTES_1::Form_Load() {
  colocar_caja(true);
  RichTextBox1->setFont(visores::fuente_informe());
  cargar(RichTextBox1, QStringLiteral("SALIDA_M.TXT"));
}

void T_CTES_1::colocar_caja(bool con_altura) {
  const marco::Rect m = marco::ventana_principal();
  const double W = m.ancho, H = m.alto, X = m.izquierda, Y = m.arriba;
  const double ancho = W - 300;
  const double alto = con_altura ? H - 900 : alto_twips(RichTextBox1);
  colocar(RichTextBox1, (W - ancho) / 4 + X, (H - (H - 900)) / 9 + Y, ancho, alto);
  encajar(RichTextBox1, espacio(this));
  // The print button stays where it was designed, or moves up (left) just
  // enough to be in sight; the box ends above it, so that the button never
  // covers a row.
  const QRect lugar = espacio(this);
  platform::colocar(IMPR_SAL, {7440, 9480, 1695, 345});
  QRect boton = IMPR_SAL->geometry();
  if (boton.bottom() > lugar.bottom() - kMargen) boton.moveBottom(lugar.bottom() - kMargen);
  if (boton.right() > lugar.right() - kMargen) boton.moveRight(lugar.right() - kMargen);
  IMPR_SAL->setGeometry(boton);
  const QRect caja = RichTextBox1->geometry();
  const int tope = IMPR_SAL->geometry().top() - platform::twips_a_pixeles(60.0);
  if (caja.bottom() >= tope) RichTextBox1->resize(caja.width(), std::max(0, tope - caja.top()));
}

void T_CTES_1::Form_Resize() {
  maximizar(this);
  colocar_caja(false);
}

void T_CTES_1::Form_Activate() { estado().VISOR_ACTIVO = 2; }

void T_CTES_1::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (RichTextBox1) Form_Resize();
}

void T_CTES_1::IMPR_SAL_Click() {
  const QTextCursor cursor = RichTextBox1->textCursor();
  const bool hay_seleccion = cursor.hasSelection();
  const QString texto = hay_seleccion ? cursor.selection().toPlainText() : RichTextBox1->toPlainText();
  impresion::imprimir(texto, hay_seleccion, this);
}
