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
// Half the 1:1 lever, the short arm and the long arm together span the right-to-left valve
// distance. Since the long arm is twice the short one, three short arms fill what Lever11Arm
// leaves, hence the division by 3. With id 121 at 110 and id 122 at 40, Lever11Arm gives 20, the
// short arm is (110 - 20) / 3 = 30 and the long arm 60, and 20 + 30 + 60 is 110 again. The result
// is positive only while id 121 is more than half of id 122.
inline float Lever12ShortArm(const Workspace& ws) { return (ws.dims[121] - Lever11Arm(ws)) / 3; }

// Taken from the solver's outputs, while the other four calculated fields work on ws.dims. It
// therefore shows the value last written to ws.out, and a changed dimension reaches it only when
// that output is written again. The same output, added to the height of pivot 45, places the
// centre cylinder's axis in the dimension graphic. All five functions share one signature because
// kCylinderFields stores their addresses in its last column.
inline float Calc28(const Workspace& ws) { return ws.out.CentCylCentreVert; }
// Goes from the left valve to the 1:2 lever's fixed pivot in two steps: half the 1:1 lever to its
// middle joint, then the short arm to the pivot. With ids 121 and 122 at 110 and 40 this is 20 +
// 30 = 50, which equals (110 + 40) / 3, so both spacings move it. What remains to the right valve,
// 110 - 50 = 60, is the long arm of Calc32.
inline float Calc29(const Workspace& ws) { return Lever11Arm(ws) + Lever12ShortArm(ws); }
// Shows one arm only, because the two arms of the 1:1 lever are equal and its full length is
// already the entered id 122: 40 there shows 20 here. Id 121 plays no part, so a new right-to-left
// distance leaves this field alone while Calc29, Calc31 and Calc32 change.
inline float Calc30(const Workspace& ws) { return Lever11Arm(ws); }
// The arm between the 1:1 lever's middle joint and the fixed pivot. It rises by a third of any
// increase in id 121 but falls by a sixth of any increase in id 122: raising id 122 from 40 to 46
// takes the arm from 30 to 29 when id 121 is 110.
inline float Calc31(const Workspace& ws) { return Lever12ShortArm(ws); }
// Doubling the short arm here is what keeps the shown lever at 1:2, so the ratio is not a
// dimension the user can enter. A change of ratio would also need the divisor in Lever12ShortArm
// changed, as 3 is the one short part plus these two long parts; otherwise the arms would no
// longer add up to the valve distance.
inline float Calc32(const Workspace& ws) { return 2 * Lever12ShortArm(ws); }

// clang-format off
inline constexpr std::array<DimensionField, 29> kFrameFields{{
    {1, 1, 1, "Driver                    Diameter", "", 1, 1, "Driver Dia", FieldRole::Recorded},
    {1, 2, 2, "Stroke                      Length", "", 2, 2, "Stroke", FieldRole::Recorded},
    {1, 3, 3, "Left Crank Angle          Deg", "", 28, 28, "Left Crank Angle", FieldRole::Recorded, 100},
    {1, 4, 4, "Center Crank Angle      Deg", "", 29, 29, "Center Crank Angle", FieldRole::Recorded, 100},
    {1, 5, 5, "Main Rod                 Length", "", 3, 3, "Main Rod Length", FieldRole::Recorded},
    {1, 6, 6, "Center Rod               Length", "", 21, 21, "Center Rod Length", FieldRole::Recorded},
    {1, 7, 7, "Ecc Crank Circle    Diameter", "", 15, 15, "Ecc Crank Circle Dia", FieldRole::Recorded},
    {1, 8, 8, "Eccentric Crank        Length", "", 16, 16, "Eccentric Crank Length", FieldRole::Recorded},
    {1, 9, 9, "Eccentric Rod          Length", "", 14, 14, "Eccentric Rod Length", FieldRole::Recorded},
    {1, 10, 10, "Link                          Radius", "", 11, 11, "Link Radius", FieldRole::Recorded},
    {1, 11, 11, "Link Crank                     Vert", "", 12, 12, "Link Crank Vert", FieldRole::Recorded},
    {1, 12, 12, "Link Crank            Back Set", "", 13, 13, "Link Crank BkS", FieldRole::Recorded},
    {1, 13, 13, "Link Center Pivot           Vert", "", 24, 24, "Link Center Pivot Vert", FieldRole::Recorded},
    {1, 14, 14, "Link Center Pivot          Horz", "", 25, 25, "Link Center Pivot Horz", FieldRole::Recorded},
    {1, 15, 15, "Radius Rod              Length", "", 10, 10, "Radius Rod Length", FieldRole::Recorded},
    {1, 16, 16, "Radius Rod Exten    Length", "", 17, 17, "Radius Rod Exten Length", FieldRole::Recorded},
    {2, 1, 1, "DropLink to CrossHead  Vert", "", 4, 4, "Drop Link to CrossH Vert", FieldRole::Recorded},
    {2, 2, 2, "DropLink               Back Set", "", 5, 5, "Drop Link BkS", FieldRole::Recorded},
    {2, 3, 3, "Union Link                Length", "", 6, 6, "Union Link Length", FieldRole::Recorded},
    {2, 4, 4, "Combination Lever     Upper", "", 7, 7, "Combo Lever Upper", FieldRole::Recorded},
    {2, 5, 5, "Combination Lever  BackSet", "", 8, 8, "Combo Lever BkS", FieldRole::Recorded},
    {2, 6, 6, "Combination Lever      Lower", "", 9, 9, "Combo Lever Lower", FieldRole::Recorded},
    {2, 7, 7, "Reverse Arm            Vertical", "", 18, 18, "Reverse Arm  Vert", FieldRole::Recorded},
    {2, 8, 8, "Reverse Arm         Back Set", "", 19, 19, "Reverse Arm BkS", FieldRole::Recorded},
    {2, 9, 9, "Lifting Arm                 Length", "", 20, 20, "Lifting Arm Length", FieldRole::Recorded},
    {2, 10, 10, "Reverse Arm Pivot        Vert", "", 22, 22, "Reverse Arm Pivot Vert", FieldRole::Recorded},
    {2, 11, 11, "Reverse Arm Pivot       Horz", "", 23, 23, "Reverse Arm Pivot Horz", FieldRole::Recorded},
    {2, 12, 12, "ReverseArm to Center Norm", "", 26, 26, "", FieldRole::NormLimit},
    {2, 13, 13, "ReverseArm to Center   Max", "", 27, 27, "", FieldRole::MaxLimit},
}};
// clang-format on

