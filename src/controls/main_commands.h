// The commands of the main window (menu items and tool buttons) and the tables the window's
// menu bar and tool bar are built from. A command is one action: its menu item and its tool
// button (when it has one) do the same thing. Captions are those shown at start; several change
// at run time to show the next action.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace gearsim {

// Gives each command a number that doubles as its row in kCommands, so the tool bar and menu
// tables can refer to a command by name alone. Those tables hold order, separators and index
// ranges; hint, picture and start state come from the command's row, reached through Info. Info
// goes by position, so an enumerator inserted or moved here needs the same change in kCommands, or
// the commands after it get a neighbour's row. For example, Exit is 4 and reads the fifth row,
// "E&xit".
enum class MainCommand {
  OpenDimensions,
  SaveAsDimensions,
  ExportPicture,
  PrintPicture,
  Exit,
  SetRevArmPos,
  SetDriverAng,
  SetStepAng,
  // Not the same as ReferPoints: this one is an item of the &SetUp menu without a tool button,
  // while ReferPoints is a top-level menu entry that has one.
  SetRefPoints,
  LargeFont,
  CalcCentRevArm,
  SetSteam,
  SetBeepOnError,
  SetLineWidth,
  SetScreenData,
  SetPanZoom,
  FrameDimensions,
  CylinderDimensions,
  SetGraphicZoom,
  ResetAllDimensions,
  ReferPoints,
  // Starts disabled and follows the reference points: MeasuringControls enables it when they are
  // turned on and disables it when they are turned off.
  DrawLinesCircles,
  // Pivot data depends on the reference points: MeasuringControls shows them if needed when this
  // mode goes on, and turning them off ends the mode as well.
  PivotData,
  DynamicVari,
  SineDiagram,
  OvalDiagram,
  SteamDiagram,
  PortOpenClose,
  ValveEvents,
  Instructions,
  InstructionsSpecial,
  About,
  LeftCyl,
  CentCyl,
  RightCyl,
  // Has neither caption nor hint, only a picture; it starts hidden and takes the last place in the
  // menu bar.
  Error,
  // Must stay last: counting from 0, its value 36 is the number of commands. Separators and
  // pull-down menus carry it where no command applies, and Info must not be called with it, since
  // index 36 lies one past the end of kCommands.
  kCount
};

// Sizes kCommands. One row too many does not compile, but one too few does: the last element is
// then value-initialised, with id OpenDimensions, an empty caption and both flags false.
inline constexpr std::size_t kMainCommandCount = static_cast<std::size_t>(MainCommand::kCount);

// The picture drawn for a command's tool button (and for the error item).
enum class CommandPicture {
  // Every row of kCommands with this value also has an empty hint. The enumerators need not follow
  // MainCommand's order, because each row names its picture.
  None,
  Open,
  Save,
  FrameDims,
  CylinderDims,
  DriverAngle,
  StepAngle,
  ReverseArm,
  MidGear,
  // Belongs to SetSteam, the switch for steam display and sound; the graph command uses
  // SteamDiagram.
  Steam,
  RefPoints,
  LinesCircles,
  PivotData,
  DynamicVars,
  SineDiagram,
  OvalDiagram,
  SteamDiagram,
  PortDiagram,
  ValveEvents,
  // The only picture used by a command without a tool button.
  Error,
};

// The rows are constants and describe the start only; a caption or enabled state that changes at
// run time has to be kept outside this table.
struct CommandInfo {
  // Must equal the row's own index, which Info does not compare.
  MainCommand id;
  std::string_view caption;  // menu caption with its "&" accelerator; empty for a picture item
  // Filled for exactly the commands that stand in kToolBar, so a new tool button needs this text,
  // a picture and a kToolBar entry together.
  std::string_view hint;     // tool-button hint; empty when the command has no tool button
  CommandPicture picture;
  // False only for SetPanZoom and DrawLinesCircles.
  bool enabledAtStart;
  bool visibleAtStart;
};

