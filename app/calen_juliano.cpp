#include "app/calen_juliano.h"

#include "app/construccion.h"
#include "app/controles.h"
#include "display/impresion.h"
#include "display/marco.h"
#include "foundations/estado.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/menus.h"
#include "platform/sistema.h"
#include "platform/texto.h"
#include "platform/twips.h"
#include "time/archivos_juliano.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace app {

namespace {

const QString kEntryError = QStringLiteral("Entry Error");

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, platform::RectTwips r, const char* color) {
  auto* b = nuevo<QPushButton>(padre, nombre, r);
  b->setText(texto);
  b->setFont(fuente("MS Sans Serif", 8.25));
  // Its own colour while it acts; grey, as every disabled control, while not.
  b->setStyleSheet(QStringLiteral("QPushButton { color: %1; } QPushButton:disabled { color: gray; }")
                       .arg(QLatin1String(color)));
  return b;
}

}  // namespace

CALEN_JULIANO* CALEN_JULIANO::abierto() { return dialogo_abierto<CALEN_JULIANO>(); }

CALEN_JULIANO::CALEN_JULIANO() {
  formulario(this, "CALEN_JULIANO", qRgb(255, 224, 192), 9975, 9705);
  // A single border rather than the raised panel of the other dialogs.
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setFont(fuente("Trebuchet MS", 8.25));
  crear_controles();
  conectar_reglas();
}

void CALEN_JULIANO::crear_controles() {
  const QFont etiquetas = fuente("Courier", 9.75, true);
  auto* linea = nuevo<QFrame>(this, "Line1", {0, 0, 9975, 15});
  linea->setFrameShape(QFrame::HLine);

  Label1_ = etiqueta(this, "Label1", {}, {120, 120, 9735, 375}, fuente("Courier", 15, true), nullptr, Qt::AlignCenter);
  QGroupBox* f1 = marco_grupo(this, "Frame1", {}, {120, 480, 9795, 1215}, font());
  etiqueta(f1, "Label2", QString::fromUtf8("Ingrese el Año entre 1900 y 3100"), {120, 240, 3495, 255},
           fuente("Courier New", 8.25, true));
  txtYear_ = caja(f1, "txtYear", {360, 600, 975, 375}, fuente("Courier", 15, true), false);
  auto* picture = nuevo<QFrame>(f1, "Picture1", {1440, 600, 495, 495});
  picture->setFrameStyle(QFrame::Box | QFrame::Sunken);
  CAL_CAL_ = boton(f1, "CAL_CAL", QString::fromUtf8("Calcular Día Juliano"), {2400, 600, 1815, 345}, "green");
  IMP_CAL_ = boton(f1, "IMP_CAL", QStringLiteral("Imprimir"), {4320, 600, 1575, 345}, "blue");
  CAL_SAL_ = boton(f1, "CAL_SAL", QStringLiteral("Salir"), {6120, 600, 1575, 345}, "red");
  Label3_ = etiqueta(f1, "Label3", QString::fromUtf8("Cálculo"), {7800, 160, 1935, 255}, etiquetas, nullptr,
                     Qt::AlignCenter);
  Label4_ = etiqueta(f1, "Label4", QStringLiteral("Realizado para"), {7800, 440, 1935, 255}, etiquetas, nullptr,
                     Qt::AlignCenter);
  Label5_ = etiqueta(f1, "Label5", QStringLiteral("la 0 Hr. UTC."), {7920, 760, 1815, 255}, etiquetas, nullptr,
                     Qt::AlignCenter);

  Label7_ = etiqueta(this, "Label7", QString::fromUtf8(kEtiquetaDiaJuliano), {240, 1800, 1695, 255}, etiquetas);
  Label6_ = etiqueta(this, "Label6", {}, {1920, 1800, 1575, 255}, etiquetas);
  Label8_ = etiqueta(this, "Label8", QString::fromUtf8(kEtiquetaAPartir), {4320, 1800, 1815, 255}, etiquetas);
  Label10_ = etiqueta(this, "Label10", {}, {6120, 1800, 1095, 255}, etiquetas);
  Label9_ = etiqueta(this, "Label9", {}, {7320, 1800, 1215, 255}, etiquetas);

  grdCalendar_ = nuevo<QTableWidget>(this, "grdCalendar", {360, 2160, 9270, 7350});
  grdCalendar_->setFont(fuente("Trebuchet MS", 8.25));
  grdCalendar_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdCalendar_->setRowCount(32);
  grdCalendar_->setColumnCount(13);
  // Row 0 and column 0 are the fixed heads: the cells keep them (the export
  // writes them), and the headers show them where the cells' scrolling does
  // not take them out of view.
  for (QHeaderView* h : {grdCalendar_->horizontalHeader(), grdCalendar_->verticalHeader()}) {
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setMinimumSectionSize(1);
    h->setDefaultAlignment(Qt::AlignCenter);
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
  }
  grdCalendar_->setHorizontalHeaderLabels(QStringList(13, QString()));
  grdCalendar_->setVerticalHeaderLabels(QStringList(32, QString()));
  grdCalendar_->setRowHidden(0, true);
  grdCalendar_->setColumnHidden(0, true);

  Text4_ = caja(this, "Text4", {1680, 4920, 6255, 375}, fuente("Courier", 9.75, true), true);
  Text4_->setText(QString::fromUtf8("Procesando la Información. Por favor espere !!!!!!"));
  Text4_->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: red; }"));
  Text3_ = caja(this, "Text3", {240, 120, 2295, 375}, font(), true);
  Text3_->hide();
  Text1_ = caja(this, "Text1", {3240, 8880, 375, 375}, font(), true);
  Text1_->setText(QStringLiteral("01"));
  Text1_->hide();
  Text2_ = caja(this, "Text2", {3840, 8880, 375, 375}, font(), true);
  Text2_->setText(QStringLiteral("01"));
  Text2_->hide();
  // The wait notice stands over the grid.
  Text4_->raise();
}

