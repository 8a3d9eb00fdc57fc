// Fixed-point number text as every window of the system shows it: a fixed number of decimals,
// right-aligned in a minimum width (written width.decimals, e.g. 7.3). And the shortest text of a
// float that reads back to the same float, which every file and stream output of numbers uses.
#pragma once

#include <string>
#include <string_view>

namespace gearsim {

// The value rounded to `decimals` places, halves away from zero, with a minus sign when the
// value is below zero and its rounded text is not zero (so -0.001 at two places and a negative
// zero both read "0.00"); padded with spaces on the left to `width`, never cut when longer. NaN and
// the infinities read "NAN", "INF" and "-INF". Decimals are limited to 0..30, width to 0..255.
std::string FormatFixed(double value, int width, int decimals);

// What a fixed text longer than its room gives up to fit.
enum class FitRule : unsigned char {
  // It turns to exponent form at once: a label drawn in a column of a window or diagram.
  Exponent,
  // It is cut to the room while only decimals are lost (an edit field or a table of text shows
  // "1234567.89" for 1234567.891), and turns to exponent form only when whole digits would be
  // cut, which would show a different number.
  CutDecimals,
};

// FormatFixed where its text takes at most `room` characters; a value too wide for that (a
// gigantic dimension) in exponent form with as many digits as fit, "1.23e+42", so that it never
// runs into the next column or label and never reads as another number. Room is at least
// kMinFitRoom ("-1e+42" and "-1e-300" need that much or a little more, and then they take it).
inline constexpr int kMinFitRoom = 6;
std::string FormatFixedFit(double value, int width, int decimals, int room,
                           FitRule rule = FitRule::Exponent);

// Appends the shortest text that reads back to exactly this float ("0.1", "1e-05", "-0"; "nan",
// "inf", "-inf"), whatever the C locale, at most kMaxShortestChars characters.
inline constexpr int kMaxShortestChars = 16;
void AppendShortest(std::string& out, float value);
std::string Shortest(float value);

// A name (a file's, or a message holding one) as a caption or a one-line message shows it: whole,
// each control character escaped as \n, \r, \t or \xHH, so that a name with a newline cannot
// break the line it is shown on.
std::string EscapeControls(std::string_view name);

// The text with its ASCII letters in lower case.
std::string LowerAscii(std::string_view text);
// The suffix of a file name in lower case, without its dot ("svg" of "gear.SVG"); empty when the
// name's last part has no dot.
std::string FileSuffix(std::string_view path);

}  // namespace gearsim
