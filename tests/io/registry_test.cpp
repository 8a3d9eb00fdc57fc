// Every dimension of a gear's registry is within the user's reach: a field of its dimension
// dialog shows it and the data file keeps it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string_view>

#include "gears/chain/chain_ids.h"
#include "gears/gear_catalog.h"
#include "io/dimension_file.h"
#include "model/presentation.h"
#include "model/workspace.h"

namespace gearsim {
namespace {

std::set<int> FieldIds(const DimensionDialogLayout& dialog) {
  std::set<int> ids;
  for (const DimensionField& f : dialog.fields) ids.insert(f.id);
  return ids;
}

// The chain-driven gear's file format has no field for its two cylinder angles: a file opens with
// the angles the gear had. Every other dimension of either gear is in its file.
bool NotInTheFile(std::string_view gear, int id) {
  return gear == "corvane" && (id == chain::kOutsideCylAngle || id == chain::kCentCylAngle);
}

class Registry : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(BothGears, Registry, ::testing::Values("corvane", "halvorn"));

TEST_P(Registry, EveryDimensionHasADialogFieldAndAFileRecord) {
  const std::unique_ptr<GearModel> gear = MakeGear(GetParam());
  Workspace ws(*gear);
  StartUp(ws);
  const DimensionDialogs& dialogs = gear->Presentation().dimensionDialogs;
  struct Part {
    std::span<const DimensionInfo> registry;
    std::set<int> fields;
  };
  for (const Part& part : {Part{gear->FrameDimensions(), FieldIds(dialogs.frame)},
                           Part{gear->CylinderDimensions(), FieldIds(dialogs.cylinder)}}) {
    ASSERT_FALSE(part.registry.empty());
    int previous = 0;
    for (const DimensionInfo& d : part.registry) {
      EXPECT_GT(d.id, previous) << "ids ascend";
      previous = d.id;
      EXPECT_TRUE(part.fields.count(d.id)) << GetParam() << ": no dialog field for " << d.id;
      if (NotInTheFile(GetParam(), d.id)) continue;
      // A changed value changes the file.
      const DataFileImage before = CaptureDataFile(ws);
      const float value = GetDimension(ws, d.id);
      SetDimension(ws, d.id, value + 0.5f);
      EXPECT_NE(CaptureDataFile(ws).fields, before.fields)
          << GetParam() << ": the data file does not keep " << d.id;
      SetDimension(ws, d.id, value);
    }
  }
}

}  // namespace
}  // namespace gearsim
