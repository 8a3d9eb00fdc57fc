// The drawing tables in model coordinates; see gear_cad.h.
#include "render/gear_cad.h"

#include <cmath>
#include <span>

#include "model/drawing_table.h"
#include "model/gear_model.h"
#include "model/guards.h"
#include "model/presentation.h"
#include "render/gear_drawing.h"

namespace gearsim {

namespace {

constexpr double kDegPerRad = 180.0 / kPi;
// Outlines are mapped at this many screen points per unit, so that their whole-point rounding
// stays below a thousandth of a unit.
constexpr float kOutlineScale = 1024;
// Half the size of a fixed pivot's cross, in screen pixels of the gear's own view, as the main
// window draws its large crosses.
constexpr double kCrossPixels = 5;

CadLayer LayerOf(GearShownFlag flag) {
  switch (flag) {
    case GearShownFlag::Always: return CadLayer::Gear;
    case GearShownFlag::Right: return CadLayer::RightGear;
    case GearShownFlag::Cent: return CadLayer::CentreGear;
    case GearShownFlag::Left: return CadLayer::LeftGear;
  }
  return CadLayer::Gear;
}

struct ModelXY {
  double x, y;
};

// The outlines of the gear in model units: computed on a copy whose view maps at a fine scale
// about the model origin, then mapped back.
struct ModelOutlines {
  std::array<ModelXY, kFixedOutlineMax> fixed{};
  std::array<ModelXY, kMovingOutlineMax> moving{};
};

ModelOutlines OutlinesInModel(const Workspace& ws) {
  const ViewTransform fine{kOutlineScale, 0, 0};
  Outlines screen;
  ws.gear->ComputeFixedOutline(ws, fine, screen);
  ws.gear->ComputeMovingOutline(ws, fine, screen);
  ModelOutlines out;
  const auto back = [&](ScreenPoint p) {
    const ModelPoint m = MapToModel(fine, p.x, p.y);
    return ModelXY{m.h, m.v};
  };
  for (std::size_t i = 0; i < out.fixed.size(); ++i) out.fixed[i] = back(screen.fixed[i]);
  for (std::size_t i = 0; i < out.moving.size(); ++i) out.moving[i] = back(screen.moving[i]);
  return out;
}

class CadInterpreter {
 public:
  CadInterpreter(const Workspace& ws, CadDrawing& out)
      : ws_(ws), out_(out), outlines_(OutlinesInModel(ws)) {
    // The pivot the reverse-arm step moves is drawn where the reverse arm stands.
    pivotH_ = ws.pivots.H;
  }

  void Steps(CadLayer layer, std::span<const DrawStep> steps) {
    for (const DrawStep& s : steps) Step(layer, s);
  }

 private:
  double Length(DimLength d) const {
    if (d.dimId == 0) return d.factor;
    return static_cast<double>(d.factor) * GetDimension(ws_, d.dimId);
  }
  bool Holds(int i) const { return ws_.pivots.Holds(i); }
  ModelXY Pivot(int i) const {
    return {pivotH_[static_cast<std::size_t>(i)], ws_.pivots.V[static_cast<std::size_t>(i)]};
  }
  template <std::size_t N>
  static bool Outline(const std::array<ModelXY, N>& pts, int i, ModelXY& p) {
    if (i < 0 || i >= static_cast<int>(N)) return false;
    p = pts[static_cast<std::size_t>(i)];
    return true;
  }
  double LinkAngle(LinkAngleOf which) const {
    switch (which) {
      case LinkAngleOf::Right: return ws_.out.RightLinkAngle;
      case LinkAngleOf::Cent: return ws_.out.CentLinkAngle;
      case LinkAngleOf::Left: return ws_.out.LeftLinkAngle;
      case LinkAngleOf::None: break;
    }
    return 0;
  }
  void Line(CadLayer layer, ModelXY a, ModelXY b) {
    out_.lines.push_back({layer, a.x, a.y, b.x, b.y});
  }

  // The slot of an expansion link as the main window draws it; its end point is where the
  // link's arm starts.
  LinkSlotEnds Slot(ModelXY p, const DrawStep& s) const {
    return LinkSlot(p.x, p.y, LinkAngle(s.link), Length(s.radius));
  }

