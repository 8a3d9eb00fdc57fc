// The main window: widgets built from the command and control-strip tables, the tick, and the
// forwarding of every widget event to the control-strip handlers.
#include "ui/main/main_form.h"

#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <QTime>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "model/presentation.h"
#include "model/sound_port.h"
#include "ui/canvas/caption_clock.h"
#include "ui/canvas/qt_canvas.h"
#include "ui/main/command_pictures.h"
#include "ui/main/large_font_layout.h"
#include "ui/main/run_setting_dialogs.h"
#include "ui/sound/qt_sound_port.h"

namespace gearsim {

namespace {

using C = StripControl;

constexpr int kClientWidth = kMainClientWidth;
constexpr int kClientHeight = kMainClientHeight;
constexpr int kToolBarHeight = 24;
constexpr int kToolButtonWidth = 30;
constexpr int kMenuFontPixels = 11;
constexpr int kMenuItemSpacing = 2;
constexpr QColor kSilver(192, 192, 192);

QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Buttons of the control strip whose rule is a handler of the run or view controls.
struct ButtonHandler {
  StripControl button;
  void (*click)(MainControls&);
};

// clang-format off
constexpr ButtonHandler kButtonHandlers[] = {
    {C::Run,     [](MainControls& m) { m.run.RunClick(); }},
    {C::Center,  [](MainControls& m) { m.run.CenterClick(); }},
    {C::Fwd,     [](MainControls& m) { m.run.FwdClick(); }},
    {C::Rev,     [](MainControls& m) { m.run.RevClick(); }},
    {C::Deg00,   [](MainControls& m) { m.run.Deg00Click(); }},
    {C::Deg180,  [](MainControls& m) { m.run.Deg180Click(); }},
    {C::Step1,   [](MainControls& m) { m.run.Step1Click(); }},
    {C::Step10,  [](MainControls& m) { m.run.Step10Click(); }},
    {C::Step45,  [](MainControls& m) { m.run.Step45Click(); }},
    {C::NormVHZ, [](MainControls& m) { m.view.NormVHZClick(); }},
    {C::Preset0, [](MainControls& m) { m.view.Preset0Click(); }},
};
// clang-format on

// Passes the frame's sounds on to the window's port and notes that the frame made one.
class NotingSoundPort final : public SoundPort {
 public:
  explicit NotingSoundPort(SoundPort& to) : to_(to) {}
  bool played = false;
  void PlayFile(std::string_view fileName) override {
    played = true;
    to_.PlayFile(fileName);
  }
  void PlayNamed(std::string_view name) override {
    played = true;
    to_.PlayNamed(name);
  }
  void SetVolume(std::uint32_t volume) override {
    played = true;
    to_.SetVolume(volume);
  }
  void Beep() override {
    played = true;
    to_.Beep();
  }

 private:
  SoundPort& to_;
};

constexpr std::array kPresetButtons{C::Preset1, C::Preset2, C::Preset3,
                                    C::Preset4, C::Preset5, C::Preset6};

// Commands whose rule is a handler of the control strip. The steam display's item is built in
// but stays disabled until the steam display is wired to it.
struct CommandHandler {
  MainCommand command;
  void (*click)(MainControls&);
  bool working;
};

// clang-format off
constexpr CommandHandler kCommandHandlers[] = {
    {MainCommand::LargeFont,      [](MainControls& m) { m.display.LargeFontClick(); },      true},
    {MainCommand::SetBeepOnError, [](MainControls& m) { m.display.SetBeepOnErrorClick(); }, true},
    {MainCommand::SetLineWidth,   [](MainControls& m) { m.display.SetLineWidthClick(); },   true},
    {MainCommand::SetScreenData,  [](MainControls& m) { m.display.SetScreenDataClick(); },  true},
    {MainCommand::SetPanZoom,     [](MainControls& m) { m.view.SetPanZoomClick(); },        true},
    {MainCommand::CalcCentRevArm, [](MainControls& m) { m.run.FindRevArmCentClick(); },     true},
    {MainCommand::LeftCyl,        [](MainControls& m) { m.display.Left1Click(); },          true},
    {MainCommand::CentCyl,        [](MainControls& m) { m.display.Center1Click(); },        true},
    {MainCommand::RightCyl,       [](MainControls& m) { m.display.Right1Click(); },         true},
    {MainCommand::SetSteam,       [](MainControls& m) { m.display.SetSteamClick(); },       false},
};
// clang-format on

}  // namespace

// The window's client area around the drawing: silver, with the drawing at its top-left while
// the window is smaller than the frame and centred in it where the window is larger (a
// maximised window), so that no margin falls on one side only. The drawing and the control
// strip over it move as one; their coordinates, and those of the mouse, stay the frame's.
class FrameHolder final : public QWidget {
 public:
  explicit FrameHolder(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kSilver);
    setPalette(palette);
  }
  void SetView(QWidget* view) { view_ = view; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (view_ == nullptr) return;
    const auto place = [](int room, int frame) {
      return std::pair{std::max(0, (room - frame) / 2), std::min(room, frame)};
    };
    const auto [x, w] = place(width(), kFrameWidth);
    const auto [y, h] = place(height(), kFrameHeight);
    view_->setGeometry(x, y, w, h);
  }

