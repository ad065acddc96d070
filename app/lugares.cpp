#include "app/lugares.h"

#include "app/controles.h"
#include "app/referencias.h"
#include "foundations/estado.h"
#include "foundations/pedidos.h"
#include "platform/texto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace app {

namespace {

void llenar(QComboBox* lista, const QStringList& textos) {
  // Filling is part of the dialog's load: the list's own rules do not run.
  const QSignalBlocker bloqueo(lista);
  lista->addItems(textos);
  lista->setCurrentIndex(-1);
  if (lista->isEditable()) lista->setEditText(QString());
}

template <class T>
T* control(QWidget* dialogo, const char* nombre) {
  return dialogo->findChild<T*>(QLatin1String(nombre));
}

void texto(QWidget* d, const char* nombre, const QString& valor) {
  if (auto* c = control<QLineEdit>(d, nombre)) c->setText(valor);
}

void marca(QWidget* d, const char* nombre, bool tildada) {
  if (auto* c = control<QCheckBox>(d, nombre)) c->setChecked(tildada);
}

// The hemisphere pair from a stored sign: " " neither, "-" the second, any
// other text the first.
void par_por_signo(QWidget* d, const char* primero, const char* segundo, const QString& signo) {
  if (signo == QLatin1String(" ")) {
    marca(d, primero, false);
    marca(d, segundo, false);
  } else if (signo == QLatin1String("-")) {
    marca(d, primero, false);
    marca(d, segundo, true);
  } else {
    marca(d, primero, true);
    marca(d, segundo, false);
  }
}

// A pair from a city's sign character: "+" the first, anything else the second.
void par_por_caracter(QWidget* d, const char* primero, const char* segundo, const QString& campo) {
  const bool mas = campo.startsWith(QLatin1Char('+'));
  marca(d, primero, mas);
  marca(d, segundo, !mas);
}

// A box and then its stepper, both from a stored text.
void caja_y_flecha(QWidget* d, const char* caja, const char* flecha, const QString& valor) {
  texto(d, caja, valor);
  if (auto* f = control<Flecha>(d, flecha)) f->fijar(platform::val(valor));
}

// A stepper set to the number its box shows.
void flecha_a_caja(QWidget* d, const char* flecha) {
  if (auto* f = control<Flecha>(d, flecha))
    if (f->caja()) f->fijar(platform::val(f->caja()->text()));
}

// The stored place: each box followed by its stepper, each group by its
// hemisphere pair.
void reponer_lugar(QWidget* d, const referencias::TextosEntra& r, bool con_latitud) {
  if (con_latitud) {
    caja_y_flecha(d, "Text6", "VScroll5", r.G_LAT);
    caja_y_flecha(d, "Text7", "VScroll6", r.M_LAT);
    caja_y_flecha(d, "Text8", "VScroll7", r.S_LAT);
    par_por_signo(d, "Check1", "Check2", r.SIGNO_LA);
  }
  caja_y_flecha(d, "Text9", "VScroll8", r.G_LONG);
  caja_y_flecha(d, "Text10", "VScroll9", r.M_LONG);
  caja_y_flecha(d, "Text11", "VScroll10", r.S_LONG);
  par_por_signo(d, "Check3", "Check4", r.SIGNO_LO);
  caja_y_flecha(d, "Text12", "VScroll11", r.H_HUSO);
  caja_y_flecha(d, "Text13", "VScroll12", r.M_HUSO);
  par_por_signo(d, "Check5", "Check6", r.SIGNO_HU);
}

}  // namespace

void LLENA_MESES(QComboBox* lista) { llenar(lista, referencias::meses()); }
void LLENA_HORAS(QComboBox* lista) { llenar(lista, referencias::numeros(23)); }
void LLENA_MINUTOS(QComboBox* lista) { llenar(lista, referencias::numeros(59)); }
void LLENA_SEGUNDOS(QComboBox* lista) { llenar(lista, referencias::numeros(59)); }
void LLENA_CIUDADES_MUNDO(QComboBox* lista) { llenar(lista, referencias::ciudades_mundo()); }

void fijar_texto(QComboBox* lista, const QString& valor) {
  const int i = lista->findText(valor, Qt::MatchExactly);
  if (i >= 0 && lista->currentIndex() != i)
    lista->setCurrentIndex(i);
  else if (lista->isEditable())
    lista->setEditText(valor);
}

