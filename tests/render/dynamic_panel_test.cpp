// The dynamic-variables panel and the undo line at the main window's and a diagram's places,
// and their place in the main frame.
#include "render/dynamic_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "diagrams/diagrams.h"
#include "gears/chain/chain_ids.h"
#include "gears/gear_catalog.h"
#include "model/workspace.h"
#include "render/render_frame.h"
#include "support/recording_canvas.h"

namespace gearsim {
namespace {

using testing::Call;
using testing::RecordingCanvas;

const Call* FindText(const RecordingCanvas& c, const std::string& text) { return c.FindText(text); }

DynamicVariableState TwoSlotsOneUndo() {
  DynamicVariableState dv;
  dv.DynamicVariablesOn = dv.UndoLineOn = true;
  SelectDynamicVariable(dv, "Stroke", chain::kStroke, 3);
  SelectDynamicVariable(dv, "Driver Dia", chain::kDriverDia, 70);
  dv.EditModified = true;
  RecordUndo(dv, chain::kDriverDia, 69, 70, "Driver Dia");
  return dv;
}

TEST(DynamicPanel, MainWindowRowsLabelsAndValues) {
  RecordingCanvas c;
  DrawDynamicSlots(c, TwoSlotsOneUndo(), DynamicPanelPlace::MainWindow, 1, 1);
  const Call* label = FindText(c, "Driver Dia");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->args, (std::vector<int>{377, 71}));
  const Call* value = FindText(c, "70.000");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->args, (std::vector<int>{498, 71}));
  ASSERT_NE(FindText(c, "Stroke"), nullptr);
  EXPECT_EQ(FindText(c, " 3.000")->args, (std::vector<int>{498, 83}));
  // Empty slots show their placeholder.
  const Call* empty = FindText(c, std::string(kPlaceholderLabel));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->args, (std::vector<int>{377, 95}));
  EXPECT_EQ(label->fontColor, colors::kBlack);
}

TEST(DynamicPanel, DiagramRowsScaleWithTheLargeFontExceptTheTopRow) {
  RecordingCanvas c;
  DrawDynamicPanel(c, TwoSlotsOneUndo(), DynamicPanelPlace::Diagram, 1.27f, 1.22f);
  EXPECT_EQ(FindText(c, "Driver Dia")->args, (std::vector<int>{298, 2}));  // 235 * 1.27
  EXPECT_EQ(FindText(c, "Stroke")->args, (std::vector<int>{298, 17}));     // 14 * 1.22
  EXPECT_EQ(FindText(c, " 3.000")->args, (std::vector<int>{461, 17}));     // 363 * 1.27
  const Call* undo = FindText(c, " 1- Driver Dia 70.000 to 69.000" + std::string(46, ' '));
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->args, (std::vector<int>{190, 62}));  // (150, 51) scaled
}

TEST(DynamicPanel, NothingSelectedAsksForASelectionInRed) {
  for (auto place : {DynamicPanelPlace::MainWindow, DynamicPanelPlace::Diagram}) {
    DynamicVariableState dv;
    dv.DynamicVariablesOn = true;
    RecordingCanvas c;
    DrawDynamicSlots(c, dv, place, 1, 1);
    const auto texts = c.Texts();
    ASSERT_EQ(texts.size(), 3u);
    const int x = place == DynamicPanelPlace::MainWindow ? 377 : 235;
    const int y0 = place == DynamicPanelPlace::MainWindow ? 71 : 2;
    EXPECT_EQ(texts[0].text, std::string(31, '*'));
    EXPECT_EQ(texts[1].text, "* First Select Dimensions *");
    EXPECT_EQ(texts[2].text, std::string(31, '*'));
    EXPECT_EQ(texts[0].args, (std::vector<int>{x, y0}));
    EXPECT_EQ(texts[1].args[1], y0 + 10);
    EXPECT_EQ(texts[2].args[1], y0 + 24);
    for (const Call& t : texts) EXPECT_EQ(t.fontColor, colors::kRed);
    // The font is black again for whatever is drawn next.
    c.TextOut(0, 0, "next");
    EXPECT_EQ(c.Texts().back().fontColor, colors::kBlack);
  }
}

