// The chain-driven gear's solver: the shared reverse and lift arm, then the right, centre and
// left gears (one parameterised set of shape functions driven by a table of pivot indices and
// dimension ids per gear), then the two chains and the valve travels.
//
// Angles of directions are atan of a quotient without quadrant correction, and the order of
// every sum follows the gear's defining formulas, so that results match its numeric cases.
// Intermediate arithmetic is double; pivots and outputs are stored as float.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "gears/chain/chain_cylinders.h"
#include "gears/chain/chain_gear.h"
#include "gears/chain/chain_ids.h"
#include "gears/chain/chain_markers.h"
#include "gears/common/search.h"
#include "gears/common/table_checks.h"
#include "gears/common/triangle.h"
#include "model/guards.h"
#include "model/workspace.h"

namespace gearsim {

namespace {

using namespace chain;

enum class CrossheadRule {
  LawOfSines,    // outside cylinders: distance along the cylinder line from the axle
  AlongMainRod,  // centre cylinder: placed from the crank pin along the main rod
};

enum class RockerPivotRule {
  AboveCylinder,  // right: the two offsets unrotated from the point above the cylinder centre
  InclinedFrame,  // centre: the offsets rotated with the cylinder, from the valve bore centre
  CopyOfRight,    // left: the right rocker pivot moved up by the drawing offset
};

// Pivot indices and dimension ids of one of the three gears.
struct GearLine {
  char cylinder;
  float RunState::*offset;  // drawing offset; nullptr for the right gear, drawn unshifted
  float GearOutputs::*linkAngle;
  float GearOutputs::*travel;  // its valve travel
  int axle, crankPin, crosshead;
  int sprocket, eccPin, linkTail, linkPivot, linkCentre, eccLowEnd;
  int plunger, joint, leverFoot, leverTop, die, liftArm, reversePivot, radiusTail;
  int rockerPivot, rockerLower, rockerUpper, valveDrive;
  const CylinderTerms* terms;  // its row of the cylinder table
  int eccCrankAngId, eccRodId, unionLinkId, valveRodId, rockerLowerId, rockerLowerAngId,
      valveLinkId;
  int searchFrom;  // pivot whose horizontal starts the die search
  CrossheadRule crossheadRule;
  RockerPivotRule rockerPivotRule;
};

// clang-format off
constexpr GearLine kGears[] = {
    {'R', nullptr, &GearOutputs::RightLinkAngle, &GearOutputs::RightValveTravel,
     kDriverAxle, kRightCrankPin, kRightCrosshead,
     kCrankSprocket, kRightEccCrankPin, kRightLinkTail, kRightLinkPivot, kRightLinkCentre, kRightEccRodLowEnd,
     kRightPlungerFront, kRightPlungerJoint, kRightLeverFoot, kRightLeverTop, kRightDie, kLiftArmEnd, kReverseArmPivot, kRightRadiusRodTail,
     kRightRockerPivot, kRightRockerLower, kRightRockerUpper, kRightValveDrive,
     &kCylinders[0],
     kRightEccenCrankAng, kRightEccenRod, kRightUnionLink, kRightValveRod,
     kOutsideValveRockerLower, kOutsideValveRockerLowerAng, kRightValveLink,
     kRightLinkTail, CrossheadRule::LawOfSines, RockerPivotRule::AboveCylinder},
    {'C', &RunState::CentGearShownOffset, &GearOutputs::CentLinkAngle, &GearOutputs::CentValveTravel,
     kCentDriverAxle, kCentCrankPin, kCentCrosshead,
     kCentCrankSprocket, kCentEccCrankPin, kCentLinkTail, kCentLinkPivot, kCentLinkCentre, kCentEccRodLowEnd,
     kCentPlungerFront, kCentPlungerJoint, kCentLeverFoot, kCentLeverTop, kCentDie, kCentLiftArmEnd, kCentReverseArmPivot, kCentRadiusRodTail,
     kCentRockerPivot, kCentRockerLower, kCentRockerUpper, kCentValveDrive,
     &kCylinders[1],
     kCentEccenCrankAng, kCentEccenRod, kCentUnionLink, kCentValveRod,
     kCentValveRockerLower, kCentValveRockerLowerAng, kCentValveLink,
     kCentLinkPivot, CrossheadRule::AlongMainRod, RockerPivotRule::InclinedFrame},
    {'L', &RunState::LeftGearShownOffset, &GearOutputs::LeftLinkAngle, &GearOutputs::LeftValveTravel,
     kLeftDriverAxle, kLeftCrankPin, kLeftCrosshead,
     kLeftCrankSprocket, kLeftEccCrankPin, kLeftLinkTail, kLeftLinkPivot, kLeftLinkCentre, kLeftEccRodLowEnd,
     kLeftPlungerFront, kLeftPlungerJoint, kLeftLeverFoot, kLeftLeverTop, kLeftDie, kLeftLiftArmEnd, kLeftReverseArmPivot, kLeftRadiusRodTail,
     kLeftRockerPivot, kLeftRockerLower, kLeftRockerUpper, kLeftValveDrive,
     &kCylinders[2],
     kLeftEccenCrankAng, kLeftEccenRod, kLeftUnionLink, kLeftValveRod,
     kOutsideValveRockerLower, kOutsideValveRockerLowerAng, kLeftValveLink,
     kLeftLinkPivot, CrossheadRule::LawOfSines, RockerPivotRule::CopyOfRight},
};
// clang-format on

constexpr bool GearLinePivotsInRange(const GearLine& g) {
  return AllPivots(
      {g.axle,        g.crankPin,    g.crosshead,  g.sprocket,     g.eccPin,     g.linkTail,
       g.linkPivot,   g.linkCentre,  g.eccLowEnd,  g.plunger,      g.joint,      g.leverFoot,
       g.leverTop,    g.die,         g.liftArm,    g.reversePivot, g.radiusTail, g.rockerPivot,
       g.rockerLower, g.rockerUpper, g.valveDrive, g.searchFrom},
      kPivotCount);
}
constexpr bool GearLineDimensionsInRange(const GearLine& g) {
  return AllDimensionSlots({g.eccCrankAngId, g.eccRodId, g.unionLinkId, g.valveRodId,
                            g.rockerLowerId, g.rockerLowerAngId, g.valveLinkId});
}
static_assert(std::size(kGears) == kCylinders.size(), "one gear line per cylinder");
static_assert(std::all_of(std::begin(kGears), std::end(kGears), GearLinePivotsInRange));
static_assert(std::all_of(std::begin(kGears), std::end(kGears), GearLineDimensionsInRange));

// One solve's view of the workspace.
class Solver {
 public:
  explicit Solver(GearCore& ws)
      : d_(ws.dims), p_(ws.pivots), rs_(ws.run), markers_(Markers(ws)), out_(ws.out) {}

