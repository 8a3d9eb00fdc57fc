// The four valve-event diagrams, each drawn on a Canvas from the workspace's gear. The caller
// clears the canvas first.
#pragma once

#include <optional>

#include "diagrams/rev_arm_set.h"
#include "model/canvas.h"
#include "model/workspace.h"

namespace gearsim {

// What the workspace keeps of a drawing: the position whose curve was drawn last, none when no
// curve was drawn.
struct DiagramDrawn {
  std::optional<float> lastPosition;
};

// Keeps what a drawing left in the diagram state: DiagramRevArmPos, which only the data file
// reads.
inline void KeepDrawn(DiagramState& diagrams, const DiagramDrawn& drawn) {
  if (drawn.lastPosition) diagrams.DiagramRevArmPos = *drawn.lastPosition;
}

// Each drawing sweeps a copy of the workspace's gear core and changes nothing of the workspace;
// what the workspace keeps of a drawing comes back as a DiagramDrawn (KeepDrawn).

// Valve travel against crank angle, one curve per reverse-arm position of RevArmSet.
DiagramDrawn DrawSineDiagram(const Workspace& ws, Canvas& canvas, TextScale scale = {});
// Valve travel against percent piston travel: one oval per position.
DiagramDrawn DrawOvalDiagram(const Workspace& ws, Canvas& canvas, TextScale scale = {});
// Simulated indicator diagram with the cut-off of each end.
DiagramDrawn DrawSteamDiagram(const Workspace& ws, Canvas& canvas, TextScale scale = {});
// Port events against reverse-arm position, for the graph ws.diagrams.GraphDirection names
// ('R' draws the reverse graph, anything else the forward one).
DiagramDrawn DrawPortDiagram(const Workspace& ws, Canvas& canvas, TextScale scale = {});
// The port window's drawing for its current graph choice: 'B' draws the forward graph with the
// cycle schematic and the reverse graph over it; otherwise one graph.
DiagramDrawn DrawPortWindow(const Workspace& ws, Canvas& canvas, TextScale scale = {});

enum class DiagramKind { Sine, Oval, Steam, Port };
DiagramDrawn DrawDiagram(DiagramKind kind, const Workspace& ws, Canvas& canvas,
                         TextScale scale = {});

}  // namespace gearsim
