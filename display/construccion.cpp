/*
 * Implements the building helpers: the font makers defer to letras::fuente, and each control maker
 * creates its control through nuevo, which names, parents and places it in twips, then sets font,
 * alignment and colours. formulario styles a dialog's own frame and sets its size, while descargar
 * marks a dialog unloaded and closes it.
 */
#include "display/construccion.h"

#include "display/letras.h"
#include "display/marco.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace construccion {

QFont fuente(const char* familia, double puntos, bool negrita) {
  return letras::fuente(QString::fromLatin1(familia), puntos, negrita);
}

QFont letra_arial(double puntos, bool negrita, bool italica) {
  return letras::fuente(QStringLiteral("Arial"), puntos, negrita, italica);
}

QFont fuente(const Letra& letra, const QFont& propia) {
  return letra.familia ? fuente(letra.familia, letra.puntos, letra.negrita) : propia;
}

QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, platform::RectTwips r, const QFont& f,
                 const QColor& color, Qt::Alignment al) {
  auto* l = nuevo<QLabel>(padre, nombre, r);
  l->setText(texto);
  l->setFont(f);
  l->setAlignment(al);
  // An invalid colour, the default, leaves the label's palette untouched.
  if (color.isValid()) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
  }
  return l;
}

QGroupBox* marco_grupo(QWidget* padre, const char* nombre, const QString& titulo, platform::RectTwips r,
                       const QFont& f) {
  auto* g = nuevo<QGroupBox>(padre, nombre, r);
  g->setTitle(titulo);
  g->setFont(f);
  // The selector names this box's objectName, so only its caption turns red and the controls
  // inside keep their own colours.
  g->setStyleSheet(QStringLiteral("QGroupBox#%1 { color: red; }").arg(QLatin1String(nombre)));
  return g;
}

QLineEdit* caja(QWidget* padre, const char* nombre, platform::RectTwips r, const QFont& f, bool solo_lectura) {
  auto* t = nuevo<QLineEdit>(padre, nombre, r);
  t->setFont(f);
  t->setAlignment(Qt::AlignCenter);
  if (solo_lectura) {
    // A click gives it the focus, so that what is typed then goes to it (and
    // changes nothing) rather than to the control that had the focus.
    t->setReadOnly(true);
    // Without this, a read-only box could never hold the focus, so a click on it would leave
    // typing going to the previous control.
    t->setFocusPolicy(Qt::ClickFocus);
  }
  return t;
}

QComboBox* lista(QWidget* padre, const char* nombre, platform::RectTwips r, const QFont& f, bool editable) {
  auto* c = nuevo<QComboBox>(padre, nombre, r);
  c->setEditable(editable);
  c->setFont(f);
  c->setMaxVisibleItems(12);
  return c;
}

void formulario(QFrame* form, const char* nombre, QRgb fondo, int ancho, int alto) {
  form->setObjectName(QLatin1String(nombre));
  form->setFrameStyle(QFrame::Panel | QFrame::Raised);
  form->setLineWidth(2);
  form->setAutoFillBackground(true);
  QPalette p = form->palette();
  p.setColor(QPalette::Window, QColor(fondo));
  form->setPalette(p);
  // Only the size is set, converted from twips; the position is left as it is.
  form->resize(platform::twips_a_pixeles(ancho), platform::twips_a_pixeles(alto));
}

void descargar(QWidget* dialogo) {
  // The mark comes first, so dialogo_abierto already returns null while the closed window may
  // still live until events run.
  dialogo->setProperty("descargado", true);
  marco::cerrar(dialogo);
}

}  // namespace construccion