 private:
  QWidget* view_ = nullptr;
};

// The drawing area: the last frame, painted in one operation under the child controls.
class FrameView final : public QWidget {
 public:
  FrameView(const QImage& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  std::function<void()> pressHook;  // runs before the handler on every press
  std::function<void(QMouseEvent*)> mouseHandler;
  // The 32-bit layout of the surface the window paints into, learnt at the first paint; a
  // frame in that layout is copied to the screen without a per-pixel conversion.
  QImage::Format SurfaceFormat() const { return surfaceFormat_; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    QImage* surface = nullptr;
    if (QPaintDevice* device = p.paintEngine()->paintDevice();
        device != nullptr && device->devType() == QInternal::Image) {
      surface = static_cast<QImage*>(device);
      const QImage::Format f = surface->format();
      if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied) surfaceFormat_ = f;
    }
    // Only what the frame does not cover is silver, and only the asked-for part is copied.
    const QRect frameRect = frame_.isNull() ? QRect() : frame_.rect();
    for (const QRect& r : event->region().subtracted(frameRect)) p.fillRect(r, kSilver);
    // The surface is an image of the frame's own layout, met at a whole-pixel offset: the asked-for
    // rectangles are copied into it row by row, with no clip to set up for each. Every pixel of
    // the frame is opaque, so it is copied as it is, not blended over what the window held.
    const QTransform& toSurface = p.deviceTransform();
    if (surface != nullptr && surface->format() == frame_.format() &&
        surface->devicePixelRatio() == 1 && toSurface.type() <= QTransform::TxTranslate &&
        toSurface.dx() == std::floor(toSurface.dx()) &&
        toSurface.dy() == std::floor(toSurface.dy())) {
      const QPoint offset(static_cast<int>(toSurface.dx()), static_cast<int>(toSurface.dy()));
      const QRect onSurface = surface->rect().translated(-offset);
      for (const QRect& r : event->region()) {
        const QRect shown = r & frameRect & onSurface;
        for (int y = shown.top(); y <= shown.bottom(); ++y)
          std::copy_n(reinterpret_cast<const QRgb*>(frame_.constScanLine(y)) + shown.left(),
                      shown.width(),
                      reinterpret_cast<QRgb*>(surface->scanLine(y + offset.y())) + shown.left() +
                          offset.x());
      }
      return;
    }
    // Otherwise one rectangle at a time, each its own clip: an image under a plain rectangular
    // clip is copied line by line, where a clip of many rectangles sends it through the general
    // blending path and its thread pool.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : event->region()) {
      const QRect shown = r & frameRect;
      if (shown.isEmpty()) continue;
      p.setClipRect(shown);
      p.drawImage(shown.topLeft(), frame_, shown);
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (pressHook) pressHook();
    if (mouseHandler) mouseHandler(event);
  }

 private:
  const QImage& frame_;
  QImage::Format surfaceFormat_ = QImage::Format_RGB32;
};