  void Run() {
    ReverseArm();
    for (const GearLine& g : kGears)
      if (!SolveOneGear(g)) return;  // a failed die search ends the solve here
    Chains();
    Travels();
  }

  // The chains alone: their sprocket tangents from the fixed pivots and the markers moved on.
  void RunChains() { Chains(); }

  // Only what the valve travel of gear line `c` needs: the shared reverse arm, that line (the
  // left one copies the right rocker pivot, so that is placed first) and its travel. The
  // chains and the other lines are left as they were.
  void RunCylinder(std::size_t c) {
    const GearLine& g = kGears[c];
    ReverseArm();
    if (g.rockerPivotRule == RockerPivotRule::CopyOfRight)
      RockerPivot(kGears[0], Offset(kGears[0]));
    if (!SolveOneGear(g)) return;
    out_.*g.travel = LineTravel(g);
  }

 private:
  double Dim(int id) const { return d_[id]; }
  double Term(const DimTerm& t) const { return t.id ? t.sign * Dim(t.id) : 0.0; }
  double H(int i) const { return p_.H[static_cast<std::size_t>(i)]; }
  double V(int i) const { return p_.V[static_cast<std::size_t>(i)]; }
  void Set(int i, double h, double v) {
    p_.H[static_cast<std::size_t>(i)] = static_cast<float>(h);
    p_.V[static_cast<std::size_t>(i)] = static_cast<float>(v);
  }
  double DG(double x) { return DivGuard(rs_, static_cast<float>(x)); }
  double SG(double x) { return SqrtGuard(rs_, static_cast<float>(x)); }
  double RC(double x) { return RatioClamp(rs_, static_cast<float>(x)); }
  double Offset(const GearLine& g) const { return g.offset ? rs_.*g.offset : 0.0; }
  double Gamma(const GearLine& g) const {
    return g.terms->cylinder.id == kCentCylAngle ? out_.CentCylAngleRad : out_.OutsideCylAngleRad;
  }

