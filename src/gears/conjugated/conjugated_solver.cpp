// SolveGear of the conjugated gear: the two outside link motions (return crank, eccentric rod,
// link found by the link-crank search, radius rod hung from the lifting arm, combination lever
// closed by the die search), the centre engine's crank and crosshead, the 1:2 and 1:1
// conjugating levers that drive the centre valve from the outside valve spindles, then the
// valve travels, thresholds and selected-cylinder values.
//
// The right and left link motions are one set of functions driven by a table of pivot indices;
// the left gear is the right one turned back by LeftCrankAngle and drawn RightValveToLeftValve
// higher, because the drawing's vertical axis also stands for the valves' lateral spacing.
#include <cmath>

#include "gears/common/search.h"
#include "gears/common/selected_cylinder.h"
#include "gears/common/table_checks.h"
#include "gears/common/triangle.h"
#include "gears/conjugated/conjugated_cylinders.h"
#include "gears/conjugated/conjugated_gear.h"
#include "gears/conjugated/conjugated_ids.h"
#include "gears/conjugated/lever_closure.h"
#include "model/workspace.h"

namespace gearsim {

namespace {

using namespace conjugated;

constexpr double kHalfPi = kPi / 2;

// The joints of one outside link motion, and how it differs from the right one.
struct OutsideGear {
  int crankPin, crosshead, spindleJoint, leverFoot, dropLinkEnd, leverTop, die, linkPivot, linkFoot,
      eccRodEnd, returnCrankPin, linkCentre, radiusRodTail, liftArmEnd, reverseArmPivot;
  const CylinderTerms* cylinder;  // its row of the cylinder table
  bool shifted;  // a copy of the right gear's fixed joints, RightValveToLeftValve higher
  float GearOutputs::*linkAngle;
};

// clang-format off
constexpr OutsideGear kRightGear{
    kRightCrankPin,   kRightCrosshead,      kRightSpindleJoint, kRightLeverFoot,
    kRightDropLinkEnd, kRightLeverTop,      kRightDie,          kLinkPivot,
    kRightLinkFoot,   kRightEccRodEnd,      kRightReturnCrankPin, kRightLinkCentre,
    kRightRadiusRodTail, kLiftArmEnd,       kReverseArmPivot,   &kCylinders[0],
    false,            &GearOutputs::RightLinkAngle};

constexpr OutsideGear kLeftGear{
    kLeftCrankPin,    kLeftCrosshead,       kLeftSpindleJoint,  kLeftLeverFoot,
    kLeftDropLinkEnd, kLeftLeverTop,        kLeftDie,           kLeftLinkPivot,
    kLeftLinkFoot,    kLeftEccRodEnd,       kLeftReturnCrankPin, kLeftLinkCentre,
    kLeftRadiusRodTail, kLeftLiftArmEnd,    kLeftReverseArmPivot, &kCylinders[2],
    true,             &GearOutputs::LeftLinkAngle};

constexpr bool OutsideGearPivotsInRange(const OutsideGear& g) {
  return AllPivots({g.crankPin, g.crosshead, g.spindleJoint, g.leverFoot, g.dropLinkEnd,
                    g.leverTop, g.die, g.linkPivot, g.linkFoot, g.eccRodEnd, g.returnCrankPin,
                    g.linkCentre, g.radiusRodTail, g.liftArmEnd, g.reverseArmPivot},
                   kPivotCount);
}
static_assert(OutsideGearPivotsInRange(kRightGear) && OutsideGearPivotsInRange(kLeftGear));

double Sq(double x) { return x * x; }

class Solver {
 public:
  explicit Solver(GearCore& ws)
      : d_(ws.dims), rs_(ws.run), out_(ws.out), H(ws.pivots.H), V(ws.pivots.V) {}

  void Run() {
    V[kRightSpindleJoint] = d_[kValveClToCylCl];
    if (!LinkMotion(kRightGear)) return;
    ReverseArm();
    if (!DieSearch(kRightGear)) return;
    if (!LinkMotion(kLeftGear)) return;
    H[kLeftReverseArmPivot] = H[kReverseArmPivot];
    V[kLeftReverseArmPivot] = V[kReverseArmPivot] + Offset();
    H[kLeftLiftArmEnd] = H[kLiftArmEnd];
    V[kLeftLiftArmEnd] = V[kLiftArmEnd] + Offset();
    if (!DieSearch(kLeftGear)) return;
    CentreEngine();
    ConjugatingLevers();
    Travels();
  }