TMainForm::TMainForm(Workspace& ws, QWidget* parent) : QMainWindow(parent), ws_(ws), controls_(ws) {
  setObjectName("TMainForm");
  setWindowTitle(Q(ws_.gear->Presentation().frame.captions.main));
  auto* holder = new FrameHolder(this);
  view_ = new FrameView(frame_, holder);
  holder->SetView(view_);
  view_->setObjectName("FrameView");
  view_->pressHook = [this] { EndDimensionGraphic(ws_.graphic); };
  QPalette palette = view_->palette();
  palette.setColor(QPalette::Window, kSilver);
  view_->setPalette(palette);
  // The window font; the captions of the control-strip buttons use it.
  QFont font(QStringLiteral("Times New Roman"));
  font.setPixelSize(13);
  font.setBold(true);
  font.setUnderline(true);
  view_->setFont(font);
  setCentralWidget(holder);

  for (const CommandInfo& info : kCommands) {
    auto* action = new QAction(Q(info.caption), this);
    // Menu items are words; only the error item of the menu bar is a picture.
    if (info.id == MainCommand::Error) action->setIcon(CommandIcon(info.picture));
    const MainCommand id = info.id;
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    actions_[static_cast<std::size_t>(id)] = action;
    if (!info.hint.empty()) {
      // The tool button: the same command with its picture and hint, enabled with its item.
      auto* tool = new QAction(CommandIcon(info.picture), Q(info.hint), this);
      tool->setToolTip(Q(info.hint));
      connect(tool, &QAction::triggered, action, &QAction::trigger);
      connect(action, &QAction::changed, tool,
              [tool, action] { tool->setEnabled(action->isEnabled()); });
      toolActions_[static_cast<std::size_t>(id)] = tool;
    }
  }
  for (const CommandHandler& h : kCommandHandlers) {
    const auto click = h.click;
    handlers_[static_cast<std::size_t>(h.command)] = [this, click] { click(controls_); };
    wired_[static_cast<std::size_t>(h.command)] = h.working;
  }
  const auto builtIn = [this](MainCommand c, std::function<void()> f) {
    handlers_[static_cast<std::size_t>(c)] = std::move(f);
    wired_[static_cast<std::size_t>(c)] = true;
  };
  builtIn(MainCommand::Exit, [this] { close(); });
  builtIn(MainCommand::SetRevArmPos, [this] { RevArmPosClick(); });
  builtIn(MainCommand::SetDriverAng, [this] { DriverAngClick(); });
  builtIn(MainCommand::SetStepAng, [this] { StepAng1Click(); });
  builtIn(MainCommand::SetGraphicZoom, [this] { SetGraphicZoomClick(); });
  // The error picture is a display, not a command: it is shown enabled whenever it is shown.
  wired_[static_cast<std::size_t>(MainCommand::Error)] = true;

  BuildControlStrip();
  BuildToolBar();
  BuildMenus();

  revPos_ = std::make_unique<TRevPos>(ws_, controls_.run, this);
  drivAng_ = std::make_unique<TDrivAng>(ws_, controls_.run, this);
  stpAng_ = std::make_unique<TStpAng>(ws_, controls_.run, this);
  graphZoom_ = std::make_unique<TGraphZoom>(ws_, this);
  // "OK" works through the control strip, whose widgets then follow.
  for (QDialog* d : std::initializer_list<QDialog*>{revPos_.get(), drivAng_.get(), stpAng_.get(),
                                                    graphZoom_.get()})
    connect(d, &QDialog::finished, this, [this] { SyncControls(); });

  // The sound is lent to every frame (steam display, error indicator); the wave output starts at
  // half volume on both channels.
  sound_ = std::make_unique<QtSoundPort>();
  services_.sound = sound_.get();
  sound_->SetVolume(kHalfVolume);

  controls_.run.FormCreate();
  controls_.run.FormActivate();
  SyncControls();

  resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }

  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] {
    Timer1Timer();
    if (!timerWanted_) return;
    // Settled, the timer sleeps until the clock's next second, or until an event wakes it.
    sleeping_ = idle_;
    timer_.start(idle_ ? static_cast<int>(1001 - QDateTime::currentMSecsSinceEpoch() % 1000)
                       : pacer_.NextDelayMs(TickPacer::Clock::now()));
  });
  QCoreApplication::instance()->installEventFilter(this);
  Start();
}

