// The dimension graphic on a RecordingCanvas: every entry of both gears' tables through one whole
// graphic, the blink, the views and the zoom, the mouse press, the label under the large font,
// and entries that name points outside the gear's tables.
#include "render/dimension_graphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gears/chain/chain_ids.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/gear_catalog.h"
#include "model/presentation.h"
#include "render/render_frame.h"
#include "support/recording_canvas.h"

namespace gearsim {
namespace {

using testing::RecordingCanvas;

// Every graphic id the small buttons of the gear's two dialogs ask for.
std::vector<int> DialogGraphicIds(const GearModel& gear) {
  std::vector<int> ids;
  const DimensionDialogs& d = gear.Presentation().dimensionDialogs;
  for (const DimensionField& f : d.frame.fields) ids.push_back(f.GraphicId(false));
  for (const DimensionField& f : d.cylinder.fields) ids.push_back(f.GraphicId(true));
  return ids;
}

// The user's own view before the graphic, unlike any view of the tables.
constexpr ViewTransform kUserView{21.5f, 123, 345};

struct Graphic {
  explicit Graphic(std::string_view key) : Graphic(MakeGear(key)) {}
  explicit Graphic(std::unique_ptr<GearModel> g) : gear(std::move(g)), ws(*gear) {
    StartUp(ws);
    ws.view.current = kUserView;
    SolveAndMap(ws);
  }
  // One frame of the graphic: the tick maps the pivots with the view in force, then draws.
  GraphicDialogRequest Frame(bool solve = true) {
    if (solve) SolveAndMap(ws);
    canvas.Clear();
    DrawDimensionGraphic(ws, canvas);
    AdvanceDimensionGraphic(ws.graphic, ws.view, ws);
    return TakeDialogRequest(ws.graphic);
  }
  // The dimension's lines once the graphic of `id` has run its first two frames.
  std::vector<RecordingCanvas::Segment> LinesAfterTwoFrames(int id) {
    StartDimensionGraphic(ws.graphic, id);
    Frame();
    Frame();
    return Lines();
  }
  // Line segments of width 3: the dimension's lines (the hourglass is drawn in widths 2 and 1).
  std::vector<RecordingCanvas::Segment> Lines() const {
    std::vector<RecordingCanvas::Segment> out;
    for (const auto& s : canvas.Segments())
      if (s.width == 3) out.push_back(s);
    return out;
  }
  int HourglassSegments() const {
    int n = 0;
    for (const auto& s : canvas.Segments()) n += s.width < 3 ? 1 : 0;
    return n;
  }
  std::unique_ptr<GearModel> gear;
  Workspace ws;
  RecordingCanvas canvas;
};

int SegmentsOf(const DimensionGraphicEntry& e) { return e.count - 1 - (e.secondRun > 0 ? 1 : 0); }

class EveryEntry : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryEntry, RunsOneWholeGraphicAndGivesBackTheViewAndTheDialog) {
  const auto probe = MakeGear(GetParam());
  const std::vector<int> ids = DialogGraphicIds(*probe);
  ASSERT_FALSE(ids.empty());
  for (const int id : ids) {
    SCOPED_TRACE("graphic " + std::to_string(id));
    Graphic g(GetParam());
    const DimensionGraphicEntry* e = FindDimensionGraphic(*g.gear, id);
    ASSERT_NE(e, nullptr) << "every small button has its entry";
    StartDimensionGraphic(g.ws.graphic, id);

    EXPECT_EQ(g.Frame(), GraphicDialogRequest::Close);
    EXPECT_EQ(g.ws.graphic.ReopenFrameDialog, id < 100);
    EXPECT_EQ(g.ws.view.SavedView.ViewScale, kUserView.ViewScale);
    EXPECT_EQ(g.HourglassSegments(), 23);
    // The table's view, at the start zoom its own numbers; the offsets stay where it gives none.
    const ViewTransform& v = g.ws.view.current;
    switch (e->view.kind) {
      case GraphicViewKind::Keep:
        EXPECT_EQ(v.ViewScale, kUserView.ViewScale);
        EXPECT_EQ(v.ViewXOffset, kUserView.ViewXOffset);
        break;
      case GraphicViewKind::ScaleOnly:
        EXPECT_FLOAT_EQ(v.ViewScale, e->view.scale);
        EXPECT_EQ(v.ViewXOffset, kUserView.ViewXOffset);
        EXPECT_EQ(v.ViewYOffset, kUserView.ViewYOffset);
        break;
      case GraphicViewKind::Full:
        EXPECT_FLOAT_EQ(v.ViewScale, e->view.scale);
        EXPECT_EQ(v.ViewXOffset, e->view.xOffset);
        EXPECT_EQ(v.ViewYOffset, e->view.yOffset);
        break;
    }

    // From the second frame every pivot is in the new view; the lines are red, three wide, and
    // the label is in large type at the top left.
    g.Frame();
    const auto lines = g.Lines();
    ASSERT_EQ(static_cast<int>(lines.size()), SegmentsOf(*e));
    const Rgb first = lines[0].color;
    EXPECT_EQ(first, colors::kRed);
    if (!e->twoColour) {
      for (const auto& s : lines) EXPECT_EQ(s.color, colors::kRed);
    } else {
      // Red to mid gear, black beyond it.
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[1].color, colors::kBlack);
    }
    const auto* label = g.canvas.FindText(e->label, 30, 75);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fontSize, 14);
    EXPECT_EQ(label->fontColor, colors::kBlack);