// Over a diagram's grid every text of the panel stands on a white box of its own width (the
// undo line's trailing blanks included), and all boxes come before the first text, so that no
// box cuts into a row drawn above it.
TEST(DynamicPanel, DiagramTextsStandOnWhiteBoxesPaintedFirst) {
  RecordingCanvas c;
  DrawDynamicPanel(c, TwoSlotsOneUndo(), DynamicPanelPlace::Diagram, 1, 1);
  std::vector<Call> boxes;
  bool textSeen = false;
  for (const Call& call : c.calls()) {
    if (call.op == testing::Op::Text) textSeen = true;
    if (call.op != testing::Op::FillRect) continue;
    EXPECT_FALSE(textSeen) << "a box painted over a text";
    EXPECT_EQ(call.pixelColor, colors::kWhite);
    boxes.push_back(call);
  }
  const std::vector<Call> texts = c.Texts();
  ASSERT_EQ(boxes.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int width = 6 * static_cast<int>(texts[i].text.size());  // the recording metric
    EXPECT_EQ(boxes[i].args, (std::vector<int>{texts[i].args[0], texts[i].args[1],
                                               texts[i].args[0] + width, texts[i].args[1] + 13}))
        << texts[i].text;
  }
  // The main window's panel lies on its own blank frame and needs no boxes.
  RecordingCanvas main;
  DrawDynamicSlots(main, TwoSlotsOneUndo(), DynamicPanelPlace::MainWindow, 1, 1);
  for (const Call& call : main.calls()) EXPECT_NE(call.op, testing::Op::FillRect);
}

TEST(DynamicPanel, SwitchedOffDrawsNothing) {
  DynamicVariableState dv = TwoSlotsOneUndo();
  dv.DynamicVariablesOn = dv.UndoLineOn = false;
  RecordingCanvas c;
  DrawDynamicPanel(c, dv, DynamicPanelPlace::Diagram, 1, 1);
  EXPECT_TRUE(c.Texts().empty());
}

TEST(DynamicPanel, MainFrameDrawsTheUndoLineAndThePanelWithTheScreenData) {
  auto gear = MakeGear("corvane");
  auto ws = std::make_unique<Workspace>(*gear);
  StartUp(*ws);
  ws->dynamic = TwoSlotsOneUndo();
  FrameCaptions captions;
  captions.date = "1/1/26";
  captions.time = "12:00:00";
  {
    RecordingCanvas c;
    SolveAndMap(*ws);
    RunFrame(*ws, FrameStateOf(*ws), c, captions);
    const Call* undo = FindText(c, " 1- Driver Dia 70.000 to 69.000");
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->args, (std::vector<int>{320, 128}));
    EXPECT_NE(FindText(c, "Driver Dia"), nullptr);
  }
  ws->display.ScreenDataOn = false;
  RecordingCanvas c;
  RunFrame(*ws, FrameStateOf(*ws), c, captions);
  EXPECT_EQ(FindText(c, "Driver Dia"), nullptr);
}

TEST(DynamicPanel, EveryDiagramEndsWithThePanelAndTheUndoLine) {
  auto gear = MakeGear("halvorn");
  auto ws = std::make_unique<Workspace>(*gear);
  StartUp(*ws);
  ws->dynamic = TwoSlotsOneUndo();
  for (DiagramKind kind :
       {DiagramKind::Sine, DiagramKind::Oval, DiagramKind::Steam, DiagramKind::Port}) {
    RecordingCanvas c;
    DrawDiagram(kind, *ws, c);
    const auto texts = c.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, " 1- Driver Dia 70.000 to 69.000" + std::string(46, ' '));
    ASSERT_NE(FindText(c, "Driver Dia"), nullptr);
    EXPECT_EQ(FindText(c, "Driver Dia")->args, (std::vector<int>{235, 2}));
    // With the large font the texts it moves (the panel, the undo line, the position list) are
    // drawn in its letters; the graph's texts, pinned to the graph's pixels, keep theirs.
    RecordingCanvas large;
    DrawDiagram(kind, *ws, large, {1.27f, 1.22f});
    for (const char* moved : {"Driver Dia", "Stroke"}) {
      const Call* t = large.FindText(moved);
      ASSERT_NE(t, nullptr) << moved;
      EXPECT_FLOAT_EQ(t->fontScaleX, 1.27f) << moved;
      EXPECT_FLOAT_EQ(t->fontScaleY, 1.22f) << moved;
    }
    EXPECT_FLOAT_EQ(large.Texts().back().fontScaleY, 1.22f);  // the undo line
    if (const Call* header = large.FindText("Reverse Arm Positions")) {
      EXPECT_FLOAT_EQ(header->fontScaleX, 1.27f);
    }
    for (const Call& t : large.Texts()) {
      if (t.text == "Scale =" || t.text == "Front" || t.text == "Rear") {
        EXPECT_FLOAT_EQ(t.fontScaleX, 1.0f) << t.text;
      }
    }
  }
}

}  // namespace
}  // namespace gearsim
