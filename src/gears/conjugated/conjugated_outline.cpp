// Screen outlines of the conjugated gear's cylinders and valves. The outside cylinders and all
// valves are horizontal; only the centre cylinder and its piston are inclined. The left
// cylinder's fixed outline is not computed: the left gear is drawn from the right one's.
#include <algorithm>
#include <array>
#include <cmath>

#include "gears/common/table_checks.h"
#include "gears/conjugated/conjugated_gear.h"
#include "gears/conjugated/conjugated_ids.h"
#include "model/gear_core.h"
#include "model/outline.h"

namespace gearsim {

namespace {

using namespace conjugated;

struct Offset {
  int k;
  float a, b;  // horizontal and vertical offset from the block's reference point
};

// Blocks of outline points: a valve bore takes points k 0..17 from its base, a piston 0..4 and a
// valve's two heads 0..8. The fixed outline holds the right valve bore at 0 and the centre one
// at 20; the moving outline the right and left pistons at 0 and 20, each followed by its valve,
// then the centre piston at 40 and its valve.
constexpr int kValveBorePoints = 18;
constexpr int kPistonPoints = 5;
constexpr int kHeadPoints = 9;
constexpr int kCentValveBore = 20;
constexpr int kCentPiston = 40;
constexpr int kCentHeads = kCentPiston + kPistonPoints;
static_assert(IsFixedPoint(kCentValveBore + kValveBorePoints - 1));
static_assert(IsMovingPoint(kCentHeads + kHeadPoints - 1));

void Store(std::span<ScreenPoint> points, const ViewTransform& view, int k, float h, float v) {
  points[static_cast<std::size_t>(k)] = MapToScreen(view, h, v);
}

void StoreBlock(std::span<ScreenPoint> points, const ViewTransform& view, float h, float v,
                std::span<const Offset> offsets) {
  for (const Offset& o : offsets) Store(points, view, o.k, h + o.a, v + o.b);
}

// Valve-bore points shared by the right and centre blocks, relative to the bore centre B; note
// that the middle outer-wall points take the rear port width on the front side and the front
// width on the rear side.
std::array<Offset, 12> ValveBore(const DimensionSet& d, int base) {
  const float vbl = d[kValveBoreLength], vbd = d[kValveBoreDia], p = d[kValveBoreCtrToPort];
  const float pwf = d[kValveBorePortWidthFront], pwr = d[kValveBorePortWidthRear];
  return {{
      {base + 0, -vbl / 2, vbd / 2},
      {base + 1, -vbl / 2, -vbd / 2},
      {base + 2, -(p + pwr), -vbd / 2},
      {base + 7, p + pwf, -vbd / 2},
      {base + 8, vbl / 2, -vbd / 2},
      {base + 9, vbl / 2, vbd / 2},
      {base + 10, vbl / 2 - 2 * pwf, vbd / 2},
      {base + 11, pwr, vbd / 2},
      {base + 12, -vbl / 2 + 2 * pwr, vbd / 2},
      {base + 13, -pwf, vbd / 2},
      {base + 14, -p, -vbd / 2},
      {base + 17, p, -vbd / 2},
  }};
}

}  // namespace

void ConjugatedGear::ComputeFixedOutline(const GearCore& ws, const ViewTransform& view,
                                         Outlines& outline) const {
  const DimensionSet& d = ws.dims;
  const PivotTable& pv = ws.pivots;
  std::span<ScreenPoint> points = outline.fixed;
  const float cbl = d[kCylBoreLength], cbd = d[kCylBoreDia], port = d[kCylSteamPortWidth];
  const float cyl = d[kCylCtrToDriverCtr];

  // Right block: the bore about the cylinder centre C, the valve bore about B on the valve line.
  // clang-format off
  const std::array<Offset, 6> bore{{
      {3, -cbl / 2, cbd / 2},
      {4, -cbl / 2, -cbd / 2},
      {5, cbl / 2, -cbd / 2},
      {6, cbl / 2, cbd / 2},
      {15, -cbl / 2 + port, cbd / 2},
      {16, cbl / 2 - port, cbd / 2},
  }};
  // clang-format on
  StoreBlock(points, view, cyl, pv.V[kRightCrosshead], bore);
  const auto rightValve = ValveBore(d, 0);
  StoreBlock(points, view, cyl, pv.V[kRightSpindleJoint], rightValve);

  // Centre block: horizontal valve bore, bore inclined by the cylinder angle about its centre,
  // corners placed by half-diagonal and angle.
  const float centCyl = d[kCentCylToDriverHorz];
  const float lift = pv.V[kCentDriverAxle];
  const auto centValve = ValveBore(d, kCentValveBore);
  StoreBlock(points, view, centCyl, d[kValveClToCylCl] + lift, centValve);
  const double g = ws.out.CentCylAngleRad;
  const double rho = std::sqrt((cbl / 2.0) * (cbl / 2.0) + (cbd / 2.0) * (cbd / 2.0));
  const double alpha = std::atan(cbd / static_cast<double>(cbl));
  const double rhoP =
      std::sqrt((cbl / 2.0 - port) * (cbl / 2.0 - port) + (cbd / 2.0) * (cbd / 2.0));
  const double alphaP = std::atan(cbd / (cbl - 2.0 * port));
  const float ch = centCyl;
  const float cv = ws.out.CentCylCentreVert + lift;
  const auto corner = [&](int k, double dh, double dv) {
    Store(points, view, k, static_cast<float>(ch + dh), static_cast<float>(cv + dv));
  };
  corner(23, -std::cos(alpha + g) * rho, -std::sin(alpha + g) * rho);
  corner(24, -std::cos(alpha - g) * rho, std::sin(alpha - g) * rho);
  corner(25, std::cos(alpha + g) * rho, std::sin(alpha + g) * rho);
  corner(26, std::cos(alpha - g) * rho, -std::sin(alpha - g) * rho);
  corner(35, -std::cos(alphaP + g) * rhoP, -std::sin(alphaP + g) * rhoP);
  corner(36, std::cos(alphaP - g) * rhoP, -std::sin(alphaP - g) * rhoP);
}

void ConjugatedGear::ComputeMovingOutline(const GearCore& ws, const ViewTransform& view,
                                          Outlines& outline) const {
  const DimensionSet& d = ws.dims;
  const PivotTable& pv = ws.pivots;
  std::span<ScreenPoint> points = outline.moving;
  const float cbd = d[kCylBoreDia], pw = d[kPistonWidth], vbd = d[kValveBoreDia];
  const float i = d[kValveCtrToInsideEnd], ewf = d[kValveEndWidthFront];
  const float ewr = d[kValveEndWidthRear];

  // The two valve heads about the valve centre c at height v; the first point is the valve's end
  // on its axis, the front end in the outside blocks and the rear end in the centre block.
  const auto heads = [&](int base, float axisEnd, float c, float v) {
    // clang-format off
    const std::array<Offset, kHeadPoints> h{{
        {base + 0, axisEnd, 0},
        {base + 1, -i - ewr, vbd / 2},
        {base + 2, -i - ewr, -vbd / 2},
        {base + 3, -i, -vbd / 2},
        {base + 4, -i, vbd / 2},
        {base + 5, i, vbd / 2},
        {base + 6, i, -vbd / 2},
        {base + 7, i + ewf, -vbd / 2},
        {base + 8, i + ewf, vbd / 2},
    }};
    // clang-format on
    StoreBlock(points, view, c, v, h);
  };

  // Right and left: horizontal pistons on the crossheads, valves ahead of the spindle joints.
  struct OutsideBlock {
    int base, crosshead, drive;
  };
  // clang-format off
  constexpr std::array<OutsideBlock, 2> kOutside{{
      {0, kRightCrosshead, kRightSpindleJoint},
      {20, kLeftCrosshead, kLeftSpindleJoint},
  }};
  // clang-format on
  static_assert(std::all_of(kOutside.begin(), kOutside.end(), [](const OutsideBlock& b) {
    return IsMovingPoint(b.base + kPistonPoints + kHeadPoints - 1) &&
           AllPivots({b.crosshead, b.drive}, kPivotCount);
  }));
  const float prp = d[kPistonRodToPistonCtr];
  for (const OutsideBlock& b : kOutside) {
    // clang-format off
    const std::array<Offset, kPistonPoints> piston{{
        {b.base + 0, prp + pw / 2, 0},
        {b.base + 1, prp - pw / 2, cbd / 2},
        {b.base + 2, prp - pw / 2, -cbd / 2},
        {b.base + 3, prp + pw / 2, -cbd / 2},
        {b.base + 4, prp + pw / 2, cbd / 2},
    }};
    // clang-format on
    StoreBlock(points, view, pv.H[b.crosshead], pv.V[b.crosshead], piston);
    heads(b.base + kPistonPoints, i + ewf, pv.H[b.drive] + d[kValveStem], pv.V[b.drive]);
  }

  // Centre: the piston inclined with its cylinder, the valve horizontal behind its drive point.
  const double g = ws.out.CentCylAngleRad;
  const double cg = std::cos(g), sg = std::sin(g);
  const float rod = d[kCentPistonRod];
  // clang-format off
  const std::array<Offset, kPistonPoints> centPiston{{
      {kCentPiston + 0, rod + pw / 2, 0},
      {kCentPiston + 1, rod - pw / 2, cbd / 2},
      {kCentPiston + 2, rod - pw / 2, -cbd / 2},
      {kCentPiston + 3, rod + pw / 2, -cbd / 2},
      {kCentPiston + 4, rod + pw / 2, cbd / 2},
  }};
  // clang-format on
  for (const Offset& o : centPiston) {
    Store(points, view, o.k, static_cast<float>(pv.H[kCentCrosshead] + o.a * cg - o.b * sg),
          static_cast<float>(pv.V[kCentCrosshead] + o.a * sg + o.b * cg));
  }
  heads(kCentHeads, -i - ewr, pv.H[kCentValveDrive] - d[kCentValveStem], pv.V[kCentValveDrive]);
}

}  // namespace gearsim
