#include "app/dat_entra_ilu.h"

#include "app/avisos.h"
#include "app/construccion.h"
#include "app/controles.h"
#include "app/dat_entra_ilu_solicitud.h"
#include "app/lugares.h"
#include "display/lugar_dialogo.h"
#include "display/marco.h"
#include "foundations/estado.h"
#include "foundations/trabajo.h"
#include "platform/errores.h"
#include "platform/mensajes.h"
#include "platform/texto.h"
#include "platform/twips.h"
#include "platform/menus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace app {

namespace {

QPointer<DAT_ENTRA_ILU>& abierto() {
  static QPointer<DAT_ENTRA_ILU> d;
  return d;
}

// The dialog's colour, also behind its labels, boxes and frame.
const QColor kFondo(255, 224, 192);

// Small labels are 255 twips high; their width is that of their text.
constexpr int kAltoEtiqueta = 255;

}  // namespace

DAT_ENTRA_ILU* DAT_ENTRA_ILU::actual() { return abierto(); }

DAT_ENTRA_ILU::DAT_ENTRA_ILU() {
  setObjectName(QStringLiteral("DAT_ENTRA_ILU"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, kFondo);
  setPalette(p);
  resize(platform::twips_a_pixeles(10560), platform::twips_a_pixeles(7170));
  crear_controles();
  conectar_reglas();
}

void DAT_ENTRA_ILU::crear_controles() {
  const QFont titulo = fuente("Times New Roman", 20.25, true);
  const QFont encabezado = fuente("Times New Roman", 14.25, true);
  const QFont texto = fuente("Times New Roman", 9.75);
  const QFont negrita = fuente("Times New Roman", 9.75, true);
  const QFont courier = fuente("Courier", 9.75);

  Label1_ = etiqueta(this, "Label1", iluminacion::titulo_iluminacion(), {120, 120, 10335, 495}, titulo, "blue",
                     Qt::AlignCenter);
  etiqueta(this, "Label6", QStringLiteral("Coordenadas del Lugar"), {120, 1080, 10215, 375}, titulo, "red",
           Qt::AlignCenter);
  etiqueta(this, "Label3", QStringLiteral("Latitud"), {240, 1800, 1215, 375}, encabezado, "red");
  etiqueta(this, "Label4", QStringLiteral("Longitud"), {3960, 1800, 1215, 375}, encabezado, "red");
  etiqueta(this, "Label17", QStringLiteral("Huso"), {7440, 1800, 615, 255}, encabezado, "red");

  const int filas[3] = {2040, 2400, 2760};
  const char* palabras[3] = {"Grados", "Minutos", "Segundos"};
  const char* etiquetas_lat[3] = {"Label7", "Label8", "Label9"};
  const char* etiquetas_lon[3] = {"Label10", "Label11", "Label12"};
  for (int i = 0; i < 3; ++i) {
    etiqueta(this, etiquetas_lat[i], QLatin1String(palabras[i]), {1560, filas[i], 1000, kAltoEtiqueta}, texto);
    etiqueta(this, etiquetas_lon[i], QLatin1String(palabras[i]), {5280, filas[i], 1000, kAltoEtiqueta}, texto);
  }
  etiqueta(this, "Label18", QStringLiteral("Horas"), {8640, 2280, 900, kAltoEtiqueta}, texto);
  etiqueta(this, "Label19", QStringLiteral("Minutos"), {8640, 2640, 900, kAltoEtiqueta}, texto);

  // The unit marks of the latitude (index 0) and longitude (index 1) boxes.
  const int arriba_cajas[3] = {1920, 2280, 2640};
  const char* marcas[3] = {"°", "'", "\""};
  const char* nombres_marcas[3] = {"Label31", "Label32", "Label33"};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 2; ++k) {
      QLabel* m = etiqueta(this, nombres_marcas[i], QString::fromUtf8(marcas[i]),
                           {k == 0 ? 3000 : 6720, arriba_cajas[i], 135, 135}, courier);
      m->setProperty("indice", k);
    }

  struct Caja {
    const char* texto;
    const char* flecha;
    platform::RectTwips rect;
    int izquierda_flecha;
    int maximo;
    int paso;
    Flecha::Forma forma;
  };
  const Caja cajas[8] = {
      {"Text6", "VScroll5", {2640, 1920, 375, 285}, 3120, 81, 1, Flecha::Forma::DosCifras},
      {"Text7", "VScroll6", {2640, 2280, 375, 285}, 3120, 59, 1, Flecha::Forma::DosCifras},
      {"Text8", "VScroll7", {2640, 2640, 375, 285}, 3120, 59, 1, Flecha::Forma::DosCifras},
      {"Text9", "VScroll8", {6240, 1920, 495, 285}, 6840, 179, 1, Flecha::Forma::TresCifras},
      {"Text10", "VScroll9", {6360, 2280, 375, 285}, 6840, 59, 1, Flecha::Forma::DosCifras},
      {"Text11", "VScroll10", {6360, 2640, 375, 285}, 6840, 59, 1, Flecha::Forma::DosCifras},
      {"Text12", "VScroll11", {9600, 2160, 375, 285}, 10080, 13, 1, Flecha::Forma::DosCifras},
      {"Text13", "VScroll12", {9600, 2520, 375, 285}, 10080, 30, 30, Flecha::Forma::DosCifras},
  };
  for (int i = 0; i < 8; ++i) {
    const Caja& c = cajas[i];
    // The boxes take no typing: they change through their arrows and the
    // place pickers only.
    coord_[i] = caja(this, c.texto, c.rect, courier, true);
    flechas_[i] = new Flecha(QLatin1String(c.flecha), 0, c.maximo, c.paso, coord_[i], c.forma, this);
    platform::colocar(flechas_[i], {c.izquierda_flecha, c.rect.arriba, 255, 255});
  }

  struct Par {
    const char* etiqueta;
    const char* palabra;
    const char* check;
    int x_etiqueta;
    int x_check;
    int fila;
  };
  const Par pares[6] = {
      {"Label13", "Norte", "Check1", 240, 960, 2400}, {"Label14", "Sur", "Check2", 240, 960, 2760},
      {"Label15", "Este", "Check3", 3960, 4680, 2400}, {"Label16", "Oeste", "Check4", 3960, 4680, 2760},
      {"Label20", "Este", "Check5", 7440, 8160, 2280}, {"Label21", "Oeste", "Check6", 7440, 8160, 2640},
  };
  for (int i = 0; i < 6; ++i) {
    const Par& p = pares[i];
    etiqueta(this, p.etiqueta, QLatin1String(p.palabra), {p.x_etiqueta, p.fila, 700, kAltoEtiqueta}, texto);
    checks_[i] = nuevo<QCheckBox>(this, p.check, {p.x_check, p.fila, 255, 255});
  }

  QGroupBox* f7 = marco_grupo(this, "Frame7", QStringLiteral("Ciudades del Mundo"), {360, 3840, 3375, 975}, negrita);
  Combo2_ = lista(f7, "Combo2", {120, 480, 3135, 315}, texto, false);
  Combo2_->setStyleSheet(QStringLiteral("QComboBox#Combo2 { color: blue; }"));

  CIUDADES_ARG_ = nuevo<QPushButton>(this, "CIUDADES_ARG", {4920, 3960, 4815, 375});
  CIUDADES_ARG_->setFont(negrita);
  Text20_ = nuevo<QLineEdit>(this, "Text20", {6840, 960, 3375, 285});
  Text20_->setText(QStringLiteral("Coordenadas de Ciudades Argentinas"));
  Text20_->hide();
  BOTON_CANT_ = nuevo<QPushButton>(this, "BOTON_CANT", {5160, 5520, 2175, 375});
  BOTON_CANT_->setText(QStringLiteral("Calcular"));
  BOTON_CANT_->setFont(negrita);
  CANCELAR_ENTRA_ = nuevo<QPushButton>(this, "CANCELAR_ENTRA", {7800, 5520, 2055, 375});
  CANCELAR_ENTRA_->setText(QStringLiteral("Cancelar"));
  CANCELAR_ENTRA_->setFont(negrita);

  Timer1_ = new QTimer(this);
  Timer1_->setObjectName(QStringLiteral("Timer1"));
  Timer1_->setInterval(100);
  Timer2_ = new QTimer(this);
  Timer2_->setObjectName(QStringLiteral("Timer2"));
  Timer2_->setInterval(1000);
  Timer1_->start();
}

