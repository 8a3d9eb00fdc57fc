// The conjugated gear's two dimension-dialog grids: every frame and cylinder field with its
// place, caption, VariableId and short label, and the five read-only cylinder fields that show
// what the solver derives for the centre cylinder and the conjugating levers.
#pragma once

#include <array>

#include "model/dimension_fields.h"
#include "model/workspace.h"

namespace gearsim::conjugated {

// The conjugating levers' arms follow from the valve spacing alone: the 1:1 lever's half-length
// is half the left-to-centre valve distance (id 122), the 1:2 lever's short arm a third of what
// remains of the right-to-left valve distance (id 121), its long arm twice that.
inline float Lever11Arm(const Workspace& ws) { return ws.dims[122] / 2; }
// With the nominal spacings 10.69 (id 121) and 3.125 (id 122) the first lever's arm is 1.5625,
// which leaves 9.1275, and a third of that is 3.0425. The division by three follows from the
// lever's two arms being one part and two parts of the same remainder. The arm is zero when id 121
// equals half of id 122 and negative when it is smaller still; no limit is applied here, and the
// callers below pass such a value on.
inline float Lever12ShortArm(const Workspace& ws) { return (ws.dims[121] - Lever11Arm(ws)) / 3; }

// Unlike the four functions after it, this one computes nothing from the dimensions: it reads back
// a result stored in the workspace's output. A newly entered cylinder angle or distance therefore
// shows in this field only once that output has been written again, while the lever fields follow
// their two spacings on the next call. The field table takes the function's address, so it has to
// be declared ahead of kCylinderFields and keep the same signature as the other four.
inline float Calc28(const Workspace& ws) { return ws.out.CentCylCentreVert; }
// The distance from the left valve to the fixed pivot of the 1:2 lever is one arm of the 1:1 lever
// plus the short arm. Nominally 1.5625 + 3.0425 = 4.605, and the 6.085 left over to the right
// valve is exactly the long arm, so this value and Calc32 add up to id 121, apart from float
// rounding.
inline float Calc29(const Workspace& ws) { return Lever11Arm(ws) + Lever12ShortArm(ws); }
// Shown through Lever11Arm rather than by halving id 122 again, so the dialog and the 1:2 lever's
// formula share one definition. A spacing of 3.125 gives 1.5625 for one side of the lever; the
// whole lever is as long as the spacing itself.
inline float Calc30(const Workspace& ws) { return Lever11Arm(ws); }
// Depends on both valve spacings, not just id 121: raising id 122 by 1 lengthens the other lever's
// arm by 0.5 and so shortens this one by about 0.167.
inline float Calc31(const Workspace& ws) { return Lever12ShortArm(ws); }
// Doubling the short arm, instead of working out the long arm separately, keeps the shown pair at
// 1:2 for whatever spacings are entered. Nominally it gives 6.085, and the three parts 1.5625 +
// 3.0425 + 6.085 come back to the 10.69 between the right and left valves. A change to the lever
// ratio would have to alter both this factor and the divisor in Lever12ShortArm, which is the sum
// of the two parts, 1 + 2.
inline float Calc32(const Workspace& ws) { return 2 * Lever12ShortArm(ws); }

// clang-format off
inline constexpr std::array<DimensionField, 29> kFrameFields{{
    {1, 1, 1, "Driver                    Diameter", "", 1, 1, FieldRole::Recorded},
    {1, 2, 2, "Stroke                      Length", "", 2, 2, FieldRole::Recorded},
    {1, 3, 3, "Left Crank Angle          Deg", "", 28, 28, FieldRole::Recorded, 100},
    {1, 4, 4, "Center Crank Angle      Deg", "", 29, 29, FieldRole::Recorded, 100},
    {1, 5, 5, "Main Rod                 Length", "", 3, 3, FieldRole::Recorded},
    {1, 6, 6, "Center Rod               Length", "", 21, 21, FieldRole::Recorded},
    {1, 7, 7, "Ecc Crank Circle    Diameter", "", 15, 15, FieldRole::Recorded},
    {1, 8, 8, "Eccentric Crank        Length", "", 16, 16, FieldRole::Recorded},
    {1, 9, 9, "Eccentric Rod          Length", "", 14, 14, FieldRole::Recorded},
    {1, 10, 10, "Link                          Radius", "", 11, 11, FieldRole::Recorded},
    {1, 11, 11, "Link Crank                     Vert", "", 12, 12, FieldRole::Recorded},
    {1, 12, 12, "Link Crank            Back Set", "", 13, 13, FieldRole::Recorded},
    {1, 13, 13, "Link Center Pivot           Vert", "", 24, 24, FieldRole::Recorded},
    {1, 14, 14, "Link Center Pivot          Horz", "", 25, 25, FieldRole::Recorded},
    {1, 15, 15, "Radius Rod              Length", "", 10, 10, FieldRole::Recorded},
    {1, 16, 16, "Radius Rod Exten    Length", "", 17, 17, FieldRole::Recorded},
    {2, 1, 1, "DropLink to CrossHead  Vert", "", 4, 4, FieldRole::Recorded},
    {2, 2, 2, "DropLink               Back Set", "", 5, 5, FieldRole::Recorded},
    {2, 3, 3, "Union Link                Length", "", 6, 6, FieldRole::Recorded},
    {2, 4, 4, "Combination Lever     Upper", "", 7, 7, FieldRole::Recorded},
    {2, 5, 5, "Combination Lever  BackSet", "", 8, 8, FieldRole::Recorded},
    {2, 6, 6, "Combination Lever      Lower", "", 9, 9, FieldRole::Recorded},
    {2, 7, 7, "Reverse Arm            Vertical", "", 18, 18, FieldRole::Recorded},
    {2, 8, 8, "Reverse Arm         Back Set", "", 19, 19, FieldRole::Recorded},
    {2, 9, 9, "Lifting Arm                 Length", "", 20, 20, FieldRole::Recorded},
    {2, 10, 10, "Reverse Arm Pivot        Vert", "", 22, 22, FieldRole::Recorded},
    {2, 11, 11, "Reverse Arm Pivot       Horz", "", 23, 23, FieldRole::Recorded},
    {2, 12, 12, "ReverseArm to Center Norm", "", 26, 26, FieldRole::NormLimit},
    {2, 13, 13, "ReverseArm to Center   Max", "", 27, 27, FieldRole::MaxLimit},
}};
// clang-format on

// clang-format off
inline constexpr std::array<DimensionField, 32> kCylinderFields{{
    {1, 1, 1, "Cylinder ctr to Driver ctr", "", 1, 101, FieldRole::Recorded},
    {1, 2, 2, "Center Cyl to Driver ctr Horz", "", 2, 102, FieldRole::Recorded},
    {1, 3, 3, "Center Cylinder Angle  Deg", "", 26, 126, FieldRole::Recorded, 10},
    {1, 4, 4, "Center Cylinder ctr     Vert **", "", 28, 128, FieldRole::Calculated, 1, &Calc28},
    {1, 5, 5, "Cylinder Bore         Diameter", "", 3, 103, FieldRole::Recorded},
    {1, 6, 6, "Cylinder Bore            Length", "", 4, 104, FieldRole::Recorded},
    {1, 7, 7, "Cylinder Steam Port    Width", "", 5, 105, FieldRole::Recorded},
    {1, 8, 8, "Piston Rod to Piston ctr", "", 6, 106, FieldRole::Recorded},
    {1, 9, 9, "Center PistonRod to Pist ctr", "", 27, 127, FieldRole::Recorded},
    {1, 10, 10, "Piston                         Width", "", 7, 107, FieldRole::Recorded},
    {1, 11, 11, "Valve CL to Cylinder CL", "", 8, 108, FieldRole::Recorded},
    {1, 12, 12, "Valve Bore            Diameter", "", 9, 109, FieldRole::Recorded},
    {1, 13, 13, "Valve Bore               Length", "", 10, 110, FieldRole::Recorded},
    {1, 14, 14, "Valve Bore ctr to SteamPort", "", 11, 111, FieldRole::Recorded},
    {1, 15, 15, "Valve Bore Port Width Rear", "", 12, 112, FieldRole::Recorded},
    {1, 16, 16, "Valve Bore Port Width Front", "", 13, 113, FieldRole::Recorded},
    {2, 1, 1, "Valve ctr to Inside of End", "", 14, 114, FieldRole::Recorded},
    {2, 2, 2, "Valve End Width          Rear", "", 15, 115, FieldRole::Recorded},
    {2, 3, 3, "Valve End Width          Front", "", 16, 116, FieldRole::Recorded},
    {2, 4, 4, "Valve Stem to Valve  Center", "", 17, 117, FieldRole::Recorded},
    {2, 5, 5, "Center Valve Stem to Center", "", 18, 118, FieldRole::Recorded},
    {2, 6, 6, "RightValveExtension Length", "", 19, 119, FieldRole::Recorded},
    {2, 7, 7, "Left Valve Extension Length", "", 20, 120, FieldRole::Recorded},
    {2, 8, 8, "R Valve to L Valve    Length", "", 21, 121, FieldRole::Recorded},
    {2, 9, 9, "LValve to CentValve Length", "", 22, 122, FieldRole::Recorded},
    {2, 10, 10, "Valve Short Link       Length", "", 23, 123, FieldRole::Recorded},
    {2, 11, 11, "Cent Valve LongLink Length", "", 24, 124, FieldRole::Recorded},
    {2, 12, 12, "1:2 Lever Pivot Horz Length", "", 25, 125, FieldRole::Recorded},
    {2, 13, 13, "L Valve to 1:2 Lever Pivot **", "", 29, 129, FieldRole::Calculated, 1, &Calc29},
    {2, 14, 14, "1 of 1:1 Lever        Length **", "", 30, 130, FieldRole::Calculated, 1, &Calc30},
    {2, 15, 15, "1 of 1:2 Lever        Length **", "", 31, 131, FieldRole::Calculated, 1, &Calc31},
    {2, 16, 16, "2 of 1:2 lever         Length **", "", 32, 132, FieldRole::Calculated, 1, &Calc32},
}};
// clang-format on

// clang-format off
inline constexpr DimensionDialogs kDimensionDialogs{
    .frame = {.fields = kFrameFields,
              .fieldX = {146, 342, 0},
              .hintY1 = 216,
              .hintY2 = 229,
              .clientWidth = 386,
              .clientHeight = 248,
              .note = {}},
    .cylinder = {.fields = kCylinderFields,
                 .fieldX = {146, 342, 0},
                 .hintY1 = 229,
                 .hintY2 = 242,
                 .clientWidth = 386,
                 .clientHeight = 265,
                 .note = "** Calculated Value",
                 .noteX = 170,
                 .noteY = 212},
};
// clang-format on

}  // namespace gearsim::conjugated