void CALEN_JULIANO::conectar_reglas() {
  solo_digitos(txtYear_, 4);
  txtYear_->installEventFilter(this);
  connect(txtYear_, &QLineEdit::textChanged, this, [this] { txtYear_Change(); });
  connect(CAL_CAL_, &QPushButton::clicked, this, [this] { CAL_CAL_Click(); });
  connect(IMP_CAL_, &QPushButton::clicked, this, [this] { IMP_CAL_Click(); });
  connect(CAL_SAL_, &QPushButton::clicked, this, [this] { CAL_SAL_Click(); });
}

CALEN_JULIANO* CALEN_JULIANO::abrir() {
  if (CALEN_JULIANO* viejo = dialogo_abierto<CALEN_JULIANO>()) descargar(viejo);
  auto* d = new CALEN_JULIANO;
  ranura_dialogo<CALEN_JULIANO>() = d;
  marco::abrir(d, marco::Clase::Dialogo, [d] { d->Form_Load(); }, d->txtYear_);
  return d;
}

void CALEN_JULIANO::Form_Load() {
  Text3_->setText(Label3_->text() + QLatin1Char(' ') + Label4_->text() + QLatin1Char(' ') + Label5_->text());
  Text3_->hide();
  marco::ajustar_y_centrar(this);
  if (estado().MODO_JULIANO == 2) {
    Label1_->setText(QString::fromUtf8("Día Juliano Anual Modificado (GPS)"));
    for (QLabel* l : {Label3_, Label4_, Label5_}) l->clear();
  } else {
    Label1_->setText(QString::fromUtf8("Día Juliano Anual"));
  }
  for (QLabel* l : {Label6_, Label7_, Label8_, Label9_, Label10_}) l->hide();
  IMP_CAL_->setEnabled(false);
  Text4_->hide();
}

// More than four characters (a pasted text) empties the box.
void CALEN_JULIANO::txtYear_Change() {
  if (txtYear_->text().size() > 4) {
    txtYear_->clear();
    txtYear_->setFocus();
  }
}

// Leaving a box that holds a text: a year from 8 to 9999, else a message and
// the box again.
void CALEN_JULIANO::txtYear_LostFocus() {
  const QString t = txtYear_->text().trimmed();
  if (t.isEmpty()) return;
  bool numero = false;
  const int anio = t.toInt(&numero);
  if (!numero) {
    platform::mensaje(platform::Icono::Critico, kEntryError, QStringLiteral("You must enter a valid year, ie 1978"));
    txtYear_->setFocus();
    return;
  }
  if (anio < 8 || anio > 9999) ERROR_ANO();
}

void CALEN_JULIANO::ERROR_ANO() {
  platform::mensaje(platform::Icono::Critico, kEntryError,
                    QStringLiteral("Year can not be greater than 9999 or less than 8."));
  txtYear_->selectAll();
  txtYear_->setFocus();
  grdCalendar_->hide();
}

bool CALEN_JULIANO::eventFilter(QObject* objeto, QEvent* e) {
  // The focus moving to another control of the program; not the window
  // losing the focus to another window or to a message box.
  if (objeto == txtYear_ && e->type() == QEvent::FocusOut) {
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) txtYear_LostFocus();
  }
  return QFrame::eventFilter(objeto, e);
}