  void Step(CadLayer layer, const DrawStep& s) {
    const int n = s.count;
    auto idx = [&](int k) { return static_cast<int>(s.idx[static_cast<std::size_t>(k)]); };
    switch (s.prim) {
      case DrawPrim::LineRun: {
        bool have = false;
        ModelXY last{};
        for (int k = 0; k < n; ++k) {
          if (!Holds(idx(k))) {
            have = false;
            continue;
          }
          const ModelXY p = Pivot(idx(k));
          if (have) Line(layer, last, p);
          last = p;
          have = true;
        }
        break;
      }
      case DrawPrim::Circles: {
        const double r = std::abs(Length(s.radius));
        for (int k = 0; k < n; ++k)
          if (Holds(idx(k))) out_.circles.push_back({layer, Pivot(idx(k)).x, Pivot(idx(k)).y, r});
        break;
      }
      case DrawPrim::LargeCrosses:
      case DrawPrim::SmallCrosses: {
        const double scale = ws_.gear->DefaultView().ViewScale;
        const double h = (s.prim == DrawPrim::LargeCrosses ? kCrossPixels : 1) / scale;
        for (int k = 0; k < n; ++k) {
          if (!Holds(idx(k))) continue;
          const ModelXY p = Pivot(idx(k));
          out_.points.push_back({CadLayer::FixedPivots, p.x, p.y});
          Line(CadLayer::FixedPivots, {p.x - h, p.y - h}, {p.x + h, p.y + h});
          Line(CadLayer::FixedPivots, {p.x - h, p.y + h}, {p.x + h, p.y - h});
        }
        break;
      }
      case DrawPrim::FixedRun:
      case DrawPrim::MovingRun: {
        const double raise = Length(s.raise);
        const bool fixed = s.prim == DrawPrim::FixedRun;
        bool have = false;
        ModelXY last{};
        for (int k = 0; k < n; ++k) {
          ModelXY p;
          if (!(fixed ? Outline(outlines_.fixed, idx(k), p)
                      : Outline(outlines_.moving, idx(k), p))) {
            have = false;
            continue;
          }
          p.y += raise;
          if (have) Line(fixed ? CadLayer::Frame : layer, last, p);
          last = p;
          have = true;
        }
        break;
      }
      case DrawPrim::PivotToMoving: {
        ModelXY m;
        if (n == 2 && Holds(idx(0)) && Outline(outlines_.moving, idx(1), m))
          Line(layer, Pivot(idx(0)), m);
        break;
      }
      case DrawPrim::MovingToPivot: {
        ModelXY m;
        if (n == 2 && Outline(outlines_.moving, idx(0), m) && Holds(idx(1)))
          Line(layer, m, Pivot(idx(1)));
        break;
      }
      case DrawPrim::ReverseRod:
        if (n == 2 && Holds(idx(0)) && Holds(idx(1))) {
          const ModelXY end = Pivot(idx(0));
          Line(layer, end, {Pivot(idx(1)).x, end.y});
        }
        break;
      case DrawPrim::LinkArc:
        if (n == 2 && Holds(idx(0)) && Holds(idx(1))) {
          const ModelXY c = Pivot(idx(0));
          const LinkSlotEnds slot = Slot(Pivot(idx(1)), s);
          out_.arcs.push_back({layer, c.x, c.y, std::abs(Length(s.radius)),
                               std::atan2(slot.start.v - c.y, slot.start.h - c.x) * kDegPerRad,
                               std::atan2(slot.end.v - c.y, slot.end.h - c.x) * kDegPerRad});
        }
        break;
      case DrawPrim::LinkArm:
        if (n == 2 && Holds(idx(0)) && Holds(idx(1))) {
          const ModelPoint end = Slot(Pivot(idx(0)), s).end;
          Line(layer, {end.h, end.v}, Pivot(idx(1)));
        }
        break;
      case DrawPrim::Counterweight: {
        // 140 degrees of a circle of 0.35 wheel diameters round the axle, turned with the
        // driver: on the screen, whose y runs down, from driver - 110 to driver + 110 degrees.
        const double d = Length(s.wheelDia), raise = Length(s.raise);
        const double a = ws_.run.DriverAngle - Length(s.turnBack);
        out_.arcs.push_back({layer, 0, raise, 0.35 * std::abs(d), -(a - 110), -(a + 110)});
        break;
      }
      case DrawPrim::RevArmPivot:
        if (n >= 1 && Holds(idx(0))) pivotH_[static_cast<std::size_t>(idx(0))] = ws_.run.RevArmPos;
        break;
    }
  }

  const Workspace& ws_;
  CadDrawing& out_;
  ModelOutlines outlines_;
  std::array<float, kMaxPivots> pivotH_{};
};

}  // namespace

CadDrawing GearCadDrawing(const Workspace& ws) {
  CadDrawing out;
  CadInterpreter cad(ws, out);
  for (const GearDrawing& gear : ws.gear->Presentation().frame.gears)
    if (GearShown(ws.display, gear.shownBy)) cad.Steps(LayerOf(gear.shownBy), gear.steps);
  return out;
}

}  // namespace gearsim
