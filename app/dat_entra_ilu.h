#pragma once
// DAT_ENTRA_ILU: the entry dialog of the daylight request ("Tiempo de
// Iluminación" of the "Información" menu). The user gives only the place:
// latitude, longitude and zone with the arrows beside the boxes, from the
// world-city list or from the Argentine place dialog SEL_LUGAR_ILU. The
// dialog opens showing the place of the stored request (it never writes
// it). "Calcular" hands the boxes to iluminacion::calcular_iluminacion(),
// which computes the 366 days from 1 January 2026, shows the report and
// closes the dialog; "Cancelar" closes it. The coordinate controls and
// their rules are those of the general dialog (app/controles.h).
#include "sun/iluminacion.h"

#include <QFrame>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace app {

class Flecha;

class DAT_ENTRA_ILU : public QFrame {
  Q_OBJECT

 public:
  // Creates the dialog as a child window of the main window, runs its load
  // step and shows it. There is at most one: an open one is closed first.
  static DAT_ENTRA_ILU* abrir();
  // The open dialog, or nullptr.
  static DAT_ENTRA_ILU* actual();

  // The stored request's place into the boxes, each box followed by its
  // arrow, then the pair of the group.
  void CARGA_ILU();
  // Starts the typing of the place button's caption from its first letter.
  void CheckAgain();

  // The place as the boxes hold it.
  CajasLugarIlu leer() const;

  void BOTON_CANT_Click();
  void CANCELAR_ENTRA_Click();

 private:
  DAT_ENTRA_ILU();
  void Form_Load();
  void crear_controles();
  void conectar_reglas();
  void cerrar();

  void Combo2_Click();
  void CIUDADES_ARG_Click();
  void Timer1_Timer();
  void Timer2_Timer();

  QLabel* Label1_;
  QLineEdit* Text20_;
  QLineEdit* coord_[8];   // Text6 .. Text13
  Flecha* flechas_[8];    // VScroll5 .. VScroll12
  QCheckBox* checks_[6];  // Check1 .. Check6
  QComboBox* Combo2_;
  QPushButton *CIUDADES_ARG_, *BOTON_CANT_, *CANCELAR_ENTRA_;
  QTimer *Timer1_, *Timer2_;

  QString texto_animado_;  // the caption being typed
  int largo_animado_ = 0;
  int letras_ = 0;
};

}  // namespace app
