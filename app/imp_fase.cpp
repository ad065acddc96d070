/*
 * A dialog that prints the year's principal phases, in UT or in zone time, chosen by two boxes of
 * which at most one is ticked. mostrar() builds it and opens it over LUNA_FASES, and Form_Load()
 * then disables that window and places the dialog. Command1_Click() checks that a box is ticked
 * and has hoja_fases() fill a fresh page: zone and year from LUNA_FASES, the rows for the ticked
 * box, the head from IMPRIME_ENCABEZADO_FASES(), then a footer. Only after a real print does the
 * title turn into a question about another copy. Command2_Click() closes the dialog and re-enables
 * LUNA_FASES.
 */
#include "app/imp_fase.h"

#include "app/construccion.h"
#include "app/imagenes_fases.h"
#include "app/luna_fases.h"
#include "display/marco.h"
#include "foundations/informe.h"
#include "moon/fases_tabla.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/regional.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace app {

namespace {

QFont letra(double puntos, bool italica) { return letra_arial(puntos, true, italica); }

}  // namespace

IMP_FASE::IMP_FASE(LUNA_FASES* luna) : luna_(luna) {
  preparar_form_fases(this, "IMP_FASE", QColor(255, 192, 128), 3975, 2730);

  Label3_ = etiqueta(this, "Label3", QString::fromUtf8("Impresión de Fases"), {120, 120, 3735, 375}, letra(14.25, true),
                     nullptr, Qt::AlignCenter);
  etiqueta(this, "Label1", QStringLiteral("(Marcar lo que corresponda)"), {240, 600, 3615, 255}, letra(8.25, false),
           "red", Qt::AlignCenter);
  etiqueta(this, "Label4", QStringLiteral("Fases en UT"), {720, 1080, 1335, 255}, letra(8.25, true));
  Check1_ = nuevo<QCheckBox>(this, "Check1", {2880, 1080, 255, 255});
  etiqueta(this, "Label5", QStringLiteral("Fases en Hora Oficial"), {720, 1560, 1815, 255}, letra(8.25, true));
  Check2_ = nuevo<QCheckBox>(this, "Check2", {2880, 1560, 255, 255});
  auto* sello = nuevo<QLabel>(this, "Picture1", {120, 1080, 375, 495});
  sello->setPixmap(QPixmap::fromImage(emblema()));
  sello->setScaledContents(true);
  auto* imprimir = nuevo<QPushButton>(this, "Command1", {600, 2160, 1215, 375});
  imprimir->setText(QStringLiteral("&Imprimir"));
  auto* cancelar = nuevo<QPushButton>(this, "Command2", {2160, 2160, 1215, 375});
  cancelar->setText(QStringLiteral("&Cancelar"));
  // Tab goes from Imprimir to Cancelar, then to the UT box and the zone-time box.
  setTabOrder(imprimir, cancelar);
  setTabOrder(cancelar, Check1_);
  setTabOrder(Check1_, Check2_);

  // Ticking one box clears the other, but clearing a box ticks nothing, so both may end up empty.
  // The cleared box's own toggled(false) does nothing, so the two handlers never loop.
  connect(Check1_, &QCheckBox::toggled, this, [this](bool si) {
    if (si) Check2_->setChecked(false);
  });
  connect(Check2_, &QCheckBox::toggled, this, [this](bool si) {
    if (si) Check1_->setChecked(false);
  });
  connect(imprimir, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(cancelar, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

IMP_FASE* IMP_FASE::mostrar(LUNA_FASES* luna) {
  auto* d = new IMP_FASE(luna);
  // Form_Load is handed to abrir_sobre_fases as a callback instead of being called here.
  abrir_sobre_fases(d, luna, [d] { d->Form_Load(); }, d->findChild<QPushButton*>("Command1"));
  return d;
}

void IMP_FASE::Form_Load() {
  marco::habilitar(luna_, false);
  const marco::Rect r = marco::rect(this);
  // The free space is divided by 1.5 and 1.45 rather than 2, which puts the dialog right of and
  // below the centre: 15225 free units across give a left edge at 10150 instead of 7612.5.
  marco::mover(this, (marco::ancho_pantalla_twips() - r.ancho) / 1.5, (marco::alto_pantalla_twips() - r.alto) / 1.45);
}

void IMP_FASE::IMPRIME_ENCABEZADO_FASES(impresion::Hoja& hoja, const QString& titulo) const {
  hoja.fuente(QStringLiteral("Courier New"), 10).vacia(2).imagen(emblema(), 2.4, 1.0);
  // The three lines naming the organisation; the title is the phases' own.
  const QStringList organizacion = lineas_encabezado(EncabezadoInforme{}).mid(0, 3);
  // mid(0, 3) keeps at most three lines, and fewer when the header has fewer.
  for (const QString& l : organizacion) hoja.centrada(l).vacia();
  // The column heading is the table's first row, over its columns.
  hoja.centrada(titulo).vacia().fila(encabezado_tabla_fases()).vacia();
}

bool IMP_FASE::hoja_fases(impresion::Hoja& hoja) const {
  QString huso, anio;
  luna_->ARMA_HUSO_FASES(huso, anio);
  QStringList filas;
  QString titulo;
  // UT wins whenever its box is ticked. With neither box ticked, this falls to the zone-time
  // branch.
  if (Check1_->isChecked()) {
    titulo = titulo_fases_ut(anio);
    // Year text that is not a number becomes 0 through toInt().
    filas = filas_fases_ut(anio.trimmed().toInt());
  } else {
    filas = filas_fases_local();
    // The rows' own zone, whatever the boxes show now.
    titulo = titulo_fases_local(anio, luna_->huso_lun_loc());
    if (filas.isEmpty() || luna_->huso_lun_loc().isEmpty()) {
      platform::mensaje(platform::Icono::Exclamacion, QStringLiteral("Imposible Imprimir !!"),
                        QString::fromUtf8("No hay fases en hora oficial para imprimir: calcúlelas con "
                                          "\"Nuevo Cálculo\" en el diálogo de fases."));
      return false;
    }
  }
  IMPRIME_ENCABEZADO_FASES(hoja, titulo);
  for (const QString& f : filas) hoja.fila(f);
  // The footer holds the phase legend and the print date in the regional short date format.
  hoja.vacia().centrada(leyenda_fases()).vacia().centrada(
      QString::fromUtf8("Fecha de Impresión: ") + QDate::currentDate().toString(platform::regional().fecha_corta));
  return true;
}

void IMP_FASE::Command1_Click() {
  if (!Check1_->isChecked() && !Check2_->isChecked()) {
    platform::mensaje(platform::Icono::Critico, QStringLiteral("Imposible Imprimir !!"),
                      QString::fromUtf8("Debe Seleccionar una Opción !!"));
    return;
  }
  // A new page for each click, so every copy rebuilds its rows from the same stored data.
  impresion::Hoja hoja;
  try {
    if (!hoja_fases(hoja)) return;
  } catch (const platform::ErrorAlmanaque& e) {
    // Only ErrorAlmanaque is caught here and shown with its own title; other exceptions pass on to
    // the caller.
    platform::mensaje(platform::Icono::Critico, e.titulo(), e.texto());
    return;
  }
  // Only a page that was printed counts as a copy.
  if (impresion::imprimir_hoja(hoja, this) != impresion::Desenlace::Impreso) return;
  // The title keeps this smaller font and question after later copies, since nothing here restores
  // it.
  QFont f = Label3_->font();
  f.setPointSizeF(13);
  Label3_->setFont(f);
  Label3_->setText(QStringLiteral("Desea Imprimir otra copia?"));
}

void IMP_FASE::Command2_Click() {
  marco::cerrar(this);
  // LUNA_FASES is re-enabled only when the dialog was given one.
  if (luna_) marco::habilitar(luna_, true);
}

}  // namespace app
