#include "app/controles.h"

#include "display/marco.h"
#include "foundations/meses.h"
#include "platform/mensajes.h"
#include "platform/texto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QWheelEvent>
#include <cmath>

namespace app {

Flecha::Flecha(const QString& nombre, int minimo, int maximo, int paso, QLineEdit* caja, Forma forma,
               QWidget* padre)
    : QScrollBar(Qt::Vertical, padre), caja_(caja), forma_(forma) {
  setObjectName(nombre);
  setRange(minimo, maximo);
  setSingleStep(paso);
  setPageStep(paso);
  setValue(minimo);
  // Reached by Tab in its form's order, and by a click.
  setFocusPolicy(Qt::StrongFocus);
  marco::texto_mayor(caja, texto(maximo, forma));
  // Highest value at the top.
  setInvertedAppearance(true);
  // Qt's arrows and track clicks count the other way round: turn each step
  // before it reaches the value.
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int accion) {
    const int v = value();
    switch (accion) {
      case SliderSingleStepAdd: setSliderPosition(v - singleStep()); break;
      case SliderSingleStepSub: setSliderPosition(v + singleStep()); break;
      case SliderPageStepAdd: setSliderPosition(v - pageStep()); break;
      case SliderPageStepSub: setSliderPosition(v + pageStep()); break;
      default: break;
    }
  });
  connect(this, &QAbstractSlider::valueChanged, this, [this](int v) {
    const int bueno = admitido(v);
    if (bueno != v) {
      setValue(bueno);  // a dragged thumb between two steps: the nearest step
      return;
    }
    escribir_caja(v);
  });
}

// The keys and the wheel take the arrows' and the track's own actions, so
// that they count as those do.
void Flecha::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Up: triggerAction(SliderSingleStepSub); break;
    case Qt::Key_Down: triggerAction(SliderSingleStepAdd); break;
    case Qt::Key_PageUp: triggerAction(SliderPageStepSub); break;
    case Qt::Key_PageDown: triggerAction(SliderPageStepAdd); break;
    default: QScrollBar::keyPressEvent(e); return;
  }
  e->accept();
}

void Flecha::wheelEvent(QWheelEvent* e) {
  // Up is away from the user; a notch is 120, a fine wheel sends parts of it.
  const int giro = e->angleDelta().y();
  if ((giro_ > 0 && giro < 0) || (giro_ < 0 && giro > 0)) giro_ = 0;
  giro_ += giro;
  while (giro_ >= 120) {
    triggerAction(SliderSingleStepSub);
    giro_ -= 120;
  }
  while (giro_ <= -120) {
    triggerAction(SliderSingleStepAdd);
    giro_ += 120;
  }
  e->accept();
}

void Flecha::paintEvent(QPaintEvent* e) {
  QScrollBar::paintEvent(e);
  if (!hasFocus()) return;
  // The style draws no focus on a scroll bar: a dotted frame shows it.
  QStylePainter p(this);
  QStyleOptionFocusRect o;
  o.initFrom(this);
  o.rect = rect().adjusted(1, 1, -1, -1);
  p.drawPrimitive(QStyle::PE_FrameFocusRect, o);
}

int Flecha::admitido(double valor) const {
  double v = std::clamp(valor, double(minimum()), double(maximum()));
  const int paso = singleStep();
  if (paso > 1) v = minimum() + paso * std::floor((v - minimum()) / paso + 0.5);
  return std::clamp(int(std::lround(v)), minimum(), maximum());
}

void Flecha::fijar(double valor) {
  const int v = admitido(valor);
  if (v == value()) {
    // Held at a value it already had: nothing changes, unless the box shows
    // a value the stepper could not take.
    if (v != valor) escribir_caja(v);
    return;
  }
  setValue(v);
}

QString Flecha::texto(int valor, Forma forma) {
  if (forma == Forma::TresCifras) return QString::number(valor).rightJustified(3, QLatin1Char('0'));
  QString t = QStringLiteral("0") + QString::number(valor);
  if (t.size() > 2) t.remove(0, 1);
  return t;
}

void Flecha::escribir_caja(int valor) {
  if (caja_) caja_->setText(texto(valor, forma_));
}

bool Grupo::en_cero() const {
  for (const QLineEdit* c : cajas)
    if (platform::val(c->text()) != 0) return false;
  return true;
}

void conectar_grupo(const Grupo& g) {
  auto limpiar = [g] {
    g.primero->setChecked(false);
    g.segundo->setChecked(false);
  };
  for (QLineEdit* c : g.cajas)
    QObject::connect(c, &QLineEdit::textChanged, c, [g, limpiar] {
      if (g.en_cero()) limpiar();
    });
  auto regla = [g, limpiar](QCheckBox* este, QCheckBox* otro) {
    if (g.en_cero())
      limpiar();
    else if (este->isChecked())
      otro->setChecked(false);
  };
  QObject::connect(g.primero, &QCheckBox::toggled, g.primero, [g, regla] { regla(g.primero, g.segundo); });
  QObject::connect(g.segundo, &QCheckBox::toggled, g.segundo, [g, regla] { regla(g.segundo, g.primero); });
}

