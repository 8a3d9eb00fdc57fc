// The diagram windows: one frame class for the four, driven by a table of their differences.
#include "ui/diagrams/diagram_window.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/canvas/picture_commands.h"
#include "ui/canvas/qt_canvas.h"
#include "ui/diagrams/set_rev_arm.h"
#include "ui/dialogs/dynamic_controls.h"
#include "ui/main/large_font_layout.h"

namespace gearsim {

struct ButtonPlace {
  int x, y;
};

struct DiagramWindowSpec {
  DiagramKind kind;
  const char* title;
  int clientWidth, clientHeight;
  bool maximised;
  bool asksPositions;  // sine, oval and steam confirm the positions on opening and list them
  const char* closeName;
  ButtonPlace close;
  std::array<ButtonPlace, 3> cylinders;  // "Left Cyl", "Cent Cyl", "Right Cyl"
  const char* setRevArmCaption;          // empty for the port window
  const char* redrawCaption;
  const char* dynamicCaption;
};

namespace {

// The steam window opens normal, not minimised: a minimised modal window would leave the
// program looking frozen.
// clang-format off
constexpr std::array<DiagramWindowSpec, 4> kWindows{{
    {DiagramKind::Sine, "Sine Diagram", 632, 414, true, true, "CloseSin", {427, 8},
     {{{414, 36}, {439, 54}, {464, 36}}}, "&SetRevArmPos", "&ReDraw", "&DymamicVariables"},
    {DiagramKind::Oval, "Oval Diagram", 632, 426, true, true, "CloseOval", {428, 8},
     {{{416, 36}, {441, 54}, {465, 36}}}, "SetRevArmPos", "ReDraw", "DynamicVari"},
    {DiagramKind::Steam, "Steam Diagram", 632, 414, false, true, "CloseStm", {425, 4},
     {{{413, 32}, {438, 50}, {463, 32}}}, "SetRevArmPos", "ReDraw", "DynamicVari"},
    {DiagramKind::Port, "Port Open/Closed", 640, 414, false, false, "ClosePort", {437, 1},
     {{{399, 26}, {449, 26}, {497, 26}}}, "", "ReDraw", "DynamicVari"},
}};
// clang-format on

// The "UnDo" button each window presses, by DiagramKind.
constexpr std::array<DynamicWindow, 4> kDynamicWindows{DynamicWindow::Sine, DynamicWindow::Oval,
                                                       DynamicWindow::Steam, DynamicWindow::Port};

constexpr std::array<const char*, 3> kCylinderCaptions{"Left Cyl", "Cent Cyl", "Right Cyl"};
constexpr std::array<char, 3> kCylinderLetters{'L', 'C', 'R'};

struct GraphItem {
  const char* caption;
  char graph;
};
// clang-format off
constexpr std::array<GraphItem, 3> kGraphItems{
    {{"ForwardGraph", 'F'}, {"ReverseGraph", 'R'}, {"BothGraphs", 'B'}}};

// The largest client area of a diagram window; the image covers it.
constexpr int kImageWidth = 640;
constexpr int kImageHeight = 479;

const DiagramWindowSpec& SpecOf(DiagramKind kind) {
  return kWindows[static_cast<std::size_t>(kind)];
}

// The drawing area: paints the window's image, magnified by the large font's factors, and
// reports mouse moves.
class DiagramView final : public QWidget {
 public:
  DiagramView(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setMouseTracking(true);
  }
  void SetMagnification(QSize shown) { shown_ = shown; }
  // The picture as it is painted.
  QImage Shown() const {
    return shown_ == image_.size()
               ? image_
               : image_.scaled(shown_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(QPoint(0, 0), shown_), image_);
  }

