// The design geometry of each widget is kept in dynamic properties of the widget itself, so that
// a window needs no table of its own and every scaling starts from the design, not from the
// previous scaling.
#include "ui/main/large_font_layout.h"

#include <QByteArray>
#include <QFont>
#include <QGroupBox>
#include <QLayout>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "model/view_transform.h"

namespace gearsim {

namespace {

constexpr const char* kDesignRect = "gearsimDesignRect";
constexpr const char* kDesignFixedSize = "gearsimDesignFixedSize";
constexpr const char* kDesignFontPixels = "gearsimDesignFontPixels";
constexpr const char* kDesignFontPoints = "gearsimDesignFontPoints";

// Factors outside any sensible range (or NaN) leave the design as it is.
float Sane(float factor) { return factor >= 0.25f && factor <= 8.0f ? factor : 1.0f; }

void ScaleFont(QWidget& w, float scaleY) {
  if (!w.property(kDesignFontPixels).isValid() && !w.property(kDesignFontPoints).isValid()) {
    const QFont f = w.font();
    if (f.pixelSize() > 0) {
      w.setProperty(kDesignFontPixels, f.pixelSize());
    } else {
      w.setProperty(kDesignFontPoints, f.pointSizeF());
    }
  }
  QFont f = w.font();
  if (const QVariant px = w.property(kDesignFontPixels); px.isValid()) {
    f.setPixelSize(ScaledPixels(px.toInt(), scaleY));
  } else {
    f.setPointSizeF(std::max(1.0, w.property(kDesignFontPoints).toDouble() * scaleY));
  }
  w.setFont(f);
}

}  // namespace

int ScaledPixels(int designPixels, float factor) {
  const int scaled = RoundToScreen(designPixels * static_cast<double>(Sane(factor)));
  return designPixels > 0 ? std::max(1, scaled) : scaled;
}

namespace {

// Lays out the container's children at the factors. `designOrigin` and `scaledOrigin` are the
// container's top-left corner in its window, in design pixels and as laid out: a nested panel's
// children are placed by their edges in the window, so that they end where their panel ends.
void ScaleChildren(QWidget& container, QPoint designOrigin, QPoint scaledOrigin, float scaleX,
                   float scaleY, bool nested) {
  if (container.testAttribute(Qt::WA_SetFont) || container.layout() != nullptr)
    ScaleFont(container, scaleY);
  if (container.layout() != nullptr) return;

  if (!container.property(kDesignFixedSize).isValid() &&
      container.minimumSize() == container.maximumSize())
    container.setProperty(kDesignFixedSize, container.minimumSize());
  if (const QVariant fixed = container.property(kDesignFixedSize); fixed.isValid()) {
    const QSize s = fixed.toSize();
    container.setFixedSize(ScaledPixels(s.width(), scaleX), ScaledPixels(s.height(), scaleY));
  }

  for (QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) continue;
    if (!child->property(kDesignRect).isValid()) child->setProperty(kDesignRect, child->geometry());
    // The edges are scaled, not the sizes: widgets that touch in the design touch at any scale,
    // and a caption that stops where its field begins still does.
    const QRect r = child->property(kDesignRect).toRect().translated(designOrigin);
    const int left = ScaledPixels(r.x(), scaleX);
    const int top = ScaledPixels(r.y(), scaleY);
    const QRect scaled(
        left - scaledOrigin.x(), top - scaledOrigin.y(),
        std::max(r.width() > 0 ? 1 : 0, ScaledPixels(r.x() + r.width(), scaleX) - left),
        std::max(r.height() > 0 ? 1 : 0, ScaledPixels(r.y() + r.height(), scaleY) - top));
    child->setGeometry(scaled);
    // Every child's font, its own or inherited: a widget with a style sheet keeps the font it
    // was polished with rather than following its parent's.
    ScaleFont(*child, scaleY);
    if (!nested || child->findChild<QWidget*>() == nullptr) continue;
    const QByteArray kind = child->metaObject()->className();
    if (qobject_cast<QGroupBox*>(child) != nullptr || kind == "QWidget" || kind == "QFrame")
      ScaleChildren(*child, r.topLeft(), scaled.topLeft() + scaledOrigin, scaleX, scaleY, true);
  }
}

}  // namespace

void ApplyFontScale(QWidget& container, float scaleX, float scaleY) {
  ScaleChildren(container, {}, {}, Sane(scaleX), Sane(scaleY), false);
}

void ApplyFontScaleNested(QWidget& container, float scaleX, float scaleY) {
  ScaleChildren(container, {}, {}, Sane(scaleX), Sane(scaleY), true);
}

}  // namespace gearsim