namespace {
// A box's typed characters: with `digitos`, those other than digits are
// dropped; with a bound, a character that would make the text longer than it
// (once the selection it replaces is gone) is dropped too, so the box keeps
// its text. Every other key passes: Backspace, Tab and Shift+Tab, Enter, Esc,
// the arrows, Delete and the Ctrl shortcuts (copy, paste, select all, undo).
class FiltroTeclas : public QObject {
 public:
  FiltroTeclas(QLineEdit* caja, bool digitos, int largo)
      : QObject(caja), caja_(caja), digitos_(digitos), largo_(largo) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && !tomada(*static_cast<QKeyEvent*>(e))) return true;
    return QObject::eventFilter(o, e);
  }

 private:
  bool tomada(const QKeyEvent& k) const {
    if (k.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return true;
    const QString t = k.text();
    if (t.isEmpty()) return true;  // arrows, Home, End, F keys: they type nothing
    qsizetype escritos = 0;
    for (QChar c : t) {
      if (!c.isPrint()) continue;  // the control characters of Backspace, Tab, Enter, Esc, Delete
      if (digitos_ && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) return false;
      ++escritos;
    }
    return largo_ <= 0 || escritos == 0 ||
           caja_->text().size() - caja_->selectedText().size() + escritos <= largo_;
  }

  QLineEdit* caja_;
  bool digitos_;
  int largo_;
};
}  // namespace

void solo_digitos(QLineEdit* caja, int cifras) {
  caja->installEventFilter(new FiltroTeclas(caja, true, cifras));
  marco::texto_mayor(caja, QString(cifras, QLatin1Char('9')));
}

void a_lo_sumo(QLineEdit* caja, int caracteres) {
  caja->installEventFilter(new FiltroTeclas(caja, false, caracteres));
}

bool es_entero(const QString& texto) {
  static const QRegularExpression entero(QStringLiteral("^[0-9]+$"));
  return entero.match(texto.trimmed()).hasMatch();
}

bool es_numero(const QString& texto) {
  static const QRegularExpression numero(QStringLiteral("^([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
  return numero.match(texto.trimmed()).hasMatch();
}

bool mes_de_la_lista(const QComboBox* mes) {
  const QString t = mes->currentText().trimmed();
  for (int i = 0; i < mes->count(); ++i)
    if (QString::compare(mes->itemText(i).trimmed(), t, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool rechazar(QWidget* caja, const QString& titulo, const QString& texto) {
  platform::mensaje(platform::Icono::Critico, titulo, texto);
  caja->setFocus();
  if (auto* l = qobject_cast<QLineEdit*>(caja)) l->selectAll();
  if (auto* c = qobject_cast<QComboBox*>(caja); c && c->lineEdit()) c->lineEdit()->selectAll();
  return false;
}

namespace {
const QString kErrorIngreso = QStringLiteral("Error en el Ingreso de Datos");
}  // namespace

bool mes_aceptable(QComboBox* mes) {
  if (mes_de_la_lista(mes)) return true;
  return rechazar(mes, kErrorIngreso, QStringLiteral("Debe Ingresar un Mes a Calcular     "));
}

bool hora_aceptable(QComboBox* hora, QComboBox* minuto, QComboBox* segundo) {
  const struct {
    QComboBox* lista;
    int maximo;
    const char* texto;
  } cajas[] = {{hora, 23, "Las Horas deben ser un número entero de 00 a 23."},
               {minuto, 59, "Los Minutos deben ser un número entero de 00 a 59."},
               {segundo, 59, "Los Segundos deben ser un número entero de 00 a 59."}};
  for (const auto& c : cajas) {
    if (!c.lista->isEnabled()) continue;
    bool entero = false;
    const int v = c.lista->currentText().trimmed().toInt(&entero);
    if (!es_entero(c.lista->currentText()) || !entero || v > c.maximo) return rechazar(c.lista, kErrorIngreso, QString::fromUtf8(c.texto));
  }
  return true;
}

int largo_del_mes(int mes, double anio) {
  return dias_del_mes(mes, bisiesto_cada_cuatro(anio));
}

void rango_del_dia(const DiaMes& c) {
  const QString texto = c.mes->currentText();
  const int largo = largo_del_mes(int(platform::val(texto.left(2))), platform::val(c.anio->text()));
  if (largo == 0) return;
  *c.mes_guardado = texto;
  c.rango->setText(QString::fromUtf8("Día (1-%1):").arg(largo));
  if (platform::val(c.dia->text()) > largo) c.flecha_dia->fijar(largo);
  c.flecha_dia->setMaximum(largo);
}

void cambio_de_mes(const DiaMes& c) {
  if (c.mes->currentText().isEmpty()) {
    platform::mensaje(platform::Icono::Critico, QStringLiteral("Error en el Ingreso de Datos"),
                      QStringLiteral("Debe Ingresar un Mes a Calcular     "));
    c.mes->setEditText(*c.mes_guardado);
    return;
  }
  rango_del_dia(c);
}

}  // namespace app
