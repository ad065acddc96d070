/*
 * Builds the three entry notices and carries what they share. Each subclass constructor lays out
 * its labels, then poner_boton adds the default button. mostrar creates the notice and calls
 * abrir, which grows wrapped labels to fit their text and then hands the window to marco::abrir
 * with the subclass's Form_Load as the load step. Form_Load places the notice by colocar_aviso;
 * SOBRE_D and F_SID_A_MEDIO also disable the entry dialog there. The button closes the notice
 * through marco::cerrar, and closeEvent enables entrada_ again once the close is accepted.
 */
#include "display/avisos.h"

#include "display/construccion.h"
#include "display/marco.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>

namespace {

const QColor kRojo(255, 0, 0);
const QColor kAmarillo(255, 255, 0);

// Auto-fill makes the widget paint the palette's Window colour itself; without it the colour set
// here would not be drawn.
void fondo(QWidget* w, const QColor& color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, color);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// A centred, wrapped label of a notice, in bold.
QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, const platform::RectTwips& r,
                 const char* familia, double puntos, const QColor& color = QColor()) {
  // Word wrap is what marks a label for dar_lugar_a_los_textos to grow; a label built without it
  // keeps its designed height.
  QLabel* l = construccion::etiqueta(padre, nombre, texto, r, construccion::fuente(familia, puntos, true), color,
                                     Qt::AlignHCenter | Qt::AlignTop);
  l->setWordWrap(true);
  return l;
}

// A blue cartoon exclamation mark, 57 x 81 pixels.
QPixmap signo_exclamacion() {
  // The pixmap is a fixed pixel size, not twips, and starts transparent so that the notice's red
  // shows around the drawn shape.
  QPixmap pm(57, 81);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor azul(30, 90, 230);
  const QColor borde(10, 30, 110);
  p.setPen(QPen(borde, 3));
  p.setBrush(azul);
  QPainterPath barra;
  barra.moveTo(14, 6);
  barra.cubicTo(20, 1, 37, 1, 43, 6);
  barra.lineTo(34, 55);
  barra.cubicTo(32, 59, 25, 59, 23, 55);
  barra.closeSubpath();
  p.drawPath(barra);
  // The dot spans y 62 to 78, below the bar's lowest point near y 59, and stays inside the
  // 81-pixel height with its 3-pixel pen.
  p.drawEllipse(QRectF(19, 62, 18, 16));
  // A highlight, the cartoon's shine.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 150));
  p.drawEllipse(QRectF(20, 7, 7, 12));
  return pm;
}

}  // namespace

// ---------------------------------------------------------------------------

AvisoEntrada::AvisoEntrada(QWidget* entrada, const char* nombre, int ancho, int alto) : entrada_(entrada) {
  setObjectName(QLatin1String(nombre));
  // The notice is freed when it closes, so the pointer returned by mostrar must not be used after
  // that.
  setAttribute(Qt::WA_DeleteOnClose);
  fondo(this, kRojo);
  // Only the size matters here; the position at the origin is replaced by colocar_aviso in the
  // load step.
  platform::colocar(this, {0, 0, ancho, alto});
}

void AvisoEntrada::poner_boton(const QString& texto, const platform::RectTwips& r) {
  Command1 = new QPushButton(texto, this);
  Command1->setObjectName(QStringLiteral("Command1"));
  // As the default button it is pressed by Enter.
  Command1->setDefault(true);
  platform::colocar(Command1, r);
  connect(Command1, &QPushButton::clicked, this, &AvisoEntrada::Command1_Click);
}

void AvisoEntrada::abrir() {
  // Growth comes before marco::abrir so that the notice already has its final size when the load
  // step reads marco::rect to place it.
  dar_lugar_a_los_textos();
  marco::abrir(this, marco::Clase::Aviso, [this] { Form_Load(); }, Command1);
}

