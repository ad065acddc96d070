/*
 * Builds and runs the Moon phases dialog. The constructor lays out the date, zone and result
 * controls and wires their signals. abrir keeps a single open instance and hands Form_Load to the
 * frame as its load step. Form_Load fills the UT list, the months and the stored zone, and then
 * FASES_I builds the local-zone list and records in huso_lun_loc_ which zone text those rows
 * belong to. Command1_Click compares that record with the current boxes before it computes, so the
 * result and the zone list refer to the same zone. Almanac errors are shown as critical messages
 * and go no further.
 */
#include "app/luna_fases.h"

#include "app/marco_entrada.h"
#include "app/construccion.h"
#include "app/controles.h"
#include "app/imagenes_fases.h"
#include "app/imp_fase.h"
#include "app/lugares.h"
#include "app/sal_fases.h"
#include "display/marco.h"
#include "foundations/entra.h"
#include "foundations/trabajo.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/menus.h"
#include "platform/texto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

namespace app {

namespace {

// The single open dialog. It is held as a QPointer, so it reads null once the dialog is deleted,
// and preparar_form_fases sets WA_DeleteOnClose, so closing deletes it.
QPointer<LUNA_FASES>& abierto() {
  static QPointer<LUNA_FASES> d;
  return d;
}

// Every catch in this file ends here: the error's title and text are shown in a critical message
// box.
void avisar(const platform::ErrorAlmanaque& e) { platform::mensaje(platform::Icono::Critico, e.titulo(), e.texto()); }


QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, platform::RectTwips r) {
  auto* b = nuevo<QPushButton>(padre, nombre, r);
  b->setText(texto);
  b->setFont(letra_arial(9.75, true, false));
  return b;
}

QCheckBox* casilla(QWidget* padre, const char* nombre, platform::RectTwips r) {
  auto* c = nuevo<QCheckBox>(padre, nombre, r);
  return c;
}

}  // namespace

LUNA_FASES* LUNA_FASES::actual() { return abierto().data(); }

// The form deletes itself on close, fills its background with `color`, and is placed at the origin
// at its design size.
void preparar_form_fases(QWidget* form, const char* nombre, QColor color, int ancho, int alto) {
  form->setObjectName(QLatin1String(nombre));
  form->setAttribute(Qt::WA_DeleteOnClose);
  QPalette p = form->palette();
  p.setColor(QPalette::Window, color);
  form->setPalette(p);
  form->setAutoFillBackground(true);
  platform::colocar(form, {0, 0, ancho, alto});
}

// The dialog's destruction re-enables `luna`, so LUNA_FASES gets its input back however the dialog
// goes away. The QPointer check covers the case where LUNA_FASES is already gone. Using `luna` as
// the connection's context also drops the connection if LUNA_FASES is destroyed first.
void abrir_sobre_fases(QWidget* dialogo, LUNA_FASES* luna, const std::function<void()>& cargar, QWidget* foco) {
  QPointer<LUNA_FASES> l(luna);
  QObject::connect(dialogo, &QObject::destroyed, luna, [l] {
    if (l) marco::habilitar(l, true);
  });
  marco::abrir(dialogo, marco::Clase::Dialogo, cargar, foco);
}

