// The drawing surface every picture is drawn through: the main frame, the diagrams and the
// dimension graphic. Integer pixel coordinates; the end pixel of a line is not drawn; ellipses
// are inscribed in a box; arcs run counter-clockwise on screen from the ray through the start
// point to the ray through the end point; the brush is clear, so shapes are outlines.
#pragma once

#include <cstdint>
#include <string_view>

namespace gearsim {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

namespace colors {
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kLime{0, 255, 0};
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kFuchsia{255, 0, 255};
inline constexpr Rgb kGray{128, 128, 128};
inline constexpr Rgb kSilver{192, 192, 192};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kAqua{0, 255, 255};
inline constexpr Rgb kMaroon{128, 0, 0};
inline constexpr Rgb kNavy{0, 0, 128};
inline constexpr Rgb kOlive{128, 128, 0};
inline constexpr Rgb kPurple{128, 0, 128};
inline constexpr Rgb kTeal{0, 128, 128};
}  // namespace colors

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };

// The face of the platform's default user-interface font, used wherever no other face is named.
inline constexpr std::string_view kDefaultUiFont = "MS Sans Serif";

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  virtual void SetPenColor(Rgb color) = 0;
  virtual void SetPenWidth(int width) = 0;
  virtual void SetPenStyle(PenStyle style) = 0;

  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;  // leaves out the end pixel
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  virtual void Pixel(int x, int y, Rgb color) = 0;
  // Solid rectangle [x1, x2) x [y1, y2), for clearing a background.
  virtual void FillRect(int x1, int y1, int x2, int y2, Rgb color) = 0;

  virtual void SetFontName(std::string_view name) = 0;
  virtual void SetFontColor(Rgb color) = 0;
  virtual void SetFontSize(int points) = 0;
  virtual void SetFontBold(bool bold) = 0;
  // Letters drawn from now on are `x` times as wide and `y` times as tall as the font's size
  // gives them: the large font, whose factors also move every text position (1 and 1 normally).
  virtual void SetFontScale(float x, float y) = 0;
  virtual void TextOut(int x, int y, std::string_view text) = 0;  // top-left at (x, y)
  virtual int TextWidth(std::string_view text) = 0;
};

}  // namespace gearsim