void AvisoEntrada::dar_lugar_a_los_textos() {
  QList<QLabel*> etiquetas = findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  // Labels are taken top to bottom, so a lower label has already been pushed down by the labels
  // above it before its own bottom is read.
  std::sort(etiquetas.begin(), etiquetas.end(), [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
  for (QLabel* l : etiquetas) {
    // Unwrapped labels, such as SOBRE_HUSO's Image1 holding the pixmap, and empty ones are left at
    // their designed height.
    if (!l->wordWrap() || l->text().isEmpty()) continue;
    // If the text needs 40 pixels at the label's width and the label is 30 pixels tall, falta is
    // 10.
    const int falta = l->heightForWidth(l->width()) - l->height();
    if (falta <= 0) continue;
    // What stands below the label moves down by what the text lacks, and the
    // notice grows by as much.
    const int pie = l->geometry().bottom();
    // Only widgets whose top lies strictly below this label's bottom move; those beside it on the
    // same row, such as F_SID_A_MEDIO's caption, time and button at 600 twips, stay put.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w != l && w->y() > pie) w->move(w->x(), w->y() + falta);
    l->resize(l->width(), l->height() + falta);
    resize(width(), height() + falta);
  }
}

void AvisoEntrada::colocar_aviso(double dx, double dy) {
  const marco::Rect r = marco::rect(this);
  // For a screen 15360 twips wide and a notice 5010 wide with dx 1.5, left is (15360 - 5010) / 1.5
  // = 6900, right of the centred 5175.
  const float izquierda = float((marco::ancho_pantalla_twips() - r.ancho) / dx);
  const float arriba = float((marco::alto_pantalla_twips() - r.alto) / dy);
  marco::mover(this, izquierda, arriba);
}

// Enabling the entry dialog is left to closeEvent, so it happens however the notice closes.
void AvisoEntrada::Command1_Click() { marco::cerrar(this); }

void AvisoEntrada::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  // A close that is refused leaves the entry dialog disabled.
  if (e->isAccepted()) marco::habilitar(entrada_, true);
}

// ---------------------------------------------------------------------------

SOBRE_D::SOBRE_D(QWidget* dat_entra_gral) : AvisoEntrada(dat_entra_gral, "SOBRE_D", 5010, 1035) {
  Label3 = etiqueta(this, "Label3", QStringLiteral("Superó la de Datos permitidos a calcular"), {120, 120, 3615, 615},
                    "Courier", 12);
  poner_boton(QStringLiteral("Continuar"), {3720, 600, 1095, 375});
}

SOBRE_D* SOBRE_D::mostrar(QWidget* dat_entra_gral) {
  auto* a = new SOBRE_D(dat_entra_gral);
  a->abrir();
  return a;
}

void SOBRE_D::Form_Load() {
  marco::habilitar(entrada_, false);
  // The divisors place the notice right of and below the centre of the screen.
  colocar_aviso(1.5, 1.45);
}

// ---------------------------------------------------------------------------

SOBRE_HUSO::SOBRE_HUSO(QWidget* entrada) : AvisoEntrada(entrada, "SOBRE_HUSO", 4680, 3240) {
  const char* sans = "MS Sans Serif";
  Label1 = etiqueta(this, "Label1", QStringLiteral("Existe una Inconsistencia entre el Huso y la Longitud"),
                    {120, 0, 4455, 855}, sans, 13.5, kAmarillo);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  // Image1 has no word wrap, so it keeps its designed height when the labels grow.
  Image1->setPixmap(signo_exclamacion());
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  platform::colocar(Image1, {120, 840, 855, 1215});
  Label2 = etiqueta(this, "Label2",
                    QStringLiteral("Solo se Calculará dentro de la Relación Huso/Longitud y los Posibles cambios de "
                                   "Huso de la Locación"),
                    {1080, 840, 3375, 1095}, sans, 9.75, kAmarillo);
  Label3 = etiqueta(this, "Label3", QStringLiteral("Ingrese Nuevamente los Datos"), {720, 2160, 3735, 495},
                    sans, 9.75, kAmarillo);
  poner_boton(QStringLiteral("&Continuar"), {3240, 2760, 975, 375});
}

SOBRE_HUSO* SOBRE_HUSO::mostrar(QWidget* entrada) {
  auto* a = new SOBRE_HUSO(entrada);
  a->abrir();
  return a;
}

// No disabling here: the dialog that showed this notice has already disabled itself.
void SOBRE_HUSO::Form_Load() { colocar_aviso(1.98, 1.6); }

// ---------------------------------------------------------------------------

F_SID_A_MEDIO::F_SID_A_MEDIO(QWidget* sid_a_medio) : AvisoEntrada(sid_a_medio, "F_SID_A_MEDIO", 5010, 1035) {
  // The reminder in the notice's own letters, not bold.
  Label3 = construccion::etiqueta(this, "Label3",
                                  QString::fromUtf8("Aplicar corrección por DUT1, su determinación se anuncia en el "
                                                    "Boletín D de la IERS https://www.iers.org"),
                                  {120, 120, 4815, 375}, font(), QColor(), Qt::AlignHCenter | Qt::AlignTop);
  // Wrap is set apart because this label is built with the notice's own font rather than through
  // the bold helper; it also lets this label grow.
  Label3->setWordWrap(true);
  // The time and its caption end at the notice's lower edge.
  Label1 = etiqueta(this, "Label1", QStringLiteral("Hora Oficial"), {0, 600, 2175, 435}, "MS Serif", 12, Qt::white);
  // Label2 starts empty; mostrar fills it before abrir, so its real text is the one measured for
  // growth.
  Label2 = etiqueta(this, "Label2", {}, {2160, 600, 1305, 435}, "MS Serif", 12, Qt::white);
  poner_boton(QStringLiteral("Continuar"), {3480, 600, 1335, 375});
}

F_SID_A_MEDIO* F_SID_A_MEDIO::mostrar(QWidget* sid_a_medio, const QString& hora_oficial) {
  auto* a = new F_SID_A_MEDIO(sid_a_medio);
  // The time is set before abrir so that dar_lugar_a_los_textos measures the label with its text.
  a->Label2->setText(hora_oficial);
  a->abrir();
  return a;
}

void F_SID_A_MEDIO::Form_Load() {
  marco::habilitar(entrada_, false);
  colocar_aviso(1.5, 1.45);
}