 private:
  const QImage& image_;
  QSize shown_{kImageWidth, kImageHeight};
};
// clang-format on

}  // namespace

TDiagramFrame::TDiagramFrame(DiagramKind kind, Workspace& ws, TSetRevArm* positions,
                             AnimationSwitch animation, QWidget* parent)
    : QDialog(parent),
      kind_(kind),
      spec_(SpecOf(kind)),
      ws_(ws),
      positions_(positions),
      animation_(std::move(animation)),
      image_(kImageWidth, kImageHeight, QImage::Format_RGB32) {
  image_.fill(Qt::white);
  setWindowFlag(Qt::Tool, true);
  setWindowTitle(spec_.title);
  setFont(QtCanvas::FontFor("MS Sans Serif", 8, false));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menu_ = new QMenuBar(this);
  layout->setMenuBar(menu_);
  view_ = new DiagramView(image_, this);
  view_->installEventFilter(this);
  layout->addWidget(view_);

  {
    QMenu* file = menu_->addMenu("File");
    connect(file->addAction(kExportPictureCaption), &QAction::triggered, this,
            [this] { ExportPictureClick(this, kExportPictureCaption, Area(), Redraw(), image_); });
    connect(file->addAction(kPrintCaption), &QAction::triggered, this,
            [this] { PrintPictureClick(this, Area(), Redraw()); });
  }
  if (kind_ == DiagramKind::Port) {
    QMenu* setUp = menu_->addMenu("SetUp");
    for (const GraphItem& g : kGraphItems) {
      QAction* a = setUp->addAction(g.caption);
      a->setObjectName(g.caption);
      const char graph = g.graph;
      connect(a, &QAction::triggered, this, [this, graph] { GraphClick(graph); });
    }
  } else {
    QAction* a = menu_->addAction(spec_.setRevArmCaption);
    connect(a, &QAction::triggered, this, [this] { SetRevArmPosClick(); });
  }
  QAction* redraw = menu_->addAction(spec_.redrawCaption);
  connect(redraw, &QAction::triggered, this, [this] { ClearAndDraw(); });
  QAction* dynamic = menu_->addAction(spec_.dynamicCaption);

  close_ = new QPushButton("Close", view_);
  close_->setObjectName(spec_.closeName);
  close_->setGeometry(spec_.close.x, spec_.close.y, 75, 25);
  close_->setAutoDefault(false);
  connect(close_, &QPushButton::clicked, this, [this] { accept(); });
  for (std::size_t i = 0; i < cylinders_.size(); ++i) {
    auto* b = new QPushButton(kCylinderCaptions[i], view_);
    b->setGeometry(spec_.cylinders[i].x, spec_.cylinders[i].y, 48, 18);
    b->setAutoDefault(false);
    const char letter = kCylinderLetters[i];
    connect(b, &QPushButton::clicked, this, [this, letter] { CylinderClick(letter); });
    cylinders_[i] = b;
  }
  for (std::size_t i = 0; i < dynVar_.size(); ++i) {
    auto* bar = new QScrollBar(Qt::Horizontal, view_);
    bar->setGeometry(253, 72 + 12 * static_cast<int>(i), 121, 10);
    bar->setEnabled(false);
    bar->hide();
    dynVar_[i] = bar;
  }
  undo_ = new QPushButton("UnDo", view_);
  undo_->setAutoDefault(false);
  // The bars, "UnDo" and the switch act on the shared dynamic variables; every change redraws
  // the diagram (a bar change twice, once from its reset to 0).
  PlaceDiagramDynamicControls(dynVar_, undo_);
  if (kind_ == DiagramKind::Port) {
    // The port graph's grid begins 42 pixels down, where the other diagrams still have room:
    // its bars are packed into the band above the grid and "UnDo" goes to the band's left end.
    for (std::size_t i = 0; i < dynVar_.size(); ++i)
      dynVar_[i]->setGeometry(112, 1 + 10 * static_cast<int>(i), 121, 9);
    undo_->setGeometry(60, 1, 40, 16);
  }
  DynamicControls::Hooks hooks;
  hooks.changed = [this] { ClearAndDraw(); };
  hooks.gestureEnded = [this] { ClearAndDraw(); };
  hooks.undone = [this] { ClearAndDraw(); };
  hooks.switched = [this] { ClearAndDraw(); };
  auto* controls = new DynamicControls(ws_, kDynamicWindows[static_cast<std::size_t>(kind_)],
                                       dynVar_, undo_, true, std::move(hooks), this);
  controls->SetFocusTarget(close_);
  connect(dynamic, &QAction::triggered, controls, &DynamicControls::SwitchClick);

  resize(spec_.clientWidth, spec_.clientHeight + menu_->sizeHint().height());
  setMaximumSize(kImageWidth, kImageHeight + menu_->sizeHint().height());
}

QPushButton* TDiagramFrame::CylinderButton(char cylinder) const {
  for (std::size_t i = 0; i < kCylinderLetters.size(); ++i)
    if (kCylinderLetters[i] == cylinder) return cylinders_[i];
  return nullptr;
}

QAction* TDiagramFrame::MenuAction(const char* caption) const {
  for (QAction* a : menu_->findChildren<QAction*>())
    if (a->text() == caption) return a;
  for (QAction* a : menu_->actions())
    if (a->text() == caption) return a;
  return nullptr;
}

void TDiagramFrame::FocusSelectedCylinder() {
  if (QPushButton* b = CylinderButton(ws_.run.SelectedCylinder)) b->setFocus();
}

void TDiagramFrame::Draw(Canvas& canvas) {
  canvas.SetFontName("MS Sans Serif");
  canvas.SetFontSize(8);
  // Drawn at its design pixels; the large font magnifies the whole picture (see
  // ApplyLargeFont).
  KeepDrawn(ws_.diagrams, DrawDiagram(kind_, ws_, canvas, {1, 1}));
}

void TDiagramFrame::ClearAndDraw() {
  FocusSelectedCylinder();
  image_.fill(Qt::white);
  {
    QtCanvas canvas(image_);
    Draw(canvas);
  }
  view_->update();
}

PictureArea TDiagramFrame::Area() const { return {image_.width(), image_.height()}; }

DrawOnCanvas TDiagramFrame::Redraw() {
  return [this](Canvas& canvas) { Draw(canvas); };
}

void TDiagramFrame::setVisible(bool visible) {
  // A window that opens at its own size is sized for the font first and placed beside the main
  // window, wholly on the screen (the toolkit would centre it on its owner, perhaps with its
  // title bar off the screen); a maximised one the window manager places.
  if (visible && !isVisible() && !spec_.maximised && parentWidget() != nullptr) {
    ApplyLargeFont();
    place_.BeforeShowing(*this, *parentWidget(),
                         QSizeF(ws_.display.FontScaleX, ws_.display.FontScaleY));
  }
  QDialog::setVisible(visible);
}

void TDiagramFrame::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (spec_.maximised) setWindowState(windowState() | Qt::WindowMaximized);
  // Activation runs once the window is on screen, so that the positions dialog opens over it.
  QMetaObject::invokeMethod(
      this, [this] { FormActivate(); }, Qt::QueuedConnection);
}

