// The four valve-event diagrams, each drawn on a Canvas from the workspace's gear. The caller
// clears the canvas first. Each drawing sweeps the gear itself and leaves RevArmPos and
// DriverAngle as it found them.
#pragma once

#include "diagrams/rev_arm_set.h"
#include "model/canvas.h"
#include "model/workspace.h"

namespace gearsim {

// Each drawing sweeps a copy of the workspace, so it never moves the live gear; only the
// diagram state (ws.diagrams) comes back.

// Valve travel against crank angle, one curve per reverse-arm position of RevArmSet.
void DrawSineDiagram(Workspace& ws, Canvas& canvas, TextScale scale = {});
// Valve travel against percent piston travel: one oval per position.
void DrawOvalDiagram(Workspace& ws, Canvas& canvas, TextScale scale = {});
// Simulated indicator diagram with the cut-off of each end.
void DrawSteamDiagram(Workspace& ws, Canvas& canvas, TextScale scale = {});
// Port events against reverse-arm position, for the graph ws.diagrams.GraphDirection names
// ('R' draws the reverse graph, anything else the forward one).
void DrawPortDiagram(Workspace& ws, Canvas& canvas, TextScale scale = {});
// The port window's drawing for its current graph choice: 'B' draws the forward graph with the
// cycle schematic and the reverse graph over it; otherwise one graph.
void DrawPortWindow(Workspace& ws, Canvas& canvas, TextScale scale = {});

enum class DiagramKind { Sine, Oval, Steam, Port };
void DrawDiagram(DiagramKind kind, Workspace& ws, Canvas& canvas, TextScale scale = {});

}  // namespace gearsim
