// Conversion of an edit field's text to a number, as the dialogs take it: the longest leading
// part of the text that reads as a decimal number counts, the rest is ignored, and text with no
// number at all reads as 0. So "12.5abc" is 12.5, "1.2.3" is 1.2, "-" and "" are 0 and "2e"
// is 2.
#pragma once

#include <cstddef>
#include <string_view>

namespace gearsim {

// Length of the run of decimal digits in text from index `from` on.
std::size_t DigitRunLength(std::string_view text, std::size_t from);

// Length of the decimal number at the start of text, 0 when there is none: [sign] digits
// [. digits] with a digit before or after the point, then an exponent (e or E, [sign] digits)
// only when digits follow its letter and sign. Both the dialogs' leading-number reading and
// gearsim's whole-text number rule scan with it.
std::size_t DecimalPrefixLength(std::string_view text);

double ParseNumber(std::string_view text);

// ParseNumber narrowed to the 32-bit floats of the model; values beyond the float range are
// limited to the largest finite float of that sign, so an entry never becomes infinite.
float ParseFloat32(std::string_view text);

}  // namespace gearsim