void CALEN_JULIANO::CAL_CAL_Click() {
  for (QLabel* l : {Label6_, Label7_, Label8_, Label9_, Label10_}) l->hide();
  const QString anio = txtYear_->text().trimmed();
  const double valor = platform::val(anio);
  // VAL_ANO: the calendar's years. A refused year leaves no other year's
  // table on screen, nor one to print; the message says what the box takes.
  if (anio.isEmpty() || !es_entero(anio) || valor < 1900 || valor > 3100) {
    txtYear_->clear();
    txtYear_->setFocus();
    grdCalendar_->hide();
    IMP_CAL_->setEnabled(false);
    if (anio.isEmpty())
      platform::mensaje(platform::Icono::Critico, QStringLiteral("Error en la Entrada de Datos"),
                        QString::fromUtf8("Debe Ingresar el Año de Cálculo "));
    else if (!es_entero(anio))
      platform::mensaje(platform::Icono::Critico, kEntryError, QStringLiteral("You must enter a valid year, ie 1978"));
    else
      platform::mensaje(platform::Icono::Critico, QStringLiteral("Error en la Entrada de Datos"),
                        QString::fromUtf8("El Año de Cálculo debe estar entre 1900 y 3100."));
    return;
  }
  const CalendarioJuliano c = calcular_calendario_juliano(anio, estado().MODO_JULIANO);
  Label6_->setText(c.linea_prefijo());
  Label6_->show();
  Label7_->show();
  llenar_rejilla(c);
  calendario_ = c;
  if (c.cambio_prefijo) {
    Label10_->setText(c.fecha_cambio);
    Label9_->setText(c.linea_prefijo_nuevo());
    for (QLabel* l : {Label8_, Label9_, Label10_}) l->show();
  }
  try {
    GRABA_CALENDARIO_TXT(c);
  } catch (const platform::ErrorAlmanaque& error) {
    // The day table file could not be written: the message names it. The
    // calculation stops with the grid hidden and nothing to print, so that
    // no grid is ever printed under the heading of another year.
    platform::mensaje(platform::Icono::Critico, error.titulo(), error.texto());
    IMP_CAL_->setEnabled(false);
    txtYear_->selectAll();
    txtYear_->setFocus();
    return;
  }
  grdCalendar_->show();
  txtYear_->selectAll();
  txtYear_->setFocus();
  IMP_CAL_->setEnabled(true);
  linea_ano_ = LINEA_ANO_JULIANO(txtYear_->text(), c);
}

void CALEN_JULIANO::llenar_rejilla(const CalendarioJuliano& c) {
  QTableWidget* g = grdCalendar_;
  // Hidden while it is filled, so that it is painted once.
  g->hide();
  g->clearContents();
  g->setRowCount(int(c.rejilla.size()));
  g->setColumnCount(int(c.rejilla.first().size()));
  const int ancho = platform::twips_a_pixeles(double(platform::redondeo_par(platform::rectangulo(g).ancho / 13.5)));
  const int alto = platform::twips_a_pixeles(225);
  for (int col = 0; col < g->columnCount(); ++col) g->setColumnWidth(col, ancho);
  for (int fila = 0; fila < g->rowCount(); ++fila) {
    g->setRowHeight(fila, alto);
    for (int col = 0; col < g->columnCount(); ++col) {
      auto* celda = new QTableWidgetItem(c.rejilla[fila][col]);
      celda->setTextAlignment(Qt::AlignCenter);
      g->setItem(fila, col, celda);
    }
  }
  // The heads of row 0 and column 0, in the headers, as wide and as high as
  // a cell of theirs.
  QStringList meses, dias;
  for (int col = 0; col < g->columnCount(); ++col) meses << c.rejilla[0][col];
  for (int fila = 0; fila < g->rowCount(); ++fila) dias << c.rejilla[fila][0];
  g->setHorizontalHeaderLabels(meses);
  g->setVerticalHeaderLabels(dias);
  g->horizontalHeader()->setFixedHeight(alto);
  g->verticalHeader()->setFixedWidth(ancho);
}

bool CALEN_JULIANO::Exportar_FlexGrid_txt(const QTableWidget* FlexGrid, const QString& Path_Txt, QChar Delimitador) {
  Rejilla filas;
  for (int r = 0; r < FlexGrid->rowCount(); ++r) {
    QStringList fila;
    for (int c = 0; c < FlexGrid->columnCount(); ++c) {
      const QTableWidgetItem* celda = FlexGrid->item(r, c);
      fila << (celda ? celda->text() : QString());
    }
    filas << fila;
  }
  try {
    escribir_rejilla(filas, Path_Txt, Delimitador);
  } catch (const platform::ErrorAlmanaque& error) {
    platform::mensaje(platform::Icono::Critico, error.titulo(), error.texto());
    return false;
  }
  return true;
}

void CALEN_JULIANO::IMP_CAL_Click() {
  Text4_->show();
  platform::procesar_eventos();
  // A failed export or copy stops here: printing would put whatever the
  // files held before under this calendar's heading.
  bool impreso = false;
  if (Exportar_FlexGrid_txt(grdCalendar_, platform::archivo_sistema(QLatin1String(kArchivoRejilla)),
                            QLatin1Char('\t'))) {
    try {
      escribir_salida_j(titulo_impresion(Label1_->text(), Text3_->text()), linea_ano_);
      impreso = impresion::imprimir(texto_impresion_juliano(), false, this) == impresion::Desenlace::Impreso;
    } catch (const platform::ErrorAlmanaque& error) {
      platform::mensaje(platform::Icono::Critico, error.titulo(), error.texto());
    }
  }
  if (!impreso) {
    // Cancelled or failed: the dialog stays as it was, ready to print again.
    Text4_->hide();
    return;
  }
  descargar(this);
  platform::menus_principales(true);
}

void CALEN_JULIANO::CAL_SAL_Click() {
  descargar(this);
  platform::menus_principales(true);
}

}  // namespace app