LUNA_FASES::LUNA_FASES() {
  preparar_form_fases(this, "LUNA_FASES", QColor(255, 224, 192), 9000, 6000);

  const QFont textos = letra_arial(9.75, true, false), cajas = fuente("Courier", 9.75);
  etiqueta(this, "Label1", QStringLiteral("Fases de la Luna"), {120, 120, 8760, 495}, letra_arial(18, true, true), "darkblue",
           Qt::AlignCenter);

  QGroupBox* f1 = marco_grupo(this, "Frame1",
                              QString::fromUtf8("Fecha de Cálculo (dd/mm/aaaa) y Huso Oficial Local (hh/mm)"),
                              {120, 720, 8760, 1935}, textos);
  Label38_ = etiqueta(f1, "Label38", QString(), {240, 360, 1455, 255}, textos);
  Text1_ = caja(f1, "Text1", {240, 660, 495, 315}, cajas, true);
  Text1_->setText(QStringLiteral("01"));
  // The day stepper starts at 1..31 and is tied to Text1_. TESTIL later narrows its maximum to the
  // chosen month.
  VScroll1_ = new Flecha(QStringLiteral("VScroll1"), 1, 31, 1, Text1_, Flecha::Forma::DosCifras, f1);
  platform::colocar(VScroll1_, {735, 660, 255, 315});
  etiqueta(f1, "Label36", QStringLiteral("Mes"), {1500, 360, 1815, 255}, textos);
  Combo3_ = lista(f1, "Combo3", {1500, 660, 1815, 315}, textos, false);
  etiqueta(f1, "Label37", QString::fromUtf8("Año"), {3660, 360, 735, 255}, textos);
  Text3_ = caja(f1, "Text3", {3660, 660, 735, 315}, cajas, true);
  Text3_->setText(QStringLiteral("2026"));

  etiqueta(f1, "Label20", QStringLiteral("Este"), {4500, 420, 615, 255}, textos);
  Check5_ = casilla(f1, "Check5", {5160, 420, 255, 255});
  etiqueta(f1, "Label21", QStringLiteral("Oeste"), {4500, 780, 615, 255}, textos);
  Check6_ = casilla(f1, "Check6", {5160, 780, 255, 255});
  etiqueta(f1, "Label18", QStringLiteral("Horas"), {5700, 360, 855, 255}, textos);
  Text12_ = caja(f1, "Text12", {5700, 660, 495, 315}, cajas, true);
  Text12_->setText(QStringLiteral("00"));
  VScroll11_ = new Flecha(QStringLiteral("VScroll11"), 0, 13, 1, Text12_, Flecha::Forma::DosCifras, f1);
  platform::colocar(VScroll11_, {6195, 660, 255, 315});
  etiqueta(f1, "Label19", QStringLiteral("Minutos"), {6780, 360, 855, 255}, textos);
  Text13_ = caja(f1, "Text13", {6780, 660, 495, 315}, cajas, true);
  Text13_->setText(QStringLiteral("00"));
  VScroll12_ = new Flecha(QStringLiteral("VScroll12"), 0, 30, 30, Text13_, Flecha::Forma::DosCifras, f1);
  platform::colocar(VScroll12_, {7275, 660, 255, 315});
  auto* calcular = boton(f1, "Command1", QStringLiteral("Calcular Fase"), {1200, 1320, 1815, 435});
  auto* salir = boton(f1, "Command2", QStringLiteral("Salir"), {5400, 1320, 1815, 435});

  QGroupBox* f2 = marco_grupo(
      this, "Frame2",
      QStringLiteral("Instante de las Principales Fases Lunares en Tiempo Universal (UT) y en Hora Oficial Local"),
      {120, 2760, 8760, 3000}, textos);
  etiqueta(f2, "Label6", QStringLiteral("Fases en (UT)"), {240, 360, 2535, 255}, textos);
  Combo1_ = lista(f2, "Combo1", {240, 660, 2535, 315}, cajas, false);
  etiqueta(f2, "Label7", QStringLiteral("Fases en Hora Local"), {240, 1200, 2535, 255}, textos);
  Combo2_ = lista(f2, "Combo2", {240, 1500, 2535, 315}, cajas, false);
  // While no entry is chosen (index -1, as Form_Load and FASES_I leave them), both lists show
  // "Fases".
  for (QComboBox* c : {Combo1_, Combo2_}) c->setPlaceholderText(QStringLiteral("Fases"));
  const char* leyendas[4] = {"Luna Nueva (LN)", "Cuarto Creciente (CC)", "Luna Llena (LL)", "Cuarto Menguante (CM)"};
  for (int i = 0; i < 4; ++i) {
    // The legend rows are 600 apart from 360, at y = 360, 960, 1560 and 2160. Each text sits 60
    // lower than its 360-high picture.
    const int y = 360 + 600 * i;
    // The pictures are named Image1..Image4 so that Form_Load can find them and draw them once the
    // frame has sized them.
    auto* img = nuevo<QLabel>(f2, qPrintable(QStringLiteral("Image%1").arg(i + 1)), {3240, y, 360, 360});
    img->setAlignment(Qt::AlignCenter);
    etiqueta(f2, qPrintable(QStringLiteral("Label%1").arg(i + 2)), QString::fromLatin1(leyendas[i]),
             {3720, y + 60, 2535, 255}, textos);
  }
  auto* imprimir = boton(f2, "Command3", QStringLiteral("Imprimir Fases"), {6480, 600, 2055, 435});
  // Command4 has no text until the first successful FASES_I sets it to "Nuevo Cálculo".
  Command4_ = boton(f2, "Command4", QString(), {6480, 1500, 2055, 435});

  conectar_grupo({{Text12_, Text13_}, Check5_, Check6_});
  // A month change reruns TESTIL, so the day label and the stepper's range follow the chosen
  // month.
  connect(Combo3_, &QComboBox::currentTextChanged, this, [this] { TESTIL(); });
  connect(calcular, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(salir, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(imprimir, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4_, &QPushButton::clicked, this, [this] { FASES_I(); });
}

// An open dialog is closed before a new one is made. A failure to empty LUN_LOC is reported, but
// the dialog opens anyway. Combo3_ takes the focus.
LUNA_FASES* LUNA_FASES::abrir() {
  if (LUNA_FASES* viejo = actual()) marco::cerrar(viejo);
  try {
    BLANQUEA_LUN_LOC();
  } catch (const platform::ErrorAlmanaque& e) {
    avisar(e);
  }
  auto* d = new LUNA_FASES;
  // The dialog is recorded before marco::abrir runs Form_Load, so actual() already finds it during
  // loading.
  abierto() = d;
  marco::abrir(d, marco::Clase::Dialogo, [d] { d->Form_Load(); }, d->Combo3_);
  return d;
}

// The frame is fitted first, because the legend pictures are drawn at the sizes their boxes take
// after fitting.
void LUNA_FASES::Form_Load() {
  ajustar_dialogo(this);
  // The legend's pictures drawn at the size their boxes took.
  for (int i = 0; i < 4; ++i)
    if (auto* img = findChild<QLabel*>(QStringLiteral("Image%1").arg(i + 1)))
      img->setPixmap(QPixmap::fromImage(imagen_leyenda(i, std::min(img->width(), img->height()))));
  platform::procesar_eventos();
  try {
    // The UT list is for the year in Text3_ ("2026" as built), and no entry is left chosen.
    Combo1_->addItems(LLENA_FASES_UTC(anio().toInt()));
    Combo1_->setCurrentIndex(-1);
    LLENA_MESES(Combo3_);
    // Choosing the first month emits currentTextChanged, which runs TESTIL. The explicit call
    // below also covers the case where the text did not change.
    Combo3_->setCurrentIndex(0);
    TESTIL();
    // The stored zone goes into each box, and each stepper is set to its box's number.
    const HusoGuardado h = LEE_HUSO();
    Text12_->setText(h.horas);
    VScroll11_->fijar(platform::val(h.horas));
    Text13_->setText(h.minutos);
    VScroll12_->fijar(platform::val(h.minutos));
    // A sign of " " leaves both boxes unchecked. "-" checks Oeste (Check6_). Any other sign checks
    // Este (Check5_).
    if (h.signo == QLatin1String(" ")) {
      Check5_->setChecked(false);
      Check6_->setChecked(false);
    } else if (h.signo == QLatin1String("-")) {
      Check6_->setChecked(true);
      Check5_->setChecked(false);
    } else {
      Check5_->setChecked(true);
      Check6_->setChecked(false);
    }
  } catch (const platform::ErrorAlmanaque& e) {
    avisar(e);
  }
  // FASES_I runs even when the block above threw, building the zone list from whatever the boxes
  // hold by then.
  FASES_I();
}

HusoFases LUNA_FASES::huso() const {
  return {Check5_->isChecked(), Check6_->isChecked(), Text12_->text().trimmed(), Text13_->text().trimmed()};
}

QString LUNA_FASES::anio() const { return Text3_->text().trimmed(); }

// The year text is taken as typed, untrimmed, unlike anio(). The zone text is built from the
// checks and the trimmed boxes.
void LUNA_FASES::ARMA_HUSO_FASES(QString& texto_huso, QString& texto_anio) const {
  texto_anio = Text3_->text();
  texto_huso = huso().texto();
}

PedidoFase LUNA_FASES::pedido() const { return {Text1_->text(), Combo3_->currentText(), Text3_->text(), huso()}; }

// huso_lun_loc_ is emptied first, so after a rejected zone or a thrown error it names no zone. On
// those paths Combo2_ keeps its previous rows.
void LUNA_FASES::FASES_I() {
  huso_lun_loc_.clear();
  try {
    BLANQUEA_LUN_LOC();
    const HusoFases h = huso();
    if (const auto error = verifica_huso_fases(h)) {
      avisar(*error);
      return;
    }
    const QStringList items = LLENA_FASES_LOCAL(h.valor(), anio().toInt());
    Combo2_->clear();
    Combo2_->addItems(items);
    Combo2_->setCurrentIndex(-1);
    Command4_->setText(QString::fromUtf8("Nuevo Cálculo"));
    // The zone is recorded only after Combo2_ holds its rows, so the record always describes the
    // list shown.
    huso_lun_loc_ = h.texto();
  } catch (const platform::ErrorAlmanaque& e) {
    avisar(e);
  }
}

// The month number comes from the first two characters of the month text ("02-Febrero" gives 2).
// The year comes from val of Text3_.
void LUNA_FASES::TESTIL() {
  const int mes = Combo3_->currentText().left(2).toInt();
  const int limite = largo_del_mes(mes, platform::val(Text3_->text()));
  // A zero from largo_del_mes leaves the label and the range unchanged. For example, an empty
  // month text gives month 0.
  if (limite == 0) return;
  Label38_->setText(QString::fromUtf8("Día (1-%1):").arg(limite));
  // A day past the new limit is brought down to it before the maximum is lowered. For example, 31
  // followed by a 30-day month becomes 30.
  if (platform::val(Text1_->text()) > limite) VScroll1_->fijar(limite);
  VScroll1_->setMaximum(limite);
}

void LUNA_FASES::Command1_Click() {
  if (const auto error = verifica_huso_fases(huso())) {
    avisar(*error);
    return;
  }
  // The zone list and its printout follow the zone the result is computed
  // for.
  if (huso().texto() != huso_lun_loc_) FASES_I();
  // A failed computation returns before this dialog is disabled. An error_iluminada is reported,
  // but the result is still shown.
  ResultadoFase r;
  try {
    r = CALC_FASE_DIA(pedido());
  } catch (const platform::ErrorAlmanaque& e) {
    avisar(e);
    return;
  }
  if (r.error_iluminada) avisar(*r.error_iluminada);
  // This dialog stays disabled until SAL_FASES is destroyed. abrir_sobre_fases re-enables it then.
  marco::habilitar(this, false);
  SAL_FASES::mostrar(this, r);
}

// Closing also switches the main menus back on.
void LUNA_FASES::Command2_Click() {
  marco::cerrar(this);
  platform::menus_principales(true);
}

// This dialog is disabled before IMP_FASE opens over it.
void LUNA_FASES::Command3_Click() {
  marco::habilitar(this, false);
  IMP_FASE::mostrar(this);
}

}  // namespace app
