// The conjugated gear's tables for drawing, captions and dialogs.
#include "gears/conjugated/conjugated_dimension_fields.h"
#include "gears/conjugated/conjugated_gear.h"
#include "gears/conjugated/conjugated_ids.h"
#include "model/presentation.h"
#include "model/workspace.h"

namespace gearsim {

// The drawing tables and captions (conjugated_drawing.cpp).
FramePresentation ConjugatedFramePresentation();
// Where each dimension lies on the drawing (conjugated_dimension_graphic.cpp).
std::span<const DimensionGraphicEntry> ConjugatedDimensionGraphics();

namespace {

constexpr int kPinnedRods[] = {conjugated::kMainRodLength,    conjugated::kUnionLinkLength,
                               conjugated::kRadiusRodLength,  conjugated::kEccentricRodLength,
                               conjugated::kCentRodLength,    conjugated::kValveShortLink,
                               conjugated::kCentValveLongLink};

// The crank-angle scale of the sine diagram is the right driver's for every cylinder; the
// centre and left cylinders get a second, blue scale of their own crank.
constexpr SineAngleScale kSineDriver{
    {},
    0,
    6,
    58,
    0,
    false,
    {{"0", 86}, {"90", 173}, {"180", 260}, {"270", 350}, {"0", 446}, {"90", 533}},
    353,
    "Right Driver Clockwise Rotation --->",
    86,
    367};
constexpr SineAngleScale kSineCentreCrank{
    {conjugated::kCentCrankAngle, 1},
    -240,
    0,
    -1,
    -30,
    true,
    {{"90", 53}, {"180", 140}, {"270", 230}, {"0", 326}, {"90", 413}, {"180", 500}},
    313,
    "Center Crank Clockwise Rotation --->",
    86,
    325};
constexpr SineAngleScale kSineLeftCrank{
    {conjugated::kLeftCrankAngle, 1},
    -60,
    0,
    -1,
    -30,
    true,
    {{"270", 51}, {"0", 146}, {"90", 233}, {"180", 320}, {"270", 410}, {"0", 506}},
    313,
    "Left Crank Clockwise Rotation --->",
    86,
    325};

// Orientation from the signs of the lifting arm and the return crank circle.
RevArmOrientation ConjugatedOrientation(const GearCore& ws) {
  const float a = ws.dims[conjugated::kLiftingArmLength];
  const float b = ws.dims[conjugated::kEccCrankCircleDia];
  if ((a > 0 && b > 0) || (a < 0 && b < 0)) return RevArmOrientation::Same;
  if ((a > 0 && b < 0) || (a < 0 && b > 0)) return RevArmOrientation::Opposite;
  return RevArmOrientation::Neither;
}

DiagramPresentation ConjugatedDiagrams() {
  DiagramPresentation d;
  d.Orientation = &ConjugatedOrientation;
  d.sineScales[0][0] = &kSineDriver;
  d.sineScales[1][0] = &kSineDriver;
  d.sineScales[1][1] = &kSineCentreCrank;
  d.sineScales[2][0] = &kSineDriver;
  d.sineScales[2][1] = &kSineLeftCrank;
  d.strokeId = conjugated::kStroke;
  d.mainRodId = conjugated::kMainRodLength;
  d.leadBlockFrontFirst = true;
  return d;
}

}  // namespace

const GearPresentation& ConjugatedGear::Presentation() const {
  static const GearPresentation presentation{
      // The plain "&Help" caption, no gear display menu, no own offsets of the centre and left
      // gears; every pivot can be picked.
      .mainWindow = {.lastPickablePivot = conjugated::kPivotCount - 1},
      .steam = {.admission = ValveAdmission::Inside,
                .SixBeatMaxStep = 3,
                .SixBeatNote = "For 6 beat Step <= 3"},
      .diagrams = ConjugatedDiagrams(),
      .frame = ConjugatedFramePresentation(),
      .dimensionDialogs = conjugated::kDimensionDialogs,
      .dimensionGraphic = ConjugatedDimensionGraphics(),
      .help = {.specialObjectName = "THaSpInst",
               .specialCaption = "Halvorn Special Instructions",
               .specialFile = "HalSpIns.doc"},
      .design = {.centreValveConjugated = true, .pinnedRods = kPinnedRods},
  };
  return presentation;
}

}  // namespace gearsim
