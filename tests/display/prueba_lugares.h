#pragma once
// What the tests of the place dialogs, the hand-over and the save dialog
// share: the user's actions on the place dialog, a look at the controls of
// the dialog that received a place, and the deletion of closed windows.
#include "display/lugar_dialogo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVariant>
#include <gtest/gtest.h>

// Windows closed outside an event loop are deleted here.
inline void descargar_pendientes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The user's actions.
inline void elegir_provincia(lugares::SelLugar* d, int posicion) {
  d->Combo1->setCurrentIndex(posicion);
  Q_EMIT d->Combo1->activated(posicion);
}
inline void elegir_localidad(lugares::SelLugar* d, const QString& nombre) {
  const auto items = d->List1->findItems(nombre, Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1) << nombre.toStdString();
  d->List1->setCurrentItem(items.front());
}

// Villa Santa Rita (34°37' S, 58°29' W), the summer zone ticked, handed
// over with "Aceptar".
inline void aceptar_villa_santa_rita(lugares::SelLugar* d) {
  elegir_provincia(d, 24);
  elegir_localidad(d, QStringLiteral("Villa Santa Rita"));
  d->Check1->click();
  d->ACEPTAR->click();
  descargar_pendientes();
}

// What a control of the receiving dialog holds: the text of a box, the tick
// of a hemisphere box, the value of an arrow; a text naming the control when
// the dialog has none of that name.
inline QVariant valor(const QWidget* d, const QString& n) {
  if (auto* c = d->findChild<QLineEdit*>(n)) return c->text();
  if (auto* c = d->findChild<QCheckBox*>(n)) return c->isChecked();
  if (auto* c = d->findChild<QScrollBar*>(n)) return c->value();
  return QStringLiteral("<falta %1>").arg(n);
}