  // Only the outside gear whose valve spindle joint drives the valve: its link motion, the
  // reverse arm and its die search. The centre valve needs both outside gears and the levers,
  // so it takes the whole solve.
  void RunOutside(const OutsideGear& g) {
    V[kRightSpindleJoint] = d_[kValveClToCylCl];
    if (!LinkMotion(g)) return;
    ReverseArm();
    if (g.shifted) {
      H[kLeftReverseArmPivot] = H[kReverseArmPivot];
      V[kLeftReverseArmPivot] = V[kReverseArmPivot] + Offset();
      H[kLeftLiftArmEnd] = H[kLiftArmEnd];
      V[kLeftLiftArmEnd] = V[kLiftArmEnd] + Offset();
    }
    DieSearch(g);
  }

 private:
  // The driver angle plus the cylinder's crank term.
  float CrankAngle(const CylinderTerms& c) const {
    return c.crank.id ? rs_.DriverAngle + c.crank.sign * d_[c.crank.id] : rs_.DriverAngle;
  }
  float Offset() const { return d_[kRightValveToLeftValve]; }
  float OffsetOf(const OutsideGear& g) const { return g.shifted ? Offset() : 0.0f; }
  float CrankRadius() const { return static_cast<float>(d_[kStroke] / 2.0); }

  // Crank, crosshead, drop link, return crank, link-crank search and link of one outside gear.
  // False when the link-crank search has not converged: the solve ends there.
  bool LinkMotion(const OutsideGear& g) {
    const float off = OffsetOf(g);
    const float theta = CrankAngle(*g.cylinder);
    const double r = CrankRadius();
    const double angle = Deg(theta);
    if (g.shifted) {
      H[kLeftDriverAxle] = H[kDriverAxle];
      V[kLeftDriverAxle] = V[kDriverAxle] + off;
      V[g.crosshead] = V[kRightCrosshead] + off;
    }
    H[g.crankPin] = static_cast<float>(H[kDriverAxle] + std::cos(angle) * r);
    V[g.crankPin] = static_cast<float>(V[kDriverAxle] - std::sin(angle) * r + off);
    // The crosshead runs horizontally at its fixed height, ahead of the crank pin.
    const float rodRise = V[g.crankPin] - V[g.crosshead];
    H[g.crosshead] = static_cast<float>(
        H[g.crankPin] +
        std::sqrt(SqrtGuard(rs_, static_cast<float>(Sq(d_[kMainRodLength]) - Sq(rodRise)))));
    H[g.dropLinkEnd] = H[g.crosshead] - d_[kDropLinkBackSet];
    V[g.dropLinkEnd] = V[g.crosshead] - d_[kDropLinkToCrossheadVert];

    // Return crank pin: on the circle of EccCrankCircleDia about the axle, EccentricCrankLength
    // from the main crank pin.
    const double R = d_[kEccCrankCircleDia] / 2.0;
    const float c = RatioClamp(
        rs_, static_cast<float>((Sq(R) + Sq(r) - Sq(d_[kEccentricCrankLength])) /
                                DivGuard(rs_, d_[kStroke]) /
                                DivGuard(rs_, d_[kEccCrankCircleDia]) * 2));
    const double psi = (-angle + kHalfPi) - Asin(c);
    H[g.returnCrankPin] = static_cast<float>(std::cos(psi) * R);
    V[g.returnCrankPin] = static_cast<float>(std::sin(psi) * R + off);

    if (g.shifted) {
      H[g.linkPivot] = H[kLinkPivot];
      V[g.linkPivot] = V[kLinkPivot] + off;
    }
    if (!LinkCrankSearch(g)) return false;
    Link(g);
    return true;
  }

  // Lowers the eccentric rod end from the link pivot's height until it lies on the link crank.
  bool LinkCrankSearch(const OutsideGear& g) {
    const float crank = static_cast<float>(
        std::sqrt(Sq(d_[kLinkCrankBackSet]) + Sq(d_[kLinkCrankVert])));
    const float start = V[g.linkPivot];
    const auto reach = [&] {
      return static_cast<float>(std::sqrt(Sq(V[g.linkPivot] - V[g.eccRodEnd]) +
                                          Sq(H[g.linkPivot] - H[g.eccRodEnd])));
    };
    const bool converged = ClosingSearch(rs_, V[g.eccRodEnd], start, 0.1f, -1.0f, [&](float) {
      const float rise = V[g.returnCrankPin] - V[g.eccRodEnd];
      H[g.eccRodEnd] = static_cast<float>(
          std::sqrt(SqrtGuard(rs_, static_cast<float>(Sq(d_[kEccentricRodLength]) - Sq(rise)))) +
          H[g.returnCrankPin]);
      return static_cast<double>(crank) - reach();  // the gap: open while positive
    });
    if (!converged) return false;
    // The search backs off past the crank: more than 0.002 beyond it means no closure exists.
    if (reach() - 0.002 > crank) RaiseError(rs_);
    return true;
  }

