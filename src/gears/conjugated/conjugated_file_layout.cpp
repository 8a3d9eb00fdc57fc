// The conjugated gear's data file ("*.dha"): 11 records of dimensions, then the records both gears
// share, 72 records in all.
#include "gears/conjugated/conjugated_gear.h"
#include "gears/conjugated/conjugated_ids.h"
#include "model/data_file_layout.h"

namespace gearsim {

namespace {

using namespace conjugated;
using stored::Dim;

// clang-format off
constexpr std::array<StoredVariable, 55> kDimensionRecords{
    Dim(kStroke),                  Dim(kEccCrankCircleDia),     Dim(kDriverDia),            Dim(kMainRodLength),           Dim(kDropLinkToCrossheadVert),
    Dim(kDropLinkBackSet),         Dim(kUnionLinkLength),       Dim(kComboLeverLower),      Dim(kComboLeverUpper),         Dim(kComboLeverBackSet),
    Dim(kRadiusRodLength),         Dim(kLinkRadius),            Dim(kLinkCrankVert),        Dim(kLinkCrankBackSet),        Dim(kEccentricRodLength),
    Dim(kEccentricCrankLength),    Dim(kRadiusRodExtenLength),  Dim(kRightValveExtension),  Dim(kLiftingArmLength),        Dim(kReverseArmVert),
    Dim(kReverseArmBackSet),       Dim(kLinkCentrePivHorz),     Dim(kLinkCentrePivVert),    Dim(kReverseArmPivHorz),       Dim(kReverseArmPivVert),
    Dim(kLeftValveExtension),      Dim(kCentValveLongLink),     Dim(kRightValveToLeftValve), Dim(kLeftValveToCentValve),   stored::PivotV(kRightCrosshead),
    Dim(kCylCtrToDriverCtr),       Dim(kCylBoreDia),            Dim(kCylBoreLength),        Dim(kCentCylToDriverHorz),     Dim(kCylSteamPortWidth),
    Dim(kPistonRodToPistonCtr),    Dim(kPistonWidth),           Dim(kValveBoreDia),         Dim(kValveBoreLength),         Dim(kValveBoreCtrToPort),
    Dim(kValveBorePortWidthRear),  Dim(kValveCtrToInsideEnd),   Dim(kValveEndWidthRear),    Dim(kValveStem),               Dim(kValveClToCylCl),
    Dim(kValveBorePortWidthFront), Dim(kValveEndWidthFront),    Dim(kCentPistonRod),        Dim(kCentValveStem),           Dim(kCentCylAngle),
    Dim(kLever12PivotHorz),        Dim(kValveShortLink),        Dim(kLeftCrankAngle),       Dim(kCentRodLength),           Dim(kCentCrankAngle),
};
// clang-format on

// Pivot 4's vertical coordinate leads the view record.
constexpr auto kLayoutFields = MakeLayout(kDimensionRecords, stored::PivotV(kRightSpindleJoint),
                                          kRevArmToCentNorm, kRevArmToCentMax);

constexpr int kRecords = 72;
// The 55 dimension fields fill the first 11 records, so a record has five fields; 1440 bytes over
// 72 records is 20 bytes a record and 4 a field. An entry added or dropped above stops the build
// here. Two entries swapped keep the same size, so this check cannot notice a changed order, which
// would put values under the wrong dimensions.
static_assert(kLayoutFields.size() * kFieldBytes == 1440, "a conjugated gear file is 1440 bytes");
// Takes the record count as well as the fields, which the byte total above does not look at, so
// kRecords has to change together with the field list.
static_assert(IsCompleteLayout(kLayoutFields, kRecords));

constexpr DataFileLayout kLayout{"dha", "conjugated gear", kRecords, kLayoutFields};

}  // namespace

// The layout is a constant with static storage, so the reference stays valid for the whole run and
// is the same for each ConjugatedGear object; the object itself holds no part of it.
const DataFileLayout& ConjugatedGear::FileLayout() const { return kLayout; }

}  // namespace gearsim
