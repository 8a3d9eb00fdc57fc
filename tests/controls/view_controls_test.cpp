// The view controls: pan and zoom bars, "Norm", the presets and the pan-and-zoom item.
#include "controls/view_controls.h"

#include <gtest/gtest.h>

#include "controls/strip_program.h"
#include "model/presentation.h"

namespace gearsim {
namespace {

using testing::Program;
using C = StripControl;

TEST(ViewControls, ArrowAndTrackClicksPanAndZoom) {
  Program p("corvane");
  // A reference, so it follows the live view through the clicks, while start and before are copies
  // that keep the earlier values.
  ViewTransform& v = p.ws.view.current;
  const ViewTransform start = v;
  // An arrow click is one count, or 0.1 pixel. Setting 1 again counts as a change only because the
  // handler puts the bar back to 0 after each click.
  for (int i = 0; i < 10; ++i) p.controls.strip.SetPosition(C::SBPanHorz, 1);
  EXPECT_NEAR(v.ViewXOffset, start.ViewXOffset + 1, 1e-4) << "ten arrow clicks move one pixel";
  EXPECT_EQ(p.Position(C::SBPanHorz), 0) << "the bar returns to rest";
  EXPECT_TRUE(p.Enabled(C::NormVHZ));

  p.controls.strip.SetPosition(C::SBPanVert, 10);
  EXPECT_FLOAT_EQ(v.ViewYOffset, start.ViewYOffset - 1) << "a positive step moves the drawing up";

  // Two track clicks multiply the scale by 1.01 each and keep (320, 240) in place.
  const ViewTransform before = v;
  p.controls.strip.SetPosition(C::SBZoom, 10);
  p.controls.strip.SetPosition(C::SBZoom, 10);
  EXPECT_NEAR(v.ViewScale, before.ViewScale * 1.01 * 1.01, 1e-4);
  // Inverts screen = drawing * scale + offset to find the drawing point that lay under x = 320.
  // Mapping it through the new view must give 320 again, which shows that the zoom is centred
  // there.
  const double h = (320 - before.ViewXOffset) / before.ViewScale;
  EXPECT_NEAR(h * v.ViewScale + v.ViewXOffset, 320, 1e-3);
  const double vv = (240 - before.ViewYOffset) / before.ViewScale;
  EXPECT_NEAR(vv * v.ViewScale + v.ViewYOffset, 240, 1e-3);
}

TEST(ViewControls, ZoomLimitsTheScaleButNotTheOffsets) {
  Program p("corvane");
  ViewTransform& v = p.ws.view.current;
  v = {2990, 1000, 500};
  p.controls.strip.SetPosition(C::SBZoom, 10);
  EXPECT_EQ(v.ViewScale, 3000);
  // 2990 * 1.01 is 3019.9, so the scale is held at 3000, but the offsets move by the full 1.01: x
  // becomes 680 * 1.01 + 320 = 1006.8 and y becomes 260 * 1.01 + 240 = 502.6.
  EXPECT_NEAR(v.ViewXOffset, (1000 - 320) * 3019.9 / 2990 + 320, 1e-2);
  EXPECT_NEAR(v.ViewYOffset, (500 - 240) * 3019.9 / 2990 + 240, 1e-2);

  v = {0.5f, 0, 0};
  p.controls.strip.SetPosition(C::SBZoom, -10);
  EXPECT_EQ(v.ViewScale, 0.5f);
}

TEST(ViewControls, PresetsNormAndCapture) {
  Program p("halvorn");
  ViewState& view = p.ws.view;
  const ViewTransform home = view.HomeView;

  // A preset alone only recalls it.
  p.controls.view.PresetClick(3);
  EXPECT_EQ(view.current.ViewScale, 50);
  EXPECT_EQ(view.current.ViewXOffset, -572);
  EXPECT_EQ(view.current.ViewYOffset, 250);
  EXPECT_TRUE(p.Enabled(C::NormVHZ));

  // "P", a pan, then a preset: the preset keeps the view from before the pan.
  const ViewTransform captured = view.current;
  // Arms the capture; the disabled button shows that it is pending. The next preset click stores
  // the view in that preset and ends the capture.
  p.controls.view.Preset0Click();
  EXPECT_FALSE(p.Enabled(C::Preset0));
  p.controls.strip.SetPosition(C::SBPanHorz, 10);
  EXPECT_NE(view.current.ViewXOffset, captured.ViewXOffset);
  p.controls.view.PresetClick(5);
  // The stored view is the one from before the pan, and the preset is then recalled, so the pan
  // disappears from the current view too.
  EXPECT_EQ(view.PresetTable[5].ViewXOffset, captured.ViewXOffset);
  EXPECT_EQ(view.current.ViewXOffset, captured.ViewXOffset);
  EXPECT_TRUE(p.Enabled(C::Preset0));

  // Without "P" pressed again, the next preset is not overwritten.
  p.controls.view.PresetClick(6);
  EXPECT_EQ(view.PresetTable[6].ViewXOffset, -10260);

  // Arms a second capture so that Norm has one to cancel. Besides restoring the home view, Norm
  // must leave no capture waiting for a later preset click.
  p.controls.view.Preset0Click();
  p.controls.view.NormVHZClick();
  EXPECT_EQ(view.current.ViewScale, home.ViewScale);
  EXPECT_EQ(view.current.ViewXOffset, home.ViewXOffset);
  EXPECT_FALSE(p.Enabled(C::NormVHZ));
  EXPECT_TRUE(p.Enabled(C::Preset0)) << "Norm ends the capture";
}

TEST(ViewControls, PanZoomItemShowsAndHidesTheBars) {
  Program p("corvane");
  p.controls.view.SetPanZoomClick();
  EXPECT_EQ(p.controls.strip.Command(MainCommand::SetPanZoom).caption, "SetP&anZoom Off");
  p.controls.view.SetPanZoomClick();
  // The caption offers the next action and does not name the present state: it reads On while the
  // bars are hidden.
  EXPECT_EQ(p.controls.strip.Command(MainCommand::SetPanZoom).caption, "SetP&anZoom On");
  for (C bar : {C::SBPanVert, C::SBPanHorz, C::SBZoom}) EXPECT_FALSE(p.Visible(bar));
  p.controls.view.SetPanZoomClick();
  for (C bar : {C::SBPanVert, C::SBPanHorz, C::SBZoom}) EXPECT_TRUE(p.Visible(bar));
}

}  // namespace
}  // namespace gearsim
