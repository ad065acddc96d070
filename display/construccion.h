#pragma once
// Building a dialog's controls at their design rectangles in twips: each
// control gets its objectName (the name the rest of the program finds it by),
// its parent and its place; labels, frames, boxes and lists get their font
// and colours here too. Every dialog builds its controls this way.
#include "platform/twips.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QWidget>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace construccion {

// A control of kind W, named and placed.
template <class W>
W* nuevo(QWidget* padre, const char* nombre, platform::RectTwips r) {
  auto* w = new W(padre);
  w->setObjectName(QLatin1String(nombre));
  platform::colocar(w, r);
  return w;
}

// A font by family, size in points and weight; a family the system lacks
// falls back to a fixed-pitch font for the Courier families, else to a sans
// serif one.
QFont fuente(const char* familia, double puntos, bool negrita = false);

// Arial at a size in points, bold or not, italic or not: the letter of the
// phase dialogs' captions.
QFont letra_arial(double puntos, bool negrita, bool italica);

// A font as data, for layouts kept in tables. A letter without a family
// stands for the dialog's own font.
struct Letra {
  const char* familia = nullptr;
  double puntos = 0;
  bool negrita = false;
};
QFont fuente(const Letra& letra, const QFont& propia);

// A label; `color` is its text colour (none: the default).
QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, platform::RectTwips r, const QFont& f,
                 const QColor& color = QColor(), Qt::Alignment al = Qt::AlignLeft | Qt::AlignVCenter);

// A frame with a red caption.
QGroupBox* marco_grupo(QWidget* padre, const char* nombre, const QString& titulo, platform::RectTwips r,
                       const QFont& f);

// A centred text box; a read-only one is changed only by its steppers and
// code: it takes the focus by a click (never by Tab), and typing there changes
// nothing.
QLineEdit* caja(QWidget* padre, const char* nombre, platform::RectTwips r, const QFont& f, bool solo_lectura);

// A drop-down list showing twelve entries at a time.
QComboBox* lista(QWidget* padre, const char* nombre, platform::RectTwips r, const QFont& f, bool editable);

// A dialog's own widget: named, with a raised border and its background
// colour, at its design client size in twips.
void formulario(QFrame* form, const char* nombre, QRgb fondo, int ancho, int alto);

// The one dialog of kind D that is open: its holder, and the dialog itself
// unless it was closed (a closed window may live on until events run).
template <class D>
QPointer<D>& ranura_dialogo() {
  static QPointer<D> d;
  return d;
}
template <class D>
D* dialogo_abierto() {
  D* d = ranura_dialogo<D>();
  return d && !d->property("descargado").toBool() ? d : nullptr;
}

// Closes (unloads) a dialog: marked closed at once, then its window closed.
void descargar(QWidget* dialogo);

}  // namespace construccion
