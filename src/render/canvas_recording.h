// A frame's drawing kept as the list of its canvas calls, so that a frame can be compared with
// the one before without drawing a pixel, and drawn only when it differs: replaying the calls on
// a canvas draws exactly what the frame drew on it.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/canvas.h"

namespace gearsim {

struct CanvasCall {
  enum class Op : unsigned char {
    PenColor,
    PenWidth,
    PenStyle,
    MoveTo,
    LineTo,
    Ellipse,
    Arc,
    Pixel,
    FillRect,
    FontName,
    FontColor,
    FontSize,
    FontBold,
    FontScale,
    TextOut,
  };
  Op op = Op::MoveTo;
  std::array<int, 8> a{};  // coordinates, widths, sizes and styles in call order
  Rgb color;               // pen, pixel, fill and font colours
  float scaleX = 1, scaleY = 1;
  std::string text;  // font name and text
  friend bool operator==(const CanvasCall&, const CanvasCall&) = default;
};

// Records the calls made on it. The size is the given one; text widths, which depend on the
// font, are asked of the canvas `measure` gives, asked for at the first width a frame needs (most
// frames need none) and given the font settings recorded until then and from then on.
class CanvasRecording final : public Canvas {
 public:
  CanvasRecording(int width, int height, std::function<Canvas&()> measure)
      : width_(width), height_(height), makeMeasure_(std::move(measure)) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  void SetPenColor(Rgb color) override;
  void SetPenWidth(int width) override;
  void SetPenStyle(PenStyle style) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void Pixel(int x, int y, Rgb color) override;
  void FillRect(int x1, int y1, int x2, int y2, Rgb color) override;
  void SetFontName(std::string_view name) override;
  void SetFontColor(Rgb color) override;
  void SetFontSize(int points) override;
  void SetFontBold(bool bold) override;
  void SetFontScale(float x, float y) override;
  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override { return Measure().TextWidth(text); }

  std::vector<CanvasCall> TakeCalls() { return std::move(calls_); }

 private:
  CanvasCall& Add(CanvasCall::Op op, std::initializer_list<int> args = {});

  Canvas& Measure();

  int width_, height_;
  std::function<Canvas&()> makeMeasure_;
  Canvas* measure_ = nullptr;
  // The font settings made before the measuring canvas is asked for (each only sets a state).
  std::optional<std::string> fontName_;
  std::optional<int> fontSize_;
  std::optional<bool> fontBold_;
  std::optional<std::pair<float, float>> fontScale_;
  std::vector<CanvasCall> calls_;
};

// Makes the recorded calls on the target, in order.
void Replay(const std::vector<CanvasCall>& calls, Canvas& target);

}  // namespace gearsim