    g.Frame(false);
    g.Frame(false);  // frame 4: the black half of the blink
    ASSERT_FALSE(g.Lines().empty());
    EXPECT_EQ(g.Lines()[0].color, colors::kBlack);

    for (int frame = 5; frame <= 1000; ++frame)
      ASSERT_EQ(g.Frame(false), GraphicDialogRequest::Close) << frame;
    EXPECT_EQ(g.ws.graphic.DimGraphicId, id);
    EXPECT_EQ(g.Frame(false), GraphicDialogRequest::Reopen);  // frame 1001 ends it
    EXPECT_EQ(g.ws.graphic.DimGraphicId, 0);
    EXPECT_EQ(g.ws.graphic.DimGraphicFrames, 0);
    EXPECT_EQ(g.ws.graphic.DimGraphicBlink, 0);
    EXPECT_EQ(g.ws.view.current.ViewScale, kUserView.ViewScale);
    EXPECT_EQ(g.ws.view.current.ViewXOffset, kUserView.ViewXOffset);
    EXPECT_EQ(g.ws.view.current.ViewYOffset, kUserView.ViewYOffset);
    // Idle again: nothing is drawn and nothing asked of the window.
    EXPECT_EQ(g.Frame(false), GraphicDialogRequest::None);
    EXPECT_TRUE(g.canvas.calls().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(BothGears, EveryEntry, ::testing::Values("corvane", "halvorn"));

TEST(DimensionGraphic, APressEndsItAtTheNextFrameButNotBeforeItHasStarted) {
  Graphic g("corvane");
  StartDimensionGraphic(g.ws.graphic, chain::kValveRockerUpper);
  EndDimensionGraphic(g.ws.graphic);  // no frame yet: the user's view is not saved
  for (int frame = 1; frame <= 10; ++frame) EXPECT_EQ(g.Frame(), GraphicDialogRequest::Close);
  EndDimensionGraphic(g.ws.graphic);
  EXPECT_EQ(g.Frame(), GraphicDialogRequest::Reopen);  // frame 11
  EXPECT_EQ(g.ws.graphic.DimGraphicId, 0);
  EXPECT_EQ(g.ws.view.current.ViewXOffset, kUserView.ViewXOffset);
  EndDimensionGraphic(g.ws.graphic);  // idle: a press changes nothing
  EXPECT_EQ(g.ws.graphic.DimGraphicFrames, 0);
}

TEST(DimensionGraphic, WorkedLines) {
  // Graphics that are lines between pivots, each from its first pivot to its second.
  struct PivotLines {
    const char* gear;
    int id;
    std::vector<std::pair<int, int>> lines;
  };
  const PivotLines pivotLines[] = {
      // The outside main rod, crank pin to crosshead.
      {"corvane", chain::kOutsideMainRod, {{chain::kRightCrankPin, chain::kRightCrosshead}}},
      // The long link of the conjugated gear's centre valve: two separate lines.
      {"halvorn",
       conjugated::kCentValveLongLink,
       {{conjugated::kCentValveDrive, conjugated::kLongLinkLower},
        {conjugated::kLongLinkUpper, conjugated::kLever11Right}}},
  };
  for (const PivotLines& c : pivotLines) {
    SCOPED_TRACE(c.id);
    Graphic g(c.gear);
    StartDimensionGraphic(g.ws.graphic, c.id);
    g.Frame();
    const auto lines = g.Lines();
    ASSERT_EQ(lines.size(), c.lines.size());
    const PivotTable& p = g.ws.pivots;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const auto [from, to] = c.lines[i];
      EXPECT_EQ(lines[i].x1, p.X[from]);
      EXPECT_EQ(lines[i].y1, p.Y[from]);
      EXPECT_EQ(lines[i].x2, p.X[to]);
      EXPECT_EQ(lines[i].y2, p.Y[to]);
    }
  }
  {
    // The driving wheel's diameter: a vertical line through the axle, one diameter long at the
    // zoomed scale of 18.9.
    Graphic g("corvane");
    const auto lines = g.LinesAfterTwoFrames(chain::kDriverDia);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x1, g.ws.pivots.X[chain::kDriverAxle]);
    EXPECT_EQ(lines[0].x2, g.ws.pivots.X[chain::kDriverAxle]);
    EXPECT_NEAR(lines[0].y1 - lines[0].y2, GetDimension(g.ws, chain::kDriverDia) * 18.9, 1.0);
  }
  {
    // The normal reverse-arm limit: from mid gear − Norm to mid gear + Norm, 5 pixels under the
    // conjugated gear's reverse-arm point.
    Graphic g("halvorn");
    const auto lines = g.LinesAfterTwoFrames(conjugated::kRevArmToCentNorm);
    ASSERT_EQ(lines.size(), 2u);
    const ViewTransform& v = g.ws.view.current;
    const double c = g.ws.run.RevArmCentre, n = GetDimension(g.ws, conjugated::kRevArmToCentNorm);
    EXPECT_EQ(lines[0].x1, RoundToScreen((c - n) * v.ViewScale + v.ViewXOffset));
    EXPECT_EQ(lines[0].x2, RoundToScreen(c * v.ViewScale + v.ViewXOffset));
    EXPECT_EQ(lines[1].x2, RoundToScreen((c + n) * v.ViewScale + v.ViewXOffset));
    EXPECT_EQ(lines[0].y1, g.ws.pivots.Y[conjugated::kReachRodEnd] + 5);
  }
}