void REPONE_ENTRA(QWidget* d, int form_entrada) {
  const referencias::TextosEntra r = referencias::entra();
  caja_y_flecha(d, "Text1", "VScroll1", r.D_FECHA);
  if (auto* meses = control<QComboBox>(d, "Combo1"))
    if (const auto texto_mes = referencias::mes(int(platform::val(r.M_FECHA)))) fijar_texto(meses, *texto_mes);
  if (auto* c = control<QComboBox>(d, "Combo6")) fijar_texto(c, r.H_OFICIAL);
  if (auto* c = control<QComboBox>(d, "Combo7")) fijar_texto(c, r.M_OFICIAL);
  if (auto* c = control<QComboBox>(d, "Combo8")) fijar_texto(c, r.S_OFICIAL);
  // Only the general dialog (0) has latitude boxes among the dialogs that
  // restore the whole request.
  reponer_lugar(d, r, form_entrada == 0);
}

void REPONE_LUGAR(QWidget* d, bool con_latitud) { reponer_lugar(d, referencias::entra(), con_latitud); }

QWidget* dialogo_de_origen(int origen) {
  const char* nombre = origen == 1 ? "DAT_ENTRA_GRAL" : origen == 2 ? "DAT_ENTRA_ILU" : origen == 4 ? "SID_A_MEDIO" : nullptr;
  if (!nombre) return nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == QLatin1String(nombre) && !w->property("descargado").toBool()) return w;
  return nullptr;
}

namespace {

// The city, whole, as the place last picked (its latitude is stored even by a
// dialog that shows none).
void recordar_ciudad(const referencias::CiudadMundo& c) {
  const auto signo = [](const QString& t) { return t.startsWith(QLatin1Char('+')) ? 1.0 : -1.0; };
  auto& l = estado().LUGAR_ELEGIDO;
  l.hay = true;
  l.g_lat = c.latitud.mid(1, 2);
  l.m_lat = c.latitud.mid(3, 2);
  l.signo_lat = c.latitud.startsWith(QLatin1Char('+')) ? QStringLiteral("+") : QStringLiteral("-");
  l.longitud = signo(c.longitud) * (platform::val(c.longitud.mid(1, 3)) + platform::val(c.longitud.mid(4, 2)) / 60);
  l.huso = signo(c.huso) * (platform::val(c.huso.mid(1, 2)) + platform::val(c.huso.mid(3, 2)) / 60);
}

}  // namespace

void CARGA_CIUDAD_MUNDO(const QString& nombre) {
  const int origen = estado().ORIGEN_LUGAR;
  QWidget* d = dialogo_de_origen(origen);
  if (!d) return;
  const auto ciudad = referencias::ciudad_mundo(nombre);
  if (!ciudad) return;
  const int tipo = estado().TIPO_CALCULO;
  const bool con_latitud = origen == 2 || (origen == 1 && !pedidos::sin_latitud(tipo));
  recordar_ciudad(*ciudad);

  texto(d, "Text12", ciudad->huso.mid(1, 2));
  texto(d, "Text13", ciudad->huso.mid(3, 2));
  par_por_caracter(d, "Check5", "Check6", ciudad->huso);
  if (con_latitud) {
    texto(d, "Text6", ciudad->latitud.mid(1, 2));
    texto(d, "Text7", ciudad->latitud.mid(3, 2));
    texto(d, "Text8", QStringLiteral("00"));
    par_por_caracter(d, "Check1", "Check2", ciudad->latitud);
  }
  texto(d, "Text9", ciudad->longitud.mid(1, 3));
  texto(d, "Text10", ciudad->longitud.mid(4, 2));
  texto(d, "Text11", QStringLiteral("00"));
  par_por_caracter(d, "Check3", "Check4", ciudad->longitud);

  // The steppers follow their boxes, so the next arrow click starts from the
  // city's value and not from an earlier one.
  if (con_latitud)
    for (const char* f : {"VScroll5", "VScroll6", "VScroll7"}) flecha_a_caja(d, f);
  for (const char* f : {"VScroll8", "VScroll9", "VScroll10", "VScroll11", "VScroll12"}) flecha_a_caja(d, f);
}

}  // namespace app
