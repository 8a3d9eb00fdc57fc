// What the fuzz targets hold a solved gear to: a solve that did not raise the error flag has
// finite pivots, outputs and port openings; and the frame is drawn on the recording canvas
// whatever the state (the drawing clamps what it cannot show).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "model/guards.h"
#include "model/workspace.h"
#include "render/render_frame.h"
#include "render/steam_random.h"
#include "support/recording_canvas.h"

namespace gearsim::fuzz {

inline void SolveAndCheck(Workspace& ws) {
  ws.run.ErrorFlag = false;
  ws.gear->SolveGear(ws);
  ws.gear->ComputeValveEvents(ws);
  if (ws.run.ErrorFlag || !ws.run.ErrorCheckEnabled) return;
  // An unflagged result must be a result: run the same checks on a copy of the flag.
  RunState probe = ws.run;
  CheckSolveFinite(probe, ws.pivots, ws.out);
  CheckValvesFinite(probe, ws.valves);
  if (probe.ErrorFlag) std::abort();
}

inline void DrawFrame(Workspace& ws) {
  SolveAndMap(ws);
  testing::RecordingCanvas canvas;
  FrameCaptions captions;
  captions.date = "22 Dec 2026";
  captions.time = "06:00:00";
  // The steam dots from one fixed sequence, so that a finding replays.
  SteamRandom steady(nullptr);
  FrameServices services;
  services.dotRandom = &steady;
  RunFrame(ws, FrameStateOf(ws), canvas, captions, services);
}

}  // namespace gearsim::fuzz
