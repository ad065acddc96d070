/*
 * Shows one computed phase over LUNA_FASES. The constructor places the labels, the Moon picture
 * and the buttons in design twips and records each with its rect and font in disenio_. Form_Resize
 * uses that record to scale them all to the size the dialog takes from LUNA_FASES. Printing reads
 * the label texts back, and takes the zone and year from LUNA_FASES. Help opens T_AYUDA over this
 * dialog, and Salir re-enables LUNA_FASES.
 */
#include "app/sal_fases.h"

#include "app/construccion.h"
#include "app/imagenes_fases.h"
#include "app/luna_fases.h"
#include "display/ayuda.h"
#include "display/impresion.h"
#include "display/marco.h"
#include "foundations/estado.h"
#include "platform/menus.h"
#include "platform/texto.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <utility>
#include <vector>

namespace app {

namespace {

// The design size in twips. Form_Resize scales every recorded control by the ratio of the real
// size to these values.
constexpr double kAncho = 7875, kAlto = 4125;
const QColor kNaranja(255, 192, 128);

QFont letra(double puntos) { return letra_arial(puntos, true, true); }

}  // namespace

// The picture's value is kept in imagen_ so the Moon can be redrawn at any size on resize and on
// print.
SAL_FASES::SAL_FASES(LUNA_FASES* luna, const ResultadoFase& r) : luna_(luna), imagen_(r.Picture1) {
  preparar_form_fases(this, "SAL_FASES", kNaranja, int(kAncho), int(kAlto));

  auto& d = disenio_;
  // Each label is recorded with its design rect and font so it can be rescaled.
  auto texto = [&](QWidget* padre, const char* nombre, const QString& t, platform::RectTwips rect, double puntos) {
    QLabel* l = etiqueta(padre, nombre, t, rect, letra(puntos), "blue", Qt::AlignCenter);
    l->setWordWrap(true);
    d.push_back({l, rect, l->font()});
    return l;
  };
  texto(this, "Label1", r.Label1, {360, 840, 2175, 375}, 9.75);
  texto(this, "Label2", r.Label2, {240, 1440, 2415, 375}, 9.75);
  texto(this, "Label3", r.Label3, {4800, 840, 2175, 375}, 9.75);
  texto(this, "Label4", r.Label4, {4800, 1440, 2295, 375}, 9.75);
  texto(this, "Label5", r.Label5, {3000, 2160, 1335, 375}, 9.75);
  texto(this, "Label6", r.Label6, {2880, 1800, 1575, 255}, 9.75);
  auto* imagen = nuevo<QLabel>(this, "Picture1", {3240, 480, 1335, 1215});
  imagen->setPixmap(QPixmap::fromImage(IMAGEN_LUNA(r.Picture1)));
  imagen->setAlignment(Qt::AlignCenter);
  d.push_back({imagen, {3240, 480, 1335, 1215}, imagen->font()});
  auto* frame = nuevo<QGroupBox>(this, "Frame1", {360, 2640, 2775, 1215});
  d.push_back({frame, {360, 2640, 2775, 1215}, frame->font()});
  texto(frame, "Label7", QString::fromUtf8("Fracción Iluminada del Disco Lunar a las 12 hs UT"),
        {120, 240, 2535, 495}, 9.75);
  texto(frame, "Label8", r.Label8, {120, 840, 2535, 255}, 11.25);
  auto boton = [&](const char* nombre, const QString& t, platform::RectTwips rect) {
    auto* b = nuevo<QPushButton>(this, nombre, rect);
    b->setText(t);
    b->setFont(fuente("Arial", 9.75, true));
    d.push_back({b, rect, b->font()});
    return b;
  };
  auto* ayuda = boton("Command3", QString(), {6120, 2160, 615, 615});
  ayuda->setIcon(QIcon(QPixmap::fromImage(icono_ayuda())));
  ayuda->setIconSize(QSize(32, 32));
  // The tab order runs from help to Salir to Imprimir, and Salir takes the first focus.
  auto* salir = boton("Command1", QStringLiteral("Salir"), {4080, 3360, 1335, 375});
  auto* imprimir = boton("Command2", QStringLiteral("Imprimir"), {5640, 3360, 1335, 375});
  setTabOrder(ayuda, salir);
  setTabOrder(salir, imprimir);
  connect(salir, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(imprimir, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(ayuda, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

SAL_FASES* SAL_FASES::mostrar(LUNA_FASES* luna, const ResultadoFase& r) {
  auto* d = new SAL_FASES(luna, r);
  abrir_sobre_fases(d, luna, [d] { d->Form_Load(); }, d->findChild<QPushButton*>("Command1"));
  return d;
}

void SAL_FASES::Form_Load() {
  marco::ajustar_y_centrar(this);
  platform::procesar_eventos();
  Form_Resize();
}

// The dialog is sized to LUNA_FASES less 3228 in width and 2515 in height. It is centred across,
// and set a little above centre vertically because of the division by 2.1.
void SAL_FASES::Form_Resize() {
  const marco::Rect l = marco::rect(luna_);
  marco::dimensionar(this, l.ancho - 3228, l.alto - 2515);
  const marco::Rect yo = marco::rect(this);
  marco::mover(this, l.izquierda + (l.ancho - yo.ancho) / 2, l.arriba + (l.alto - yo.alto) / 2.1);
  // The controls fill the final size, as they filled the designed one.
  const double kx = yo.ancho / kAncho, ky = yo.alto / kAlto;
  for (const Disenio& c : disenio_) {
    platform::colocar(c.control, {int(c.r.izquierda * kx), int(c.r.arriba * ky), int(c.r.ancho * kx),
                                  int(c.r.alto * ky)});
    c.control->setFont(marco::fuente_escalada(c.f, std::min(kx, ky)));
  }
  // The Moon's picture fills its box, in its own proportions.
  if (auto* imagen = findChild<QLabel*>(QStringLiteral("Picture1")))
    imagen->setPixmap(QPixmap::fromImage(
        IMAGEN_LUNA(imagen_, std::min(imagen->height() * 9 / 10, imagen->width() * 9 / 10 * 56 / 50))));
  platform::procesar_eventos();
}

void SAL_FASES::Command1_Click() {
  // LUNA_FASES is re-enabled here, when it still exists, as well as by the destroyed hook.
  if (luna_) marco::habilitar(luna_, true);
  marco::cerrar(this);
}

void SAL_FASES::Command2_Click() {
  // Labels are found by name, so the printout depends on the names given in the constructor.
  auto texto = [this](const char* nombre) { return findChild<QLabel*>(QLatin1String(nombre))->text().trimmed(); };
  QString huso, anio;
  luna_->ARMA_HUSO_FASES(huso, anio);
  const QImage imagen = IMAGEN_LUNA(imagen_);
  // The picture's left edge: its width in hundredths of a millimetre, taken
  // over the paper's width in twips as the printout always placed it.
  const double himetrico = imagen.width() * 2540.0 / 96;
  auto x_cm = [himetrico](double ancho_papel) {
    // The half-difference is rounded, multiplied by 2.5, reduced by 0.3, and rounded again.
    const double a = (ancho_papel / 1440 - himetrico / 1440) / 2;
    return double(platform::redondeo_par(platform::redondeo_par(a) * 2.5 - 0.3));
  };
  impresion::Hoja hoja;
  // The page holds the date heading, the zone, the picture, then the four phase texts on one line
  // with 13 spaces between the pairs, and then the illuminated fraction's title and value.
  hoja.vacia()
      .fuente(QString(), 12)
      .centrada(QString::fromUtf8("Fase de la Luna del día ") + texto("Label6") + QStringLiteral(":  ") +
                texto("Label5"))
      .vacia()
      .centrada(QStringLiteral("Huso: ") + huso)
      .imagen(imagen, x_cm, 3)
      .vacia(8)
      .centrada(texto("Label1") + QStringLiteral("  ") + texto("Label2") + platform::espacios(13) + texto("Label3") +
                QStringLiteral("  ") + texto("Label4"))
      .vacia(3)
      .centrada(texto("Label7"))
      .vacia()
      .centrada(texto("Label8"));
  impresion::imprimir_hoja(hoja, this);
}

void SAL_FASES::Command3_Click() {
  // The help topic is set before T_AYUDA opens, and this dialog takes no input while it is open.
  estado().TEMA_AYUDA = 1;
  marco::habilitar(this, false);
  T_AYUDA::mostrar(this);
}

}  // namespace app
