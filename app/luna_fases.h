#pragma once
// LUNA_FASES: the dialog of the phases of the Moon ("Fases" of the "Luna"
// menu). It lists the year's principal phases in UT (Combo1) and in the time
// of the zone of its boxes (Combo2), which open showing the stored request's
// zone. "Nuevo Cálculo" (Command4) rebuilds the zone list; "Calcular Fase"
// (Command1) rebuilds it too when the zone boxes changed, then shows the
// phases around the chosen date in SAL_FASES; "Imprimir
// Fases" (Command3) opens IMP_FASE; "Salir" (Command2) closes the dialog and
// switches the main menus on again. While SAL_FASES or IMP_FASE is open this
// dialog takes no input.
#include "moon/fases.h"
#include "platform/twips.h"

#include <QColor>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

class Flecha;

class LUNA_FASES : public QWidget {
  Q_OBJECT

 public:
  // The menu item's step: empties LUN_LOC, then creates, loads and shows
  // the dialog (an open one is closed first).
  static LUNA_FASES* abrir();
  // The open dialog, or nullptr.
  static LUNA_FASES* actual();

  // Rebuilds the zone list and LUN_LOC for the zone of the boxes.
  void FASES_I();
  // The day range of the chosen month.
  void TESTIL();

  // The zone of the boxes, and the year text.
  HusoFases huso() const;
  QString anio() const;
  // The zone text of the boxes ("-03:00") and the year text, as the
  // printouts take them.
  void ARMA_HUSO_FASES(QString& huso, QString& anio) const;
  // The zone text of the rows LUN_LOC holds; empty when it holds none.
  const QString& huso_lun_loc() const { return huso_lun_loc_; }

  // The request as the boxes hold it.
  PedidoFase pedido() const;

  void Command1_Click();  // "Calcular Fase"
  void Command2_Click();  // "Salir"
  void Command3_Click();  // "Imprimir Fases"

 private:
  LUNA_FASES();
  void Form_Load();

  QLabel* Label38_ = nullptr;
  QLineEdit *Text1_ = nullptr, *Text3_ = nullptr, *Text12_ = nullptr, *Text13_ = nullptr;
  Flecha *VScroll1_ = nullptr, *VScroll11_ = nullptr, *VScroll12_ = nullptr;
  QComboBox *Combo1_ = nullptr, *Combo2_ = nullptr, *Combo3_ = nullptr;
  QCheckBox *Check5_ = nullptr, *Check6_ = nullptr;
  QPushButton* Command4_ = nullptr;
  QString huso_lun_loc_;
};

// What the three phase dialogs share: a captionless form of one colour at
// its design size, and, for the two opened from LUNA_FASES, the opening over
// it: LUNA_FASES takes no input until the dialog closes, however it closes.
void preparar_form_fases(QWidget* form, const char* nombre, QColor color, int ancho, int alto);
void abrir_sobre_fases(QWidget* dialogo, LUNA_FASES* luna, const std::function<void()>& cargar, QWidget* foco);

}  // namespace app