  // Reverse arm and lift arm, shared by the three gears; also the outside cylinder's height.
  void ReverseArm() {
    p_.H[kReverseArmEnd] = rs_.RevArmPos;
    out_.CentCylAngleRad = static_cast<float>(Deg(d_[kCentCylAngle]));
    out_.OutsideCylAngleRad = static_cast<float>(Deg(d_[kOutsideCylAngle]));
    const double back = Dim(kReverseArmBackSet), vert = Dim(kReverseArmVert);
    const double dh = H(kReverseArmPivot) - H(kReverseArmEnd);
    const double q = SG(back * back + vert * vert - dh * dh);
    p_.V[kReverseArmEnd] = static_cast<float>(V(kReverseArmPivot) - std::sqrt(q));
    const double a0 = std::atan(back / DG(vert));
    const double a = std::atan((H(kReverseArmPivot) - H(kReverseArmEnd)) /
                               DG(V(kReverseArmPivot) - V(kReverseArmEnd))) -
                     a0;
    Set(kLiftArmEnd, H(kReverseArmPivot) + std::cos(a) * Dim(kReverseLiftArm),
        V(kReverseArmPivot) - std::sin(a) * Dim(kReverseLiftArm));
    const double go = out_.OutsideCylAngleRad;
    out_.OutsideCylCentreVert =
        static_cast<float>(std::sin(go) * Dim(kOutsideCylToDriverHorz) / std::cos(go));
  }

  bool SolveOneGear(const GearLine& g) {
    const double off = Offset(g);
    if (g.cylinder == 'C') {
      const double gc = out_.CentCylAngleRad;
      out_.CentCylCentreVert =
          static_cast<float>((std::sin(gc) / std::cos(gc)) * Dim(kCentCylToDriverHorz));
    }
    if (g.offset) Set(g.axle, H(kDriverAxle), V(kDriverAxle) + off);
    CrankAndCrosshead(g);
    if (g.offset) {
      Set(g.sprocket, H(kCrankSprocket), V(kCrankSprocket) + off);
      Set(g.linkPivot, H(kLinkPivot), V(kLinkPivot) + off);
      Set(g.liftArm, H(kLiftArmEnd), V(kLiftArmEnd) + off);
      Set(g.reversePivot, H(kReverseArmPivot), V(kReverseArmPivot) + off);
    }
    EccentricAndLink(g);
    double w = 0;
    if (!DieSearch(g, off, w)) return false;
    Set(g.radiusTail, H(g.die) - std::cos(w) * Dim(kRadiusRodExten),
        V(g.die) - std::sin(w) * Dim(kRadiusRodExten));
    p_.H[static_cast<std::size_t>(g.plunger)] = static_cast<float>(H(g.joint) + Dim(kValvePlunger));
    RockerPivot(g, off);
    ValveRodAndRocker(g);
    ValveLink(g);
    return true;
  }

