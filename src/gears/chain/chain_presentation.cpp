// The chain gear's tables for drawing, captions and dialogs.
#include "gears/chain/chain_dimension_fields.h"
#include "gears/chain/chain_gear.h"
#include "gears/chain/chain_ids.h"
#include "model/presentation.h"

namespace gearsim {

// The drawing tables and captions (chain_drawing.cpp).
FramePresentation ChainFramePresentation();
// Where each dimension lies on the drawing (chain_dimension_graphic.cpp).
std::span<const DimensionGraphicEntry> ChainDimensionGraphics();

namespace {

constexpr int kPinnedRods[] = {
    chain::kOutsideMainRod, chain::kCentMainRod,   chain::kRadiusRod,      chain::kRightEccenRod,
    chain::kCentEccenRod,   chain::kLeftEccenRod,  chain::kRightUnionLink, chain::kCentUnionLink,
    chain::kLeftUnionLink,  chain::kRightValveRod, chain::kCentValveRod,   chain::kLeftValveRod,
    chain::kRightValveLink, chain::kCentValveLink, chain::kLeftValveLink};

// Dimension ids read by the diagrams.
using chain::kCentCylAngle;
using chain::kOutsideCylAngle;
using chain::kOutsideMainRod;

// The sine diagram's angle scale follows each cylinder's own top dead centre.
constexpr SineAngleScale kSineRight{
    {kOutsideCylAngle, -1},
    0,
    6,
    58,
    0,
    false,
    {{"0", 86}, {"90", 174}, {"180", 261}, {"270", 350}, {"0", 446}, {"90", 535}},
    353,
    "Right Eccentric Crank Clockwise Rotation from Right Piston Top Dead Center--->",
    86,
    367};
constexpr SineAngleScale kSineCentre{
    {kCentCylAngle, -1},
    -24,
    9,
    61,
    0,
    false,
    {{"90", 83}, {"180", 170}, {"270", 260}, {"0", 356}, {"90", 443}, {"180", 530}},
    353,
    "Center Eccentric Crank Clockwise Rotation from Center Piston Top Dead Center--->",
    86,
    367};
constexpr SineAngleScale kSineLeft{
    {kOutsideCylAngle, -1},
    30,
    3,
    55,
    0,
    false,
    {{"270", 81}, {"0", 176}, {"90", 263}, {"180", 350}, {"270", 440}, {"0", 536}},
    353,
    "Left Eccentric Crank Clockwise Rotation from Left Piston Top Dead Center--->",
    86,
    367};

// The chain gear's sense values are a constant 0 and the crank circle, so its positions always
// read the other way round from its running direction.
RevArmOrientation ChainOrientation(const GearCore&) { return RevArmOrientation::Opposite; }

DiagramPresentation ChainDiagrams() {
  DiagramPresentation d;
  d.Orientation = &ChainOrientation;
  d.sineScales[0][0] = &kSineRight;
  d.sineScales[1][0] = &kSineCentre;
  d.sineScales[2][0] = &kSineLeft;
  d.strokeId = chain::kStroke;
  d.mainRodId = kOutsideMainRod;
  d.leadBlockFrontFirst = false;
  return d;
}

}  // namespace

const GearPresentation& ChainGear::Presentation() const {
  static const GearPresentation presentation{
      .mainWindow = {.helpMenuCaption = "&Help      ",
                     .gearDisplayMenu = true,
                     .centGearOffsetId = chain::kCentGearVertOffset,
                     .leftGearOffsetId = chain::kLeftGearVertOffset,
                     .lastPickablePivot = chain::kFirstChainPoint - 1},
      .steam = {.admission = ValveAdmission::Outside,
                .SixBeatMaxStep = 2,
                .SixBeatNote = "For 6 beat Step <= 2"},
      .diagrams = ChainDiagrams(),
      .frame = ChainFramePresentation(),
      .dimensionDialogs = chain::kDimensionDialogs,
      .dimensionGraphic = ChainDimensionGraphics(),
      .help = {.specialObjectName = "TCoSpInst",
               .specialCaption = "Corvane Special Instructions",
               .specialFile = "CorSpIns.doc"},
      // Each valve has its own gear: no centre valve driven from the outside ones.
      .design = {.centreValveConjugated = false, .pinnedRods = kPinnedRods},
  };
  return presentation;
}

}  // namespace gearsim
