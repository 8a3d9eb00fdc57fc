// The chain-driven gear's two dimension-dialog grids: every frame and cylinder field with its
// place, caption, VariableId and short label. Row captions carry their own spacing, as the dialog
// shows them.
#pragma once

#include <array>

#include "model/dimension_fields.h"

namespace gearsim::chain {

// clang-format off
inline constexpr std::array<DimensionField, 55> kFrameFields{{
    {1, 1, 1, "Driver                    Diameter", "", 1, 1, FieldRole::Recorded},
    {1, 2, 2, "Stroke                      Length", "", 2, 2, FieldRole::Recorded},
    {1, 3, 3, "Cent MainCrank to RCr Ang", "", 3, 3, FieldRole::Recorded, 10},
    {1, 4, 4, "Left MainCrank to RCr Ang", "", 4, 4, FieldRole::Recorded, 10},
    {1, 5, 5, "R/L Main Main Rod  Length", "", 5, 5, FieldRole::Recorded},
    {1, 6, 6, "Center Main Rod      Length", "", 6, 6, FieldRole::Recorded},
    {1, 7, 7, "Radius Rod              Length", "", 7, 7, FieldRole::Recorded},
    {1, 8, 8, "Radius Rod          Extension", "", 8, 8, FieldRole::Recorded},
    {1, 9, 9, "Expansion Link        Radius", "", 9, 9, FieldRole::Recorded},
    {1, 10, 10, "Expansion Link Arm     Horz", "", 10, 10, FieldRole::Recorded},
    {1, 11, 11, "Expan Link Arm    DownSet", "", 11, 11, FieldRole::Recorded},
    {1, 12, 12, "Expansion Link Pivot    Vert", "", 12, 12, FieldRole::Recorded},
    {1, 13, 13, "Expansion Link Pivot   Horz", "", 13, 13, FieldRole::Recorded},
    {1, 14, 14, "Right Eccen Rod     Length", "", 14, 14, FieldRole::Recorded},
    {1, 15, 15, "Center Eccen Rod   Length", "", 15, 15, FieldRole::Recorded},
    {1, 16, 16, "Left Eccen Rod       Length", "", 16, 16, FieldRole::Recorded},
    {1, 17, 17, "Eccen Rod Low End Exten", "", 17, 17, FieldRole::Recorded},
    {1, 18, 18, "Mid Sprocket Pivot       Vert", "", 18, 18, FieldRole::Recorded},
    {1, 19, 19, "Mid Sprocket Pivot      Horz", "", 19, 19, FieldRole::Recorded},
    {1, 20, 20, "Sprocket               Diameter", "", 20, 20, FieldRole::Recorded},
    {2, 1, 1, "Eccentric Crank Circle   Dia", "", 21, 21, FieldRole::Recorded},
    {2, 2, 2, "Crank Sprocket Pivot   Vert", "", 22, 22, FieldRole::Recorded},
    {2, 3, 3, "Crank Sprocket Pivot  Horz", "", 23, 23, FieldRole::Recorded},
    {2, 4, 4, "Right Eccentric CrankAngle", "", 24, 24, FieldRole::Recorded, 10},
    {2, 5, 5, "CenterEccentricCrankAngle", "", 25, 25, FieldRole::Recorded, 10},
    {2, 6, 6, "Left Eccentric Crank  Angle", "", 26, 26, FieldRole::Recorded, 10},
    {2, 7, 7, "Right Union Link      Length", "", 27, 27, FieldRole::Recorded},
    {2, 8, 8, "Center Union Link    Length", "", 28, 28, FieldRole::Recorded},
    {2, 9, 9, "Left Union Link        Length", "", 29, 29, FieldRole::Recorded},
    {2, 10, 10, "Combination Lever    Upper", "", 30, 30, FieldRole::Recorded},
    {2, 11, 11, "Combination Lever    Lower", "", 31, 31, FieldRole::Recorded},
    {2, 12, 12, "Valve Plunger           Length", "", 32, 32, FieldRole::Recorded},
    {2, 13, 13, "Plunger Guide              Vert", "", 33, 33, FieldRole::Recorded},
    {2, 14, 14, "Right Valve Rod       Length", "", 34, 34, FieldRole::Recorded},
    {2, 15, 15, "Center Valve Rod     Length", "", 35, 35, FieldRole::Recorded},
    {2, 16, 16, "Left Valve Rod         Length", "", 36, 36, FieldRole::Recorded},
    {2, 17, 17, "Valve Rocker Upper Length", "", 37, 37, FieldRole::Recorded},
    {2, 18, 18, "R/L Valve Rock Lower Len", "", 38, 38, FieldRole::Recorded},
    {2, 19, 19, "C Valve Rocker Lower  Len", "", 55, 55, FieldRole::Recorded},
    {3, 1, 1, "R/LValveRockerLower Ang", "", 41, 41, FieldRole::Recorded},
    {3, 2, 2, "C Valve Rocker Lower Ang", "", 42, 42, FieldRole::Recorded},
    {3, 3, 4, "Valve Rocker Piv Vert", "    from Ctr Ctr of Valve Bore", 39, 39, FieldRole::Recorded},
    {3, 5, 6, "Valve Rocker Piv Horz", "    from Ctr Ctr of Valve Bore", 40, 40, FieldRole::Recorded},
    {3, 7, 7, "Right Valve Link      Length", "", 43, 43, FieldRole::Recorded},
    {3, 8, 8, "Center Valve Link    Length", "", 44, 44, FieldRole::Recorded},
    {3, 9, 9, "Left Valve Link         Length", "", 45, 45, FieldRole::Recorded},
    {3, 10, 10, "Reverse Lift Arm      Length", "", 46, 46, FieldRole::Recorded},
    {3, 11, 11, "Reverse Arm     Vert Length", "", 47, 47, FieldRole::Recorded},
    {3, 12, 12, "Reverse Arm          BackSet", "", 48, 48, FieldRole::Recorded},
    {3, 13, 13, "Reverse Arm Pivot        Vert", "", 49, 49, FieldRole::Recorded},
    {3, 14, 14, "Reverse Arm Pivot       Horz", "", 50, 50, FieldRole::Recorded},
    {3, 15, 15, "CentGear Vert Screen Offset", "", 51, 51, FieldRole::Recorded},
    {3, 16, 16, "LeftGear Vert Screen  Offset", "", 52, 52, FieldRole::Recorded},
    {3, 17, 17, "Reverse Arm to Cent  Norm", "", 53, 53, FieldRole::NormLimit},
    {3, 18, 18, "Reverse Arm To Cent   Max", "", 54, 54, FieldRole::MaxLimit},
}};
// clang-format on

// clang-format off
inline constexpr std::array<DimensionField, 19> kCylinderFields{{
    {1, 1, 1, "R/L Cyl ctr to Driver ctr Horz", "", 1, 101, FieldRole::Recorded},
    {1, 2, 2, "R/L Cylinder Angle        Deg", "", 2, 102, FieldRole::Recorded, 10},
    {1, 3, 3, "Center Cyl to Driver ctr Horz", "", 3, 103, FieldRole::Recorded},
    {1, 4, 4, "Center Cylinder Angle   Deg", "", 4, 104, FieldRole::Recorded, 10},
    {1, 5, 5, "Cylinder Bore         Diameter", "", 5, 105, FieldRole::Recorded},
    {1, 6, 6, "Cylinder Bore            Length", "", 6, 106, FieldRole::Recorded},
    {1, 7, 7, "Cylinder Port               Width", "", 7, 107, FieldRole::Recorded},
    {1, 8, 8, "Piston Rod to Piston ctr", "", 8, 108, FieldRole::Recorded},
    {1, 9, 9, "Piston                         Width", "", 9, 109, FieldRole::Recorded},
    {1, 10, 10, "Valve CL to Cylinder CL", "", 10, 110, FieldRole::Recorded},
    {2, 1, 1, "Valve Bore            Diameter", "", 11, 111, FieldRole::Recorded},
    {2, 2, 2, "Valve Bore               Length", "", 12, 112, FieldRole::Recorded},
    {2, 3, 3, "Valve Bore ctr to SteamPort", "", 13, 113, FieldRole::Recorded},
    {2, 4, 4, "Valve Bore Port Width Front", "", 14, 114, FieldRole::Recorded},
    {2, 5, 5, "Valve Bore Port Width Rear", "", 15, 115, FieldRole::Recorded},
    {2, 6, 6, "Valve ctr to Inside of End", "", 16, 116, FieldRole::Recorded},
    {2, 7, 7, "Valve End Width          Front", "", 17, 117, FieldRole::Recorded},
    {2, 8, 8, "Valve End Width          Rear", "", 18, 118, FieldRole::Recorded},
    {2, 9, 9, "Valve ctr to Valve Drive  Piv", "", 19, 119, FieldRole::Recorded},
}};
// clang-format on

// clang-format off
inline constexpr DimensionDialogs kDimensionDialogs{
    .frame = {.fields = kFrameFields,
              .fieldX = {146, 340, 534},
              .hintY1 = 264,
              .hintY2 = 277,
              .clientWidth = 576,
              .clientHeight = 298,
              .note = {}},
    .cylinder = {.fields = kCylinderFields,
                 .fieldX = {148, 342, 0},
                 .hintY1 = 139,
                 .hintY2 = 152,
                 .clientWidth = 386,
                 .clientHeight = 178,
                 .note = {}},
};
// clang-format on

}  // namespace gearsim::chain