void TDiagramFrame::FormActivate() {
  if (animation_) animation_(false);
  ApplyLargeFont();
  // The register and the stack may have changed in the dimension dialogs since last time.
  if (auto* controls = findChild<DynamicControls*>()) controls->Sync();
  if (spec_.asksPositions) SetRevArmPosClick();
  ClearAndDraw();
}

// The large font magnifies the whole window by its factors: the picture, its texts and graph
// alike, and the buttons and bars over it, so that every button keeps its place on the picture
// and none comes to lie over the graph or a text.
void TDiagramFrame::ApplyLargeFont() {
  const float fx = ws_.display.FontScaleX;
  const float fy = ws_.display.FontScaleY;
  ApplyFontScale(*this, fx, fy);
  ApplyFontScale(*view_, fx, fy);
  if (fx == appliedScaleX_ && fy == appliedScaleY_) return;
  appliedScaleX_ = fx;
  appliedScaleY_ = fy;
  const QSize picture(ScaledPixels(kImageWidth, fx), ScaledPixels(kImageHeight, fy));
  static_cast<DiagramView*>(view_)->SetMagnification(picture);
  const int menuHeight = menu_->sizeHint().height();
  setMaximumSize(picture.width(), picture.height() + menuHeight);
  const QSize client(std::min(ScaledPixels(spec_.clientWidth, fx), picture.width()),
                     std::min(ScaledPixels(spec_.clientHeight, fy), picture.height()) + menuHeight);
  if (isMaximized()) {
    // Maximised again, up to the new largest size.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    resize(client);
    setWindowState(windowState() | Qt::WindowMaximized);
  } else {
    resize(client);
  }
}

QImage TDiagramFrame::ShownImage() const { return static_cast<DiagramView*>(view_)->Shown(); }

void TDiagramFrame::done(int result) {
  QDialog::done(result);
  if (animation_) animation_(true);
}

void TDiagramFrame::CylinderClick(char cylinder) {
  ws_.run.SelectedCylinder = cylinder;
  ClearAndDraw();
}

void TDiagramFrame::SetRevArmPosClick() {
  if (positions_ == nullptr) return;
  // Over the diagram whose positions it sets, not over the main window behind.
  CentreOverWindow(*positions_, *this);
  positions_->exec();
}

void TDiagramFrame::GraphClick(char graph) {
  ws_.diagrams.GraphDirection = graph;
  ClearAndDraw();
}

void TDiagramFrame::MouseMove() {
  if (kind_ == DiagramKind::Port || !ws_.diagrams.PositionsDialogClosed) return;
  ClearAndDraw();
  ws_.diagrams.PositionsDialogClosed = false;
}

bool TDiagramFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::MouseMove) MouseMove();
  return QDialog::eventFilter(watched, event);
}

DiagramWindows::DiagramWindows(Workspace& ws, AnimationSwitch animation, QWidget* parent)
    : QObject(parent), ws_(ws), positions_(new TSetRevArm(ws, parent)) {
  windows_[0] = new TSineDia(ws, positions_, animation, parent);
  windows_[1] = new TOvalDia(ws, positions_, animation, parent);
  windows_[2] = new TSteamDia(ws, positions_, animation, parent);
  windows_[3] = new TPortDia(ws, positions_, animation, parent);
}

TDiagramFrame* DiagramWindows::Window(DiagramKind kind) const {
  return windows_[static_cast<std::size_t>(kind)];
}

void DiagramWindows::Open(DiagramKind kind) {
  if (kind == DiagramKind::Port) ws_.diagrams.GraphDirection = 'F';
  Window(kind)->exec();
}

void OpenDiagram(DiagramKind kind, QWidget* parent, Workspace& ws, AnimationSwitch animation) {
  auto* windows = parent != nullptr ? parent->findChild<DiagramWindows*>("DiagramWindows",
                                                                         Qt::FindDirectChildrenOnly)
                                    : nullptr;
  if (windows == nullptr) {
    windows = new DiagramWindows(ws, std::move(animation), parent);
    windows->setObjectName("DiagramWindows");
  }
  windows->Open(kind);
}

}  // namespace gearsim
