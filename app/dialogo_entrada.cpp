/*
 * Builds the place controls that the entry dialogs share from the layout each dialog passes in,
 * wires them, and runs the steps of loading and closing around them. The constructor only sets up
 * the form. The dialog then calls crear_titulo, crear_coordenadas and crear_ciudades_y_botones,
 * which fill coord_, flechas_, checks_ and the timers, and only after that conectar_lugar, which
 * connects to those pointers. Places from the world list, the place dialog or the stored request
 * arrive through the ReceptorLugar methods, which map each part of the place onto slots of those
 * arrays. Timer1 types the place button's caption letter by letter, and Timer2 restarts the typing
 * after a pause.
 */
#include "app/dialogo_entrada.h"

#include "app/marco_entrada.h"
#include "app/controles.h"
#include "app/lugares.h"
#include "display/boton_ajustado.h"
#include "display/marco.h"
#include "foundations/estado.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/menus.h"
#include "platform/texto.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace app {

namespace {

// The names and ranges of the coordinate boxes and their steppers, the same
// in every entry dialog.
struct Coordenada {
  const char* caja;
  const char* flecha;
  int maximo;
  int paso;
  Flecha::Forma forma;
};
// Indexed like coord_ and flechas_: 0 to 2 latitude, 3 to 5 longitude, 6 and 7 the zone. Every
// stepper starts at 0; Text13's stepper has step 30 and maximum 30, so the zone minutes can only
// be stepped to 0 or 30.
constexpr Coordenada kCoordenadas[8] = {
    {"Text6", "VScroll5", 81, 1, Flecha::Forma::DosCifras},    {"Text7", "VScroll6", 59, 1, Flecha::Forma::DosCifras},
    {"Text8", "VScroll7", 59, 1, Flecha::Forma::DosCifras},    {"Text9", "VScroll8", 179, 1, Flecha::Forma::TresCifras},
    {"Text10", "VScroll9", 59, 1, Flecha::Forma::DosCifras},   {"Text11", "VScroll10", 59, 1, Flecha::Forma::DosCifras},
    {"Text12", "VScroll11", 13, 1, Flecha::Forma::DosCifras},  {"Text13", "VScroll12", 30, 30, Flecha::Forma::DosCifras},
};

// The hemisphere boxes and the words beside them.
struct Hemisferio {
  const char* etiqueta;
  const char* palabra;
  const char* check;
};
// Index i matches checks_[i] and pares[i]: 0 and 1 latitude, 2 and 3 longitude, 4 and 5 the zone.
constexpr Hemisferio kHemisferios[6] = {
    {"Label13", "Norte", "Check1"}, {"Label14", "Sur", "Check2"},   {"Label15", "Este", "Check3"},
    {"Label16", "Oeste", "Check4"}, {"Label20", "Este", "Check5"}, {"Label21", "Oeste", "Check6"},
};

}  // namespace

// Only a reference to the layout is kept, so the DisenoLugar handed in must outlive the dialog.
DialogoEntrada::DialogoEntrada(const DisenoLugar& diseno) : diseno_(diseno) {
  formulario(this, diseno.nombre, diseno.fondo, diseno.ancho, diseno.alto);
}

void DialogoEntrada::crear_titulo(const QString& texto) {
  Label1_ = etiqueta(this, "Label1", texto, {120, 120, 10335, 495}, fuente("Times New Roman", 20.25, true), Qt::blue,
                     Qt::AlignCenter);
}