  void CrankAndCrosshead(const GearLine& g) {
    const double theta = rs_.DriverAngle;
    const double crankAng = Term(g.terms->crank);
    const double r = Dim(kStroke) / 2;
    const double pinAngle = Deg(theta + crankAng);
    Set(g.crankPin, H(g.axle) + std::cos(pinAngle) * r, V(g.axle) - std::sin(pinAngle) * r);
    const double cylAng = Term(g.terms->cylinder);
    const double rod = Dim(g.terms->mainRodId);
    const double gamma = Gamma(g);
    if (g.crossheadRule == CrossheadRule::AlongMainRod) {
      const double s = RC(std::sin(Deg(-crankAng - theta - cylAng)) * (r / rod));
      const double a = -Asin(s) + gamma;
      Set(g.crosshead, H(g.crankPin) + std::cos(a) * rod, V(g.crankPin) + std::sin(a) * rod);
      return;
    }
    const double s = RC(std::sin(Deg(-crankAng - theta - cylAng)) * r / DG(rod));
    const double t = std::sin(Deg(theta - 180 + cylAng + crankAng) - Asin(s));
    // On the cylinder line the law of sines degenerates: the rod and crank are in line.
    const double dist = (s > -0.000000001 && s < 0.000000001)
                            ? rod + r * std::cos(Deg(theta + crankAng + cylAng))
                            : r * t / s;
    Set(g.crosshead, H(g.axle) + std::cos(gamma) * dist, V(g.axle) + std::sin(gamma) * dist);
  }

  void EccentricAndLink(const GearLine& g) {
    const double ang = Deg(rs_.DriverAngle + Dim(g.eccCrankAngId));
    const double half = Dim(kEccCrankCirDia) / 2;
    Set(g.eccPin, H(g.sprocket) + std::cos(ang) * half, V(g.sprocket) - std::sin(ang) * half);
    const int pin = g.eccPin, piv = g.linkPivot;
    const double b0 = std::atan((H(piv) - H(pin)) / DG(V(piv) - V(pin)));
    const double down = Dim(kExpanLinkArmDownSet), horz = Dim(kExpanLinkArmHorz);
    const double m = down * down + horz * horz;
    const double gv = V(piv) - V(pin), gh = H(piv) - H(pin);
    const double gg = gv * gv + gh * gh;
    const double rod = Dim(g.eccRodId);
    const double c = RC(((rod * rod + (gg - m)) / 2) / std::sqrt(gg) / DG(rod));
    const double e = Asin(c) + b0;
    Set(g.linkTail, H(pin) - std::cos(e) * rod, V(pin) + std::sin(e) * rod);
    const float linkAngle =
        static_cast<float>(std::atan(down / DG(horz)) -
                           std::atan((V(piv) - V(g.linkTail)) / DG(H(piv) - H(g.linkTail))));
    out_.*g.linkAngle = linkAngle;
    const double radius = Dim(kExpanLinkRadius);
    Set(g.linkCentre, H(piv) + std::cos(linkAngle) * radius, V(piv) - std::sin(linkAngle) * radius);
    const double exten = Dim(kEccenRodLowExten);
    Set(g.eccLowEnd, H(pin) + std::sin(e) * exten, V(pin) + std::cos(e) * exten);
  }

  // Slides the plunger joint along the plunger guide until the die, hung from the lift arm by
  // the radius rod, lies on the link slot. Returns false when the search gave up.
  bool DieSearch(const GearLine& g, double off, double& w) {
    if (g.plunger != kPlungerFront)
      p_.V[static_cast<std::size_t>(g.plunger)] = static_cast<float>(V(kPlungerFront) + off);
    p_.V[static_cast<std::size_t>(g.joint)] = p_.V[static_cast<std::size_t>(g.plunger)];
    const double radius = Dim(kExpanLinkRadius);
    float& x = p_.H[static_cast<std::size_t>(g.joint)];
    const auto start = static_cast<float>(H(g.searchFrom) + 0.5 * radius);
    const float unionLink = d_[g.unionLinkId];
    const double lower = Dim(kCombinLeverLower), upper = Dim(kCombinLeverUpper);
    const double radiusRod = Dim(kRadiusRod);
    const int j = g.joint, low = g.eccLowEnd, foot = g.leverFoot, top = g.leverTop;
    return ClosingSearch(rs_, x, start, 0.5f, 1.0f, [&](float) {
      const double u0 = std::atan((V(j) - V(low)) / DG(H(j) - H(low)));
      const float dist = static_cast<float>(
          std::sqrt((H(j) - H(low)) * (H(j) - H(low)) + (V(j) - V(low)) * (V(j) - V(low))));
      const double c = TriangleRatio(rs_, unionLink, dist, static_cast<float>(lower));
      const double u = Asin(c) + (u0 - kPi / 2);
      Set(foot, H(low) + std::cos(u) * unionLink, V(low) + std::sin(u) * unionLink);
      const double l = std::atan((H(j) - H(foot)) / DG(V(j) - V(foot)));
      Set(top, H(j) + std::sin(l) * upper, V(j) + std::cos(l) * upper);
      w = std::atan((V(top) - V(g.liftArm)) / DG(H(top) - H(g.liftArm)));
      Set(g.die, H(top) - std::cos(w) * radiusRod, V(top) - std::sin(w) * radiusRod);
      const double dv = V(g.linkCentre) - V(g.die), dh = H(g.linkCentre) - H(g.die);
      return std::sqrt(dv * dv + dh * dh) - radius;  // the gap: open while positive
    });
  }