// A larger graphic zoom shows more of the gear around the part: the table's picture is scaled
// about the zoom centre, which shows the same model point at every zoom, frame after frame.
TEST(DimensionGraphic, GraphicZoomScalesEveryViewAboutTheZoomCentreAndABadZoomKeepsTheView) {
  struct Case {
    const char* gear;
    int id;
  };
  for (const Case c :
       {Case{"corvane", 37} /* 55; -900; 350 */, Case{"halvorn", 3} /* 18.9 alone */}) {
    SCOPED_TRACE(c.id);
    std::vector<ModelPoint> centres;
    std::vector<float> scales;
    for (const float zoom : {7.5f, 15.0f, 30.0f}) {
      Graphic g(c.gear);
      g.ws.view.GraphicZoom = zoom;
      StartDimensionGraphic(g.ws.graphic, c.id);
      for (int frame = 0; frame < 3; ++frame) g.Frame();
      const ViewTransform& v = g.ws.view.current;
      centres.push_back(MapToModel(v, static_cast<std::int32_t>(kZoomCentreX),
                                   static_cast<std::int32_t>(kZoomCentreY)));
      scales.push_back(v.ViewScale);
    }
    EXPECT_FLOAT_EQ(scales[1], scales[0] / 2);
    EXPECT_FLOAT_EQ(scales[2], scales[0] / 4);
    for (const ModelPoint& m : centres) {
      EXPECT_NEAR(m.h, centres[0].h, 1e-3);
      EXPECT_NEAR(m.v, centres[0].v, 1e-3);
    }
  }
  // At the start zoom the table's view is used as it stands.
  Graphic g("corvane");
  StartDimensionGraphic(g.ws.graphic, chain::kValveRockerUpper);
  g.Frame();
  EXPECT_EQ(g.ws.view.current.ViewScale, 55);
  EXPECT_EQ(g.ws.view.current.ViewXOffset, -900);
  EXPECT_EQ(g.ws.view.current.ViewYOffset, 350);

  // A zoom of 0 (or NaN) read from a data file would give an infinite or NaN scale.
  for (const float zoom : {0.0f, std::numeric_limits<float>::quiet_NaN(), 1e-40f}) {
    Graphic bad("halvorn");
    bad.ws.view.GraphicZoom = zoom;
    StartDimensionGraphic(bad.ws.graphic, conjugated::kDriverDia);
    bad.Frame();
    EXPECT_EQ(bad.ws.view.current.ViewScale, kUserView.ViewScale) << zoom;
    EXPECT_EQ(bad.ws.view.current.ViewXOffset, kUserView.ViewXOffset) << zoom;
  }
}

