// The entry controls on their own: steppers, coordinate groups, the count
// box's keys and the months' lengths.
#include "app/controles.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using app::Flecha;

namespace {

struct Banco {
  QWidget padre;
  QLineEdit caja{&padre};
  Flecha* flecha;
  Banco(int maximo, int paso, Flecha::Forma forma)
      : flecha(new Flecha("VScroll", 0, maximo, paso, &caja, forma, &padre)) {
    flecha->setGeometry(0, 0, 17, 120);
    padre.show();
  }
  void arriba(int veces = 1) {
    for (int i = 0; i < veces; ++i) QTest::mouseClick(flecha, Qt::LeftButton, {}, QPoint(8, 2));
  }
  void abajo(int veces = 1) {
    for (int i = 0; i < veces; ++i) QTest::mouseClick(flecha, Qt::LeftButton, {}, QPoint(8, 117));
  }
};

}  // namespace

TEST(Flechas, FormaDelTexto) {
  struct Caso {
    int valor;
    Flecha::Forma forma;
    const char* texto;
  };
  const Caso casos[] = {{0, Flecha::Forma::TresCifras, "000"}, {9, Flecha::Forma::TresCifras, "009"},
                        {45, Flecha::Forma::TresCifras, "045"}, {179, Flecha::Forma::TresCifras, "179"},
                        {0, Flecha::Forma::DosCifras, "00"},   {9, Flecha::Forma::DosCifras, "09"},
                        {81, Flecha::Forma::DosCifras, "81"}};
  for (const Caso& c : casos) EXPECT_EQ(Flecha::texto(c.valor, c.forma), c.texto) << c.valor;
}

TEST(Flechas, LaFlechaDeArribaSubeYElValorNoSaleDelRango) {
  Banco b(13, 1, Flecha::Forma::DosCifras);
  b.arriba(3);
  EXPECT_EQ(b.flecha->value(), 3);
  EXPECT_EQ(b.caja.text(), "03");
  b.abajo();
  EXPECT_EQ(b.caja.text(), "02");
  b.arriba(20);
  EXPECT_EQ(b.flecha->value(), 13);
  EXPECT_EQ(b.caja.text(), "13");
  // At the top end the up arrow changes nothing, not even a rewritten box.
  b.caja.setText("13 ");
  b.arriba();
  EXPECT_EQ(b.caja.text(), "13 ");
  b.abajo(20);
  EXPECT_EQ(b.flecha->value(), 0);
  EXPECT_EQ(b.caja.text(), "00");
}

TEST(Flechas, ClicEnLaGuiaSubeArribaDelPulgar) {
  Banco b(59, 1, Flecha::Forma::DosCifras);
  b.flecha->setValue(10);
  // The thumb of a low value lies near the bottom: a click high in the track
  // is above it and counts up.
  QTest::mouseClick(b.flecha, Qt::LeftButton, {}, QPoint(8, 25));
  EXPECT_EQ(b.flecha->value(), 11);
}

TEST(Flechas, MinutosDelHusoSoloCeroOTreinta) {
  Banco b(30, 30, Flecha::Forma::DosCifras);
  b.arriba();
  EXPECT_EQ(b.caja.text(), "30");
  b.arriba();
  EXPECT_EQ(b.caja.text(), "30");
  b.abajo();
  EXPECT_EQ(b.caja.text(), "00");
  // A thumb dragged between the two ends settles on the nearer one.
  b.flecha->setSliderPosition(20);
  EXPECT_EQ(b.flecha->value(), 30);
  EXPECT_EQ(b.caja.text(), "30");
  b.flecha->setSliderPosition(10);
  EXPECT_EQ(b.flecha->value(), 0);
}

TEST(Flechas, ValoresQueNoPuedeTomarSeMuestranRetenidos) {
  struct Caso {
    int maximo, paso;
    const char* guardado;
    int valor;
    const char* caja;
  };
  const Caso casos[] = {{81, 1, "85", 81, "81"}, {30, 30, "45", 30, "30"}, {30, 30, "15", 30, "30"},
                        {30, 30, "10", 0, "00"}, {30, 30, "30", 30, "30"}, {59, 1, "07", 7, "07"}};
  for (const Caso& c : casos) {
    Banco b(c.maximo, c.paso, Flecha::Forma::DosCifras);
    b.flecha->setValue(c.valor);  // the stepper already stands where the value is held
    b.caja.setText(c.guardado);
    b.flecha->fijar(b.caja.text().toDouble());
    EXPECT_EQ(b.flecha->value(), c.valor) << c.guardado;
    EXPECT_EQ(b.caja.text(), c.caja) << c.guardado;
  }
}

TEST(Grupos, ReglasDeLasCasillasDeHemisferio) {
  QWidget padre;
  QLineEdit g(&padre), m(&padre), s(&padre);
  QCheckBox norte(&padre), sur(&padre);
  app::conectar_grupo({{&g, &m, &s}, &norte, &sur});
  g.setText("00"), m.setText("00"), s.setText("00");

  // All zero: ticking leaves both clear at once.
  norte.setChecked(true);
  EXPECT_FALSE(norte.isChecked());
  EXPECT_FALSE(sur.isChecked());

  m.setText("30");
  norte.setChecked(true);
  EXPECT_TRUE(norte.isChecked());
  sur.setChecked(true);
  EXPECT_TRUE(sur.isChecked());
  EXPECT_FALSE(norte.isChecked());
  sur.setChecked(false);  // unticking changes nothing else
  EXPECT_FALSE(norte.isChecked());
  EXPECT_FALSE(sur.isChecked());

  // The group back to zero clears the ticked box; "X" counts as zero.
  sur.setChecked(true);
  m.setText("00");
  EXPECT_FALSE(sur.isChecked());
  m.setText("12");
  norte.setChecked(true);
  g.setText("X"), m.setText("X");
  EXPECT_FALSE(norte.isChecked());
}

TEST(Grupos, LaCantidadSoloAdmiteDigitos) {
  QLineEdit caja;
  app::solo_digitos(&caja);
  caja.show();
  QTest::keyClicks(&caja, "1a2.-b,3 ");
  EXPECT_EQ(caja.text(), "123");
  QTest::keyClick(&caja, Qt::Key_Backspace);
  EXPECT_EQ(caja.text(), "12");
}

TEST(Grupos, LargoDeLosMeses) {
  struct Caso {
    int mes;
    double anio;
    int largo;
  };
  const Caso casos[] = {{1, 2026, 31}, {2, 2026, 28}, {2, 2028, 29}, {2, 2100, 29}, {3, 2026, 31},
                        {4, 2026, 30}, {6, 2026, 30}, {9, 2026, 30}, {11, 2026, 30}, {12, 2026, 31},
                        {0, 2026, 0},  {13, 2026, 0}};
  for (const Caso& c : casos) EXPECT_EQ(app::largo_del_mes(c.mes, c.anio), c.largo) << c.mes << " " << c.anio;
}
