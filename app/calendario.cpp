/*
 * Builds the Gregorian-calendar dialog from a fixed table of 22 rows, each a caption label and
 * three result cells that share one object name and differ only by an "indice" property; celda
 * finds a cell by that pair. Typing in the box keeps anio_ in step, 0 when empty or out of range.
 * "Ver" checks the year again through VAL_ANO, then writes the religious and civic rows computed
 * in time/fiestas into the cells. Each refusal empties all cells through LIMPIA_CALENDARIO.
 */
#include "app/calendario.h"

#include "app/construccion.h"
#include "app/controles.h"
#include "display/ayuda.h"
#include "display/letras.h"
#include "display/marco.h"
#include "foundations/estado.h"
#include "platform/mensajes.h"
#include "platform/menus.h"
#include "platform/texto.h"
#include "time/fiestas.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace app {

namespace {

// The rows top to bottom: the caption label, its text, the result array.
struct Fila {
  // Object name of the row's caption label; "Label12" is matched by name to lay out the two-line
  // row.
  const char* etiqueta;
  const char* texto;
  // Object name shared by the row's three result cells; Command2_Click finds the cells by the
  // arreglo name each computed row carries.
  const char* arreglo;
};
// Table order is the screen order, top to bottom; each row's height is derived in crear_controles.
constexpr Fila kFilas[22] = {
    {"Label26", "Año Nuevo:", "Label17"},
    {"Label9", "Día del Veterano de Guerra:", "Label18"},
    {"Label10", "Día del Trabajo:", "Label21"},
    {"Label11", "Fiesta Cívica:", "Label22"},
    {"Label12", "Día de la Afirmación de los Derechos Argentinos sobre la Malvinas, Islas y Sector Antártico:",
     "Label23"},
    {"Label30", "Día de la Bandera:", "Label24"},
    {"Label31", "Declaración de la Independencia:", "Label25"},
    {"Label32", "Aniversario del Observatorio Astronómico:", "Label27"},
    {"Label38", "Muerte del General San Martín:", "Label29"},
    {"Label39", "Día de la Raza:", "Label33"},
    {"Label2", "Epifanía del Señor:", "Label34"},
    {"Label5", "Miércoles de Ceniza:", "Label35"},
    {"Label6", "Domingo de Ramos:", "Label36"},
    {"Label7", "Jueves Santo:", "Label37"},
    {"Label8", "Viernes Santo:", "Label41"},
    {"Label1", "Domingo de Pascua:", "Label42"},
    {"Label4", "Ascensión:", "Label43"},
    {"Label13", "Pentecostés:", "Label45"},
    {"Label14", "Corpus Christi:", "Label46"},
    {"Label15", "Primer Domingo Adviento:", "Label47"},
    {"Label16", "La Inmaculada Concepción de la Stma. Virgen María:", "Label48"},
    {"Label40", "Natividad de Nuestro Señor Jesucristo:", "Label49"},
};

// Lefts and widths of the three result cells.
constexpr int kCeldas[3][2] = {{5760, 975}, {7080, 975}, {8400, 855}};

// The help button's picture: a white question mark on a blue disc.
QIcon icono_ayuda() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(10, 30, 110), 1.5));
  p.setBrush(QColor(30, 90, 230));
  // The disc is inset so the 1.5-pixel outline stays inside the 32-pixel picture.
  p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
  QFont f = letras::fuente(QStringLiteral("Arial"), 12, true);
  // A pixel size replaces the point size, so the mark fills the same part of the disc at any
  // screen resolution.
  f.setPixelSize(22);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
  return QIcon(pm);
}

}  // namespace

CALENDARIO* CALENDARIO::abierto() { return dialogo_abierto<CALENDARIO>(); }

