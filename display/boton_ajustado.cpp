/*
 * Paints a button's frame through the style with the caption removed, then draws the caption
 * itself, wrapped between words and centred inside the style's contents rectangle, with &
 * mnemonics kept; lugar_del_texto gives that rectangle for sizing.
 */
#include "display/boton_ajustado.h"

#include <QStyleOptionButton>
#include <QStylePainter>

BotonAjustado::BotonAjustado(QWidget* padre) : QPushButton(padre) {}

QRect BotonAjustado::lugar_del_texto() const {
  QStyleOptionButton op;
  initStyleOption(&op);
  return style()->subElementRect(QStyle::SE_PushButtonContents, &op, this);
}

void BotonAjustado::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton op;
  initStyleOption(&op);
  const QString texto = op.text;
  op.text.clear();
  p.drawControl(QStyle::CE_PushButton, op);
  p.drawItemText(lugar_del_texto(), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, op.palette, isEnabled(),
                 texto, QPalette::ButtonText);
}
