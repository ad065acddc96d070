#include "app/dat_jul_exacto.h"

#include "app/construccion.h"
#include "app/controles.h"
#include "app/lugares.h"
#include "app/referencias.h"
#include "display/marco.h"
#include "foundations/estado.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/menus.h"
#include "platform/texto.h"
#include "platform/twips.h"
#include "time/juliano.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace app {

namespace {

const QString kTituloError = QStringLiteral("Error en el Ingreso de Datos");

}  // namespace

DAT_JUL_EXACTO* DAT_JUL_EXACTO::abierto() { return dialogo_abierto<DAT_JUL_EXACTO>(); }

DAT_JUL_EXACTO::DAT_JUL_EXACTO() {
  formulario(this, "DAT_JUL_EXACTO", qRgb(255, 224, 192), 11115, 3795);
  crear_controles();
  conectar_reglas();
}

void DAT_JUL_EXACTO::crear_controles() {
  const QFont courier = fuente("Courier", 12, true);
  const QFont marco = fuente("Arial", 8.25, true);

  QGroupBox* f3 = marco_grupo(this, "Frame3", {}, {360, 120, 10575, 735}, marco);
  etiqueta(f3, "Label1", QString::fromUtf8("Día Juliano Exacto"), {360, 120, 10095, 495}, fuente("Arial", 20.25, true),
           "blue", Qt::AlignCenter);

  QGroupBox* f1 = marco_grupo(this, "Frame1", QString::fromUtf8("Fecha de Cálculo (dd/mm/aaaa)"), {360, 960, 6495, 1215},
                              marco);
  Label38_ = etiqueta(f1, "Label38", {}, {120, 480, 1215, 495}, fuente("Arial", 9.75), nullptr, Qt::AlignCenter);
  Text1_ = caja(f1, "Text1", {1320, 480, 375, 375}, courier, true);
  Text1_->setText(QStringLiteral("01"));
  VScroll1_ = new Flecha(QStringLiteral("VScroll1"), 1, 31, 1, Text1_, Flecha::Forma::DosCifras, f1);
  platform::colocar(VScroll1_, {1800, 480, 375, 375});
  Combo1_ = lista(f1, "Combo1", {2400, 480, 2535, 360}, courier, true);
  Text3_ = caja(f1, "Text3", {5040, 480, 735, 375}, courier, true);
  Text3_->setText(QStringLiteral("2026"));
  // The year as a plain whole number: four digits in its range.
  VScroll2_ = new Flecha(QStringLiteral("VScroll2"), 1900, 3100, 1, Text3_, Flecha::Forma::DosCifras, f1);
  platform::colocar(VScroll2_, {5880, 480, 375, 375});

  QGroupBox* f2 = marco_grupo(this, "Frame2", QStringLiteral("Hora de Cálculo (hh-mm-ss)"), {7200, 960, 3735, 1215},
                              marco);
  Text2_ = caja(f2, "Text2", {240, 480, 495, 375}, courier, true);
  VScroll3_ = new Flecha(QStringLiteral("VScroll3"), 0, 23, 1, Text2_, Flecha::Forma::DosCifras, f2);
  platform::colocar(VScroll3_, {840, 480, 375, 375});
  Text4_ = caja(f2, "Text4", {1440, 480, 495, 375}, courier, true);
  VScroll4_ = new Flecha(QStringLiteral("VScroll4"), 0, 59, 1, Text4_, Flecha::Forma::DosCifras, f2);
  platform::colocar(VScroll4_, {2040, 480, 375, 375});
  Text5_ = caja(f2, "Text5", {2640, 480, 495, 375}, courier, true);
  VScroll5_ = new Flecha(QStringLiteral("VScroll5"), 0, 59, 1, Text5_, Flecha::Forma::DosCifras, f2);
  platform::colocar(VScroll5_, {3240, 480, 375, 375});
  for (QLineEdit* t : {Text2_, Text4_, Text5_}) t->setText(QStringLiteral("00"));

  // The result can be selected and copied, not typed into.
  Text6_ = caja(this, "Text6", {1680, 2880, 3975, 495}, fuente("Arial", 18, true), false);
  Text6_->setReadOnly(true);

  CAL_JUL_ = nuevo<QPushButton>(this, "CAL_JUL", {8040, 2520, 2295, 375});
  CAL_JUL_->setText(QStringLiteral("Calcular"));
  SAL_JUL_ = nuevo<QPushButton>(this, "SAL_JUL", {8040, 3120, 2295, 375});
  SAL_JUL_->setText(QStringLiteral("Cancelar"));
}

