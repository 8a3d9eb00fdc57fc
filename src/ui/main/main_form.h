// The main window shared by both programs: menu bar, tool bar and control strip built from the
// tables of controls/main_commands.h and controls/control_strip.h, the animation tick, and the
// drawing of the frame under the child controls. The window holds widgets only; every rule runs in
// MainControls, whose strip state the widgets mirror after each event.
//
// Wiring a command of another part is one line:
//   form.WireCommand(MainCommand::FrameDimensions, [&] { frameDialog.exec(); });
// A command that is not wired stays disabled. Control-strip widgets of other parts are reached
// with Button(...) and Bar(...); their state is changed through Controls(), and the widgets
// follow at the next frame (or at once with SyncControls()).
#pragma once

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/main_commands.h"
#include "controls/main_controls.h"
#include "model/revision.h"
#include "model/workspace.h"
#include "render/canvas_recording.h"
#include "render/render_frame.h"
#include "ui/main/tick_pacer.h"

namespace gearsim {

class FrameView;
class TRevPos;
class TDrivAng;
class TStpAng;
class TGraphZoom;
class QtSoundPort;

class TMainForm final : public QMainWindow {
  Q_OBJECT
 public:
  // The workspace has been through StartUp; the form adds the window's own start-up. The gear is
  // the workspace's.
  explicit TMainForm(Workspace& ws, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The command's menu item; its tool button (if any) follows its enabled state and triggers it.
  QAction* Command(MainCommand c) const { return actions_[static_cast<std::size_t>(c)]; }
  QAction* ToolButton(MainCommand c) const { return toolActions_[static_cast<std::size_t>(c)]; }
  // Connects a command to its handler and lets it be enabled; a command with a built-in
  // handler (the steam display) only needs to be marked working, with no handler.
  void WireCommand(MainCommand c, std::function<void()> handler = {});
  bool IsWired(MainCommand c) const { return wired_[static_cast<std::size_t>(c)]; }

  MainControls& Controls() { return controls_; }
  // Brings every widget and command in line with Controls().strip.
  void SyncControls();
  // Run once a frame, after the solve and before the drawing: each handler brings a window in
  // line with the state it mirrors when that state's revision has moved since it last looked.
  // An edit by any path (a field, a bar, an undo, a file open, a reset) so shows in every open
  // window within a frame, and several edits in one frame cost one refresh.
  void AddRefreshHandler(std::function<void()> handler) {
    refreshHandlers_.push_back(std::move(handler));
  }

  QWidget* Control(StripControl c) const { return widgets_[Index(c)]; }
  QPushButton* Button(StripControl c) const;
  QScrollBar* Bar(StripControl c) const;
  QToolBar* ToolBar() const { return toolBar_; }
  QWidget* FrameWidget() const;

  // The animation timer: stopped behind diagram windows, running otherwise.
  void Start();
  void Stop();
  bool TimerActive() const { return timerWanted_; }

  // One tick: solve and map, refresh the windows whose state moved, draw the frame, show it,
  // advance the driver.
  void Timer1Timer();
  const QImage& Frame() const { return frame_; }
  // Whether the gear has settled: the ticks then skip the solve and the drawing until the
  // workspace, the strip, the window or an event moves.
  bool Idle() const { return idle_; }
  const FrameCaptions& Captions() const { return captions_; }
  // Called after each frame with the captions of the other windows; every window that shows a
  // caption adds its own.
  void AddCaptionsHandler(std::function<void(const FrameCaptions&)> handler) {
    captionsHandlers_.push_back(std::move(handler));
  }
  // Mouse presses on the window (pivot picks, reference points). A press first ends a running
  // dimension graphic at the next frame, then goes on as an ordinary press.
  void SetMouseHandler(std::function<void(QMouseEvent*)> handler);
  // What the dimension graphic asks of the dialog it came from after a frame: close it while
  // the graphic runs (frameDialog: the frame dimensions dialog, else the cylinder one), reopen
  // it when the graphic ends.
  void SetDimensionGraphicHandler(
      std::function<void(GraphicDialogRequest request, bool frameDialog)> handler) {
    graphicHandler_ = std::move(handler);
  }
  // Asked before the window closes (File > Exit, the close box); false keeps it open.
  void SetCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }
  // Runs a wired command as its menu item does, also while the item is hidden or disabled.
  void RunCommand(MainCommand c) { OnCommand(c); }