// In MainCommand order.
// clang-format off
inline constexpr std::array<CommandInfo, kMainCommandCount> kCommands{{
    {MainCommand::OpenDimensions, "&OpenDimensions", "Open File: Dimensional Data",
     CommandPicture::Open, true, true},
    {MainCommand::SaveAsDimensions, "Save&AsDimensions", "Save As: Dimensional Data",
     CommandPicture::Save, true, true},
    {MainCommand::ExportPicture, "Export &Picture...", "", CommandPicture::None, true, true},
    {MainCommand::PrintPicture, "P&rint...", "", CommandPicture::None, true, true},
    {MainCommand::Exit, "E&xit", "", CommandPicture::None, true, true},
    {MainCommand::SetRevArmPos, "Set&RevArmPos", "Set Reverse Arm to Desired Position",
     CommandPicture::ReverseArm, true, true},
    {MainCommand::SetDriverAng, "Set&DriverAng", "Set Driver Angle to Desired Position",
     CommandPicture::DriverAngle, true, true},
    {MainCommand::SetStepAng, "Set&StepAng", "Set Step Angle to Desired Amount",
     CommandPicture::StepAngle, true, true},
    {MainCommand::SetRefPoints, "SetRef&Points", "", CommandPicture::None, true, true},
    {MainCommand::LargeFont, "SetLarge&Font", "", CommandPicture::None, true, true},
    {MainCommand::CalcCentRevArm, "&CalcCentRevArm", "Calculate Mid Gear Position if Necessary",
     CommandPicture::MidGear, true, true},
    {MainCommand::SetSteam, "SetS&teamDisp On", "Turn On Steam Display and Sound",
     CommandPicture::Steam, true, true},
    {MainCommand::SetBeepOnError, "Set&ErrorBeep Off", "", CommandPicture::None, true, true},
    {MainCommand::SetLineWidth, "Set&LineWidth 2", "", CommandPicture::None, true, true},
    {MainCommand::SetScreenData, "SetScree&nData Off", "", CommandPicture::None, true, true},
    {MainCommand::SetPanZoom, "SetP&anZoom On", "", CommandPicture::None, false, true},
    {MainCommand::FrameDimensions, "&FrameDimensions", "Change Frame Dimensions",
     CommandPicture::FrameDims, true, true},
    {MainCommand::CylinderDimensions, "&CylinderDimensions", "Change Cylinder Dimensions",
     CommandPicture::CylinderDims, true, true},
    {MainCommand::SetGraphicZoom, "Set&GraphicZoom", "", CommandPicture::None, true, true},
    {MainCommand::ResetAllDimensions, "&ResetAllDimensions", "", CommandPicture::None, true, true},
    {MainCommand::ReferPoints, "&ReferPoints", "Turn On Reference Points",
     CommandPicture::RefPoints, true, true},
    {MainCommand::DrawLinesCircles, "&DrawLinesCircles", "Draw Lines and Circles",
     CommandPicture::LinesCircles, false, true},
    {MainCommand::PivotData, "Pi&votData", "Turn On Pivot Data", CommandPicture::PivotData, true,
     true},
    {MainCommand::DynamicVari, "D&ynamicVari", "Turn On Dynamic Variables",
     CommandPicture::DynamicVars, true, true},
    {MainCommand::SineDiagram, "&SineDiagram", "View Sine Diagram", CommandPicture::SineDiagram,
     true, true},
    {MainCommand::OvalDiagram, "&OvalDiagram", "View Oval Diagram", CommandPicture::OvalDiagram,
     true, true},
    {MainCommand::SteamDiagram, "S&teamDiagram", "View Steam Diagram", CommandPicture::SteamDiagram,
     true, true},
    {MainCommand::PortOpenClose, "&PortOpenClose", "View Port Events vs Reverse Arm Position",
     CommandPicture::PortDiagram, true, true},
    {MainCommand::ValveEvents, "&ValveEvents", "View Valve Events of All Cylinders",
     CommandPicture::ValveEvents, true, true},
    {MainCommand::Instructions, "&Instructions", "", CommandPicture::None, true, true},
    {MainCommand::InstructionsSpecial, "Instructions&Special", "", CommandPicture::None, true,
     true},
    {MainCommand::About, "&About", "", CommandPicture::None, true, true},
    {MainCommand::LeftCyl, " L Cyl", "", CommandPicture::None, true, true},
    {MainCommand::CentCyl, "C Cyl", "", CommandPicture::None, true, true},
    {MainCommand::RightCyl, "R Cyl", "", CommandPicture::None, true, true},
    {MainCommand::Error, "", "", CommandPicture::Error, true, false},
}};
// clang-format on

constexpr const CommandInfo& Info(MainCommand c) { return kCommands[static_cast<std::size_t>(c)]; }

// Tool bar, left to right, with its separators.
struct ToolBarEntry {
  // Test this before using command, which has no row in kCommands when this is true.
  bool separator;
  MainCommand command;
};

inline constexpr ToolBarEntry kToolSeparator{true, MainCommand::kCount};

// clang-format off
inline constexpr std::array<ToolBarEntry, 24> kToolBar{{
    {false, MainCommand::OpenDimensions},
    {false, MainCommand::SaveAsDimensions},
    kToolSeparator,
    {false, MainCommand::FrameDimensions},
    {false, MainCommand::CylinderDimensions},
    kToolSeparator,
    {false, MainCommand::SetDriverAng},
    {false, MainCommand::SetStepAng},
    {false, MainCommand::SetRevArmPos},
    kToolSeparator,
    {false, MainCommand::CalcCentRevArm},
    kToolSeparator,
    {false, MainCommand::SetSteam},
    kToolSeparator,
    {false, MainCommand::ReferPoints},
    {false, MainCommand::DrawLinesCircles},
    {false, MainCommand::PivotData},
    {false, MainCommand::DynamicVari},
    kToolSeparator,
    {false, MainCommand::SineDiagram},
    {false, MainCommand::OvalDiagram},
    {false, MainCommand::SteamDiagram},
    {false, MainCommand::PortOpenClose},
    {false, MainCommand::ValveEvents},
}};
// clang-format on

