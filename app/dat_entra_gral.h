#pragma once
// DAT_ENTRA_GRAL: the general data-entry dialog of the Sun, Moon, planet and
// sidereal-time requests. A menu command sets TIPO_CALCULO and the other
// request codes, then opens it with its title; the load step arranges the
// inputs for the kind and puts the stored request back. "Calcular" hands the
// boxes and the item's row to solicitud::calcular_fila() (to
// solicitud::calcular() when opened by title alone); "Cancelar" closes it.
#include "app/controles.h"
#include "app/dialogo_entrada.h"
#include "app/solicitud.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

namespace app {

class DAT_ENTRA_GRAL : public DialogoEntrada {
  Q_OBJECT

 public:
  // Creates the dialog as a child window of the main window, runs its load
  // step and writes the title into Label1. The dialog shows itself.
  static DAT_ENTRA_GRAL* abrir(const QString& titulo);
  // The same for the request item of a row of the table of request kinds:
  // "Calcular" then asks for that row's request (solicitud::calcular_fila).
  static DAT_ENTRA_GRAL* abrir(const pedidos::TipoPedido& fila);
  // The open dialog, or nullptr.
  static DAT_ENTRA_GRAL* actual();

  // The menu commands' marks for the inputs a request does not use.
  void marcar_latitud();
  void marcar_hora();
  void mostrar_nota(const QString& nota);
  // Shows the dialog and brings it to the front.
  void mostrar();

  // The day range of the month shown (Label38, the day stepper's top end).
  void TESTI();

  // The request as the boxes hold it.
  solicitud::Solicitud leer() const;
  double INTERVALO_CALCULO() const { return intervalo_; }

  void BOTON_CANT_Click() override;
  // The latitude boxes hold "X" for the kinds that take none.
  bool toma_latitud() const override;

 protected:
  void changeEvent(QEvent* e) override;

 private:
  friend class DialogoEntrada;
  DAT_ENTRA_GRAL();
  void Form_Load() override;
  void crear_controles();
  void conectar_reglas();

  void Text14_Change();
  void Text2_Change();
  bool textos_aceptables();
  void Combo1_Change();
  // Its day and month controls, for the shared day and month rules.
  DiaMes dia_mes();

  QLabel *Label5_, *Label38_, *Label45_, *Label46_;
  QLineEdit *Text1_, *Text2_, *Text3_, *Text14_;
  Flecha* VScroll1_;
  QComboBox *Combo1_, *Combo6_, *Combo7_, *Combo8_, *Combo10_;

  double intervalo_ = 1;       // INTERVALO_CALCULO
  QString mes_guardado_;       // MES_GUARDADO: the last month text that named a month
  bool habilitar_calcular_ = false;  // "Calcular" comes back when the notice closes
  // The menu item that opened it (code and index), whose row is looked up
  // when "Calcular" is pressed; empty when opened by title alone.
  QString menu_;
  int indice_ = -1;
};

}  // namespace app