void DialogoEntrada::crear_coordenadas() {
  const DisenoLugar& d = diseno_;
  const QFont propia = font();
  // Each Letra is turned into a font against the dialog's own font.
  const QFont textos = fuente(d.textos, propia);
  const QFont cajas = fuente(d.cajas, propia);
  const QFont encabezados = fuente(d.encabezados, propia);

  etiqueta(this, "Label6", QStringLiteral("Coordenadas del Lugar"), d.Label6, fuente(d.titulo_lugar, propia), Qt::red,
           Qt::AlignCenter);
  if (d.con_latitud) etiqueta(this, "Label3", QStringLiteral("Latitud"), d.Label3, encabezados, Qt::red);
  etiqueta(this, "Label4", QStringLiteral("Longitud"), d.Label4, encabezados, Qt::red);
  etiqueta(this, "Label17", QStringLiteral("Huso"), d.Label17, encabezados, Qt::red);

  const char* palabras[3] = {"Grados", "Minutos", "Segundos"};
  const char* etiquetas_lat[3] = {"Label7", "Label8", "Label9"};
  const char* etiquetas_lon[3] = {"Label10", "Label11", "Label12"};
  // A word's row: that of its box.
  const auto fila = [&d](int caja, int izquierda, int ancho) -> platform::RectTwips {
    const platform::RectTwips& r = d.cajas_lugar[caja].rect;
    return {izquierda, r.arriba, ancho, r.alto};
  };
  for (int i = 0; i < 3; ++i) {
    if (d.con_latitud)
      etiqueta(this, etiquetas_lat[i], QLatin1String(palabras[i]), fila(i, d.x_palabras[0], d.ancho_palabra), textos);
    etiqueta(this, etiquetas_lon[i], QLatin1String(palabras[i]), fila(3 + i, d.x_palabras[1], d.ancho_palabra),
             textos);
  }
  etiqueta(this, "Label18", QStringLiteral("Horas"), fila(6, d.x_horas, 900), textos);
  etiqueta(this, "Label19", QStringLiteral("Minutos"), fila(7, d.x_horas, 900), textos);

  // The unit marks of the latitude (index 0) and longitude (index 1) boxes,
  // each just right of its box's stepper, as high as the box.
  const char* marcas[3] = {"°", "'", "\""};
  const char* nombres_marcas[3] = {"Label31", "Label32", "Label33"};
  // Latitude and longitude marks share the object names Label31 to Label33; the "indice" property
  // (0 latitude, 1 longitude) tells them apart. Each mark starts 270 twips right of its stepper's
  // left edge, 15 past the stepper's 255-twip width; for a stepper at 3000 the mark spans 3270 to
  // 3405.
  for (int i = 0; i < 3; ++i)
    for (int k = d.con_latitud ? 0 : 1; k < 2; ++k) {
      const DisenoLugar::Caja& c = d.cajas_lugar[3 * k + i];
      QLabel* m = etiqueta(this, nombres_marcas[i], QString::fromUtf8(marcas[i]),
                           {c.x_flecha + 270, c.rect.arriba, 135, c.rect.alto}, cajas, QColor(), Qt::AlignCenter);
      m->setProperty("indice", k);
    }

  // Without latitude the loop starts at the longitude, leaving slots 0 to 2 null.
  for (int i = d.con_latitud ? 0 : 3; i < 8; ++i) {
    const Coordenada& c = kCoordenadas[i];
    const DisenoLugar::Caja& r = d.cajas_lugar[i];
    coord_[i] = caja(this, c.caja, r.rect, cajas, true);
    flechas_[i] = new Flecha(QLatin1String(c.flecha), 0, c.maximo, c.paso, coord_[i], c.forma, this);
    platform::colocar(flechas_[i], {r.x_flecha, r.rect.arriba, 255, 255});
  }

  // Without latitude the first pair is skipped, leaving checks_[0] and checks_[1] null.
  for (int i = d.con_latitud ? 0 : 2; i < 6; ++i) {
    const Hemisferio& h = kHemisferios[i];
    const DisenoLugar::Par& p = d.pares[i];
    etiqueta(this, h.etiqueta, QLatin1String(h.palabra), {p.x_etiqueta, p.fila, 700, d.alto_etiqueta}, textos);
    checks_[i] = nuevo<QCheckBox>(this, h.check, {p.x_check, p.fila, 255, 255});
  }
}