// clang-format off
inline constexpr std::array<DimensionField, 32> kCylinderFields{{
    {1, 1, 1, "Cylinder ctr to Driver ctr", "", 1, 101, "Cyl ctr to Driver ctr", FieldRole::Recorded},
    {1, 2, 2, "Center Cyl to Driver ctr Horz", "", 2, 102, "Cent Cyl to Driver Horz", FieldRole::Recorded},
    {1, 3, 3, "Center Cylinder Angle  Deg", "", 26, 126, "Center Cylinder Angle", FieldRole::Recorded, 10},
    {1, 4, 4, "Center Cylinder ctr     Vert **", "", 28, 128, "", FieldRole::Calculated, 1, &Calc28},
    {1, 5, 5, "Cylinder Bore         Diameter", "", 3, 103, "Cylinder Bore Dia", FieldRole::Recorded},
    {1, 6, 6, "Cylinder Bore            Length", "", 4, 104, "Cylinder Bore Length", FieldRole::Recorded},
    {1, 7, 7, "Cylinder Steam Port    Width", "", 5, 105, "Cyl Steam Port Width", FieldRole::Recorded},
    {1, 8, 8, "Piston Rod to Piston ctr", "", 6, 106, "Piston Rod to Piston ctr", FieldRole::Recorded},
    {1, 9, 9, "Center PistonRod to Pist ctr", "", 27, 127, "Center Piston Rod", FieldRole::Recorded},
    {1, 10, 10, "Piston                         Width", "", 7, 107, "Piston Width", FieldRole::Recorded},
    {1, 11, 11, "Valve CL to Cylinder CL", "", 8, 108, "Valve CL to Cyl CL", FieldRole::Recorded},
    {1, 12, 12, "Valve Bore            Diameter", "", 9, 109, "Valve Bore Dia", FieldRole::Recorded},
    {1, 13, 13, "Valve Bore               Length", "", 10, 110, "Valve Bore Length", FieldRole::Recorded},
    {1, 14, 14, "Valve Bore ctr to SteamPort", "", 11, 111, "Valve Bore ctr to Port", FieldRole::Recorded},
    {1, 15, 15, "Valve Bore Port Width Rear", "", 12, 112, "ValveBorePortWidthRear", FieldRole::Recorded},
    {1, 16, 16, "Valve Bore Port Width Front", "", 13, 113, "ValveBorePortWidthFront", FieldRole::Recorded},
    {2, 1, 1, "Valve ctr to Inside of End", "", 14, 114, "Valve ctr to InsideEnd", FieldRole::Recorded},
    {2, 2, 2, "Valve End Width          Rear", "", 15, 115, "Valve End Width  Rear", FieldRole::Recorded},
    {2, 3, 3, "Valve End Width          Front", "", 16, 116, "Valve End Width  Front", FieldRole::Recorded},
    {2, 4, 4, "Valve Stem to Valve  Center", "", 17, 117, "Valve Stem", FieldRole::Recorded},
    {2, 5, 5, "Center Valve Stem to Center", "", 18, 118, "Center Valve Stem", FieldRole::Recorded},
    {2, 6, 6, "RightValveExtension Length", "", 19, 119, "R Valve Extension", FieldRole::Recorded},
    {2, 7, 7, "Left Valve Extension Length", "", 20, 120, "L Valve Extension", FieldRole::Recorded},
    {2, 8, 8, "R Valve to L Valve    Length", "", 21, 121, "R Valve to L Valve", FieldRole::Recorded},
    {2, 9, 9, "LValve to CentValve Length", "", 22, 122, "L Valve to Cent Valve", FieldRole::Recorded},
    {2, 10, 10, "Valve Short Link       Length", "", 23, 123, "Valve Short Link", FieldRole::Recorded},
    {2, 11, 11, "Cent Valve LongLink Length", "", 24, 124, "Center Valve Long Link", FieldRole::Recorded},
    {2, 12, 12, "1:2 Lever Pivot Horz Length", "", 25, 125, "1:2 Lever Pivot Horz", FieldRole::Recorded},
    {2, 13, 13, "L Valve to 1:2 Lever Pivot **", "", 29, 129, "", FieldRole::Calculated, 1, &Calc29},
    {2, 14, 14, "1 of 1:1 Lever        Length **", "", 30, 130, "", FieldRole::Calculated, 1, &Calc30},
    {2, 15, 15, "1 of 1:2 Lever        Length **", "", 31, 131, "", FieldRole::Calculated, 1, &Calc31},
    {2, 16, 16, "2 of 1:2 lever         Length **", "", 32, 132, "", FieldRole::Calculated, 1, &Calc32},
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
