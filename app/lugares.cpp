#include "app/lugares.h"

#include "app/controles.h"
#include "app/referencias.h"
#include "foundations/estado.h"
#include "platform/texto.h"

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

using lugares::ParteLugar;

// The hemisphere pair from a stored sign: " " neither, "-" the second, any
// other text the first.
void par_por_signo(lugares::ReceptorLugar& d, ParteLugar parte, const QString& signo) {
  if (signo == QLatin1String(" "))
    d.poner_par(parte, false, false);
  else if (signo == QLatin1String("-"))
    d.poner_par(parte, false, true);
  else
    d.poner_par(parte, true, false);
}

// A pair from a city's sign character: "+" the first, anything else the second.
bool es_mas(const QString& campo) { return campo.startsWith(QLatin1Char('+')); }

// Each box of a part followed by its stepper, both from stored texts, then
// the pair from the stored sign.
void reponer_parte(lugares::ReceptorLugar& d, ParteLugar parte, const QStringList& textos, const QString& signo) {
  for (int i = 0; i < lugares::cajas_de(parte) && i < textos.size(); ++i) {
    d.poner_caja(parte, i, textos[i]);
    d.flecha_a_caja(parte, i);
  }
  par_por_signo(d, parte, signo);
}

// The stored place: each box followed by its stepper, each group by its
// hemisphere pair.
void reponer_lugar(lugares::ReceptorLugar& d, const referencias::TextosEntra& r, bool con_latitud) {
  if (con_latitud) reponer_parte(d, ParteLugar::Latitud, {r.G_LAT, r.M_LAT, r.S_LAT}, r.SIGNO_LA);
  reponer_parte(d, ParteLugar::Longitud, {r.G_LONG, r.M_LONG, r.S_LONG}, r.SIGNO_LO);
  reponer_parte(d, ParteLugar::Huso, {r.H_HUSO, r.M_HUSO}, r.SIGNO_HU);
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

void REPONE_ENTRA(const ControlesFecha& f, lugares::ReceptorLugar& lugar, int form_entrada) {
  const referencias::TextosEntra r = referencias::entra();
  if (f.dia) f.dia->setText(r.D_FECHA);
  if (f.flecha_dia) f.flecha_dia->fijar(platform::val(r.D_FECHA));
  if (f.mes)
    if (const auto texto_mes = referencias::mes(int(platform::val(r.M_FECHA)))) fijar_texto(f.mes, *texto_mes);
  if (f.hora) fijar_texto(f.hora, r.H_OFICIAL);
  if (f.minuto) fijar_texto(f.minuto, r.M_OFICIAL);
  if (f.segundo) fijar_texto(f.segundo, r.S_OFICIAL);
  // Only the general dialog (0) has latitude boxes among the dialogs that
  // restore the whole request.
  reponer_lugar(lugar, r, form_entrada == 0);
}

void REPONE_LUGAR(lugares::ReceptorLugar& lugar, bool con_latitud) {
  reponer_lugar(lugar, referencias::entra(), con_latitud);
}

namespace {

// The city, whole, as the place last picked (its latitude is stored even by a
// dialog that shows none).
void recordar_ciudad(const referencias::CiudadMundo& c) {
  const auto signo = [](const QString& t) { return es_mas(t) ? 1.0 : -1.0; };
  estado().LUGAR_ELEGIDO.recordar(
      c.latitud.mid(1, 2), c.latitud.mid(3, 2), es_mas(c.latitud) ? QStringLiteral("+") : QStringLiteral("-"),
      signo(c.longitud) * (platform::val(c.longitud.mid(1, 3)) + platform::val(c.longitud.mid(4, 2)) / 60),
      signo(c.huso) * (platform::val(c.huso.mid(1, 2)) + platform::val(c.huso.mid(3, 2)) / 60));
}

}  // namespace

void CARGA_CIUDAD_MUNDO(const QString& nombre, lugares::ReceptorLugar& d) {
  const auto ciudad = referencias::ciudad_mundo(nombre);
  if (!ciudad) return;
  const bool con_latitud = d.toma_latitud();
  recordar_ciudad(*ciudad);

  const QString cero = QStringLiteral("00");
  const QString &huso = ciudad->huso, &lat = ciudad->latitud, &lon = ciudad->longitud;
  lugares::poner_parte(d, ParteLugar::Huso, {huso.mid(1, 2), huso.mid(3, 2)}, es_mas(huso), !es_mas(huso));
  if (con_latitud)
    lugares::poner_parte(d, ParteLugar::Latitud, {lat.mid(1, 2), lat.mid(3, 2), cero}, es_mas(lat), !es_mas(lat));
  lugares::poner_parte(d, ParteLugar::Longitud, {lon.mid(1, 3), lon.mid(4, 2), cero}, es_mas(lon), !es_mas(lon));

  // The steppers follow their boxes, so the next arrow click starts from the
  // city's value and not from an earlier one.
  if (con_latitud) lugares::flechas_a_cajas(d, ParteLugar::Latitud);
  lugares::flechas_a_cajas(d, ParteLugar::Longitud);
  lugares::flechas_a_cajas(d, ParteLugar::Huso);
}

}  // namespace app
