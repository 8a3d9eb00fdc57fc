// Screen outlines of the chain-driven gear's three cylinders and valve chests: the fixed bores
// and ports, and the moving pistons and valve heads. Each point is a reference point plus a
// distance a along the cylinder axis and b across it (b > 0 upwards), both sums of dimensions.
#include <algorithm>
#include <array>
#include <cmath>

#include "gears/chain/chain_gear.h"
#include "gears/chain/chain_ids.h"
#include "gears/common/table_checks.h"
#include "model/gear_core.h"
#include "model/outline.h"

namespace gearsim {

namespace {

using namespace chain;

struct Term {
  float coef;
  int id;  // 0: unused term
};

// One outline point: index within its block and the two sums of dimensions.
struct OutlinePoint {
  int k;
  std::array<Term, 3> a;
  std::array<Term, 2> b;
};

constexpr int VBL = kValveBoreLength, VBD = kValveBoreDia, VCl = kValveClToCylCl,
              P = kValveBoreCtrToPort, PWF = kValveBorePortWidthFront,
              PWR = kValveBorePortWidthRear, CBL = kCylBoreLength, CBD = kCylBoreDia,
              I = kValveCtrToInsideEnd, EWF = kValveEndWidthFront, EWR = kValveEndWidthRear,
              PRP = kPistonRodToPistonCtr, PW = kPistonWidth, VD = kValveCtrToValveDrive;

// clang-format off
constexpr OutlinePoint kFixedPoints[] = {
    {0, {{{-0.5f, VBL}}}, {{{1, VCl}, {0.5f, VBD}}}},
    {1, {{{-0.5f, VBL}}}, {{{1, VCl}, {-0.5f, VBD}}}},
    {2, {{{-1, P}, {-1, PWR}}}, {{{1, VCl}, {-0.5f, VBD}}}},
    {3, {{{-0.5f, CBL}}}, {{{0.5f, CBD}}}},
    {4, {{{-0.5f, CBL}}}, {{{-0.5f, CBD}}}},
    {5, {{{0.5f, CBL}}}, {{{-0.5f, CBD}}}},
    {6, {{{0.5f, CBL}}}, {{{0.5f, CBD}}}},
    {7, {{{1, P}, {1, PWF}}}, {{{1, VCl}, {-0.5f, VBD}}}},
    {8, {{{0.5f, VBL}}}, {{{1, VCl}, {-0.5f, VBD}}}},
    {9, {{{0.5f, VBL}}}, {{{1, VCl}, {0.5f, VBD}}}},
    {10, {{{0.5f, VBL}, {-2, PWF}}}, {{{1, VCl}, {0.5f, VBD}}}},
    {11, {{{1, PWF}}}, {{{1, VCl}, {0.5f, VBD}}}},
    {12, {{{-0.5f, VBL}, {2, PWR}}}, {{{1, VCl}, {0.5f, VBD}}}},
    {13, {{{-1, PWR}}}, {{{1, VCl}, {0.5f, VBD}}}},
    {14, {{{-1, P}}}, {{{1, VCl}, {-0.5f, VBD}}}},
    {15, {{{-0.5f, CBL}, {1, kCylPort}}}, {{{0.5f, CBD}}}},
    {16, {{{0.5f, CBL}, {-1, kCylPort}}}, {{{0.5f, CBD}}}},
    {17, {{{1, P}}}, {{{1, VCl}, {-0.5f, VBD}}}},
};
// clang-format on

// Piston points (k 0..4) are taken from the crosshead, valve points (k 6..13) from the valve
// drive point, whose valve centre lies VD behind it.
constexpr int kFirstValvePoint = 6;

// clang-format off
constexpr OutlinePoint kMovingPoints[] = {
    {0, {{{1, PRP}, {0.5f, PW}}}, {}},
    {1, {{{1, PRP}, {-0.5f, PW}}}, {{{0.5f, CBD}}}},
    {2, {{{1, PRP}, {-0.5f, PW}}}, {{{-0.5f, CBD}}}},
    {3, {{{1, PRP}, {0.5f, PW}}}, {{{-0.5f, CBD}}}},
    {4, {{{1, PRP}, {0.5f, PW}}}, {{{0.5f, CBD}}}},
    {6, {{{-1, VD}, {-1, I}, {-1, EWR}}}, {{{0.5f, VBD}}}},
    {7, {{{-1, VD}, {-1, I}, {-1, EWR}}}, {{{-0.5f, VBD}}}},
    {8, {{{-1, VD}, {-1, I}}}, {{{-0.5f, VBD}}}},
    {9, {{{-1, VD}, {-1, I}}}, {{{0.5f, VBD}}}},
    {10, {{{-1, VD}, {1, I}}}, {{{0.5f, VBD}}}},
    {11, {{{-1, VD}, {1, I}}}, {{{-0.5f, VBD}}}},
    {12, {{{-1, VD}, {1, I}, {1, EWF}}}, {{{-0.5f, VBD}}}},
    {13, {{{-1, VD}, {1, I}, {1, EWF}}}, {{{0.5f, VBD}}}},
};
// clang-format on

// Blocks: right at 0, centre at 20, left at 40.
struct OutlineBlock {
  int base;
  bool centreCylinder;
  float RunState::*offset;  // nullptr: the right cylinder, drawn unshifted
  int crosshead, valveDrive;
};

// clang-format off
constexpr OutlineBlock kBlocks[] = {
    {0, false, nullptr, kRightCrosshead, kRightValveDrive},
    {20, true, &RunState::CentGearShownOffset, kCentCrosshead, kCentValveDrive},
    {40, false, &RunState::LeftGearShownOffset, kLeftCrosshead, kLeftValveDrive},
};
// clang-format on

// Every point of a block lies in the outline arrays, and its reference joints are pivots.
constexpr bool BlockInRange(const OutlineBlock& blk) {
  for (const OutlinePoint& pt : kFixedPoints)
    if (!IsFixedPoint(blk.base + pt.k)) return false;
  for (const OutlinePoint& pt : kMovingPoints)
    if (!IsMovingPoint(blk.base + pt.k)) return false;
  return AllPivots({blk.crosshead, blk.valveDrive}, kPivotCount);
}
static_assert(std::all_of(std::begin(kBlocks), std::end(kBlocks), BlockInRange));

// Every term of a point reads a slot of the dimension set.
constexpr bool PointTermsInRange(const OutlinePoint& pt) {
  for (const Term& t : pt.a)
    if (!IsDimensionSlot(t.id)) return false;
  for (const Term& t : pt.b)
    if (!IsDimensionSlot(t.id)) return false;
  return true;
}
static_assert(std::all_of(std::begin(kFixedPoints), std::end(kFixedPoints), PointTermsInRange) &&
              std::all_of(std::begin(kMovingPoints), std::end(kMovingPoints), PointTermsInRange));

template <std::size_t N>
double Sum(const DimensionSet& dm, const std::array<Term, N>& terms) {
  double s = 0;
  for (const Term& t : terms)
    if (t.id != 0) s += t.coef * static_cast<double>(dm[t.id]);
  return s;
}

template <std::size_t M>
void PlacePoints(std::array<ScreenPoint, M>& target, const GearCore& ws, const ViewTransform& view,
                 const OutlineBlock& blk, double gamma, const OutlinePoint& pt, double refH,
                 double refV) {
  const double a = Sum(ws.dims, pt.a), b = Sum(ws.dims, pt.b);
  const double h = refH + a * std::cos(gamma) - b * std::sin(gamma);
  const double v = refV + a * std::sin(gamma) + b * std::cos(gamma);
  target[static_cast<std::size_t>(blk.base + pt.k)] = MapToScreen(view, h, v);
}

double BlockGamma(const GearCore& ws, const OutlineBlock& blk) {
  return blk.centreCylinder ? ws.out.CentCylAngleRad : ws.out.OutsideCylAngleRad;
}

}  // namespace

void ChainGear::ComputeFixedOutline(const GearCore& ws, const ViewTransform& view,
                                    Outlines& outline) const {
  for (const OutlineBlock& blk : kBlocks) {
    const double off = blk.offset ? ws.run.*blk.offset : 0.0f;
    const double refH =
        ws.dims[blk.centreCylinder ? kCentCylToDriverHorz : kOutsideCylToDriverHorz];
    const double refV =
        (blk.centreCylinder ? ws.out.CentCylCentreVert : ws.out.OutsideCylCentreVert) + off;
    for (const OutlinePoint& pt : kFixedPoints)
      PlacePoints(outline.fixed, ws, view, blk, BlockGamma(ws, blk), pt, refH, refV);
  }
}

void ChainGear::ComputeMovingOutline(const GearCore& ws, const ViewTransform& view,
                                     Outlines& outline) const {
  for (const OutlineBlock& blk : kBlocks) {
    for (const OutlinePoint& pt : kMovingPoints) {
      const int ref = pt.k < kFirstValvePoint ? blk.crosshead : blk.valveDrive;
      PlacePoints(outline.moving, ws, view, blk, BlockGamma(ws, blk), pt,
                  ws.pivots.H[static_cast<std::size_t>(ref)],
                  ws.pivots.V[static_cast<std::size_t>(ref)]);
    }
  }
}

}  // namespace gearsim
