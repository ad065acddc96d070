#pragma once
// A stand-in for an entry dialog that receives a place: the place controls of
// the general, daylight and sidereal-to-civil dialogs, under their names, with
// the dialogs' rules on every change, user's or code's:
//  - group rule: a box whose group then holds only zero values clears both
//    hemisphere boxes of the group;
//  - box rule: a hemisphere box clears both boxes of its pair when the group
//    is all zero, and otherwise, when now ticked, clears the other box;
//  - arrow rule: an arrow writes its value into its box in two digits, three
//    for the longitude degrees.
// The sidereal-to-civil dialog has no latitude controls. It receives a place
// as the entry dialogs do, through lugares::ReceptorLugar; like the general
// dialog, "DAT_ENTRA_GRAL" takes no latitude for the kinds that use none.
#include "display/receptor_lugar.h"
#include "foundations/estado.h"
#include "foundations/pedidos.h"
#include "platform/texto.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <cmath>

class EntradaSimulada : public QWidget, public lugares::ReceptorLugar {
 public:
  EntradaSimulada(const QString& nombre, bool con_latitud) {
    setObjectName(nombre);
    resize(819, 614);
    if (con_latitud) grupo({"Text6", "Text7", "Text8"}, {"VScroll5", "VScroll6", "VScroll7"}, {81, 59, 59}, 1, "Check1", "Check2");
    grupo({"Text9", "Text10", "Text11"}, {"VScroll8", "VScroll9", "VScroll10"}, {179, 59, 59}, 1, "Check3", "Check4");
    grupo({"Text12", "Text13"}, {"VScroll11", "VScroll12"}, {13, 30}, 30, "Check5", "Check6");
  }

  QLineEdit* caja(const QString& n) const { return cajas_.value(n); }
  QCheckBox* casilla(const QString& n) const { return casillas_.value(n); }
  QScrollBar* flecha(const QString& n) const { return flechas_.value(n); }
  bool tiene(const QString& n) const { return cajas_.contains(n) || casillas_.contains(n) || flechas_.contains(n); }

  bool toma_latitud() const override {
    if (!cajas_.contains(QStringLiteral("Text6"))) return false;
    return objectName() != QLatin1String("DAT_ENTRA_GRAL") || !pedidos::sin_latitud(estado().TIPO_CALCULO);
  }
  void poner_caja(lugares::ParteLugar parte, int indice, const QString& texto) override {
    const Parte& p = partes(parte);
    if (indice < 0 || indice >= p.cajas.size()) return;
    if (QLineEdit* c = caja(p.cajas[indice])) c->setText(texto);
  }
  void poner_par(lugares::ParteLugar parte, bool primero, bool segundo) override {
    const Parte& p = partes(parte);
    if (QCheckBox* c = casilla(p.casillas[0])) c->setChecked(primero);
    if (QCheckBox* c = casilla(p.casillas[1])) c->setChecked(segundo);
  }
  // As the dialogs' arrows take a value from code: held at the nearest value
  // the arrow takes (0 or 30 for the zone minutes), the box then showing it.
  void flecha_a_caja(lugares::ParteLugar parte, int indice) override {
    const Parte& p = partes(parte);
    if (indice < 0 || indice >= p.cajas.size()) return;
    QScrollBar* f = flecha(p.flechas[indice]);
    QLineEdit* c = caja(p.cajas[indice]);
    if (!f || !c) return;
    const double pedido = platform::val(c->text());
    double v = std::clamp(pedido, double(f->minimum()), double(f->maximum()));
    if (f->singleStep() > 1) v = f->minimum() + f->singleStep() * std::floor((v - f->minimum()) / f->singleStep() + 0.5);
    const int n = int(std::lround(v));
    if (n != f->value())
      f->setValue(n);
    else if (n != pedido)
      c->setText(texto_flecha(f, n));
  }

  // Fills the boxes quietly (as a stored request restored earlier would).
  void poner(const QString& n, const QString& texto) {
    QSignalBlocker b(cajas_[n]);
    cajas_[n]->setText(texto);
  }
  void poner_casilla(const QString& n, bool v) {
    QSignalBlocker b(casillas_[n]);
    casillas_[n]->setChecked(v);
  }
  void poner_flecha(const QString& n, int v) {
    QSignalBlocker b(flechas_[n]);
    flechas_[n]->setValue(v);
  }

 private:
  struct Parte {
    QStringList cajas, flechas, casillas;
  };
  static const Parte& partes(lugares::ParteLugar parte) {
    static const Parte latitud{{"Text6", "Text7", "Text8"}, {"VScroll5", "VScroll6", "VScroll7"}, {"Check1", "Check2"}};
    static const Parte longitud{{"Text9", "Text10", "Text11"}, {"VScroll8", "VScroll9", "VScroll10"}, {"Check3", "Check4"}};
    static const Parte huso{{"Text12", "Text13"}, {"VScroll11", "VScroll12"}, {"Check5", "Check6"}};
    return parte == lugares::ParteLugar::Latitud ? latitud : parte == lugares::ParteLugar::Longitud ? longitud : huso;
  }

  // An arrow's value in its box: two digits, three for the longitude degrees.
  static QString texto_flecha(const QScrollBar* f, int v) {
    const int cifras = f->objectName() == QLatin1String("VScroll8") ? 3 : 2;
    return QStringLiteral("%1").arg(v, cifras, 10, QLatin1Char('0'));
  }

  void grupo(const QStringList& nombres_cajas, const QStringList& nombres_flechas, const QList<int>& maximos,
             int paso_ultimo, const char* primero, const char* segundo) {
    QList<QLineEdit*> cs;
    for (const QString& n : nombres_cajas) {
      auto* c = new QLineEdit(this);
      c->setObjectName(n);
      c->setReadOnly(true);
      cajas_[n] = c;
      cs << c;
    }
    auto* a = new QCheckBox(this);
    a->setObjectName(QLatin1String(primero));
    auto* b = new QCheckBox(this);
    b->setObjectName(QLatin1String(segundo));
    casillas_[a->objectName()] = a;
    casillas_[b->objectName()] = b;
    auto en_cero = [cs] {
      for (QLineEdit* c : cs)
        if (platform::val(c->text()) != 0) return false;
      return true;
    };
    for (QLineEdit* c : cs)
      QObject::connect(c, &QLineEdit::textChanged, [=] {
        if (en_cero()) {
          a->setChecked(false);
          b->setChecked(false);
        }
      });
    auto regla_casilla = [=](QCheckBox* esta, QCheckBox* otra) {
      if (en_cero()) {
        a->setChecked(false);
        b->setChecked(false);
      } else if (esta->isChecked()) {
        otra->setChecked(false);
      }
    };
    QObject::connect(a, &QCheckBox::toggled, [=] { regla_casilla(a, b); });
    QObject::connect(b, &QCheckBox::toggled, [=] { regla_casilla(b, a); });
    for (qsizetype i = 0; i < nombres_flechas.size(); ++i) {
      auto* f = new QScrollBar(Qt::Vertical, this);
      f->setObjectName(nombres_flechas[i]);
      f->setRange(0, maximos[i]);
      const bool ultimo = i == nombres_flechas.size() - 1;
      if (ultimo) f->setSingleStep(paso_ultimo);
      flechas_[f->objectName()] = f;
      QLineEdit* c = cs[i];
      QObject::connect(f, &QScrollBar::valueChanged, [=](int v) { c->setText(texto_flecha(f, v)); });
    }
  }

  QMap<QString, QLineEdit*> cajas_;
  QMap<QString, QCheckBox*> casillas_;
  QMap<QString, QScrollBar*> flechas_;
};
