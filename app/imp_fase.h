#pragma once
// IMP_FASE: printing the year's table of principal phases, in UT (Check1)
// or in zone time (Check2), from "Imprimir Fases" of LUNA_FASES. The UT
// table comes from the display columns of F_LUNA, the zone-time table from
// LUN_LOC, titled with the zone its rows were built for; both keep their
// rows, so every further copy prints the same table. "&Cancelar" (Command2)
// closes it and gives LUNA_FASES back its input.
#include "display/impresion.h"

#include <QWidget>

class QCheckBox;
class QLabel;

namespace app {

class LUNA_FASES;

class IMP_FASE : public QWidget {
  Q_OBJECT

 public:
  // Creates, places and shows the dialog over `luna`, which takes no input
  // until it closes.
  static IMP_FASE* mostrar(LUNA_FASES* luna);

  // The page of the ticked table; false (after a notice) when there is
  // nothing to print.
  bool hoja_fases(impresion::Hoja& hoja) const;

  void Command1_Click();  // "&Imprimir"
  void Command2_Click();  // "&Cancelar"

 private:
  explicit IMP_FASE(LUNA_FASES* luna);
  void Form_Load();
  // The head of the page: emblem, organisation lines, title, column heading.
  void IMPRIME_ENCABEZADO_FASES(impresion::Hoja& hoja, const QString& titulo) const;

  LUNA_FASES* luna_;
  QLabel* Label3_ = nullptr;
  QCheckBox *Check1_ = nullptr, *Check2_ = nullptr;
};

}  // namespace app