  void Link(const OutsideGear& g) {
    const float angle = static_cast<float>(
        std::atan((H[g.linkPivot] - H[g.eccRodEnd]) / DivGuard(rs_, V[g.linkPivot] - V[g.eccRodEnd])) -
        std::atan(d_[kLinkCrankBackSet] / DivGuard(rs_, d_[kLinkCrankVert])));
    out_.*g.linkAngle = angle;
    const double radius = d_[kLinkRadius];
    const double crankVert = d_[kLinkCrankVert];
    H[g.linkCentre] = static_cast<float>(H[g.linkPivot] + std::cos(angle) * radius);
    V[g.linkCentre] = static_cast<float>(V[g.linkPivot] - std::sin(angle) * radius);
    H[g.linkFoot] = static_cast<float>(H[g.linkPivot] - std::sin(angle) * crankVert);
    V[g.linkFoot] = static_cast<float>(V[g.linkPivot] - std::cos(angle) * crankVert);
  }

  // Reverse arm and lifting arm, shared by both outside gears; the reach point is above the
  // pivot for a positive ReverseArmVert.
  void ReverseArm() {
    const float armVert = d_[kReverseArmVert];
    const float armBackSet = d_[kReverseArmBackSet];
    const float pos = rs_.RevArmPos;
    const float q = SqrtGuard(
        rs_, static_cast<float>(Sq(armBackSet) + Sq(armVert) - Sq(H[kReverseArmPivot] - pos)));
    V[kReachRodEnd] = static_cast<float>(armVert > 0 ? V[kReverseArmPivot] + std::sqrt(q)
                                                     : V[kReverseArmPivot] - std::sqrt(q));
    const float a = static_cast<float>(
        std::atan((pos - H[kReverseArmPivot]) / DivGuard(rs_, V[kReverseArmPivot] - V[kReachRodEnd])) -
        std::atan(armBackSet / DivGuard(rs_, armVert)));
    H[kReverseArmTop] = static_cast<float>(H[kReverseArmPivot] - std::sin(a) * armVert);
    V[kReverseArmTop] = static_cast<float>(V[kReverseArmPivot] + std::cos(a) * armVert);
    const double lift = d_[kLiftingArmLength];
    H[kLiftArmEnd] = static_cast<float>(H[kReverseArmPivot] + std::cos(a) * lift);
    V[kLiftArmEnd] = static_cast<float>(V[kReverseArmPivot] + std::sin(a) * lift);
  }

  // Moves the valve spindle joint forward along the valve centre line until the radius rod,
  // hung from the lifting arm and driven by the combination lever, puts the die on the link slot.
  bool DieSearch(const OutsideGear& g) {
    const auto start = static_cast<float>(0.92 * d_[kMainRodLength] + d_[kUnionLinkLength] -
                                          d_[kDropLinkBackSet]);
    if (g.shifted) V[g.spindleJoint] = V[kRightSpindleJoint] + Offset();
    const double lower = d_[kComboLeverLower];
    const double upper = d_[kComboLeverUpper];
    const double backSet = d_[kComboLeverBackSet];
    const double rod = d_[kRadiusRodLength];
    const double exten = d_[kRadiusRodExtenLength];
    const float topReach = static_cast<float>(std::sqrt(Sq(backSet) + Sq(upper)));
    const double topSet = std::atan(backSet / DivGuard(rs_, d_[kComboLeverUpper]));
    return ClosingSearch(rs_, H[g.spindleJoint], start, 0.5f, 1.0f, [&](float) {
      const float hs = H[g.spindleJoint];
      const float vs = V[g.spindleJoint];
      const double k = LeverTurn(rs_, hs - H[g.dropLinkEnd], vs - V[g.dropLinkEnd],
                                 d_[kComboLeverLower], d_[kUnionLinkLength]);
      H[g.leverFoot] = static_cast<float>(hs + std::sin(k) * lower);
      V[g.leverFoot] = static_cast<float>(vs - std::cos(k) * lower);
      const double kTop = topSet + k;
      H[g.leverTop] = static_cast<float>(hs - std::sin(kTop) * topReach);
      V[g.leverTop] = static_cast<float>(vs + std::cos(kTop) * topReach);
      const double w = std::atan((V[g.liftArmEnd] - V[g.leverTop]) /
                                 DivGuard(rs_, H[g.leverTop] - H[g.liftArmEnd]));
      H[g.die] = static_cast<float>(H[g.leverTop] - std::cos(w) * rod);
      V[g.die] = static_cast<float>(V[g.leverTop] + std::sin(w) * rod);
      H[g.radiusRodTail] = static_cast<float>(H[g.die] - std::cos(w) * exten);
      V[g.radiusRodTail] = static_cast<float>(V[g.die] + std::sin(w) * exten);
      const float dieReach = static_cast<float>(
          std::sqrt(Sq(V[g.die] - V[g.linkCentre]) + Sq(H[g.linkCentre] - H[g.die])));
      return static_cast<double>(dieReach) - d_[kLinkRadius];  // the gap: open while positive
    });
  }

