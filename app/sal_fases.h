#pragma once
// SAL_FASES: the result of "Calcular Fase" for one date: the principal phase
// before the date (Label1, its local date Label2) and after it (Label3,
// Label4), waxing or waning (Label5), the date (Label6), the Moon's picture
// (Picture1) and the illuminated fraction at 12 h UT (Label7, Label8).
// "Salir" (Command1) closes it and gives LUNA_FASES back its input;
// "Imprimir" (Command2) prints the result; the help button (Command3) shows
// the help text on the Moon's phases over it.
#include "moon/fases.h"
#include "platform/twips.h"

#include <QFont>
#include <QWidget>
#include <vector>

class QLabel;

namespace app {

class LUNA_FASES;

class SAL_FASES : public QWidget {
  Q_OBJECT

 public:
  // Creates and loads the dialog for `luna`'s result, places it over `luna`
  // and shows it; LUNA_FASES is switched on again whenever it closes.
  static SAL_FASES* mostrar(LUNA_FASES* luna, const ResultadoFase& r);

  void Command1_Click();  // "Salir"
  void Command2_Click();  // "Imprimir"
  void Command3_Click();  // help

 private:
  SAL_FASES(LUNA_FASES* luna, const ResultadoFase& r);
  void Form_Load();
  // Size and place from LUNA_FASES's window: its width - 3228 and height -
  // 2515 twips, centred across it and a little below its middle; the
  // controls are then laid out again for that size.
  void Form_Resize();

  LUNA_FASES* luna_;
  int imagen_ = 0;
  // Every control with its design rectangle and font.
  struct Disenio {
    QWidget* control;
    platform::RectTwips r;
    QFont f;
  };
  std::vector<Disenio> disenio_;
};

}  // namespace app