TEST(DimensionGraphic, TheLabelFollowsTheLargeFontAndTheHourglassStays) {
  Graphic g("halvorn");
  g.ws.display.FontScaleX = 1.27f;
  g.ws.display.FontScaleY = 1.22f;
  StartDimensionGraphic(g.ws.graphic, conjugated::kMainRodLength);
  g.Frame();
  EXPECT_NE(g.canvas.FindText("Main Rod Length", 38, 92), nullptr);
  const auto segs = g.canvas.Segments();
  ASSERT_FALSE(segs.empty());
  EXPECT_EQ(segs[0].x1, 20);
  EXPECT_EQ(segs[0].y1, 100);
}

// The reference points' band of the control strip (x < 247, y 72 to 124, times the factors)
// covers the label's and the hourglass's own places: with the points on, both lie below it and
// clear of the pivot data list (x < 100 from y 128), at either font.
TEST(DimensionGraphic, WithTheReferencePointsTheLabelAndHourglassLeaveTheirBand) {
  for (const float fx : {1.0f, 1.27f}) {
    const float fy = fx == 1 ? 1.0f : 1.22f;
    Graphic g("halvorn");
    g.ws.display.FontScaleX = fx;
    g.ws.display.FontScaleY = fy;
    g.ws.measure.RefPtsOn = true;
    StartDimensionGraphic(g.ws.graphic, conjugated::kMainRodLength);
    g.Frame();
    const auto round = [](double v) { return static_cast<int>(std::lround(v)); };
    const int bandRight = round(247 * fx), bandBottom = round(124 * fy);
    const auto* label = g.canvas.FindText("Main Rod Length", round(110 * fx), round(147 * fy));
    EXPECT_NE(label, nullptr) << fx;
    for (const auto& s : g.canvas.Segments()) {
      if (s.width == 3) continue;  // the dimension's own lines lie on the gear
      for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
        EXPECT_FALSE(x < bandRight && y < bandBottom) << fx << ": " << x << "," << y;
        EXPECT_GE(x, std::lround(100 * fx)) << fx;
      }
    }
  }
}

TEST(DimensionGraphic, AnIdWithoutEntryShowsTheHourglassOnly) {
  Graphic g("halvorn");
  StartDimensionGraphic(g.ws.graphic, 177);
  g.Frame();
  EXPECT_EQ(g.HourglassSegments(), 23);
  EXPECT_TRUE(g.Lines().empty());
  EXPECT_TRUE(g.canvas.Texts().empty());
  EXPECT_FALSE(g.ws.graphic.ReopenFrameDialog);  // ids from 100 belong to the cylinder dialog
}

