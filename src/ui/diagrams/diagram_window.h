// The four diagram windows TSineDia, TOvalDia, TSteamDia and TPortDia. They share one frame
// class, TDiagramFrame, parameterised by a table of what differs between them (size, state,
// places of the close and cylinder buttons, menu captions); each keeps its own image of its
// last drawing and paints it whenever it is uncovered.
#pragma once

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>

#include "diagrams/diagrams.h"
#include "model/workspace.h"
#include "ui/canvas/picture_file.h"
#include "ui/main/window_placement.h"

class QAction;
class QMenuBar;
class QPushButton;
class QScrollBar;

namespace gearsim {

class TSetRevArm;

// Stops (false) or restarts (true) the main window's animation timer.
using AnimationSwitch = std::function<void(bool running)>;

struct DiagramWindowSpec;

class TDiagramFrame : public QDialog {
  Q_OBJECT

 public:
  TDiagramFrame(DiagramKind kind, Workspace& ws, TSetRevArm* positions, AnimationSwitch animation,
                QWidget* parent = nullptr);

  DiagramKind Kind() const { return kind_; }
  // The last drawing at its design pixels, and as the window shows it (magnified by the large
  // font's factors).
  const QImage& Image() const { return image_; }
  QImage ShownImage() const;

  // Clears the window's image and draws the diagram ("ReDraw"; the port window redraws both
  // graphs when they are shown).
  void ClearAndDraw();
  // The picture "Export Picture..." and "Print..." make: the diagram drawn again, at the size of
  // the window's image, on any canvas.
  PictureArea Area() const;
  DrawOnCanvas Redraw();

  QPushButton* CloseButton() const { return close_; }
  // 'L', 'C' or 'R'.
  QPushButton* CylinderButton(char cylinder) const;
  QAction* MenuAction(const char* caption) const;
  void setVisible(bool visible) override;
  // The dynamic-variable bars, "UnDo" and "DynamicVari": present and disabled until the
  // dimension editing wires them.
  QScrollBar* DynVarBar(int i) const { return dynVar_[static_cast<std::size_t>(i)]; }
  QPushButton* UnDoButton() const { return undo_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Draw(Canvas& canvas);
  void FormActivate();
  void ApplyLargeFont();
  void CylinderClick(char cylinder);
  void SetRevArmPosClick();
  void GraphClick(char graph);
  void MouseMove();
  void FocusSelectedCylinder();

  DiagramKind kind_;
  const DiagramWindowSpec& spec_;
  Workspace& ws_;
  TSetRevArm* positions_;
  AnimationSwitch animation_;
  QImage image_;
  OpeningPlace place_;  // beside the main window, unless it opens maximised
  float appliedScaleX_ = 1, appliedScaleY_ = 1;  // the font factors the window is sized for
  QWidget* view_ = nullptr;
  QMenuBar* menu_ = nullptr;
  QPushButton* close_ = nullptr;
  std::array<QPushButton*, 3> cylinders_{};  // L, C, R
  std::array<QScrollBar*, 4> dynVar_{};
  QPushButton* undo_ = nullptr;
};

class TSineDia final : public TDiagramFrame {
  Q_OBJECT
 public:
  TSineDia(Workspace& ws, TSetRevArm* p, AnimationSwitch a, QWidget* parent = nullptr)
      : TDiagramFrame(DiagramKind::Sine, ws, p, std::move(a), parent) {}
};
class TOvalDia final : public TDiagramFrame {
  Q_OBJECT
 public:
  TOvalDia(Workspace& ws, TSetRevArm* p, AnimationSwitch a, QWidget* parent = nullptr)
      : TDiagramFrame(DiagramKind::Oval, ws, p, std::move(a), parent) {}
};
class TSteamDia final : public TDiagramFrame {
  Q_OBJECT
 public:
  TSteamDia(Workspace& ws, TSetRevArm* p, AnimationSwitch a, QWidget* parent = nullptr)
      : TDiagramFrame(DiagramKind::Steam, ws, p, std::move(a), parent) {}
};
class TPortDia final : public TDiagramFrame {
  Q_OBJECT
 public:
  TPortDia(Workspace& ws, TSetRevArm* p, AnimationSwitch a, QWidget* parent = nullptr)
      : TDiagramFrame(DiagramKind::Port, ws, p, std::move(a), parent) {}
};

// The positions dialog and the four diagram windows of one program, created once and kept for
// the whole run.
class DiagramWindows : public QObject {
  Q_OBJECT

 public:
  DiagramWindows(Workspace& ws, AnimationSwitch animation, QWidget* parent);

  TDiagramFrame* Window(DiagramKind kind) const;
  TSetRevArm* Positions() const { return positions_; }
  // Shows a diagram window modally; the port window opens on its forward graph.
  void Open(DiagramKind kind);

 private:
  Workspace& ws_;
  TSetRevArm* positions_;
  std::array<TDiagramFrame*, 4> windows_{};
};

// Opens a diagram from a main window: the windows are created on first use as children of
// `parent` and kept. `animation` stops and restarts the parent's timer.
void OpenDiagram(DiagramKind kind, QWidget* parent, Workspace& ws, AnimationSwitch animation = {});

}  // namespace gearsim