  // The run-setting dialogs, for tests and for other windows that open them.
  TRevPos& RevPosDialog() const { return *revPos_; }
  TDrivAng& DrivAngDialog() const { return *drivAng_; }
  TStpAng& StpAngDialog() const { return *stpAng_; }
  TGraphZoom& GraphZoomDialog() const { return *graphZoom_; }
  // The program's sound: exhaust beats, the error sound and the default beep.
  QtSoundPort& Sound() const { return *sound_; }
  // What the window lends to each frame it draws: its sound port, and no dot generator (each
  // steam drawing seeds its own). A test may put another port in.
  FrameServices& Services() { return services_; }

  void RevArmPosClick();
  void DriverAngClick();
  void StepAng1Click();
  void SetGraphicZoomClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Counts the events that reach the program from outside the tick, and wakes an idle timer.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControlStrip();
  void BuildMenus();
  void BuildToolBar();
  void OnCommand(MainCommand c);
  void OnButton(StripControl c);
  void ApplyCommandState(MainCommand c);
  // The control strip and the window at the large font's factors, when they have changed.
  void ApplyLargeFont();
  // The frame's refresh of the other windows and of the strip's widgets.
  void RefreshWindows();
  // Reads the captions' clock texts when the second has changed since the last read (true then).
  bool ReadClock();
  // What a tick depends on besides the workspace.
  struct TickInputs {
    std::uint64_t events = 0;  // events delivered from outside the tick so far
    Revision strip;            // the control strip's state
    QSize view;                // the drawing area
    qint64 second = -1;        // the clock's second
    friend bool operator==(const TickInputs&, const TickInputs&) = default;
  };
  TickInputs Inputs() const;
  // The solve, the refresh, the frame and the advance; true when the frame drew nothing new and
  // played no sound.
  bool FullTick();
  // Back to the 64 ticks a second after an idle stretch, one period from now.
  void Wake();

  Workspace& ws_;
  MainControls controls_;
  FrameView* view_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  std::array<QWidget*, kStripControlCount> widgets_{};
  std::array<QAction*, kMainCommandCount> actions_{};
  std::array<QAction*, kMainCommandCount> toolActions_{};
  std::array<bool, kMainCommandCount> wired_{};
  std::array<std::function<void()>, kMainCommandCount> handlers_{};
  bool syncing_ = false;
  bool timerWanted_ = false;
  float appliedScaleX_ = 1, appliedScaleY_ = 1;  // the font factors the widgets are laid out at

  QTimer timer_;
  TickPacer pacer_;
  QImage frame_;
  QRect drawn_;  // a box holding every pixel the last frame drew; the rest of it is white
  // The last frame's canvas calls: a tick whose calls are the same draws and shows nothing.
  std::vector<CanvasCall> lastCalls_;
  QImage measureImage_{1, 1, QImage::Format_RGB32};  // under the canvas that measures texts
  qint64 clockSecond_ = -1;  // the second the captions' clock texts were read in
  // A stopped gear settles: a tick that finds the workspace and the tick's other inputs as the
  // tick before left them, draws nothing new and plays nothing leaves them as they are, and so
  // does every tick after it until one of them moves. settled_ is the workspace the last tick
  // that drew nothing left, with the inputs it saw; idle_ says that a tick found it so and left
  // it so. While idle the ticks compare and return, and the timer waits for the clock's next
  // second or the next event.
  std::optional<Workspace> settled_;
  TickInputs settledInputs_;
  bool idle_ = false;
  bool sleeping_ = false;  // the timer waits for the clock or an event instead of the pacer
  bool inTick_ = false;    // events sent by the tick itself are its own, not inputs
  std::uint64_t events_ = 0;
  std::string shownTitle_;  // the caption last given to the window
  FrameCaptions captions_;
  std::vector<std::function<void(const FrameCaptions&)>> captionsHandlers_;
  std::vector<std::function<void()>> refreshHandlers_;
  RevisionSeen stripShown_;  // the strip state the widgets show
  std::function<void(GraphicDialogRequest, bool)> graphicHandler_;
  std::function<bool()> closeGuard_;

  std::unique_ptr<TRevPos> revPos_;
  std::unique_ptr<TDrivAng> drivAng_;
  std::unique_ptr<TStpAng> stpAng_;
  std::unique_ptr<TGraphZoom> graphZoom_;
  std::unique_ptr<QtSoundPort> sound_;
  FrameServices services_;
};

}  // namespace gearsim
