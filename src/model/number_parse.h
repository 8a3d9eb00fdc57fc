// Conversion of an edit field's text to a number, as the dialogs take it: the longest leading
// part of the text that reads as a decimal number counts, the rest is ignored, and text with no
// number at all reads as 0. So "12.5abc" is 12.5, "1.2.3" is 1.2, "-" and "" are 0 and "2e"
// is 2.
#pragma once

#include <string_view>

namespace gearsim {

double ParseNumber(std::string_view text);

// ParseNumber narrowed to the 32-bit floats of the model; values beyond the float range are
// limited to the largest finite float of that sign, so an entry never becomes infinite.
float ParseFloat32(std::string_view text);

}  // namespace gearsim
