// Windows laid out in design pixels, shown at the large font's factors. The large font moves
// every drawn text by FontScaleX and FontScaleY and draws its letters as much larger; the
// widgets beside those texts (buttons, bars, fields and their captions) and the window around
// them grow by the same factors, so that each caption stays level with its field and no text
// runs past its window.
#pragma once

class QWidget;

namespace gearsim {

// Sets the geometry and font of `container`'s direct child widgets, and the container's fixed
// size and font where it has its own, to their design values times the factors (edges scaled
// and rounded, so that neighbours stay neighbours). The design
// values are those the widgets have at the first call; factors 1 and 1 restore them. A
// container whose children a layout places only gets its font scaled: the layout follows.
void ApplyFontScale(QWidget& container, float scaleX, float scaleY);

// As ApplyFontScale, for the container and, within it, every group box and plain panel that
// holds widgets of its own: a window of nested panels grows as one.
void ApplyFontScaleNested(QWidget& container, float scaleX, float scaleY);

// A design length times a factor, rounded (at least 1 where the design length is).
int ScaledPixels(int designPixels, float factor);

}  // namespace gearsim
