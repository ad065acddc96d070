#pragma once
// What the general and the daylight entry dialogs share: the place controls
// (the coordinate groups Text6 .. Text13 with their steppers VScroll5 ..
// VScroll12 and hemisphere pairs Check1 .. Check6, the world-city list Combo2
// in Frame7, the Argentine place button CIUDADES_ARG with the typing of its
// caption from the hidden Text20 by Timer1 and Timer2), the title Label1, the
// buttons "Calcular" (BOTON_CANT) and "Cancelar" (CANCELAR_ENTRA), and the
// steps of opening and closing around them. Each dialog gives its own layout,
// letters and codes as a DisenoLugar and adds its other controls.
#include "app/construccion.h"
#include "app/solicitud.h"
#include "display/receptor_lugar.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QRgb>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace app {

class Flecha;

// The layout of a dialog's place controls, in twips.
struct DisenoLugar {
  const char* nombre;  // the dialog's objectName
  QRgb fondo;          // the dialog's colour, behind its labels, boxes and frame
  int ancho, alto;     // design client area
  int form_entrada;    // FORM_ENTRADA set by its load step
  // The place dialog of CIUDADES_ARG, over the dialog and handing the place to it.
  void (*abrir_lugar_argentino)(QWidget* dialogo, lugares::ReceptorLugar* receptor);

  Letra titulo_lugar;  // Label6
  Letra encabezados;   // Label3, Label4, Label17
  Letra textos;        // the words beside the boxes and the hemisphere boxes
  Letra cajas;         // the coordinate boxes and their unit marks
  Letra marco;         // Frame7's caption
  Letra lista;         // Combo2
  Letra boton_lugar;   // CIUDADES_ARG
  Letra botones;       // BOTON_CANT, CANCELAR_ENTRA

  platform::RectTwips Label6, Label3, Label4, Label17;
  int alto_etiqueta;       // the hemisphere words' height
  // "Grados", "Minutos", "Segundos" (Label7 .. Label12); they, and "Horas"
  // and "Minutos" (Label18, Label19), stand on their boxes' rows, as high as
  // the boxes, so that each word is level with its box.
  int ancho_palabra;
  struct Caja {
    platform::RectTwips rect;  // Text6 .. Text13
    int x_flecha;              // its stepper, at the box's top
  } cajas_lugar[8];
  struct Par {
    int x_etiqueta, x_check, fila;  // Label13 .. Label21 and Check1 .. Check6
  } pares[6];
  platform::RectTwips Frame7, CIUDADES_ARG, BOTON_CANT, CANCELAR_ENTRA, Text20;

  // A dialog without a latitude group (the sidereal-to-civil one) leaves out
  // its boxes, steppers, pair and words; coord_[0..2], flechas_[0..2] and
  // checks_[0..1] are then null.
  bool con_latitud = true;
  // Left edges of the words beside the latitude and the longitude boxes, and
  // of "Horas" and "Minutos" beside the zone boxes.
  int x_palabras[2] = {1560, 5280};
  int x_horas = 8640;
  // The names of the place button and of the two buttons.
  const char* nombre_lugar = "CIUDADES_ARG";
  const char* nombre_calcular = "BOTON_CANT";
  const char* nombre_cancelar = "CANCELAR_ENTRA";
};

class DialogoEntrada : public QFrame, public lugares::ReceptorLugar {
  Q_OBJECT

 public:
  // A place from the place dialogs, the world-city list and the stored
  // request, into the coordinate groups.
  bool toma_latitud() const override;
  void poner_caja(lugares::ParteLugar parte, int indice, const QString& texto) override;
  void poner_par(lugares::ParteLugar parte, bool primero, bool segundo) override;
  void flecha_a_caja(lugares::ParteLugar parte, int indice) override;

  // Starts the typing of the place button's caption from its first letter.
  void CheckAgain();

  // "Calcular": the dialog's own request from its boxes.
  virtual void BOTON_CANT_Click() = 0;
  // Closes the dialog and switches the main menus on again.
  void CANCELAR_ENTRA_Click();

