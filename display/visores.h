#pragma once
// The two report viewers. Each fills the main window's document area and
// shows the report file set in a fixed-pitch font:
//  - T_CTES_1, the one-box viewer: the short report "SALIDA_M.TXT", with its
//    print button IMPR_SAL (the only place from which a report is printed);
//  - T_CTES, the two-box viewer: the header and column titles of
//    "SALIDA_TIT.TXT" in an upper box, over the rows of "SALIDA.TXT" in a lower
//    box that scrolls beneath them; it does not print.
// A report writer shows the viewer of its form once its files are closed; the
// viewer reads them when it loads and stays open until the next menu command
// closes it. VISOR_ACTIVO (shared state) names the viewer open: 1 T_CTES,
// 2 T_CTES_1.
//
// Boxes are placed from the main window's left X, top Y, width W and height H
// in twips (marco::ventana_principal()); ANCHO_PANTALLA below 801 pixels
// selects the small-screen layout and font.
#include <QFont>
#include <QWidget>

class QTextEdit;
class QPushButton;

class T_CTES : public QWidget {
  Q_OBJECT
 public:
  // Shows the viewer without blocking, loading it first when it is not open.
  static T_CTES* mostrar();
  // The viewer when it is open, else nullptr.
  static T_CTES* abierto();

  QTextEdit* RichTextBox1 = nullptr;  // lower box: SALIDA.TXT
  QTextEdit* RichTextBox2 = nullptr;  // upper box: SALIDA_TIT.TXT
  QPushButton* Command1 = nullptr;         // print button, disabled for good

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  T_CTES();
  void Form_Load();
  void Form_Resize();
  void Form_Activate();
  void colocar_cajas(bool con_alturas);
  double alto_titulos(double alto_diseno, double alto_ventana, double ancho) const;
  void igualar_anchos();
};

class T_CTES_1 : public QWidget {
  Q_OBJECT
 public:
  static T_CTES_1* mostrar();
  static T_CTES_1* abierto();

  QTextEdit* RichTextBox1 = nullptr;  // SALIDA_M.TXT
  QPushButton* IMPR_SAL = nullptr;         // print button

  // Prints the selected text of the box, or the whole report when nothing is
  // selected, through the installed printer (impresion.h). A cancelled print
  // dialog or a failure ends it silently; the viewer stays as it was.
  void IMPR_SAL_Click();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  T_CTES_1();
  void Form_Load();
  void Form_Resize();
  void Form_Activate();
  void colocar_caja(bool con_altura);
};

namespace visores {

// The report font: "COURIER" 10 points, or "COURIER NEW" 8 points on a small
// screen.
QFont fuente_informe();

// Closes the viewer that VISOR_ACTIVO names and sets VISOR_ACTIVO to 0 (the
// menu prologue). Closing a viewer that is no longer open does nothing.
void cerrar_visor_activo();

// Installs the handler through which report writers show the viewer of
// their form (mostrar_visor_informe, foundations/informe.h): T_CTES_1 for the
// short form, T_CTES for the long one. The program and the driver call it once
// at start-up.
void instalar_visores_informe();

// Switches the viewer of the report on show off or on while the save dialog
// is open: T_CTES when CANT_FILAS is above 33, T_CTES_1 otherwise.
void habilitar_visor_informe(bool activo);

}  // namespace visores
