// The port open/close diagram: for 19 reverse-arm positions from mid gear to the maximum, the
// percent of piston travel at which each of the eight port events happens, each event joined
// into a line through the rows; over the forward graph a schematic of one steam cycle.
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "diagrams/diagram_frame.h"
#include "diagrams/diagrams.h"
#include "diagrams/port_events.h"
#include "model/text_format.h"

namespace gearsim {

namespace {

// Sweeps the driver through a full turn for each row of reverse-arm positions and marks where the
// port openings cross zero. DrawPortGraph solves the gear step by step and hands neighbouring
// samples to DetectPortEvents, whose callback joins each event to its last occurrence and keeps
// four front-port events of one row for the cycle schematic. The schematic therefore has to wait
// until the rows are done. DrawPortDiagram draws a single graph, DrawPortWindow adds the case of
// both, and DrawDiagram picks among the four diagram kinds.
constexpr int kRows = 19;
constexpr int kStepsPerRow = 90;  // steps 1..90 after the start sample, 4 degrees each
// Row 13 lies at 13/18 of the way from the centre to the maximum, about 72 %.
constexpr int kSchematicRow = 13;

struct Label {
  const char* text;
  int x, y;
};
// Here 0 % is at the left edge (x 9) and 100 % at the right (x 549), the opposite way round to the
// oval diagram's grid.
constexpr std::array<Label, 11> kPercentLabels{{{"0", 10, 353},
                                                {"10", 56, 353},
                                                {"20", 110, 353},
                                                {"30", 164, 353},
                                                {"40", 218, 353},
                                                {"50", 272, 353},
                                                {"60", 326, 353},
                                                {"70", 380, 353},
                                                {"80", 434, 353},
                                                {"90", 488, 353},
                                                {"100", 529, 350}}};
// clang-format off
constexpr std::array<Label, 18> kSideCaption{{
    {"R", 535, 76},  {"E", 535, 90},  {"V", 535, 104}, {"E", 535, 118}, {"R", 535, 132},
    {"S", 535, 146}, {"E", 535, 160}, {"A", 535, 178}, {"R", 535, 192}, {"M", 535, 206},
    {"P", 535, 224}, {"O", 535, 238}, {"S", 535, 252}, {"I", 537, 266}, {"T", 535, 280},
    {"I", 537, 294}, {"O", 535, 308}, {"N", 535, 322},
}};
// clang-format on

// What differs between the forward and the reverse graph.
struct GraphLayout {
  float rowSign;  // multiplies the gear's forward sign for the row positions
  float turn;     // driver degrees per step
  const char* heading;
  int headingX;
  int positionX;
  const char* legendWord;
  int legendY;  // "Fwd."/"Rev." at (415, legendY), front at legendY - 6, rear at legendY + 6
  Rgb front, rear;
};
constexpr GraphLayout kForwardGraph{1,      4,   "Forward",     554,         556,
                                    "Fwd.", 290, colors::kTeal, colors::kRed};
// Both signs flip together: the arm moves to the other side of the centre and the driver turns the
// other way.
constexpr GraphLayout kReverseGraph{
    -1, -4, "Rev.", 605, 596, "Rev.", 321, colors::kGreen, colors::kMaroon};

// 0.84375 is 540 / 640, the graph width over the piston range. The rear side is mirrored so that
// its travel is also counted from its own end: d = 160 gives 135 + 9 = 144 for the front and 405 +
// 9 = 414 for the rear.
int EventX(PortSide side, double d) {
  return side == PortSide::Front ? RoundToScreen(0.84375 * d) + 9
                                 : RoundToScreen(540 - 0.84375 * d) + 9;
}

// Needs at least one point, because the first is read without a test.
void Polyline(DiagramFrame& f, std::initializer_list<std::pair<double, double>> points) {
  auto it = points.begin();
  f.canvas().MoveTo(RoundToScreen(it->first), RoundToScreen(it->second));
  for (++it; it != points.end(); ++it)
    f.canvas().LineTo(RoundToScreen(it->first), RoundToScreen(it->second));
}

// One steam cycle drawn over the forward graph from row 13's cut-off p, release q, exhaust
// closure b and admission a (screen x, unrounded).
void DrawCycleSchematic(DiagramFrame& f, double p, double q, double b, double a) {
  // Height tells the phase: 101 is admission, 135 expansion and compression, 169 exhaust.
  // Arrowheads point right at p and q and left at b and a, following the piston out and back. The
  // gaps between the strokes hold the words, such as p to p + 40 for "Exp".
  Canvas& c = f.canvas();
  c.SetFontBold(true);
  Polyline(f, {{p - 110, 101},
               {p - 70, 101},
               {p - 20, 135},
               {p, 135},
               {p - 12, 131},
               {p - 12, 139},
               {p, 135}});
  f.Text(RoundToScreen(p + 10), 129, "Exp");
  Polyline(f, {{p + 40, 135}, {q, 135}, {q - 12, 131}, {q - 12, 139}, {q, 135}});
  Polyline(f, {{q + 8, 135}, {549, 135}, {529, 169}, {q - 160, 169}});
  f.Text(RoundToScreen(q - 190), 163, "Exh");
  Polyline(f, {{q - 200, 169},
               {b + 100, 169},
               {b + 50, 135},
               {b, 135},
               {b + 12, 131},
               {b + 12, 139},
               {b, 135}});
  f.Text(RoundToScreen(b - 25), 129, "Com");
  Polyline(f, {{b - 30, 135},
               {a, 135},
               {a + 12, 139},
               {a + 12, 131},
               {a, 135},
               {9, 135},
               {27, 101},
               {p - 150, 101}});
  f.Text(RoundToScreen(p - 140), 95, "Adm");
  c.SetFontBold(false);
}

}  // namespace

namespace {

DiagramDrawn DrawPortGraph(const Workspace& live, Canvas& canvas, TextScale scale, char graph,
                           bool annotate) {
  DiagramFrame f(live, canvas, scale);
  GearCore& ws = f.core();
  // Any letter other than 'R' gives the forward graph.
  const GraphLayout& g = graph == 'R' ? kReverseGraph : kForwardGraph;
  const int cyl = std::max(0, CylinderOf(ws.run.SelectedCylinder));
  const float centre = ws.run.RevArmCentre;
  const float norm = RevArmToCentNorm(ws);
  const float max = RevArmToCentMax(ws);
  // The two signs multiply: a gear with a forward sense of -1 has its reverse rows above the
  // centre, since -1 * -1 = 1.
  const float rowSign = g.rowSign * static_cast<float>(ws.gear->ForwardSense());

  // Frame and grid.
  canvas.SetPenColor(colors::kBlack);
  f.Line(9, 42, 9, 353);
  f.Line(9, 343, 549, 343);
  f.Line(549, 353, 549, 42);
  // Tick rows are 32 pixels apart from y 55 to 343, and position rows 16 apart, so the ticks fall
  // on every second position row.
  for (int r = 0; r <= 9; ++r) {
    for (int j = 2; j <= 20; ++j) f.Line(27 * j - 18, 32 * r + 52, 27 * j - 18, 32 * r + 58);
    for (int n = 2; n <= 10; ++n) f.Line(54 * n - 45, 32 * r + 45, 54 * n - 45, 32 * r + 65);
    for (int l = 2; l <= 22; ++l) f.Line(27 * l - 49, 32 * r + 55, 27 * l - 40, 32 * r + 55);
  }

  // The maximum and the normal full-gear travel.
  canvas.SetFontColor(colors::kRed);
  f.Text(420, 47, "Maximum");
  // Uses the scale of the rows, 288 pixels from centre to maximum: a norm of 0.8 max gives 343 -
  // 230.4, about y 113.
  const int yNormal = RoundToScreen(343 - static_cast<double>(norm) * 288 / max);
  canvas.SetPenColor(colors::kBlue);
  canvas.SetFontColor(colors::kBlue);
  f.Line(59, yNormal, 650, yNormal);
  f.Text(345, yNormal - 7, "Normal");
  canvas.SetPenColor(colors::kBlack);
  canvas.SetFontColor(colors::kBlack);

  f.Text(540, 12, "Reverse Arm Posit");
  for (const Label& l : kPercentLabels) f.Text(l.x, l.y, l.text);
  f.Text(150, 367, kPercentTitles[static_cast<std::size_t>(cyl)]);
  f.Text(568, 350, "Center");
  for (const Label& l : kSideCaption) f.Text(l.x, l.y, l.text);

  // The legend takes its colours from the same layout as the event lines, so the two agree.
  f.Text(415, g.legendY, g.legendWord);
  canvas.SetFontColor(g.front);
  f.Text(446, g.legendY - 6, "Front Port");
  canvas.SetFontColor(g.rear);
  f.Text(446, g.legendY + 6, "Rear Port");
  canvas.SetFontColor(colors::kBlack);

  // One slot per event, kept across the rows. It is empty until the event first happens, and an
  // empty slot draws no line.
  std::array<std::optional<double>, kPortEventRules.size()> last{};
  // Row-13 captures: admission start a, release q, cut-off p, exhaust closure b.
  double captureA = 0, captureQ = 0, captureP = 0, captureB = 0;
  // Remembers the colour of the latest event line, which the schematic takes over; black if no
  // line was drawn.
  Rgb lastPen = colors::kBlack;

  for (int i = 0; i < kRows; ++i) {
    // Row 0 is the centre and row 18 the maximum. With centre 0, max 4.5 and rowSign 1, row 6
    // stands at 1.5.
    ws.run.RevArmPos = centre + rowSign * static_cast<float>(i) * max / 18;
    f.Text(g.headingX, 32, g.heading);
    f.Text(g.positionX, 336 - 16 * i, FormatFixedFit(ws.run.RevArmPos, 7, 3, 8));
    ws.run.DriverAngle = 0;
    PortSample previous;
    for (int j = 0; j <= kStepsPerRow; ++j) {
      // The angle moves before the solve, so on the forward graph j = 0 samples 4 degrees and j =
      // 90 samples 364: ninety intervals that make exactly one turn.
      ws.run.DriverAngle = WrapAngle(ws.run.DriverAngle + g.turn);
      SolveWithValves(ws);
      const PortSample current = SampleOf(ws.valves.cyl[kSelCyl]);
      // The first sample has no predecessor and only fills previous.
      if (j > 0) {
        DetectPortEvents(previous, current, [&](int k, double d) {
          const PortEventRule& rule = kPortEventRules[static_cast<std::size_t>(k)];
          const Rgb pen = rule.side == PortSide::Front ? g.front : g.rear;
          auto& memory = last[static_cast<std::size_t>(k)];
          if (memory) {
            canvas.SetPenColor(pen);
            // 359 - 16 * i is the height of the row below: in row 5 the line runs from y 279 up to
            // y 263.
            f.Line(EventX(rule.side, *memory), 359 - 16 * i, EventX(rule.side, d), 343 - 16 * i);
            lastPen = pen;
          }
          memory = d;
          if (i == kSchematicRow) {
            // The front-port formula of EventX without rounding; it fits because events 0, 1, 4
            // and 5 all belong to the front port. If an event happens twice in the row, the later
            // one is kept.
            const double capture = 0.84375 * d + 9;
            if (k == 0) captureA = capture;
            if (k == 1) captureQ = capture;
            if (k == 4) captureP = capture;
            if (k == 5) captureB = capture;
          }
        });
      }
      previous = current;
    }
  }

  if (annotate) {
    canvas.SetPenColor(lastPen);
    DrawCycleSchematic(f, captureP, captureQ, captureB, captureA);
  }
  // Leaves the pen black for whatever is drawn next on the same canvas.
  canvas.SetPenColor(colors::kBlack);
  return f.Drawn();
}

}  // namespace

DiagramDrawn DrawPortDiagram(const Workspace& ws, Canvas& canvas, TextScale scale) {
  return DrawPortGraph(ws, canvas, scale, ws.diagrams.GraphDirection, ws.diagrams.AnnotateCycle);
}

DiagramDrawn DrawPortWindow(const Workspace& ws, Canvas& canvas, TextScale scale) {
  if (ws.diagrams.GraphDirection != 'B') return DrawPortDiagram(ws, canvas, scale);
  // Both graphs: the reverse graph over the forward one, its cycle not annotated again.
  DrawPortGraph(ws, canvas, scale, 'F', ws.diagrams.AnnotateCycle);
  // Only the reverse graph's result is returned; that of the forward graph is dropped.
  return DrawPortGraph(ws, canvas, scale, 'R', false);
}

DiagramDrawn DrawDiagram(DiagramKind kind, const Workspace& ws, Canvas& canvas, TextScale scale) {
  switch (kind) {
    case DiagramKind::Sine: return DrawSineDiagram(ws, canvas, scale);
    case DiagramKind::Oval: return DrawOvalDiagram(ws, canvas, scale);
    case DiagramKind::Steam: return DrawSteamDiagram(ws, canvas, scale);
    // Goes through DrawPortWindow, so a GraphDirection of 'B' gives both graphs here too.
    case DiagramKind::Port: return DrawPortWindow(ws, canvas, scale);
  }
  // Reached only with a kind outside the four cases.
  return {};
}

}  // namespace gearsim