  // True once the dialog is closed (it may not be deleted yet).
  bool descargado() const;

 protected:
  explicit DialogoEntrada(const DisenoLugar& diseno);

  // At most one dialog of each kind D is open; D makes DialogoEntrada its
  // friend so that crear() can reach its private constructor.
  // The open dialog of kind D, or nullptr.
  template <class D>
  static D* vigente() {
    D* d = abierto<D>();
    return d && !d->descargado() ? d : nullptr;
  }
  // A new dialog of kind D in place of the open one, loaded, not yet shown.
  template <class D>
  static D* crear() {
    if (D* viejo = vigente<D>()) viejo->cerrar();
    auto* d = new D;
    abierto<D>() = d;
    d->cargar();
    return d;
  }

  // The controls, in the order the dialogs stack them: the title; the
  // coordinate groups; the world-city list, the buttons and the timers.
  void crear_titulo(const QString& texto);
  void crear_coordenadas();
  void crear_ciudades_y_botones();
  // The rules of the groups, the place pickers, the buttons and the timers.
  void conectar_lugar();

  // The load step of each kind; crear() runs it once the dialog is hosted
  // in its child window. An error of the load is shown and the dialog still
  // opens.
  virtual void Form_Load() = 0;
  // The load step's shared values: no report yet, this dialog the entry
  // dialog in use, no place chosen from a list.
  void reiniciar_estado();
  // ANCHO_PAGINA from the main window's outer width.
  static void fijar_ancho_pagina();

  // The zone notice over this dialog, and the dialog closed with the menus
  // switched on when a request ends.
  solicitud::Avisos avisos_comunes();

  // The place as the boxes hold it, into any record with the fields of the
  // place (the general request, the daylight place).
  template <class C>
  void leer_lugar(C& c) const;

  void cerrar();

  QLabel* Label1_ = nullptr;
  QLineEdit* coord_[8] = {};   // Text6 .. Text13
  Flecha* flechas_[8] = {};    // VScroll5 .. VScroll12
  QCheckBox* checks_[6] = {};  // Check1 .. Check6
  QComboBox* Combo2_ = nullptr;
  QPushButton *CIUDADES_ARG_ = nullptr, *BOTON_CANT_ = nullptr, *CANCELAR_ENTRA_ = nullptr;
  QLineEdit* Text20_ = nullptr;
  QTimer *Timer1_ = nullptr, *Timer2_ = nullptr;

 private:
  template <class D>
  static QPointer<D>& abierto() {
    static QPointer<D> d;
    return d;
  }

  void Combo2_Click();
  void CIUDADES_ARG_Click();
  void Timer1_Timer();
  void Timer2_Timer();

  void cargar();

  const DisenoLugar& diseno_;
  QString texto_animado_;  // the caption being typed
  int largo_animado_ = 0;
  int letras_ = 0;
};

template <class C>
void DialogoEntrada::leer_lugar(C& c) const {
  // A record without latitude fields (the sidereal-to-civil request) takes
  // the longitude and the zone only.
  if constexpr (requires { c.g_lat; }) {
    c.g_lat = coord_[0]->text().trimmed();
    c.m_lat = coord_[1]->text().trimmed();
    c.s_lat = coord_[2]->text().trimmed();
    c.norte = checks_[0]->isChecked();
    c.sur = checks_[1]->isChecked();
  }
  c.g_long = coord_[3]->text().trimmed();
  c.m_long = coord_[4]->text().trimmed();
  c.s_long = coord_[5]->text().trimmed();
  c.este = checks_[2]->isChecked();
  c.oeste = checks_[3]->isChecked();
  c.h_huso = coord_[6]->text().trimmed();
  c.m_huso = coord_[7]->text().trimmed();
  c.huso_este = checks_[4]->isChecked();
  c.huso_oeste = checks_[5]->isChecked();
}

}  // namespace app