void DialogoEntrada::crear_ciudades_y_botones() {
  const DisenoLugar& d = diseno_;
  const QFont propia = font();
  const QFont botones = fuente(d.botones, propia);

  QGroupBox* f7 = marco_grupo(this, "Frame7", QStringLiteral("Ciudades del Mundo"), d.Frame7, fuente(d.marco, propia));
  Combo2_ = lista(f7, "Combo2", {120, 480, 3135, 315}, fuente(d.lista, propia), false);
  Combo2_->setStyleSheet(QStringLiteral("QComboBox#Combo2 { color: blue; }"));

  CIUDADES_ARG_ = nuevo<BotonAjustado>(this, d.nombre_lugar, d.CIUDADES_ARG);
  CIUDADES_ARG_->setFont(fuente(d.boton_lugar, propia));
  BOTON_CANT_ = nuevo<QPushButton>(this, d.nombre_calcular, d.BOTON_CANT);
  BOTON_CANT_->setText(QStringLiteral("Calcular"));
  BOTON_CANT_->setFont(botones);
  CANCELAR_ENTRA_ = nuevo<QPushButton>(this, d.nombre_cancelar, d.CANCELAR_ENTRA);
  CANCELAR_ENTRA_->setText(QStringLiteral("Cancelar"));
  CANCELAR_ENTRA_->setFont(botones);
  Text20_ = caja(this, "Text20", d.Text20, propia, true);
  Text20_->setText(QStringLiteral("Coordenadas de Ciudades Argentinas"));
  // Hidden: it only holds the caption that CheckAgain hands to the typing.
  Text20_->hide();

  Timer1_ = new QTimer(this);
  Timer1_->setObjectName(QStringLiteral("Timer1"));
  Timer1_->setInterval(100);
  Timer2_ = new QTimer(this);
  Timer2_->setObjectName(QStringLiteral("Timer2"));
  Timer2_->setInterval(1000);
  // Timer1 ticks every 100 ms from the start; Timer2 waits until a caption has been typed out.
  Timer1_->start();
}