void DAT_ENTRA_ILU::conectar_reglas() {
  conectar_grupo({{coord_[0], coord_[1], coord_[2]}, checks_[0], checks_[1]});
  conectar_grupo({{coord_[3], coord_[4], coord_[5]}, checks_[2], checks_[3]});
  conectar_grupo({{coord_[6], coord_[7]}, checks_[4], checks_[5]});
  connect(Combo2_, &QComboBox::activated, this, [this] { Combo2_Click(); });
  connect(CIUDADES_ARG_, &QPushButton::clicked, this, [this] { CIUDADES_ARG_Click(); });
  connect(BOTON_CANT_, &QPushButton::clicked, this, [this] { BOTON_CANT_Click(); });
  connect(CANCELAR_ENTRA_, &QPushButton::clicked, this, [this] { CANCELAR_ENTRA_Click(); });
  connect(Timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  connect(Timer2_, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

DAT_ENTRA_ILU* DAT_ENTRA_ILU::abrir() {
  if (DAT_ENTRA_ILU* viejo = abierto()) viejo->cerrar();
  auto* d = new DAT_ENTRA_ILU;
  abierto() = d;
  alojar_dialogo(d);
  try {
    d->Form_Load();
  } catch (const platform::ErrorAlmanaque& error) {
    platform::mensaje(platform::Icono::Critico, error.titulo(), error.texto());
  }
  mostrar_dialogo(d);
  return d;
}

void DAT_ENTRA_ILU::Form_Load() {
  Estado& e = estado();
  // Its own code, so that the zone notice hands back this dialog.
  e.FORM_ENTRADA = iluminacion::kFormEntradaIlu;
  e.HAY_SALIDA = 0;
  e.LUGAR_DE_LISTA = 0;
  e.NOMBRE_LOCALIDAD.clear();
  e.NOMBRE_PROVINCIA.clear();
  e.CIUDAD_MUNDO = 0;
  LLENA_CIUDADES_MUNDO(Combo2_);
  COPIA_SALIDA_VACIA();
  CARGA_ILU();
  ajustar_dialogo(this);
  platform::procesar_eventos();
  CheckAgain();
  // As the general dialog's load sets it: the main window's outer width.
  e.ANCHO_PAGINA = std::int16_t(platform::redondeo_par(marco::ventana_principal().ancho / 15));
}

void DAT_ENTRA_ILU::CARGA_ILU() {
  REPONE_LUGAR(this, true);
}

void DAT_ENTRA_ILU::cerrar() {
  Timer1_->stop();
  Timer2_->stop();
  setProperty("descargado", true);
  if (abierto() == this) abierto() = nullptr;
  cerrar_dialogo(this);
}

void DAT_ENTRA_ILU::Combo2_Click() {
  estado().ORIGEN_LUGAR = 2;
  CARGA_CIUDAD_MUNDO(Combo2_->currentText().trimmed());
  estado().CIUDAD_MUNDO = 1;
}

void DAT_ENTRA_ILU::CIUDADES_ARG_Click() {
  Combo2_->setCurrentIndex(-1);
  estado().ORIGEN_LUGAR = 2;
  lugares::mostrar_sel_lugar_ilu();
}

void DAT_ENTRA_ILU::CheckAgain() {
  texto_animado_ = Text20_->text();
  largo_animado_ = int(texto_animado_.size());
  letras_ = 0;
}

void DAT_ENTRA_ILU::Timer1_Timer() {
  CIUDADES_ARG_->setText(texto_animado_.left(letras_));
  ++letras_;
  if (letras_ > largo_animado_ && !Timer2_->isActive()) Timer2_->start();
}

void DAT_ENTRA_ILU::Timer2_Timer() {
  letras_ = 0;
  Timer2_->stop();
}

CajasLugarIlu DAT_ENTRA_ILU::leer() const {
  CajasLugarIlu c;
  c.g_lat = coord_[0]->text().trimmed();
  c.m_lat = coord_[1]->text().trimmed();
  c.s_lat = coord_[2]->text().trimmed();
  c.norte = checks_[0]->isChecked();
  c.sur = checks_[1]->isChecked();
  c.g_long = coord_[3]->text().trimmed();
  c.m_long = coord_[4]->text().trimmed();
  c.s_long = coord_[5]->text().trimmed();
  c.este = checks_[2]->isChecked();
  c.oeste = checks_[3]->isChecked();
  c.h_huso = coord_[6]->text().trimmed();
  c.m_huso = coord_[7]->text().trimmed();
  c.huso_este = checks_[4]->isChecked();
  c.huso_oeste = checks_[5]->isChecked();
  return c;
}

void DAT_ENTRA_ILU::BOTON_CANT_Click() {
  platform::procesar_eventos();
  QPointer<DAT_ENTRA_ILU> yo(this);
  solicitud::Avisos avisos;
  avisos.huso_inconsistente = [this] { aviso_huso(this); };
  // The computation lets no window events run; no second click can reach
  // the dialog until it closes.
  avisos.calculando = [this] {
    BOTON_CANT_->setEnabled(false);
    CANCELAR_ENTRA_->setEnabled(false);
  };
  avisos.terminado = [yo] {
    if (yo) yo->cerrar();
    platform::menus_principales(true);
  };
  iluminacion::calcular_iluminacion(leer(), Label1_->text(), avisos);
}

void DAT_ENTRA_ILU::CANCELAR_ENTRA_Click() {
  cerrar();
  platform::menus_principales(true);
}

}  // namespace app