TMainForm::~TMainForm() {
  // Closing leaves the wave output at half volume, as the program found it at start.
  sound_->SetVolume(kHalfVolume);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (closeGuard_ && !closeGuard_()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

QWidget* TMainForm::FrameWidget() const { return view_; }

QPushButton* TMainForm::Button(StripControl c) const {
  return qobject_cast<QPushButton*>(widgets_[Index(c)]);
}

QScrollBar* TMainForm::Bar(StripControl c) const {
  return qobject_cast<QScrollBar*>(widgets_[Index(c)]);
}

void TMainForm::SetMouseHandler(std::function<void(QMouseEvent*)> handler) {
  view_->mouseHandler = std::move(handler);
}

void TMainForm::BuildControlStrip() {
  for (const StripControlInfo& info : kStripControls) {
    QWidget* w = nullptr;
    switch (info.kind) {
      case StripKind::Button: {
        auto* b = new QPushButton(Q(info.caption), view_);
        b->setFocusPolicy(Qt::TabFocus);
        b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
        const StripControl id = info.id;
        connect(b, &QPushButton::clicked, this, [this, id] { OnButton(id); });
        w = b;
        break;
      }
      case StripKind::Bar: {
        auto* s = new QScrollBar(Qt::Horizontal, view_);
        const StripControl id = info.id;
        // The bars have a page size of 0: a Qt page step would also set the thumb's length, so
        // the page step stays 0 and a click in the track moves by the bar's LargeChange.
        s->setPageStep(0);
        connect(s, &QAbstractSlider::actionTriggered, this, [this, s, id](int action) {
          const int large = controls_.strip.State(id).largeChange;
          if (action == QAbstractSlider::SliderPageStepAdd) {
            s->setSliderPosition(s->value() + large);
          } else if (action == QAbstractSlider::SliderPageStepSub) {
            s->setSliderPosition(s->value() - large);
          }
        });
        // The change handler runs on every change of the value, also when code sets it.
        connect(s, &QScrollBar::valueChanged, this, [this, id](int value) {
          if (syncing_) return;
          controls_.strip.SetPosition(id, value);
          SyncControls();
        });
        w = s;
        break;
      }
      case StripKind::Panel: {
        auto* f = new QFrame(view_);
        f->setFrameStyle(QFrame::Panel | QFrame::Raised);
        w = f;
        break;
      }
    }
    // Every control paints its whole box, so none shows the frame through its corners and the
    // tick need not redraw the frame under it.
    w->setAutoFillBackground(true);
    w->setObjectName(Q(info.name));
    w->setGeometry(info.x, info.y, info.width, info.height);
    if (!info.hint.empty()) w->setToolTip(Q(info.hint));
    widgets_[Index(info.id)] = w;
  }
}

void TMainForm::BuildToolBar() {
  toolBar_ = new QToolBar(view_);
  toolBar_->setObjectName("ToolBar1");
  toolBar_->setGeometry(0, 0, kClientWidth, kToolBarHeight);
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(16, 16));
  toolBar_->setStyleSheet(QStringLiteral("QToolBar { background: transparent; border: 0px; }"));
  for (const ToolBarEntry& entry : kToolBar) {
    if (entry.separator) {
      toolBar_->addSeparator();
      continue;
    }
    QAction* action = ToolButton(entry.command);
    if (action == nullptr) continue;
    toolBar_->addAction(action);
    if (QWidget* button = toolBar_->widgetForAction(action))
      button->setFixedWidth(kToolButtonWidth);
  }
}

void TMainForm::BuildMenus() {
  const MainWindowPresentation& p = ws_.gear->Presentation().mainWindow;
  QMenuBar* bar = menuBar();
  // The menu bar's titles are laid out for a narrow 8-point (11-pixel) sans-serif face with little
  // room between them; in the desktop's wider default face and spacing the chain-driven gear's
  // last titles, and the error picture after them, would fall into the bar's overflow.
  QFont menuFont(QStringLiteral("Arial"));
  menuFont.setPixelSize(kMenuFontPixels);
  bar->setFont(menuFont);
  bar->setStyleSheet(QStringLiteral("QMenuBar { spacing: %1px; }").arg(kMenuItemSpacing));
  for (const MenuBarEntry& entry : kMenuBar) {
    if (entry.gearDisplayOnly && !p.gearDisplayMenu) continue;
    if (entry.count == 0) {
      bar->addAction(Command(entry.command));
      continue;
    }
    const QString caption = entry.captionSource == MenuCaptionSource::GearHelp
                                ? QString::fromUtf8(p.helpMenuCaption)
                                : Q(entry.caption);
    QMenu* menu = bar->addMenu(caption);
    for (std::size_t i = entry.first; i < entry.first + entry.count && i < kMenuItems.size(); ++i) {
      const MenuItem& item = kMenuItems[i];
      if (item.separator) {
        menu->addSeparator();
      } else {
        menu->addAction(Command(item.command));
      }
    }
  }
}

void TMainForm::WireCommand(MainCommand c, std::function<void()> handler) {
  const auto i = static_cast<std::size_t>(c);
  if (handler) handlers_[i] = std::move(handler);
  wired_[i] = true;
  ApplyCommandState(c);
}

void TMainForm::OnCommand(MainCommand c) {
  const auto i = static_cast<std::size_t>(c);
  if (!wired_[i] || !handlers_[i]) return;
  handlers_[i]();
  SyncControls();
}

void TMainForm::OnButton(StripControl c) {
  for (const ButtonHandler& h : kButtonHandlers) {
    if (h.button == c) {
      h.click(controls_);
      SyncControls();
      return;
    }
  }
  for (std::size_t k = 0; k < kPresetButtons.size(); ++k) {
    if (kPresetButtons[k] == c) {
      controls_.view.PresetClick(static_cast<int>(k) + 1);
      SyncControls();
      return;
    }
  }
  // Buttons of other parts are connected by those parts to the widget itself.
}

void TMainForm::ApplyCommandState(MainCommand c) {
  const CommandState& s = controls_.strip.Command(c);
  QAction* a = Command(c);
  const QString caption = Q(s.caption);
  if (a->text() != caption) a->setText(caption);
  const bool enabled = s.enabled && wired_[static_cast<std::size_t>(c)];
  if (a->isEnabled() != enabled) a->setEnabled(enabled);
  if (a->isVisible() != s.visible) a->setVisible(s.visible);
}

void TMainForm::SyncControls() {
  syncing_ = true;
  for (const StripControlInfo& info : kStripControls) {
    const StripControlState& s = controls_.strip.State(info.id);
    QWidget* w = widgets_[Index(info.id)];
    if (w->isVisibleTo(view_) != s.visible) w->setVisible(s.visible);
    if (w->isEnabled() != s.enabled) w->setEnabled(s.enabled);
    if (auto* b = qobject_cast<QPushButton*>(w)) {
      const QString caption = Q(s.caption);
      if (b->text() != caption) b->setText(caption);
    } else if (auto* bar = qobject_cast<QScrollBar*>(w)) {
      if (bar->minimum() != s.min || bar->maximum() != s.max) bar->setRange(s.min, s.max);
      if (bar->singleStep() != s.smallChange) bar->setSingleStep(s.smallChange);
      if (bar->value() != s.position) bar->setValue(s.position);
    }
  }
  if (toolBar_->isVisibleTo(view_) != controls_.strip.ToolBarVisible())
    toolBar_->setVisible(controls_.strip.ToolBarVisible());
  for (const CommandInfo& info : kCommands) ApplyCommandState(info.id);
  ApplyLargeFont();
  stripShown_.Update(controls_.strip.Changes());
  syncing_ = false;
}

void TMainForm::RefreshWindows() {
  // The handlers first: they may set the strip (the dynamic-variable bars are strip controls).
  for (const auto& handler : refreshHandlers_) handler();
  if (stripShown_.Update(controls_.strip.Changes())) SyncControls();
}

void TMainForm::ApplyLargeFont() {
  const float fx = ws_.display.FontScaleX;
  const float fy = ws_.display.FontScaleY;
  if (fx == appliedScaleX_ && fy == appliedScaleY_) return;
  appliedScaleX_ = fx;
  appliedScaleY_ = fy;
  ApplyFontScale(*view_, fx, fy);
  resize(ScaledPixels(kClientWidth, fx),
         ScaledPixels(kClientHeight, fy) + menuBar()->sizeHint().height());
}

void TMainForm::Start() {
  timerWanted_ = true;
  sleeping_ = false;
  pacer_.Restart(TickPacer::Clock::now());
  timer_.start(pacer_.DelayTo(TickPacer::Clock::now()));
}

void TMainForm::Stop() {
  timerWanted_ = false;
  timer_.stop();
}

bool TMainForm::ReadClock() {
  // The captions' clock shows whole seconds: it is read as text only when the second changes
  // (reading the local time looks up the time zone each time).
  const qint64 second = QDateTime::currentSecsSinceEpoch();
  if (second == clockSecond_) return false;
  clockSecond_ = second;
  CaptionClock clock = CaptionClockText();
  captions_.date = std::move(clock.date);
  captions_.time = std::move(clock.time);
  return true;
}

TMainForm::TickInputs TMainForm::Inputs() const {
  return {events_, controls_.strip.Changes(), view_->size()};
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (!inTick_ && watched != &timer_) {
    ++events_;
    if (sleeping_ && timerWanted_) Wake();
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::Wake() {
  sleeping_ = false;
  pacer_.Restart(TickPacer::Clock::now());
  timer_.start(pacer_.DelayTo(TickPacer::Clock::now()));
}

void TMainForm::Timer1Timer() {
  const bool secondMoved = ReadClock();
  // Settled and nothing moved since: this tick would solve, draw and leave exactly what the
  // last one did.
  if (idle_ && !secondMoved && Inputs() == settledInputs_ && ws_ == *settled_) return;
  idle_ = false;
  // Changed from outside since the last tick: the tick does not start from the settled state.
  if (settled_ && !(Inputs() == settledInputs_ && ws_ == *settled_)) settled_.reset();
  inTick_ = true;
  const bool quiet = FullTick();
  inTick_ = false;
  if (!quiet) {
    settled_.reset();
    return;
  }
  const TickInputs inputs = Inputs();
  if (settled_ && inputs == settledInputs_ && ws_ == *settled_) {
    idle_ = true;
    return;
  }
  settled_ = ws_;
  settledInputs_ = inputs;
}

bool TMainForm::FullTick() {
  SolveAndMap(ws_);
  RefreshWindows();
  // The frame's sounds go on to the window's port; a tick that plays one is not a quiet one.
  std::optional<NotingSoundPort> sound;
  FrameServices services = services_;
  if (services_.sound != nullptr) services.sound = &sound.emplace(*services_.sound);
  // The frame is first recorded as calls, the texts measured on a canvas of their own; it is
  // drawn only when its calls differ from the last frame's (a stopped gear with nothing changed
  // draws nothing), and then exactly as the calls say.
  std::vector<CanvasCall> calls;
  calls.reserve(lastCalls_.size());
  {
    std::optional<QtCanvas> measure;
    CanvasRecording recording(kFrameWidth, kFrameHeight,
                              [&]() -> Canvas& { return measure.emplace(measureImage_); });
    RunFrame(ws_, FrameStateOf(ws_), recording, captions_, services);
    calls = recording.TakeCalls();
  }
  // One frame buffer for the run, in the layout of the window's surface, cleared to white where
  // the last frame drew: the new frame starts as blank as on a fresh bitmap.
  const QImage::Format format = view_->SurfaceFormat();
  QRect changed;
  if (frame_.size() != QSize(kFrameWidth, kFrameHeight) || frame_.format() != format) {
    frame_ = QtCanvas::NewFrameImage(kFrameWidth, kFrameHeight, format);
    changed = view_->rect();  // a new buffer is shown whole
    lastCalls_.clear();
  }
  // Nothing to draw when the calls are the last frame's: the window shows that frame already.
  bool quiet = true;
  if (!changed.isEmpty() || calls != lastCalls_) {
    quiet = false;
    QtCanvas::ClearFrame(frame_, drawn_);
    changed |= drawn_;
    {
      QtCanvas canvas(frame_);
      Replay(calls, canvas);
      drawn_ = canvas.Drawn();
    }
    lastCalls_ = std::move(calls);
    // Outside what the last frame and this one drew, both are white: only that box of the
    // window needs repainting.
    changed = (changed | drawn_) & view_->rect();
  }
  if (const GraphicDialogRequest r = TakeDialogRequest(ws_.graphic);
      r != GraphicDialogRequest::None) {
    quiet = false;
    if (graphicHandler_) graphicHandler_(r, ws_.graphic.ReopenFrameDialog);
  }
  // The error indicator decides in the frame whether the menu bar's error picture shows.
  controls_.strip.SetCommandVisible(MainCommand::Error, ws_.steam.ErrorPictureShown);
  ApplyCommandState(MainCommand::Error);
  if (captions_.main != shownTitle_) {
    shownTitle_ = captions_.main;
    setWindowTitle(QString::fromStdString(shownTitle_));
  }
  for (const auto& handler : captionsHandlers_)
    if (handler) handler(captions_);
  // The controls hide the frame beneath them, so what lies under them is not repainted either:
  // redrawing every button and bar at each tick would cost more than drawing the frame itself.
  // Their shown state is read here, since other windows may show or hide a control directly.
  if (!changed.isEmpty()) {
    QRegion covered;
    for (const QWidget* w : widgets_)
      if (w->isVisibleTo(view_)) covered += w->geometry();
    view_->update(QRegion(changed).subtracted(covered));
  }
  // The frame shows the angle before the advance; the advance prepares the next tick.
  AdvanceDriver(ws_.run);
  return quiet && !(sound && sound->played);
}

void TMainForm::RevArmPosClick() { revPos_->exec(); }

void TMainForm::DriverAngClick() { drivAng_->exec(); }

void TMainForm::StepAng1Click() { stpAng_->exec(); }

void TMainForm::SetGraphicZoomClick() { graphZoom_->exec(); }

}  // namespace gearsim
