// Mapping dialog units to pixels with the dialog font's metrics.
#include "ui/qt/dialog_units.h"

#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QWidget>
#include <algorithm>

namespace {

// Rounds value * numerator / denominator to the nearest integer, halves up for non-negative
// values: MulDiv(10, 7, 4) gives (140 + 4) / 8 = 18, where the exact result is 17.5.
constexpr int MulDiv(int value, int numerator, int denominator) {
  return (2 * value * numerator + denominator) / (2 * denominator);
}

}  // namespace

void UseTemplateFont(QWidget& dialog) {
  QFont font = dialog.font();
  font.setPointSize(9);
  dialog.setFont(font);
}

DialogBaseUnits BaseUnitsOf(const QFontMetrics& metrics) {
  // Windows averages the 52 Latin letters and rounds half up.
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // letters / 26 is twice the average width, so adding 1 and halving rounds it: 364 pixels of
  // letters give 364 / 26 = 14, then (14 + 1) / 2 = 7 pixels.
  return {(letters / 26 + 1) / 2, metrics.height()};
}

void LayOutInDialogUnits(QWidget& dialog) {
  const DialogBaseUnits base = BaseUnitsOf(dialog.fontMetrics());
  const auto toPixels = [base](const QRect& units) {
    return QRect(MulDiv(units.x(), base.x, 4), MulDiv(units.y(), base.y, 8),
                 MulDiv(units.width(), base.x, 4), MulDiv(units.height(), base.y, 8));
  };
  // Only direct children are converted; widgets nested inside them keep the geometry they were
  // given.
  for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    QRect pixels = toPixels(child->geometry());
    if (auto* combo = qobject_cast<QComboBox*>(child)) {
      const int closed = combo->sizeHint().height();
      const int itemHeight = std::max(1, combo->fontMetrics().height());
      // The template height beyond the closed box is room for the open list: 100 pixels with a 24
      // pixel closed box and 16 pixel items show 4 items, and never fewer than 1.
      combo->setMaxVisibleItems(std::max(1, (pixels.height() - closed) / itemHeight));
      pixels.setHeight(closed);
    }
    child->setGeometry(pixels);
  }
  // The dialog's loaded size is in dialog units too, converted the same way as a child's
  // rectangle.
  dialog.setFixedSize(toPixels(QRect(0, 0, dialog.width(), dialog.height())).size());
}