void DialogoEntrada::conectar_lugar() {
  if (diseno_.con_latitud) conectar_grupo({{coord_[0], coord_[1], coord_[2]}, checks_[0], checks_[1]});
  conectar_grupo({{coord_[3], coord_[4], coord_[5]}, checks_[2], checks_[3]});
  // The zone group has two boxes, hours and minutes.
  conectar_grupo({{coord_[6], coord_[7]}, checks_[4], checks_[5]});
  connect(Combo2_, &QComboBox::activated, this, [this] { Combo2_Click(); });
  connect(CIUDADES_ARG_, &QPushButton::clicked, this, [this] { CIUDADES_ARG_Click(); });
  connect(BOTON_CANT_, &QPushButton::clicked, this, [this] { BOTON_CANT_Click(); });
  connect(CANCELAR_ENTRA_, &QPushButton::clicked, this, [this] { CANCELAR_ENTRA_Click(); });
  connect(Timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  connect(Timer2_, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

// The dialog is hosted before its load step runs; a load error is shown and the dialog stays open.
void DialogoEntrada::cargar() {
  alojar_dialogo(this);
  try {
    Form_Load();
  } catch (const platform::ErrorAlmanaque& error) {
    platform::mensaje(platform::Icono::Critico, error.titulo(), error.texto());
  }
}

void DialogoEntrada::reiniciar_estado() {
  Estado& e = estado();
  e.HAY_SALIDA = 0;
  e.FORM_ENTRADA = std::int16_t(diseno_.form_entrada);
  e.LUGAR_DE_LISTA = 0;
  e.NOMBRE_LOCALIDAD.clear();
  e.NOMBRE_PROVINCIA.clear();
  e.CIUDAD_MUNDO = 0;
}

void DialogoEntrada::fijar_ancho_pagina() {
  // One fifteenth of the main window's width, passed through platform::redondeo_par.
  estado().ANCHO_PAGINA = std::int16_t(platform::redondeo_par(marco::ventana_principal().ancho / 15));
}

solicitud::Avisos DialogoEntrada::avisos_comunes() {
  solicitud::Avisos a;
  a.huso_inconsistente = [this] { aviso_huso(this); };
  // The QPointer guards against a dialog deleted before the request ends: then only the menus are
  // switched on.
  a.terminado = [yo = QPointer<DialogoEntrada>(this)] {
    if (yo) yo->cerrar();
    platform::menus_principales(true);
  };
  return a;
}

void DialogoEntrada::cerrar() {
  Timer1_->stop();
  Timer2_->stop();
  // Marked before cerrar_dialogo, so vigente() stops returning this dialog even while it is not
  // yet deleted.
  setProperty("descargado", true);
  cerrar_dialogo(this);
}

bool DialogoEntrada::descargado() const { return property("descargado").toBool(); }

void DialogoEntrada::CANCELAR_ENTRA_Click() {
  cerrar();
  platform::menus_principales(true);
}

void DialogoEntrada::Combo2_Click() {
  CARGA_CIUDAD_MUNDO(Combo2_->currentText().trimmed(), *this);
  estado().CIUDAD_MUNDO = 1;
}

void DialogoEntrada::CIUDADES_ARG_Click() {
  // Picking an Argentine place leaves the world list with no selected city.
  Combo2_->setCurrentIndex(-1);
  diseno_.abrir_lugar_argentino(this, this);
}

namespace {

// The boxes (and arrows) and the hemisphere pair of a part of the place.
struct Indices {
  int primera_caja, cajas, primera_casilla;
};

Indices indices(lugares::ParteLugar parte) {
  switch (parte) {
    case lugares::ParteLugar::Latitud:
      return {0, 3, 0};
    case lugares::ParteLugar::Longitud:
      return {3, 3, 2};
    case lugares::ParteLugar::Huso:
      break;
  }
  // Huso, and any value that is neither Latitud nor Longitud, takes the zone slots.
  return {6, 2, 4};
}

}  // namespace

bool DialogoEntrada::toma_latitud() const { return diseno_.con_latitud; }

// Each write goes through the control's Qt property ("text", "checked"),
// raising its change signals exactly as a user's change does.
void DialogoEntrada::poner_caja(lugares::ParteLugar parte, int indice, const QString& texto) {
  const Indices p = indices(parte);
  // An index outside the part is ignored, and a null box (no latitude group) is skipped.
  if (indice < 0 || indice >= p.cajas) return;
  if (QLineEdit* c = coord_[p.primera_caja + indice]) c->setProperty("text", texto);
}

// No index check is needed: a pair has two fixed slots; null boxes of a missing latitude group are
// skipped.
void DialogoEntrada::poner_par(lugares::ParteLugar parte, bool primero, bool segundo) {
  const Indices p = indices(parte);
  if (QCheckBox* c = checks_[p.primera_casilla]) c->setProperty("checked", primero);
  if (QCheckBox* c = checks_[p.primera_casilla + 1]) c->setProperty("checked", segundo);
}

void DialogoEntrada::flecha_a_caja(lugares::ParteLugar parte, int indice) {
  const Indices p = indices(parte);
  if (indice < 0 || indice >= p.cajas) return;
  const int i = p.primera_caja + indice;
  // The stepper is set to the box's leading number, so stepping continues from what the box shows.
  if (flechas_[i] && coord_[i]) flechas_[i]->fijar(platform::val(coord_[i]->text()));
}

void DialogoEntrada::CheckAgain() {
  texto_animado_ = Text20_->text();
  largo_animado_ = int(texto_animado_.size());
  // The button makes room for the whole caption before it is typed.
  marco::texto_mayor(CIUDADES_ARG_, texto_animado_);
  // The next Timer1 tick starts the caption again from an empty text.
  letras_ = 0;
}

// For a caption "Abc" the ticks show "", "A", "Ab" and "Abc" as letras_ reaches 4; being above 3,
// that starts Timer2. Later ticks keep showing the whole caption, since left() beyond the length
// returns it whole, until Timer2 fires.
void DialogoEntrada::Timer1_Timer() {
  CIUDADES_ARG_->setText(texto_animado_.left(letras_));
  ++letras_;
  if (letras_ > largo_animado_ && !Timer2_->isActive()) Timer2_->start();
}

void DialogoEntrada::Timer2_Timer() {
  // One second after the caption is complete, the typing restarts from its first letter; stopping
  // makes Timer2 fire once per cycle.
  letras_ = 0;
  Timer2_->stop();
}

}  // namespace app
