// The chain-driven gear's data file ("*.dco"): 14 records of dimensions, then the records both
// gears share, 75 records in all.
#include "gears/chain/chain_gear.h"
#include "gears/chain/chain_ids.h"
#include "model/data_file_layout.h"

namespace gearsim {

namespace {

using namespace chain;
using stored::Dim;

// clang-format off
constexpr std::array<StoredVariable, 70> kDimensionRecords{
    Dim(kDriverDia),              Dim(kStroke),                  Dim(kCentMainCrankAng),        Dim(kLeftMainCrankAng),             Dim(kOutsideMainRod),
    Dim(kCentMainRod),            Dim(kRadiusRod),               Dim(kRadiusRodExten),          Dim(kExpanLinkRadius),              Dim(kExpanLinkArmHorz),
    Dim(kExpanLinkArmDownSet),    Dim(kExpanLinkPivVert),        Dim(kExpanLinkPivHorz),        Dim(kRightEccenRod),                Dim(kCentEccenRod),
    Dim(kLeftEccenRod),           Dim(kEccenRodLowExten),        Dim(kMidSprocketPivVert),      Dim(kMidSprocketPivHorz),           Dim(kSprocketDia),
    Dim(kEccCrankCirDia),         Dim(kCrankSprocketPivVert),    Dim(kCrankSprocketPivHorz),    Dim(kRightEccenCrankAng),           Dim(kCentEccenCrankAng),
    Dim(kLeftEccenCrankAng),      Dim(kRightUnionLink),          Dim(kCentUnionLink),           Dim(kLeftUnionLink),                Dim(kCombinLeverUpper),
    Dim(kCombinLeverLower),       Dim(kValvePlunger),            Dim(kPlungerGuideVert),        Dim(kRightValveRod),                Dim(kCentValveRod),
    Dim(kLeftValveRod),           Dim(kValveRockerUpper),        Dim(kOutsideValveRockerLower), Dim(kValveRockerPivVert),           Dim(kValveRockerPivHorz),
    Dim(kRightValveLink),         Dim(kCentValveLink),           Dim(kLeftValveLink),           Dim(kReverseLiftArm),               Dim(kReverseArmVert),
    Dim(kReverseArmBackSet),      Dim(kReverseArmPivVert),       Dim(kReverseArmPivHorz),       Dim(kCentGearVertOffset),           Dim(kLeftGearVertOffset),
    Dim(kOutsideCylToDriverHorz), Dim(kCylBoreDia),              Dim(kCylBoreLength),           Dim(kCentCylToDriverHorz),          Dim(kCylPort),
    Dim(kPistonRodToPistonCtr),   Dim(kPistonWidth),             Dim(kValveBoreDia),            Dim(kValveBoreLength),              Dim(kValveBoreCtrToPort),
    Dim(kValveBorePortWidthRear), Dim(kValveCtrToInsideEnd),     Dim(kValveEndWidthRear),       Dim(kValveCtrToValveDrive),         Dim(kValveClToCylCl),
    Dim(kValveBorePortWidthFront),Dim(kValveEndWidthFront),      Dim(kOutsideValveRockerLowerAng), Dim(kCentValveRockerLowerAng),   Dim(kCentValveRockerLower),
};
// clang-format on

// Pivot 0's horizontal coordinate leads the view record.
constexpr auto kLayoutFields =
    MakeLayout(kDimensionRecords, stored::PivotH(0), kRevArmToCentNorm, kRevArmToCentMax);

// Five fields make one record, so the 70 entries of kDimensionRecords fill records 1 to 14 and
// leave 61 for what MakeLayout adds after them. The count is written out by hand so that the
// checks below have something independent of the table to compare with.
constexpr int kRecords = 75;
// 1500 bytes over 75 records is 20 bytes a record, or five fields of four bytes. A change in the
// number of fields therefore stops the build instead of changing the file size. Two swapped
// entries keep the size, so this check does not notice them; the order of kDimensionRecords is
// part of the file format.
static_assert(kLayoutFields.size() * kFieldBytes == 1500, "a chain-driven gear file is 1500 bytes");
// The byte count says nothing about what the fields hold, so the table's contents are checked
// separately, also at compile time.
static_assert(IsCompleteLayout(kLayoutFields, kRecords));

constexpr DataFileLayout kLayout{"dco", "chain-driven gear", kRecords, kLayoutFields};

}  // namespace

// The layout is a namespace-scope constant, so the reference outlives any ChainGear object and is
// the same for all of them.
const DataFileLayout& ChainGear::FileLayout() const { return kLayout; }

}  // namespace gearsim