  // Centre crank and crosshead; the centre valve is driven by the levers instead.
  void CentreEngine() {
    const CylinderTerms& centre = kCylinders[1];
    const float gamma = static_cast<float>(Deg(d_[centre.cylinder.id]));
    out_.CentCylAngleRad = gamma;
    out_.CentCylCentreVert = static_cast<float>(
        std::sin(gamma) / NonZeroDivisor(rs_, static_cast<float>(std::cos(gamma))) *
        d_[kCentCylToDriverHorz]);
    H[kCentDriverAxle] = H[kDriverAxle];
    V[kCentDriverAxle] = static_cast<float>(0.4 * Offset());
    const float theta = CrankAngle(centre);
    const double r = CrankRadius();
    H[kCentCrankPin] = static_cast<float>(H[kCentDriverAxle] + std::cos(Deg(theta)) * r);
    V[kCentCrankPin] = static_cast<float>(V[kCentDriverAxle] - std::sin(Deg(theta)) * r);
    const double rodLength = d_[centre.mainRodId];
    // The crank's angle from the cylinder line, negated.
    const float fromCylinder = -(theta + centre.cylinder.sign * d_[centre.cylinder.id]);
    const float s =
        RatioClamp(rs_, static_cast<float>(std::sin(Deg(fromCylinder)) *
                                           (r / NonZeroDivisor(rs_, d_[centre.mainRodId]))));
    const double a = -Asin(s) + gamma;
    H[kCentCrosshead] = static_cast<float>(H[kCentCrankPin] + std::cos(a) * rodLength);
    V[kCentCrosshead] = static_cast<float>(V[kCentCrankPin] + std::sin(a) * rodLength);
  }

  // The 1:2 lever (pivot 43) takes the right spindle on its long arm; the 1:1 lever, centred on
  // the 1:2 lever's short arm, takes the left spindle on one end and drives the centre valve
  // from the other, so the centre valve moves by -(right + left).
  void ConjugatingLevers() {
    const double half11 = d_[kLeftValveToCentValve] / 2.0;
    const float shortArm = static_cast<float>((d_[kRightValveToLeftValve] - half11) / 3);
    const float longArm = 2 * shortArm;
    const float link = d_[kValveShortLink];

    H[kRightSpindleFront] = H[kRightSpindleJoint] + d_[kValveStem] + d_[kRightValveExtension];
    V[kRightSpindleFront] = V[kRightSpindleJoint];
    H[kLeftSpindleFront] = H[kLeftSpindleJoint] + d_[kValveStem] + d_[kLeftValveExtension];
    V[kLeftSpindleFront] = V[kLeftSpindleJoint];
    V[kLever12Pivot] = V[kRightSpindleJoint] + longArm;

    const double k12 = LeverTurn(rs_, H[kLever12Pivot] - H[kRightSpindleFront],
                                 V[kLever12Pivot] - V[kRightSpindleFront], longArm, link);
    H[kLever12LongEnd] = static_cast<float>(H[kLever12Pivot] + std::sin(k12) * longArm);
    V[kLever12LongEnd] = static_cast<float>(V[kLever12Pivot] - std::cos(k12) * longArm);
    H[kLever11Centre] = static_cast<float>(H[kLever12Pivot] - std::sin(k12) * shortArm);
    V[kLever11Centre] = static_cast<float>(V[kLever12Pivot] + std::cos(k12) * shortArm);

    // The 1:1 lever's ends lie on the other side of its centre from the 1:2 lever's, so its
    // turn is measured against the opposite vertical difference.
    const float h11 = static_cast<float>(half11);
    const double k11 = LeverTurn(rs_, H[kLever11Centre] - H[kLeftSpindleFront],
                                 V[kLeftSpindleFront] - V[kLever11Centre], h11, link);
    H[kLever11Left] = static_cast<float>(H[kLever11Centre] + std::sin(k11) * half11);
    V[kLever11Left] = static_cast<float>(V[kLever11Centre] + std::cos(k11) * half11);
    H[kLever11Right] = static_cast<float>(H[kLever11Centre] - std::sin(k11) * half11);
    V[kLever11Right] = static_cast<float>(V[kLever11Centre] - std::cos(k11) * half11);

    H[kCentValveDrive] = H[kLever11Right] - d_[kCentValveLongLink];
    V[kCentValveDrive] = d_[kValveClToCylCl] + V[kCentDriverAxle];
    H[kLongLinkUpper] = static_cast<float>(H[kLever11Right] - d_[kValveShortLink] / 2.0);
    V[kLongLinkUpper] = V[kLever11Right];
    H[kLongLinkLower] = H[kLongLinkUpper];
    V[kLongLinkLower] = static_cast<float>(static_cast<double>(V[kCentDriverAxle]) - Offset() +
                                           d_[kLeftValveToCentValve] + V[kLever11Right]);
  }

