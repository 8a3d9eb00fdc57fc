// A Canvas that records every call, so that a test can say "the main rod is a red line from
// pivot 2 to pivot 3" without comparing pixels.
#pragma once

#include <string>
#include <vector>

#include "model/canvas.h"

namespace gearsim::testing {

enum class Op { MoveTo, LineTo, Ellipse, Arc, Pixel, FillRect, Text };

struct Call {
  Op op;
  std::vector<int> args;  // coordinates in call order
  std::string text;       // TextOut only
  // Pen and font state at the time of the call.
  Rgb penColor;
  int penWidth = 1;
  PenStyle penStyle = PenStyle::Solid;
  Rgb fontColor;
  int fontSize = 8;
  bool fontBold = false;
  float fontScaleX = 1, fontScaleY = 1;
  std::string fontName;
  Rgb pixelColor;  // Pixel and FillRect
};

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(int width = 1280, int height = 1024) : width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetPenColor(Rgb c) override { state_.penColor = c; }
  void SetPenWidth(int w) override { state_.penWidth = w; }
  void SetPenStyle(PenStyle s) override { state_.penStyle = s; }
  void MoveTo(int x, int y) override { Add(Op::MoveTo, {x, y}); }
  void LineTo(int x, int y) override { Add(Op::LineTo, {x, y}); }
  void Ellipse(int x1, int y1, int x2, int y2) override { Add(Op::Ellipse, {x1, y1, x2, y2}); }
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
    Add(Op::Arc, {x1, y1, x2, y2, x3, y3, x4, y4});
  }
  void Pixel(int x, int y, Rgb c) override {
    Add(Op::Pixel, {x, y});
    calls_.back().pixelColor = c;
  }
  void FillRect(int x1, int y1, int x2, int y2, Rgb c) override {
    Add(Op::FillRect, {x1, y1, x2, y2});
    calls_.back().pixelColor = c;
  }
  void SetFontName(std::string_view n) override { state_.fontName = std::string(n); }
  void SetFontColor(Rgb c) override { state_.fontColor = c; }
  void SetFontSize(int p) override { state_.fontSize = p; }
  void SetFontBold(bool b) override { state_.fontBold = b; }
  void SetFontScale(float x, float y) override {
    state_.fontScaleX = x;
    state_.fontScaleY = y;
  }
  void TextOut(int x, int y, std::string_view t) override {
    Add(Op::Text, {x, y});
    calls_.back().text = std::string(t);
  }
  // A fixed advance per character keeps text layout in tests predictable.
  int TextWidth(std::string_view t) override { return 6 * static_cast<int>(t.size()); }

  const std::vector<Call>& calls() const { return calls_; }
  void Clear() { calls_.clear(); }

  // Line segments as (x1, y1, x2, y2), each from the current point of a MoveTo/LineTo run.
  struct Segment {
    int x1, y1, x2, y2;
    Rgb color;
    int width;
  };
  std::vector<Segment> Segments() const {
    std::vector<Segment> out;
    int cx = 0, cy = 0;
    for (const Call& c : calls_) {
      if (c.op == Op::MoveTo) {
        cx = c.args[0];
        cy = c.args[1];
      } else if (c.op == Op::LineTo) {
        out.push_back({cx, cy, c.args[0], c.args[1], c.penColor, c.penWidth});
        cx = c.args[0];
        cy = c.args[1];
      }
    }
    return out;
  }
  // The first TextOut of `text`, at (x, y) when those are given (not negative); nullptr if none.
  const Call* FindText(std::string_view text, int x = -1, int y = -1) const {
    for (const Call& c : calls_)
      if (c.op == Op::Text && c.text == text && (x < 0 || c.args[0] == x) &&
          (y < 0 || c.args[1] == y))
        return &c;
    return nullptr;
  }
  std::vector<Call> Texts() const {
    std::vector<Call> out;
    for (const Call& c : calls_)
      if (c.op == Op::Text) out.push_back(c);
    return out;
  }

 private:
  void Add(Op op, std::vector<int> args) {
    Call c = state_;
    c.op = op;
    c.args = std::move(args);
    calls_.push_back(std::move(c));
  }

  int width_;
  int height_;
  Call state_{Op::MoveTo, {}, {}, colors::kBlack, 1, PenStyle::Solid, colors::kBlack, 8, false, 1,
              1,          {}, {}};
  std::vector<Call> calls_;
};

}  // namespace gearsim::testing