  void RockerPivot(const GearLine& g, double off) {
    const double vcl = Dim(kValveClToCylCl);
    const double ph = Dim(kValveRockerPivHorz), pv = Dim(kValveRockerPivVert);
    switch (g.rockerPivotRule) {
      case RockerPivotRule::AboveCylinder:
        Set(g.rockerPivot, Dim(kOutsideCylToDriverHorz) - ph, vcl + out_.OutsideCylCentreVert - pv);
        break;
      case RockerPivotRule::InclinedFrame: {
        const double gc = out_.CentCylAngleRad;
        Set(g.rockerPivot,
            std::sin(gc) * pv + (Dim(kCentCylToDriverHorz) - std::sin(gc) * vcl) -
                std::cos(gc) * ph,
            std::cos(gc) * vcl + (out_.CentCylCentreVert + off) - std::sin(gc) * ph -
                std::cos(gc) * pv);
        break;
      }
      case RockerPivotRule::CopyOfRight:
        Set(g.rockerPivot, H(kGears[0].rockerPivot), V(kGears[0].rockerPivot) + off);
        break;
    }
  }

  void ValveRodAndRocker(const GearLine& g) {
    const int piv = g.rockerPivot, front = g.plunger;
    const double k0 = std::atan((V(front) - V(piv)) / DG(H(piv) - H(front)));
    const float dist = static_cast<float>(std::sqrt((H(piv) - H(front)) * (H(piv) - H(front)) +
                                                    (V(front) - V(piv)) * (V(front) - V(piv))));
    const float rod = d_[g.valveRodId];
    const double c = TriangleRatio(rs_, rod, dist, d_[g.rockerLowerId]);
    const double k = (kPi / 2 + k0) - Asin(c);
    Set(g.rockerLower, H(front) + std::cos(k) * rod, V(front) - std::sin(k) * rod);
    const double j = std::atan((H(piv) - H(g.rockerLower)) / DG(V(piv) - V(g.rockerLower))) +
                     Deg(d_[g.rockerLowerAngId]);
    const double upper = Dim(kValveRockerUpper);
    Set(g.rockerUpper, H(piv) + std::sin(j) * upper, V(piv) + std::cos(j) * upper);
  }

  // The valve link from the rocker's upper arm to the valve drive point on the valve centre
  // line of the gear's cylinder.
  void ValveLink(const GearLine& g) {
    const double gamma = Gamma(g);
    const int up = g.rockerUpper;
    const double y = (V(up) - V(g.axle)) - Dim(kValveClToCylCl) / std::cos(gamma);
    const double z = std::atan(y / H(up)) - gamma;
    const double rho = std::sqrt(y * y + H(up) * H(up));
    const double link = Dim(g.valveLinkId);
    const double s = RC(std::sin(z) * rho / link);
    const double v = Asin(s) - gamma;
    Set(g.valveDrive, H(up) + std::cos(v) * link, V(up) - std::sin(v) * link);
  }

  void Chains();

  // The valve's travel from the valve drive point of one gear line.
  float LineTravel(const GearLine& g) const {
    const double vcl = Dim(kValveClToCylCl), vd = Dim(kValveCtrToValveDrive);
    const double gamma = Gamma(g);
    const double x = Dim(g.cylinder == 'C' ? kCentCylToDriverHorz : kOutsideCylToDriverHorz);
    return static_cast<float>(((std::sin(gamma) * vcl - x + H(g.valveDrive)) / std::cos(gamma)) -
                              vd);
  }