// Menu bar. A pull-down menu lists its items in kMenuItems[first .. first + count); a top-level
// command has count 0 and names its command.
enum class MenuCaptionSource {
  Fixed,     // the caption below
  // The entry's own caption is empty in this case, so the text has to come from the gear.
  GearHelp,  // the gear's caption of the help menu
};

// Holds two shapes, told apart by count. The &SetUp entry has first 7 and count 12, so it covers
// items 7 to 18 and &EditDimen begins at 19.
struct MenuBarEntry {
  std::string_view caption;
  MenuCaptionSource captionSource;
  // Positions are written by hand: one more item in &File raises its count to 8, moves the starts
  // 7, 19, 25 and 30 up by one, and needs kMenuItems sized 35.
  std::size_t first;
  // Separators are included: &File has five commands and two separators, hence 7.
  std::size_t count;
  // Holds kCount in a pull-down menu, so check that count is 0 before looking up its row.
  MainCommand command;   // top-level commands only
  // Set for the L, C and R cylinder entries alone.
  bool gearDisplayOnly;  // only in a gear whose cylinders can be shown and hidden
};

// An item does not record its menu; that follows only from the ranges in kMenuBar, so moving an
// item across a range boundary moves it to another menu.
struct MenuItem {
  bool separator;
  MainCommand command;
};

// Takes up an index like a command does: in &File it sits at 2, which puts ExportPicture at 3.
inline constexpr MenuItem kMenuSeparator{true, MainCommand::kCount};

// clang-format off
inline constexpr std::array<MenuItem, 34> kMenuItems{{
    // &File: 0..6
    {false, MainCommand::OpenDimensions},
    {false, MainCommand::SaveAsDimensions},
    kMenuSeparator,
    {false, MainCommand::ExportPicture},
    {false, MainCommand::PrintPicture},
    kMenuSeparator,
    {false, MainCommand::Exit},
    // &SetUp: 7..18
    {false, MainCommand::SetRevArmPos},
    {false, MainCommand::SetDriverAng},
    {false, MainCommand::SetStepAng},
    {false, MainCommand::SetRefPoints},
    kMenuSeparator,
    {false, MainCommand::LargeFont},
    {false, MainCommand::CalcCentRevArm},
    {false, MainCommand::SetSteam},
    {false, MainCommand::SetBeepOnError},
    {false, MainCommand::SetLineWidth},
    {false, MainCommand::SetScreenData},
    {false, MainCommand::SetPanZoom},
    // &EditDimen: 19..24
    {false, MainCommand::FrameDimensions},
    {false, MainCommand::CylinderDimensions},
    kMenuSeparator,
    {false, MainCommand::SetGraphicZoom},
    kMenuSeparator,
    {false, MainCommand::ResetAllDimensions},
    // Draw&Graphs: 25..29
    {false, MainCommand::SineDiagram},
    {false, MainCommand::OvalDiagram},
    {false, MainCommand::SteamDiagram},
    {false, MainCommand::PortOpenClose},
    {false, MainCommand::ValveEvents},
    // &Help: 30..33
    {false, MainCommand::Instructions},
    {false, MainCommand::InstructionsSpecial},
    kMenuSeparator,
    {false, MainCommand::About},
}};
// clang-format on

// clang-format off
inline constexpr std::array<MenuBarEntry, 13> kMenuBar{{
    {"&File", MenuCaptionSource::Fixed, 0, 7, MainCommand::kCount, false},
    {"&SetUp", MenuCaptionSource::Fixed, 7, 12, MainCommand::kCount, false},
    {"&EditDimen", MenuCaptionSource::Fixed, 19, 6, MainCommand::kCount, false},
    {"", MenuCaptionSource::Fixed, 0, 0, MainCommand::ReferPoints, false},
    {"", MenuCaptionSource::Fixed, 0, 0, MainCommand::DrawLinesCircles, false},
    {"", MenuCaptionSource::Fixed, 0, 0, MainCommand::PivotData, false},
    {"", MenuCaptionSource::Fixed, 0, 0, MainCommand::DynamicVari, false},
    {"Draw&Graphs", MenuCaptionSource::Fixed, 25, 5, MainCommand::kCount, false},
    {"", MenuCaptionSource::GearHelp, 30, 4, MainCommand::kCount, false},
    {"", MenuCaptionSource::Fixed, 0, 0, MainCommand::LeftCyl, true},
    {"", MenuCaptionSource::Fixed, 0, 0, MainCommand::CentCyl, true},
    {"", MenuCaptionSource::Fixed, 0, 0, MainCommand::RightCyl, true},
    {"", MenuCaptionSource::Fixed, 0, 0, MainCommand::Error, false},
}};
// clang-format on

}  // namespace gearsim
