/*
 * Builds the help viewer and keeps its text box filling the window. mostrar hands the window to
 * marco::abrir with Form_Load as the load step and the focus on the text box. Form_Load fits and
 * centres the window, records the box's margins, sizes and places the window over the asking
 * dialog through POSICION_1, and loads the topic's file. Afterwards each resize keeps the box
 * inside those margins. Esc, caught on the window, the box and its viewport, enables the dialog
 * and closes the viewer.
 */
#include "display/ayuda.h"

#include "display/letras.h"
#include "display/marco.h"
#include "foundations/estado.h"
#include "platform/errores.h"
#include "platform/lectura.h"
#include "platform/sistema.h"
#include "platform/twips.h"

#include <QFile>
#include <QKeyEvent>
#include <QTextBrowser>
#include <algorithm>

namespace {

const QColor kNaranja(255, 192, 128);

}  // namespace

T_AYUDA::T_AYUDA(QWidget* dialogo) : dialogo_(dialogo) {
  setObjectName(QStringLiteral("T_AYUDA"));
  setAttribute(Qt::WA_DeleteOnClose);
  QPalette p = palette();
  p.setColor(QPalette::Window, kNaranja);
  // Base is set too, so the text area, which paints with Base, is orange as well.
  p.setColor(QPalette::Base, kNaranja);
  setPalette(p);
  setAutoFillBackground(true);
  // Designed for a main window of 1024 x 768 pixels, where the load step's
  // fitting keeps the text at its designed size.
  platform::colocar(this, {0, 0, 12285, 9210});

  RichTextBox1 = new QTextBrowser(this);
  RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
  RichTextBox1->setFrameShape(QFrame::NoFrame);
  // With links not followed, a click on a link leaves the shown topic in place.
  RichTextBox1->setOpenLinks(false);
  RichTextBox1->setFont(letras::fuente(QStringLiteral("Arial"), 9, true));
  platform::colocar(RichTextBox1, {120, 120, 12045, 8910});
  // Esc reaches the window whatever has the focus.
  RichTextBox1->installEventFilter(this);
  RichTextBox1->viewport()->installEventFilter(this);
}

QString T_AYUDA::archivo_tema(int tema) {
  switch (tema) {
    case 1:
      return QStringLiteral("FASES.htm");
    case 2:
      return QStringLiteral("D_JULIANO.htm");
    default:
      return {};
  }
}

T_AYUDA* T_AYUDA::mostrar(QWidget* dialogo) {
  auto* v = new T_AYUDA(dialogo);
  marco::abrir(v, marco::Clase::Aviso, [v] { v->Form_Load(); }, v->RichTextBox1);
  return v;
}

void T_AYUDA::Form_Load() {
  marco::ajustar_y_centrar(this);
  const platform::RectTwips caja = platform::rectangulo(RichTextBox1);
  // The margins are read after the fitting, so they are in the fitted scale; they stay zero until
  // here, which resizeEvent relies on.
  margen_izquierdo_ = caja.izquierda;
  margen_superior_ = caja.arriba;
  POSICION_1();
  cargar_tema();
}

void T_AYUDA::POSICION_1() {
  // With the asking dialog gone, or for a topic other than 1 or 2, the window keeps its fitted
  // size and place.
  if (!dialogo_) return;
  const marco::Rect a = marco::rect(dialogo_);
  double ancho = 0, alto = 0;
  switch (estado().TEMA_AYUDA) {
    case 1:
      ancho = a.ancho + 828;
      alto = a.alto + 1315;
      break;
    case 2:
      // For a dialog 6000 by 4500 twips, topic 2 gives 4000 by 3461.5, placed 1000 twips in from
      // the dialog's left.
      ancho = a.ancho / 1.5;
      alto = a.alto / 1.3;
      break;
    default:
      return;
  }
  marco::dimensionar(this, ancho, alto);
  marco::mover(this, a.izquierda + (a.ancho - ancho) / 2, a.arriba + (a.alto - alto) / 2);
}

void T_AYUDA::cargar_tema() {
  const QString nombre = archivo_tema(estado().TEMA_AYUDA);
  if (nombre.isEmpty()) return;
  // Read from one descriptor, opened without following a link or waiting on
  // a pipe, and judged on it.
  QByteArray html;
  try {
    // A missing file and a failed read each leave a message in the box instead of a help text, so
    // the load step does not throw.
    if (!platform::leer_archivo_comun_si_hay(platform::archivo_sistema(nombre), html)) {
      RichTextBox1->setPlainText(
          QStringLiteral("No se encontró el archivo de ayuda %1 en la carpeta del sistema.").arg(nombre));
      return;
    }
  } catch (const platform::ErrorAlmanaque& e) {
    RichTextBox1->setPlainText(e.texto());
    return;
  }
  RichTextBox1->setHtml(QString::fromUtf8(html));
}

void T_AYUDA::Form_Resize() {
  // At the designed 12285 by 9210 with margins of 120, this gives 12045 by 8910, the designed box;
  // 2.5 top margins leave more room below than above.
  const double ancho = platform::pixeles_a_twips(width()) - 2 * margen_izquierdo_;
  const double alto = platform::pixeles_a_twips(height()) - 2.5 * margen_superior_;
  // Clamping at zero gives a very small window an empty box rather than a negative size.
  RichTextBox1->resize(std::max(0, platform::twips_a_pixeles(std::max(0.0, ancho))),
                       std::max(0, platform::twips_a_pixeles(std::max(0.0, alto))));
}

void T_AYUDA::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Resizes before Form_Load has recorded the margins leave the box as built.
  if (margen_izquierdo_ > 0 || margen_superior_ > 0) Form_Resize();
}

bool T_AYUDA::Form_KeyDown(int tecla) {
  if (tecla != Qt::Key_Escape) return false;
  marco::habilitar(dialogo_, true);
  marco::cerrar(this);
  return true;
}

void T_AYUDA::keyPressEvent(QKeyEvent* e) {
  if (!Form_KeyDown(e->key())) QWidget::keyPressEvent(e);
}

bool T_AYUDA::eventFilter(QObject* objeto, QEvent* e) {
  // Esc is consumed wherever it arrives; every other event goes on to its usual handling.
  if (e->type() == QEvent::KeyPress && Form_KeyDown(static_cast<QKeyEvent*>(e)->key())) return true;
  return QWidget::eventFilter(objeto, e);
}