  void Travels() {
    const double vcl = Dim(kValveClToCylCl), vd = Dim(kValveCtrToValveDrive);
    for (const GearLine& g : kGears) {
      const float travel = LineTravel(g);
      out_.*g.travel = travel;
      if (g.cylinder == rs_.SelectedCylinder) out_.SelValveTravel = travel;
    }
    const double p = Dim(kValveBoreCtrToPort), i = Dim(kValveCtrToInsideEnd);
    const double pwf = Dim(kValveBorePortWidthFront), pwr = Dim(kValveBorePortWidthRear);
    const double ewf = Dim(kValveEndWidthFront), ewr = Dim(kValveEndWidthRear);
    out_.FrontSteamTravel = static_cast<float>(p + pwf - i - ewf);
    out_.FrontFullTravel = static_cast<float>(p - i - ewf);
    out_.FrontExhaustTravel = static_cast<float>(p - i);
    out_.RearSteamTravel = static_cast<float>(p + pwr - i - ewr);
    out_.RearFullTravel = static_cast<float>(p - i - ewr);
    out_.RearExhaustTravel = static_cast<float>(p - i);
    for (const GearLine& g : kGears) {
      if (g.cylinder != rs_.SelectedCylinder) continue;
      const double gamma = Gamma(g);
      const double x = Dim(g.cylinder == 'C' ? kCentCylToDriverHorz : kOutsideCylToDriverHorz);
      out_.SelValveDrivePos = static_cast<float>(H(g.valveDrive) / std::cos(gamma));
      out_.SelRearSteamBase = static_cast<float>(std::sin(gamma) * vcl / std::cos(gamma) +
                                                 (-vd - i - ewr + p + pwr) - x / std::cos(gamma));
      out_.SelFrontSteamBase = static_cast<float>(x / std::cos(gamma) + (p + pwf + vd - i - ewf) -
                                                  std::sin(gamma) * vcl / std::cos(gamma));
      out_.RearSteamLap = static_cast<float>(i + ewr - p - pwr);
      out_.FrontSteamLap = static_cast<float>(i + ewf - p - pwf);
      out_.FrontExhaustClearance = static_cast<float>(i - p);
      out_.RearExhaustClearance = static_cast<float>(i - p);
    }
  }