  void Travels() {
    const double p = d_[kValveBoreCtrToPort];
    const double i = d_[kValveCtrToInsideEnd];
    const double widthFront = d_[kValveBorePortWidthFront];
    const double widthRear = d_[kValveBorePortWidthRear];
    const double endFront = d_[kValveEndWidthFront];
    const double endRear = d_[kValveEndWidthRear];
    const double stem = d_[kValveStem];
    const double cyl = d_[kCylCtrToDriverCtr];
    const double centCyl = d_[kCentCylToDriverHorz];
    const double centStem = d_[kCentValveStem];

    out_.RightValveTravel = static_cast<float>(stem + H[kRightSpindleJoint] - cyl);
    out_.CentValveTravel = static_cast<float>(-centStem + H[kCentValveDrive] - centCyl);
    out_.LeftValveTravel = static_cast<float>(stem + H[kLeftSpindleJoint] - cyl);
    const char sel = rs_.SelectedCylinder;
    SelectCylinderValue(sel, out_.RightValveTravel, out_.CentValveTravel, out_.LeftValveTravel,
                        out_.SelValveTravel);

    // Inside admission: steam is let in past the heads' inner edges, exhaust past the outer.
    out_.FrontSteamTravel = static_cast<float>(p - i);
    out_.FrontFullTravel = static_cast<float>(p - i + widthFront);
    out_.FrontExhaustTravel = static_cast<float>(p + widthFront - i - endFront);
    out_.RearSteamTravel = static_cast<float>(p - i);
    out_.RearFullTravel = static_cast<float>(p + widthRear - i);
    out_.RearExhaustTravel = static_cast<float>(p + widthRear - i - endRear);

    struct Drive {
      float pos;
      double cylinder, stem;
    };
    const Drive right{H[kRightSpindleJoint], cyl, stem};
    const Drive centre{H[kCentValveDrive], centCyl, -centStem};
    const Drive left{H[kLeftSpindleJoint], cyl, stem};
    const Drive* drive = nullptr;
    switch (CylinderOf(sel)) {
      case kRightCyl: drive = &right; break;
      case kCentCyl: drive = &centre; break;
      case kLeftCyl: drive = &left; break;
      default: return;
    }
    out_.SelValveDrivePos = drive->pos;
    out_.SelFrontSteamBase = static_cast<float>(drive->stem - drive->cylinder - p + i);
    out_.SelRearSteamBase = static_cast<float>(drive->cylinder - drive->stem - p + i);
    out_.FrontSteamLap = static_cast<float>(p - i);
    out_.RearSteamLap = static_cast<float>(p - i);
    out_.FrontExhaustClearance = static_cast<float>(p + widthFront - i - endFront);
    out_.RearExhaustClearance = static_cast<float>(p + widthRear - i - endRear);
  }

  DimensionSet& d_;
  RunState& rs_;
  GearOutputs& out_;
  std::array<float, kMaxPivots>& H;
  std::array<float, kMaxPivots>& V;
};
// clang-format on

}  // namespace

void ConjugatedGear::SolveGear(GearCore& ws) const {
  Solver(ws).Run();
  CheckSolveFinite(ws.run, ws.pivots, ws.out);
}

void ConjugatedGear::SolveCylinderValves(GearCore& ws, int cylinder) const {
  if (cylinder != kRightCyl && cylinder != kLeftCyl) {
    GearModel::SolveCylinderValves(ws, cylinder);
    return;
  }
  Solver(ws).RunOutside(cylinder == kRightCyl ? kRightGear : kLeftGear);
  const auto c = static_cast<std::size_t>(cylinder);
  ComputeValveRecord(ws, c);
  CheckValveRecordFinite(ws.run, ws.valves.cyl[c]);
}

}  // namespace gearsim
