// The main frame, in its fixed order. The steps that other parts of the program draw into the
// frame have their own functions here, called from their place in that order.
#include "render/render_frame.h"

#include <ctime>

#include "gearsim_version.h"
#include "model/presentation.h"
#include "render/dimension_graphic.h"
#include "render/dynamic_panel.h"
#include "render/error_indicator.h"
#include "render/gear_drawing.h"
#include "render/measuring_drawing.h"
#include "render/screen_data.h"
#include "render/steam.h"

namespace gearsim {

namespace {

constexpr std::string_view kVersion = "Version " GEARSIM_VERSION;
constexpr int kFrameFontPoints = 8;

// The undo line of the dynamic variables, while its display is on.
void DrawUndoLine(const Workspace& ws, Canvas& canvas) {
  gearsim::DrawUndoLine(canvas, ws.dynamic, DynamicPanelPlace::MainWindow, ws.display.FontScaleX,
                        ws.display.FontScaleY);
}

// The pivot data list and the pick prompts.
void DrawPivotData(const Workspace& ws, Canvas& canvas) {
  DrawPivotDataList(ws, canvas);
  DrawPickPrompts(ws.lines, ws.display, canvas);
}

// The dynamic-variables panel.
void DrawDynamicVariables(const Workspace& ws, Canvas& canvas) {
  DrawDynamicSlots(canvas, ws.dynamic, DynamicPanelPlace::MainWindow, ws.display.FontScaleX,
                   ws.display.FontScaleY);
}

// The system clock as text, for callers that give none.
void FillClock(FrameCaptions& captions) {
  if (!captions.date.empty() || !captions.time.empty()) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return;
  char buf[64];
  if (std::strftime(buf, sizeof buf, "%x", &local) > 0) captions.date = buf;
  if (std::strftime(buf, sizeof buf, "%X", &local) > 0) captions.time = buf;
}

void SetCaptions(const Workspace& ws, FrameCaptions& captions) {
  FillClock(captions);
  const std::string tail = ws.DataSetName + "     " + captions.date + "   " + captions.time +
                           "   " + std::string(kVersion);
  const CaptionHeads& heads = ws.gear->Presentation().frame.captions;
  captions.main = std::string(heads.main) + tail;
  captions.sine = std::string(heads.sine) + tail;
  captions.oval = std::string(heads.oval) + tail;
  captions.steam = std::string(heads.steam) + tail;
  captions.port = std::string(heads.port) + tail;
  captions.dataTable = std::string(heads.dataTable) + tail;
}

// The frame's own pen and font. The steps drawn by other parts may set their own; the frame's
// steps set these again before they draw, so that nothing leaks from one step into the next.
void FramePen(const DisplayState& display, Canvas& canvas) {
  canvas.SetPenWidth(display.LineWidth);
  canvas.SetPenStyle(PenStyle::Solid);
  canvas.SetPenColor(colors::kBlack);
}

void FrameFont(const DisplayState& display, Canvas& canvas) {
  canvas.SetFontName(kDefaultUiFont);
  canvas.SetFontScale(display.FontScaleX, display.FontScaleY);
  canvas.SetFontSize(kFrameFontPoints);
  canvas.SetFontBold(false);
  canvas.SetFontColor(colors::kBlack);
}

}  // namespace

void AdvanceFrame(const Workspace& ws, const FrameState& moved, const FrameServices& services) {
  const DisplayState& display = ws.display;
  if (display.SteamDisplayOn) AdvanceSteam(moved.steam, ws, services);
  PlaceRevArmPivots(ws.gear->Presentation().frame.gears, display, ws.run, moved.pivots);
  if (display.ScreenDataOn) {
    SilentSoundPort silence;
    AdvanceErrorIndicator(moved.run, moved.steam,
                          services.sound != nullptr ? *services.sound : silence);
    AdvanceCutOffs(moved.display, ws.valves, ws.run.StepAngle);
  }
}

void RenderFrame(const Workspace& ws, Canvas& canvas, FrameCaptions& captions,
                 const FrameServices& services) {
  const DisplayState& display = ws.display;
  FramePen(display, canvas);
  FrameFont(display, canvas);

  if (display.SteamDisplayOn) DrawSteam(canvas, ws, services);

  FramePen(display, canvas);
  SetCaptions(ws, captions);

  for (const GearDrawing& gear : ws.gear->Presentation().frame.gears)
    if (GearShown(display, gear.shownBy)) DrawGearSteps(ws, canvas, gear.steps);

  DrawLinesOverlay(ws, canvas);  // the lines and circles, over the gears

  if (display.ScreenDataOn) {
    DrawUndoLine(ws, canvas);  // checks its own display switch
    FrameFont(display, canvas);
    DrawScreenData(ws, canvas);
    DrawPivotData(ws, canvas);
    FrameFont(display, canvas);
    DrawCutOffs(ws, canvas);
    DrawRefPoints(ws, canvas);  // checks RefPtsOn
    DrawDynamicVariables(ws, canvas);
  }

  DrawDimensionGraphic(ws, canvas);  // checks DimGraphicId
}

void FinishFrame(const Workspace& ws, const FrameState& moved) {
  AdvanceDimensionGraphic(moved.graphic, moved.view, ws);
}

void RunFrame(const Workspace& ws, const FrameState& moved, Canvas& canvas, FrameCaptions& captions,
              const FrameServices& services) {
  AdvanceFrame(ws, moved, services);
  RenderFrame(ws, canvas, captions, services);
  FinishFrame(ws, moved);
}

}  // namespace gearsim
