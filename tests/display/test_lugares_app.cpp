// The place hand-over into the program's own general entry dialog, whose
// boxes, arrows and hemisphere pairs run their own rules on every write.
#include "app/dat_entra_gral.h"
#include "app/lugares.h"
#include "carpeta_prueba.h"
#include "display/lugar_dialogo.h"
#include "display/marco.h"
#include "foundations/estado.h"
#include "texto_gtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

QVariant valor(QWidget* d, const QString& n) {
  if (auto* c = d->findChild<QLineEdit*>(n)) return c->text();
  if (auto* c = d->findChild<QCheckBox*>(n)) return c->isChecked();
  if (auto* c = d->findChild<QScrollBar*>(n)) return c->value();
  return QStringLiteral("<falta %1>").arg(n);
}

void elegir(lugares::SelLugar* d, int provincia, const QString& localidad) {
  d->Combo1->setCurrentIndex(provincia);
  Q_EMIT d->Combo1->activated(provincia);
  const auto items = d->List1->findItems(localidad, Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1);
  d->List1->setCurrentItem(items.front());
}

struct Caso {
  int tipo_calculo;
  std::vector<std::pair<const char*, QVariant>> esperado;
};

class EnElDialogoGeneral : public ::testing::TestWithParam<Caso> {};

TEST_P(EnElDialogoGeneral, UnaCiudadDelMundoYLuegoUnaLocalidadArgentina) {
  CarpetaPrueba c;
  estado() = Estado{};
  estado().TIPO_CALCULO = GetParam().tipo_calculo;
  app::DAT_ENTRA_GRAL* gral = app::DAT_ENTRA_GRAL::abrir("Prueba");
  if (GetParam().tipo_calculo == 1) gral->marcar_latitud();

  // A world city east of Greenwich with a zone of +5:30 first...
  estado().ORIGEN_LUGAR = 1;
  app::CARGA_CIUDAD_MUNDO("Delhi");
  ASSERT_EQ(valor(gral, "Text13"), "30");

  // ...then Villa Santa Rita (34°37' S, 58°29' W), summer zone.
  estado().ORIGEN_LUGAR = 1;
  lugares::SelLugar* d = lugares::mostrar_sel_lugar_800();
  EXPECT_FALSE(marco::habilitado(gral));
  elegir(d, 24, "Villa Santa Rita");
  d->Check1->click();
  d->ACEPTAR->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_TRUE(marco::habilitado(gral));
  EXPECT_EQ(estado().LUGAR_DE_LISTA, 1);
  for (const auto& [control, esperado] : GetParam().esperado)
    EXPECT_EQ(valor(gral, control), esperado) << control;
  gral->CANCELAR_ENTRA_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const std::vector<std::pair<const char*, QVariant>> kLongitudYHuso{
    {"Text9", "058"},  {"Text10", "29"},   {"Text11", "00"},   {"Check3", false},  {"Check4", true},
    {"Text12", "02"},  {"Text13", "00"},   {"Check5", false},  {"Check6", true},   {"VScroll8", 58},
    {"VScroll9", 29},  {"VScroll10", 0},   {"VScroll11", 2},   {"VScroll12", 0}};

std::vector<std::pair<const char*, QVariant>> mas(std::vector<std::pair<const char*, QVariant>> a,
                                                   const std::vector<std::pair<const char*, QVariant>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Lugares, EnElDialogoGeneral,
    ::testing::Values(
        // Sun rise and set: the whole place.
        Caso{2, mas(kLongitudYHuso, {{"Text6", "34"}, {"Text7", "37"}, {"Text8", "00"}, {"Check1", false},
                                     {"Check2", true}, {"VScroll5", 34}, {"VScroll6", 37}, {"VScroll7", 0}})},
        // Sun hour angle: no latitude; its "X" boxes stay as they are.
        Caso{1, mas(kLongitudYHuso, {{"Text6", "X"}, {"Text7", "X"}, {"Text8", "X"}})}));

}  // namespace