  const DimensionSet& d_;
  PivotTable& p_;
  RunState& rs_;
  ChainMarkers& markers_;
  GearOutputs& out_;
};

// ---- Chains --------------------------------------------------------------------------------
//
// Each chain marker moves along the straight runs and round the sprockets of its chain. Its
// motion is a table of phase blocks, evaluated in the listed order, each only when the marker
// is in that block's phase at that moment: a marker that leaves a block in one tick also runs
// the next listed block in the same tick.

enum class Motion { Run, Wrap };

// The limit of a marker block given by limitC alone.
constexpr int kNoLimit = -1;

struct MarkerBlock {
  int phase;
  Motion motion;
  int side;      // Run: +1 with the chain's direction, -1 against. Wrap: +1 on the middle
                 // sprocket's far side, -1 on the near sprocket's far side.
  int centre;    // Wrap: the sprocket centre pivot
  int wrapStep;  // Wrap: the wrap angle changes by wrapStep * StepAngle
  Axis exitAxis;
  bool exitAtLeast;    // leaves when the offset is >= the limit (else <=)
  int limitA, limitB;  // the limit is (P[limitA] - P[limitB]) + limitC; kNoLimit: limitC alone
  float limitC;
  int next;
  bool setsWrap;
  float wrapBase;    // the wrap angle on leaving is wrapBase, less the chain's angle when
  bool wrapLessTau;  // wrapLessTau (chain 2's centre line, degrees)
};

struct ChainTable {
  int ref;  // marker offsets are relative to this pivot
  int ChainMarkers::*phase;
  float ChainMarkers::*markH;
  float ChainMarkers::*markV;
  float ChainMarkers::*wrap;
  MarkerBlock clockwise[4];
  MarkerBlock counterClockwise[4];
};

// clang-format off
constexpr ChainTable kChains[] = {
    {kAxleSprocketTop, &ChainMarkers::Chain1Phase, &ChainMarkers::Chain1MarkH, &ChainMarkers::Chain1MarkV,
     &ChainMarkers::Chain1WrapAngle,
     {{1, Motion::Run, +1, 0, 0, Axis::H, true, kMidSprocketTop, kAxleSprocketTop, 0, 2, true, 0, false},
      {2, Motion::Wrap, +1, kMidSprocket, -1, Axis::V, false, kMidSprocketBottom, kAxleSprocketTop, 0.003f, 3, false, 0, false},
      {3, Motion::Run, -1, 0, 0, Axis::H, false, kAxleSprocketBottom, kAxleSprocketTop, 0, 4, true, 0, false},
      {4, Motion::Wrap, -1, kDriverAxle, -1, Axis::V, true, kNoLimit, kNoLimit, -0.003f, 1, false, 0, false}},
     {{1, Motion::Run, -1, 0, 0, Axis::H, false, kNoLimit, kNoLimit, 0, 4, true, 180, false},
      {4, Motion::Wrap, -1, kDriverAxle, +1, Axis::V, false, kAxleSprocketBottom, kAxleSprocketTop, 0.003f, 3, false, 0, false},
      {3, Motion::Run, +1, 0, 0, Axis::H, true, kMidSprocketBottom, kAxleSprocketTop, 0, 2, true, 180, false},
      {2, Motion::Wrap, +1, kMidSprocket, +1, Axis::V, true, kMidSprocketTop, kAxleSprocketTop, -0.003f, 1, false, 0, false}}},
    {kCrankSprocketRear, &ChainMarkers::Chain2Phase, &ChainMarkers::Chain2MarkH, &ChainMarkers::Chain2MarkV,
     &ChainMarkers::Chain2WrapAngle,
     {{1, Motion::Run, +1, 0, 0, Axis::H, true, kMidSprocketRear, kCrankSprocketRear, 0, 2, true, 90, true},
      {2, Motion::Wrap, +1, kMidSprocket, -1, Axis::V, false, kMidSprocketFront, kCrankSprocketRear, 0, 3, false, 0, false},
      {3, Motion::Run, -1, 0, 0, Axis::H, false, kCrankSprocketFront, kCrankSprocketRear, 0, 4, true, 90, true},
      {4, Motion::Wrap, -1, kCrankSprocket, -1, Axis::V, true, kNoLimit, kNoLimit, 0, 1, false, 0, false}},
     {{1, Motion::Run, -1, 0, 0, Axis::H, false, kNoLimit, kNoLimit, 0, 4, true, -90, true},
      {4, Motion::Wrap, -1, kCrankSprocket, +1, Axis::H, true, kCrankSprocketFront, kCrankSprocketRear, 0, 3, false, 0, false},
      {3, Motion::Run, +1, 0, 0, Axis::H, true, kMidSprocketFront, kCrankSprocketRear, 0, 2, true, -90, true},
      {2, Motion::Wrap, +1, kMidSprocket, +1, Axis::H, false, kMidSprocketRear, kCrankSprocketRear, 0, 1, false, 0, false}}},
};
// clang-format on

constexpr bool ChainPivotsInRange(const ChainTable& chain) {
  if (!IsPivot(chain.ref, kPivotCount)) return false;
  for (const auto* blocks : {chain.clockwise, chain.counterClockwise}) {
    for (int i = 0; i < 4; ++i) {
      const MarkerBlock& b = blocks[i];
      if (b.motion == Motion::Wrap && !IsPivot(b.centre, kPivotCount)) return false;
      if (b.limitA != kNoLimit && !AllPivots({b.limitA, b.limitB}, kPivotCount)) return false;
    }
  }
  return true;
}
static_assert(std::all_of(std::begin(kChains), std::end(kChains), ChainPivotsInRange));

void MoveMarker(const ChainTable& chain, const PivotTable& p, const RunState& rs,
                ChainMarkers& markers, double advance, double dirH, double dirV, double radius,
                double tauDegrees) {
  const bool clockwise = rs.RevArmPos <= rs.RevArmCentre;
  const auto H = [&](int i) { return static_cast<double>(p.H[static_cast<std::size_t>(i)]); };
  const auto V = [&](int i) { return static_cast<double>(p.V[static_cast<std::size_t>(i)]); };
  float& mh = markers.*chain.markH;
  float& mv = markers.*chain.markV;
  float& w = markers.*chain.wrap;
  int& phase = markers.*chain.phase;
  for (const MarkerBlock& b : clockwise ? chain.clockwise : chain.counterClockwise) {
    if (phase != b.phase) continue;
    if (b.motion == Motion::Run) {
      mh = static_cast<float>(mh + b.side * advance * dirH);
      mv = static_cast<float>(mv + b.side * advance * dirV);
    } else {
      const double wr = Deg(w);
      mh = static_cast<float>(H(b.centre) - H(chain.ref) - b.side * std::sin(wr) * radius);
      mv = static_cast<float>(V(b.centre) - V(chain.ref) + b.side * std::cos(wr) * radius);
      w = static_cast<float>(w + b.wrapStep * static_cast<double>(rs.StepAngle));
    }
    const auto coord = [&](int i) { return b.exitAxis == Axis::H ? H(i) : V(i); };
    const double limit =
        (b.limitA < 0 ? 0.0 : coord(b.limitA) - coord(b.limitB)) + static_cast<double>(b.limitC);
    const double m = b.exitAxis == Axis::H ? mh : mv;
    if (b.exitAtLeast ? m >= limit : m <= limit) {
      phase = b.next;
      if (b.setsWrap) w = static_cast<float>(b.wrapBase - (b.wrapLessTau ? tauDegrees : 0.0));
    }
  }
}

void Solver::Chains() {
  const double R = Dim(kSprocketDia) / 2;
  const int axle = kDriverAxle, mid = kMidSprocket, crank = kCrankSprocket;
  const double phi = std::atan((V(mid) - V(axle)) / DG(H(mid) - H(axle)));
  const double sp = std::sin(phi), cp = std::cos(phi);
  Set(71, H(axle) - sp * R, V(axle) + cp * R);
  Set(72, H(axle) + sp * R, V(axle) - cp * R);
  Set(73, H(mid) - sp * R, V(mid) + cp * R);
  Set(74, H(mid) + sp * R, V(mid) - cp * R);
  const double tau = std::atan((H(mid) - H(crank)) / DG(V(mid) - V(crank)));
  const double st = std::sin(tau), ct = std::cos(tau);
  Set(75, H(mid) - ct * R, V(mid) + st * R);
  Set(76, H(mid) + ct * R, V(mid) - st * R);
  Set(77, H(crank) - ct * R, V(crank) + st * R);
  Set(78, H(crank) + ct * R, V(crank) - st * R);
  const double advance = (kPi * Dim(kStroke) / 720) * rs_.StepAngle;
  MoveMarker(kChains[0], p_, rs_, markers_, advance, cp, sp, R, 0);
  MoveMarker(kChains[1], p_, rs_, markers_, advance, st, ct, R, tau * 180 / kPi);
  Set(70, H(71) + markers_.Chain1MarkH, V(71) + markers_.Chain1MarkV);
  Set(79, H(77) + markers_.Chain2MarkH, V(77) + markers_.Chain2MarkV);
}

}  // namespace

void ChainGear::SolveGear(GearCore& ws) const {
  Solver(ws).Run();
  CheckSolveFinite(ws.run, ws.pivots, ws.out);
}

void ChainGear::AdvanceRunState(GearCore& ws) const { Solver(ws).RunChains(); }

void ChainGear::SolveCylinderValves(GearCore& ws, int cylinder) const {
  if (cylinder < 0 || cylinder >= static_cast<int>(std::size(kGears))) {
    GearModel::SolveCylinderValves(ws, cylinder);
    return;
  }
  const auto c = static_cast<std::size_t>(cylinder);
  Solver(ws).RunCylinder(c);
  ComputeValveRecord(ws, c);
  CheckValveRecordFinite(ws.run, ws.valves.cyl[c]);
}

}  // namespace gearsim
