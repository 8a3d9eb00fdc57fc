// A small gear for the diagram tests: the valve moves as a pure cosine of the driver angle with
// an amplitude that grows with the reverse arm's distance from mid gear, the piston as a cosine
// too, and every solve is recorded, so a test can check a sweep's angles and positions exactly.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "model/data_file_layout.h"
#include "model/gear_model.h"
#include "model/guards.h"
#include "model/presentation.h"
#include "model/workspace.h"
#include "support/recording_canvas.h"

namespace gearsim::testing {

struct SolveRecord {
  float driverAngle;
  float revArmPos;
};

class FakeGear final : public GearModel {
 public:
  static constexpr int kStroke = 2, kRod = 5, kNorm = 53, kMax = 54, kCylAngle = 102;

  FakeGear() {
    presentation_.diagrams.Orientation = [](const GearCore&) {
      return RevArmOrientation::Opposite;
    };
    presentation_.diagrams.sineScales[0][0] = &kScale;
    presentation_.diagrams.sineScales[1][0] = &kScale;
    presentation_.diagrams.sineScales[2][0] = &kScale;
    presentation_.diagrams.strokeId = kStroke;
    presentation_.diagrams.mainRodId = kRod;
  }

  GearPresentation& presentation() { return presentation_; }

  std::string_view Key() const override { return "fake"; }
  int PivotCount() const override { return 50; }
  std::string_view PivotName(int) const override { return ""; }
  std::span<const DimensionInfo> FrameDimensions() const override { return kFrame; }
  std::span<const DimensionInfo> CylinderDimensions() const override { return kCyl; }
  int RevArmToCentNormId() const override { return kNorm; }
  int RevArmToCentMaxId() const override { return kMax; }
  ViewTransform DefaultView() const override { return {}; }
  float DefaultSearchTolerance() const override { return 0.0001f; }
  int ForwardSense() const override { return -1; }
  const CylinderTable& Cylinders() const override { return kCylinders; }
  void ResetFrameDimensions(GearCore& ws) const override {
    for (const DimensionInfo& d : kFrame) ws.dims[d.id] = d.nominal;
  }
  void ResetCylinderDimensions(GearCore& ws) const override {
    for (const DimensionInfo& d : kCyl) ws.dims[d.id] = d.nominal;
  }
  void MidGearPosition(GearCore& ws) const override {
    ws.run.RevArmCentre = 1;
    ws.run.RevArmPos = 1;
    ws.run.RevArmSet[1] = 1;
  }
  const GearPresentation& Presentation() const override { return presentation_; }
  // The fake gear has no data file.
  const DataFileLayout& FileLayout() const override { return layout_; }

  // Valve travel 0.1 + 0.5 |p - c| units in amplitude, peaking at driver angle 0.
  void SolveGear(GearCore& ws) const override {
    solves.push_back({ws.run.DriverAngle, ws.run.RevArmPos});
    const double amp = 0.1 + 0.5 * std::fabs(ws.run.RevArmPos - ws.run.RevArmCentre);
    const double t = amp * std::cos(Deg(ws.run.DriverAngle));
    ws.out.SelValveTravel = static_cast<float>(t);
    ws.out.SelValveDrivePos = static_cast<float>(t);
    ws.out.SelFrontSteamBase = 0.05f;
    ws.out.SelRearSteamBase = 0.07f;
    ws.out.FrontSteamTravel = 0.08f;
    ws.out.FrontFullTravel = 0.2f;
    ws.out.FrontExhaustTravel = 0.02f;
    ws.out.RearSteamTravel = 0.09f;
    ws.out.RearFullTravel = 0.21f;
    ws.out.RearExhaustTravel = 0.03f;
    ws.out.FrontSteamLap = 0.11f;
    ws.out.RearSteamLap = 0.12f;
    ws.out.FrontExhaustClearance = 0.013f;
    ws.out.RearExhaustClearance = 0.014f;
  }
  // Piston 0 at driver angle 0, 640 at 180; the valve leads the piston by 90 degrees plus a
  // little, so each port opens and closes once per turn.
  void ComputeValveEvents(GearCore& ws) const override {
    const double theta = Deg(ws.run.DriverAngle);
    ValveRecord v;
    v.PistonPos = static_cast<float>(pistonScale * (320 - 320 * std::cos(theta)));
    const double amp = 0.1 + 0.5 * std::fabs(ws.run.RevArmPos - ws.run.RevArmCentre);
    const double d = amp * std::cos(theta - Deg(100));
    v.FrontSteam = static_cast<float>(d - 0.05);
    v.RearSteam = static_cast<float>(-d - 0.05);
    v.FrontExhaust = static_cast<float>(-d - 0.01);
    v.RearExhaust = static_cast<float>(d - 0.01);
    ws.valves.cyl[kSelCyl] = v;
  }
  void ComputeFixedOutline(const GearCore&, const ViewTransform&, Outlines&) const override {}
  void ComputeMovingOutline(const GearCore&, const ViewTransform&, Outlines&) const override {}

  mutable std::vector<SolveRecord> solves;
  // Stretches the piston's 0 to 640 scale, for figures far outside it (at most 5e35, so that
  // the stretched position stays a float).
  double pistonScale = 1;

 private:
  // clang-format off
  // Only the right cylinder is inclined; the others stand at the driver angle.
  static constexpr CylinderTable kCylinders{{{{0, 1}, {kCylAngle, 1}, kRod}, {}, {}}};
  static constexpr SineAngleScale kScale{
      {kCylAngle, -1}, 0, 6, 58, 0, false,
      {{"0", 86}, {"90", 174}, {"180", 261}, {"270", 350}, {"0", 446}, {"90", 535}}, 353,
      "Title", 86, 367};
  static constexpr std::array<DimensionInfo, 4> kFrame{{
      {kStroke, "Stroke", "Stroke", DimKind::Length, 3},
      {kRod, "Rod", "Rod", DimKind::Length, 16.5f},
      {kNorm, "", "Norm", DimKind::Length, 0.4f},
      {kMax, "", "Max", DimKind::Length, 0.5f},
  }};
  // clang-format on
  static constexpr std::array<DimensionInfo, 1> kCyl{{
      {kCylAngle, "Angle", "Angle", DimKind::Angle, 0},
  }};
  GearPresentation presentation_;
  DataFileLayout layout_;
};

// The fake gear started with the reverse arm and driver angle a diagram test draws at, and the
// canvas it draws on.
struct DiagramScene {
  FakeGear gear;
  Workspace ws{gear};
  RecordingCanvas canvas;
  DiagramScene(float revArmPos, float driverAngle) {
    StartUp(ws);
    ws.run.RevArmPos = revArmPos;
    ws.run.DriverAngle = driverAngle;
  }
  const Call* FindText(std::string_view text, int x = -1, int y = -1) const {
    return canvas.FindText(text, x, y);
  }
};

}  // namespace gearsim::testing
