// Recording and replaying a frame's canvas calls.
#include "render/canvas_recording.h"

#include <algorithm>

namespace gearsim {

using Op = CanvasCall::Op;

// Each drawing call becomes one CanvasCall appended to calls_, with its integers in call order in
// `a` and any colour, scale or text in fields of their own. Replay reads the same places back to
// make the calls on another canvas, so an operation's setter and its case there must agree. Text
// widths need a real font, so Measure fetches a second canvas on demand and the font setters keep
// it in step.
CanvasCall& CanvasRecording::Add(Op op, std::initializer_list<int> args) {
  CanvasCall& c = calls_.emplace_back();
  c.op = op;
  // Copies at most the eight integers `a` holds, which Arc fills completely; unused places stay
  // zero, so equal calls compare equal.
  std::copy_n(args.begin(), std::min(args.size(), c.a.size()), c.a.begin());
  // The reference lasts only until the next Add, which may reallocate calls_, so callers fill in
  // colour, text or scale at once.
  return c;
}

void CanvasRecording::SetPenColor(Rgb color) { Add(Op::PenColor).color = color; }
void CanvasRecording::SetPenWidth(int width) { Add(Op::PenWidth, {width}); }
void CanvasRecording::SetPenStyle(PenStyle style) { Add(Op::PenStyle, {static_cast<int>(style)}); }
void CanvasRecording::MoveTo(int x, int y) { Add(Op::MoveTo, {x, y}); }
void CanvasRecording::LineTo(int x, int y) { Add(Op::LineTo, {x, y}); }
void CanvasRecording::Ellipse(int x1, int y1, int x2, int y2) {
  Add(Op::Ellipse, {x1, y1, x2, y2});
}
void CanvasRecording::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Add(Op::Arc, {x1, y1, x2, y2, x3, y3, x4, y4});
}
void CanvasRecording::Pixel(int x, int y, Rgb color) { Add(Op::Pixel, {x, y}).color = color; }
void CanvasRecording::FillRect(int x1, int y1, int x2, int y2, Rgb color) {
  Add(Op::FillRect, {x1, y1, x2, y2}).color = color;
}
Canvas& CanvasRecording::Measure() {
  // The canvas is requested once and its address kept, so it must outlive the measuring done here.
  if (measure_ == nullptr) {
    measure_ = &makeMeasure_();
    // Only settings actually made are passed on; for the rest the canvas keeps its own.
    if (fontName_) measure_->SetFontName(*fontName_);
    if (fontSize_) measure_->SetFontSize(*fontSize_);
    if (fontBold_) measure_->SetFontBold(*fontBold_);
    if (fontScale_) measure_->SetFontScale(fontScale_->first, fontScale_->second);
  }
  return *measure_;
}

void CanvasRecording::SetFontName(std::string_view name) {
  // Before the first measurement the name is only remembered, and Measure applies it later.
  if (measure_ != nullptr) measure_->SetFontName(name);
  fontName_ = std::string(name);
  Add(Op::FontName).text = name;
}
// Colour does not change a text's width, so the measuring canvas is not told.
void CanvasRecording::SetFontColor(Rgb color) { Add(Op::FontColor).color = color; }
void CanvasRecording::SetFontSize(int points) {
  if (measure_ != nullptr) measure_->SetFontSize(points);
  fontSize_ = points;
  Add(Op::FontSize, {points});
}
void CanvasRecording::SetFontBold(bool bold) {
  if (measure_ != nullptr) measure_->SetFontBold(bold);
  fontBold_ = bold;
  Add(Op::FontBold, {bold ? 1 : 0});
}
void CanvasRecording::SetFontScale(float x, float y) {
  if (measure_ != nullptr) measure_->SetFontScale(x, y);
  fontScale_ = std::pair{x, y};
  CanvasCall& c = Add(Op::FontScale);
  c.scaleX = x;
  c.scaleY = y;
}
void CanvasRecording::TextOut(int x, int y, std::string_view text) {
  Add(Op::TextOut, {x, y}).text = text;
}

void Replay(const std::vector<CanvasCall>& calls, Canvas& target) {
  for (const CanvasCall& c : calls) {
    const auto& a = c.a;
    switch (c.op) {
      case Op::PenColor: target.SetPenColor(c.color); break;
      case Op::PenWidth: target.SetPenWidth(a[0]); break;
      case Op::PenStyle: target.SetPenStyle(static_cast<PenStyle>(a[0])); break;
      case Op::MoveTo: target.MoveTo(a[0], a[1]); break;
      case Op::LineTo: target.LineTo(a[0], a[1]); break;
      case Op::Ellipse: target.Ellipse(a[0], a[1], a[2], a[3]); break;
      case Op::Arc: target.Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); break;
      case Op::Pixel: target.Pixel(a[0], a[1], c.color); break;
      case Op::FillRect: target.FillRect(a[0], a[1], a[2], a[3], c.color); break;
      case Op::FontName: target.SetFontName(c.text); break;
      case Op::FontColor: target.SetFontColor(c.color); break;
      case Op::FontSize: target.SetFontSize(a[0]); break;
      // Reverses the 1 or 0 stored by SetFontBold.
      case Op::FontBold: target.SetFontBold(a[0] != 0); break;
      case Op::FontScale: target.SetFontScale(c.scaleX, c.scaleY); break;
      case Op::TextOut: target.TextOut(a[0], a[1], c.text); break;
    }
  }
}

}  // namespace gearsim