void DAT_JUL_EXACTO::conectar_reglas() {
  // Each stepper writes its box (its own rule) and empties the result.
  for (Flecha* f : {VScroll1_, VScroll2_, VScroll3_, VScroll4_, VScroll5_})
    connect(f, &QAbstractSlider::valueChanged, this, [this] { Text6_->clear(); });
  connect(Combo1_, &QComboBox::editTextChanged, this, [this] { Combo1_Change(); });
  connect(Combo1_, &QComboBox::activated, this, [this] {
    Text6_->clear();
    TESTI();
  });
  connect(CAL_JUL_, &QPushButton::clicked, this, [this] { CAL_JUL_Click(); });
  connect(SAL_JUL_, &QPushButton::clicked, this, [this] { SAL_JUL_Click(); });
}

DAT_JUL_EXACTO* DAT_JUL_EXACTO::abrir() {
  if (DAT_JUL_EXACTO* viejo = dialogo_abierto<DAT_JUL_EXACTO>()) descargar(viejo);
  auto* d = new DAT_JUL_EXACTO;
  ranura_dialogo<DAT_JUL_EXACTO>() = d;
  marco::abrir(
      d, marco::Clase::Dialogo,
      [d] {
        d->Form_Load();
        d->Form_Resize();
      },
      d->CAL_JUL_);
  return d;
}

void DAT_JUL_EXACTO::Form_Load() {
  VScroll2_->fijar(platform::val(Text3_->text()));
  try {
    LLENA_MESES(Combo1_);
  } catch (const platform::ErrorAlmanaque& error) {
    platform::mensaje(platform::Icono::Critico, error.titulo(), error.texto());
  }
  marco::ajustar_y_centrar(this);
  // An editable list's edit line keeps the font it was made with.
  Combo1_->lineEdit()->setFont(Combo1_->font());
  platform::procesar_eventos();
  estado().ANCHO_PAGINA = std::int16_t(platform::redondeo_par(marco::ventana_principal().ancho / 15));
}

void DAT_JUL_EXACTO::Form_Resize() {
  CARGA_MES_INICIAL();
  // The main window's size less a margin, never below the designed size (a
  // smaller main window would squeeze the boxes under their own letters), at
  // the middle of the screen's width and a fifth down.
  const marco::Rect principal = marco::ventana_principal();
  const double ancho = std::max(principal.ancho - 4100, 11115.0);
  const double alto = std::max(principal.alto - 7300, 3795.0);
  marco::ajustar_a(this, ancho, alto);
  Combo1_->lineEdit()->setFont(Combo1_->font());
  marco::mover(this, (marco::ancho_pantalla_twips() - ancho) / 2, (marco::alto_pantalla_twips() - alto) / 5);
  platform::procesar_eventos();
}

void DAT_JUL_EXACTO::CARGA_MES_INICIAL() {
  try {
    const QStringList meses = referencias::meses();
    if (!meses.isEmpty()) fijar_texto(Combo1_, meses.first());
  } catch (const platform::ErrorAlmanaque& error) {
    platform::mensaje(platform::Icono::Critico, error.titulo(), error.texto());
  }
}

void DAT_JUL_EXACTO::Combo1_Change() { cambio_de_mes(dia_mes()); }

// The year follows its stepper here. A typed text that names no month leaves
// the day, its range and the time boxes as they were.
void DAT_JUL_EXACTO::TESTI() { rango_del_dia(dia_mes()); }

DiaMes DAT_JUL_EXACTO::dia_mes() { return {Combo1_, Text3_, Text1_, VScroll1_, Label38_, &mes_guardado_}; }

void DAT_JUL_EXACTO::CAL_JUL_Click() {
  // A typed month that names no month is refused before anything is computed.
  if (!mes_aceptable(Combo1_)) {
    Text6_->clear();
    return;
  }
  const QString fecha = Text1_->text().trimmed() + QLatin1Char('/') + Combo1_->currentText().trimmed().left(2) +
                        QLatin1Char('/') + Text3_->text().trimmed();
  const double f = fraccion_del_dia(platform::val(Text2_->text()), platform::val(Text4_->text()),
                                    platform::val(Text5_->text()));
  const std::optional<double> jd = JULIANO_EXACTO(fecha, f);
  if (!jd) {
    // The day stepper allows 29 February in every year divisible by 4, and a
    // year changed after the month was picked keeps the day: such a date is
    // not computed.
    const FechaTexto t = leer_fecha(fecha);
    const QString texto =
        t.dia == 29 && t.mes == 2
            ? QString::fromUtf8("El 29 de febrero de %1 no existe: %1 no es un año bisiesto.").arg(t.anio)
            : QString::fromUtf8("La fecha %1 no existe en el calendario.").arg(fecha);
    platform::mensaje(platform::Icono::Critico, kTituloError, texto);
    Text6_->clear();
    return;
  }
  Text6_->setText(platform::numero_general(*jd));
}

void DAT_JUL_EXACTO::SAL_JUL_Click() {
  descargar(this);
  platform::menus_principales(true);
}

}  // namespace app