// A gear whose graphic table names points outside its pivot and outline tables.
class BadTableGear final : public GearModel {
 public:
  BadTableGear() : real_(MakeGear("corvane")), presentation_(real_->Presentation()) {
    presentation_.dimensionGraphic = kBadEntries;
  }
  std::string_view Key() const override { return real_->Key(); }
  int PivotCount() const override { return real_->PivotCount(); }
  std::string_view PivotName(int i) const override { return real_->PivotName(i); }
  std::span<const DimensionInfo> FrameDimensions() const override {
    return real_->FrameDimensions();
  }
  std::span<const DimensionInfo> CylinderDimensions() const override {
    return real_->CylinderDimensions();
  }
  int RevArmToCentNormId() const override { return real_->RevArmToCentNormId(); }
  int RevArmToCentMaxId() const override { return real_->RevArmToCentMaxId(); }
  ViewTransform DefaultView() const override { return real_->DefaultView(); }
  float DefaultSearchTolerance() const override { return real_->DefaultSearchTolerance(); }
  int ForwardSense() const override { return real_->ForwardSense(); }
  const CylinderTable& Cylinders() const override { return real_->Cylinders(); }
  void ResetFrameDimensions(GearCore& ws) const override { real_->ResetFrameDimensions(ws); }
  void ResetCylinderDimensions(GearCore& ws) const override { real_->ResetCylinderDimensions(ws); }
  void MidGearPosition(GearCore& ws) const override { real_->MidGearPosition(ws); }
  const GearPresentation& Presentation() const override { return presentation_; }
  const DataFileLayout& FileLayout() const override { return real_->FileLayout(); }
  void SolveGear(GearCore& ws) const override { real_->SolveGear(ws); }
  void ComputeValveEvents(GearCore& ws) const override { real_->ComputeValveEvents(ws); }
  void ComputeFixedOutline(const GearCore& core, const ViewTransform& view,
                           Outlines& outline) const override {
    real_->ComputeFixedOutline(core, view, outline);
  }
  void ComputeMovingOutline(const GearCore& core, const ViewTransform& view,
                            Outlines& outline) const override {
    real_->ComputeMovingOutline(core, view, outline);
  }

 private:
  static constexpr DimensionGraphicEntry kBadEntries[] = {
      graphic::Entry(1, "pivot 90", graphic::Keep(), {graphic::Pv(2), graphic::Pv(90)}),
      graphic::Entry(2, "pivot -1", graphic::Keep(),
                     {graphic::Pv(2), graphic::Map(graphic::H(-1), graphic::V(2))}),
      graphic::Entry(3, "fixed 58", graphic::Keep(), {graphic::Fp(0), graphic::Fp(58)}),
      graphic::Entry(
          4, "moving 120", graphic::Keep(),
          {graphic::Pt(graphic::HalfWay(graphic::M(0), 1, graphic::M(120), graphic::M(1)),
                       graphic::Of(graphic::P(2))),
           graphic::Pv(3)}),
      graphic::Entry(5, "good", graphic::Keep(), {graphic::Pv(2), graphic::Pv(3)}),
  };
  std::unique_ptr<GearModel> real_;
  GearPresentation presentation_;
};

TEST(DimensionGraphic, AnEntryNamingAPointOutsideTheTablesDrawsNoLines) {
  for (int id = 1; id <= 5; ++id) {
    SCOPED_TRACE(id);
    Graphic g(std::make_unique<BadTableGear>());
    StartDimensionGraphic(g.ws.graphic, id);
    g.Frame();
    EXPECT_EQ(g.Lines().size(), id == 5 ? 1u : 0u);
    EXPECT_EQ(g.HourglassSegments(), 23);
  }
}

// The largest beat count one revolution reaches, with or without a graphic running.
int LargestBeatCount(bool graphic, RecordingCanvas& canvas) {
  const auto gear = MakeGear("corvane");
  Workspace ws(*gear);
  StartUp(ws);
  ws.display.SteamDisplayOn = true;
  if (graphic) StartDimensionGraphic(ws.graphic, chain::kOutsideMainRod);
  FrameCaptions captions;
  int largest = 0;
  for (int tick = 0; tick < 36; ++tick) {
    SolveAndMap(ws);
    canvas.Clear();
    RunFrame(ws, FrameStateOf(ws), canvas, captions);
    for (const int counter : ws.steam.BeatCounter) largest = std::max(largest, counter);
    ws.run.DriverAngle += 10;
  }
  return largest;
}

TEST(DimensionGraphic, RenderFrameDrawsItLastAndStopsTheBeatCount) {
  RecordingCanvas canvas;
  EXPECT_GT(LargestBeatCount(false, canvas), 0);
  EXPECT_EQ(LargestBeatCount(true, canvas), 0);
  EXPECT_EQ(canvas.calls().back().text, "R/L Main Rod Length");
}

}  // namespace
}  // namespace gearsim