CALENDARIO::CALENDARIO() {
  formulario(this, "CALENDARIO", qRgb(255, 255, 255), 10365, 7125);
  crear_controles();
  connect(Text1_, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
  connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void CALENDARIO::crear_controles() {
  QLabel* aviso = etiqueta(this, "Label50", QString::fromUtf8("Ingrese el año que desea ver: (1900-2100)"),
                           {240, 480, 2295, 735}, fuente("Arial", 9.75, true), "red", Qt::AlignCenter);
  aviso->setWordWrap(true);
  Text1_ = caja(this, "Text1", {2640, 600, 1095, 495}, fuente("Arial", 18, true), false);
  a_lo_sumo(Text1_, 4);  // a year has four digits: a fifth typed is not taken
  Command2_ = nuevo<QPushButton>(this, "Command2", {4080, 240, 1335, 375});
  Command2_->setText(QStringLiteral("Ver"));
  Command3_ = nuevo<QPushButton>(this, "Command3", {4080, 840, 1335, 375});
  Command3_->setText(QStringLiteral("Salir"));
  // Square help button, the icon nearly filling it.
  Command1_ = nuevo<QPushButton>(this, "Command1", {9600, 840, 615, 615});
  Command1_->setIcon(icono_ayuda());
  Command1_->setIconSize(QSize(28, 28));
  Command1_->setToolTip(QStringLiteral("Ayuda"));

  const QFont cabeza = fuente("Arial", 8.25, true);
  QGroupBox* f1 = marco_grupo(this, "Frame1", {}, {5640, 360, 3735, 735}, cabeza);
  etiqueta(f1, "Label19", QStringLiteral("Calendario"), {120, 120, 1095, 255}, cabeza, nullptr, Qt::AlignCenter);
  etiqueta(f1, "Label20", QStringLiteral("Gregoriano"), {120, 360, 1095, 255}, cabeza, nullptr, Qt::AlignCenter);
  etiqueta(f1, "Label74", QString::fromUtf8("Día"), {1800, 120, 735, 255}, cabeza, nullptr, Qt::AlignCenter);
  etiqueta(f1, "Label28", QStringLiteral("Juliano"), {1680, 360, 975, 255}, cabeza, nullptr, Qt::AlignCenter);
  etiqueta(f1, "Label3", QString::fromUtf8("Día de la"), {2760, 120, 855, 255}, cabeza, nullptr, Qt::AlignCenter);
  etiqueta(f1, "Label44", QStringLiteral("Semana"), {2760, 360, 855, 255}, cabeza, nullptr, Qt::AlignCenter);

  QFont titulo = fuente("Arial", 8.25, true);
  titulo.setItalic(true);
  const QFont valores = fuente("Arial", 8.25);
  // Tops in twips: rows stand 240 apart and the Malvinas row takes 480. Rows 0 to 3 stand at 1440,
  // 1680, 1920 and 2160; the Malvinas caption is at 2400 with its cells at 2640, and the next row
  // is at 2880.
  int arriba = 1440;
  for (const Fila& f : kFilas) {
    // The long caption of the Malvinas day takes two lines; its cells stand
    // at its second.
    const bool doble = QLatin1String(f.etiqueta) == QLatin1String("Label12");
    QLabel* l = etiqueta(this, f.etiqueta, QString::fromUtf8(f.texto), {360, arriba, 5295, doble ? 420 : 255}, titulo,
                         "blue");
    l->setWordWrap(doble);
    const int fila_celdas = doble ? arriba + 240 : arriba;
    for (int i = 0; i < 3; ++i) {
      // All three cells carry the row's arreglo as their object name; only "indice" tells them
      // apart. The third, in red, holds the weekday.
      QLabel* c = etiqueta(this, f.arreglo, {}, {kCeldas[i][0], fila_celdas, kCeldas[i][1], 255}, valores,
                           i == 2 ? "red" : nullptr, Qt::AlignCenter);
      c->setProperty("indice", i);
    }
    arriba += doble ? 480 : 240;
  }

  // Tab order: the help button, the year box, "Ver", "Salir".
  setTabOrder(Command1_, Text1_);
  setTabOrder(Text1_, Command2_);
  setTabOrder(Command2_, Command3_);
}

CALENDARIO* CALENDARIO::abrir() {
  if (CALENDARIO* viejo = dialogo_abierto<CALENDARIO>()) descargar(viejo);
  auto* d = new CALENDARIO;
  ranura_dialogo<CALENDARIO>() = d;
  // The help button takes the focus when the dialog opens.
  marco::abrir(d, marco::Clase::Dialogo, [d] { d->Form_Load(); }, d->Command1_);
  return d;
}

void CALENDARIO::Form_Load() {
  marco::ajustar_y_centrar(this);
  LIMPIA_CALENDARIO();
}

QLabel* CALENDARIO::celda(const QString& arreglo, int indice) const {
  // The search by object name reaches every descendant, and a label with that name but no "indice"
  // is passed over. A missing cell gives nullptr.
  for (QLabel* l : findChildren<QLabel*>(arreglo))
    if (l->property("indice").isValid() && l->property("indice").toInt() == indice) return l;
  return nullptr;
}

void CALENDARIO::LIMPIA_CALENDARIO() {
  for (const Fila& f : kFilas)
    for (int i = 0; i < 3; ++i) celda(QLatin1String(f.arreglo), i)->clear();
}

// The year as the box's leading number, halves to even; below 1 or above 2100
// (a year being typed can be shorter, never larger) empties the box. A year
// refused leaves no other year's days on screen, and says the years taken.
void CALENDARIO::Text1_Change() {
  if (Text1_->text().isEmpty()) {
    anio_ = 0;  // an emptied box, by the user or by a refusal: nothing to say
    return;
  }
  // Rounding halves to even: 2026.5 gives 2026 and 2027.5 gives 2028.
  const long long valor = platform::redondeo_par(platform::val(Text1_->text()));
  // A value out of range leaves anio_ at 0, so "Ver" refuses it too.
  anio_ = valor >= 1 && valor <= 2100 ? std::int16_t(valor) : 0;
  if (valor < 1 || valor > 2100) {
    Text1_->clear();
    Text1_->setFocus();
    ANIO_RECHAZADO();
  }
}

// The years "Ver" takes: a whole number from 1900 to 2100, typed as such
// ("2026.6" and "2026,6" are no years).
bool CALENDARIO::VAL_ANO(int anio) {
  // The box's text is checked again as typed, so "2026.4" is refused here although Text1_Change
  // rounded it to 2026. The result is false for an accepted year.
  if (anio >= 1900 && anio <= 2100 && es_entero(Text1_->text())) return false;
  Text1_->clear();
  Text1_->setFocus();
  ANIO_RECHAZADO();
  return true;
}

void CALENDARIO::ANIO_RECHAZADO() {
  LIMPIA_CALENDARIO();
  platform::mensaje(platform::Icono::Critico, QStringLiteral("Error en el Ingreso de Datos"),
                    QString::fromUtf8("El año debe ser un número entero de 1900 a 2100."));
}

void CALENDARIO::Command2_Click() {
  // Refused: the cells are already empty and the message was shown.
  if (VAL_ANO(anio_)) return;
  // Religious rows first, then civic. Each row sets its date and Julian day, and its weekday cell
  // only when it carries a weekday.
  for (const auto& filas : {FIESTAS_RELIGIOSAS(anio_), FECHAS_PATRIAS(anio_)})
    for (const FilaCalendario& f : filas) {
      const QString arreglo = QLatin1String(f.arreglo);
      celda(arreglo, 0)->setText(f.fecha);
      celda(arreglo, 1)->setText(f.juliano);
      if (f.dia_semana) celda(arreglo, 2)->setText(*f.dia_semana);
    }
}

void CALENDARIO::Command1_Click() {
  // The help topic is set before the help window opens over the dialog, and the dialog stays
  // disabled while the help stands over it.
  estado().TEMA_AYUDA = 2;
  marco::habilitar(this, false);
  T_AYUDA::mostrar(this);
}

void CALENDARIO::Command3_Click() {
  // The dialog is unloaded first, then the main menus are enabled again.
  descargar(this);
  platform::menus_principales(true);
}

}  // namespace app
