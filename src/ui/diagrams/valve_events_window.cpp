// The "Valve Events" window.
#include "ui/diagrams/valve_events_window.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <bit>
#include <cmath>
#include <span>
#include <utility>

#include "design/sensitivity.h"
#include "diagrams/valve_event_table.h"
#include "ui/canvas/picture_commands.h"
#include "ui/main/main_form.h"
#include "ui/main/window_placement.h"

namespace gearsim {

namespace {

// A table not replaced within this many ms of a change goes grey. A new table normally comes
// within a few frames, and greying every table for those frames would make the whole table
// flash at each step of a held bar.
constexpr int kStaleDelay = 200;
// While a table is being computed the window looks for it this often (about a frame), so that
// it shows within a frame of being finished.
constexpr int kCollectInterval = 20;

constexpr int kCylinders = 3;
constexpr const char* kCylinderNames[kCylinders] = {"R", "C", "L"};
// The events of one cylinder end after end, then the front less the rear cut-off; the tables
// lead them with their own columns.
// clang-format off
constexpr const char* kEventColumns[] = {
    "F lead", "F adm %", "F cut %", "F rel %", "F comp %",
    "R lead", "R adm %", "R cut %", "R rel %", "R comp %", "Cut F-R %"};
constexpr const char* kColumns[] = {
    "Offset", "Cyl", "F lead", "F adm %", "F cut %", "F rel %", "F comp %",
    "R lead", "R adm %", "R cut %", "R rel %", "R comp %", "Cut F-R %"};
constexpr const char* kCutoffColumns[] = {
    "Side", "Cut-off", "Offset", "Cyl", "F lead", "F adm %", "F cut %", "F rel %", "F comp %",
    "R lead", "R adm %", "R cut %", "R rel %", "R comp %", "Cut F-R %"};
// The report's tolerance study: an aim a row, its spread over the designs, its corners and the
// dimensions that move it most.
constexpr const char* kToleranceColumns[] = {
    "Aim", "Unit", "Nominal", "5 %", "95 %", "Min", "Max", "Pass %",
    "Corner low", "Corner high", "Most from (change at +-reach)"};
// clang-format on
constexpr int kToleranceColumnCount = static_cast<int>(std::size(kToleranceColumns));
constexpr int kEventColumnCount = static_cast<int>(std::size(kEventColumns));
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));
constexpr int kCutoffColumnCount = static_cast<int>(std::size(kCutoffColumns));
static_assert(kColumnCount == 2 + kEventColumnCount);
static_assert(kCutoffColumnCount == 4 + kEventColumnCount);

// The aims' lines: one an aim, and a line saying the gear could not close.
constexpr int kAimLines = 1 + kAimCount;

QString Fixed(double v, int decimals) { return QString::fromStdString(FixedFigure(v, decimals)); }

QString Pct(const std::optional<ExactEvent>& e) { return e ? Fixed(e->percent, 2) : "-"; }

// The widest text a column can hold: its caption, or its widest figure ("-0.0000 error" for the
// offsets, "-100.00" for the percentages, the words of the cut-off table's first columns).
constexpr int kColumnPadding = 12;

int ColumnWidth(const QFontMetrics& m, std::span<const char* const> columns, int column) {
  const std::string_view name = columns[static_cast<std::size_t>(column)];
  const char* widest = name == "Offset"                 ? "-0.0000 error"
                       : name == "Cyl"                  ? "C"
                       : name == "Side"                 ? "reverse"
                       : name == "Cut-off"              ? "full gear"
                       : name == "Aim"                  ? "exhaust-clearance"
                       : name == "Unit"                 ? "% of port width"
                       : name.find("lead") != name.npos ? "-0.0000"
                                                        : "-100.00";
  return std::max(m.horizontalAdvance(columns[static_cast<std::size_t>(column)]),
                  m.horizontalAdvance(widest)) +
         kColumnPadding;
}

// Paints a cell as its text alone, in its colour: the views are repainted whole whenever a table
// arrives or goes grey, and the general delegate's styling of every cell would hold the GUI
// thread for several milliseconds of each such frame.
class FigureDelegate : public QAbstractItemDelegate {
 public:
  using QAbstractItemDelegate::QAbstractItemDelegate;

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    constexpr int kMargin = 4;
    p->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    p->drawText(option.rect.adjusted(kMargin, 0, -kMargin, 0),
                static_cast<int>(index.data(Qt::TextAlignmentRole).toInt()),
                index.data(Qt::DisplayRole).toString());
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return option.fontMetrics.size(Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
  }
};

// A read-only view of single-line cells, as tall as their text.
void SetUpView(QTableView* view, QAbstractItemModel* model) {
  view->setModel(model);
  view->setItemDelegate(new FigureDelegate(view));
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setWordWrap(false);
  view->verticalHeader()->setVisible(false);
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
}

}  // namespace

// Cells of one view, made once when a table arrives; the view asks for them as it paints. While
// a newer table is being computed, every cell is shown grey.
class FigureModel : public QAbstractTableModel {
 public:
  struct Cell {
    QString text;
    QColor color;
  };

  FigureModel(std::span<const char* const> headers, int columns, Qt::Alignment alignment,
              QObject* parent)
      : QAbstractTableModel(parent), headers_(headers), columns_(columns), alignment_(alignment) {}

  // Row after row, `columns` cells each.
  void SetCells(std::vector<Cell> cells) {
    beginResetModel();
    cells_ = std::move(cells);
    current_ = true;
    endResetModel();
  }

  void SetCurrent(bool current) {
    if (current == current_) return;
    current_ = current;
    if (const int rows = Rows(); rows > 0)
      emit dataChanged(index(0, 0), index(rows - 1, columns_ - 1), {Qt::ForegroundRole});
  }

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : Rows(); }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : columns_;
  }

  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= Rows() || i.column() >= columns_) return {};
    const Cell& c = cells_[static_cast<std::size_t>(i.row() * columns_ + i.column())];
    switch (role) {
      case Qt::DisplayRole: return c.text;
      case Qt::ForegroundRole: return current_ ? c.color : QColor(Qt::gray);
      case Qt::TextAlignmentRole: return static_cast<int>(alignment_);
      default: return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        static_cast<std::size_t>(section) < headers_.size())
      return QString(headers_[static_cast<std::size_t>(section)]);
    return QAbstractTableModel::headerData(section, o, role);
  }

 private:
  int Rows() const { return static_cast<int>(cells_.size()) / columns_; }

  std::span<const char* const> headers_;
  int columns_;
  Qt::Alignment alignment_;
  std::vector<Cell> cells_;
  bool current_ = true;
};

TValveEvents::TValveEvents(const Workspace& ws, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ws_(ws),
      model_(new FigureModel(kColumns, kColumnCount, Qt::AlignRight | Qt::AlignVCenter, this)),
      aimsModel_(new FigureModel({}, 1, Qt::AlignLeft | Qt::AlignVCenter, this)),
      cutoffModel_(new FigureModel(kCutoffColumns, kCutoffColumnCount,
                                   Qt::AlignRight | Qt::AlignVCenter, this)),
      toleranceModel_(new FigureModel(kToleranceColumns, kToleranceColumnCount,
                                      Qt::AlignRight | Qt::AlignVCenter, this)),
      views_(new QTabWidget(this)),
      table_(new QTableView(this)),
      cutoffTable_(new QTableView(this)),
      toleranceTable_(new QTableView(this)),
      toleranceCaption_(new QLabel(this)),
      status_(new QLabel(this)),
      aims_(new QTableView(this)) {
  setObjectName("TValveEvents");
  setWindowTitle("Valve Events");
  // Rows as tall as their text, so that many of the 111 rows are seen at once; columns as wide
  // as their widest possible figure, set once: fitting them to the contents would measure every
  // cell of every new table on the GUI thread.
  SetUpView(table_, model_);
  for (int k = 0; k < kColumnCount; ++k)
    table_->setColumnWidth(k, ColumnWidth(table_->fontMetrics(), kColumns, k));
  SetUpView(cutoffTable_, cutoffModel_);
  for (int k = 0; k < kCutoffColumnCount; ++k)
    cutoffTable_->setColumnWidth(k, ColumnWidth(cutoffTable_->fontMetrics(), kCutoffColumns, k));
  views_->addTab(table_, "By reverse-arm position");
  views_->addTab(cutoffTable_, "By working cut-off");
  // The tolerance study follows each table, some tenths of a second later.
  SetUpView(toleranceTable_, toleranceModel_);
  for (int k = 0; k + 1 < kToleranceColumnCount; ++k)
    toleranceTable_->setColumnWidth(
        k, ColumnWidth(toleranceTable_->fontMetrics(), kToleranceColumns, k));
  toleranceTable_->horizontalHeader()->setStretchLastSection(true);
  toleranceCaption_->setWordWrap(true);
  auto* tolerancePage = new QWidget(this);
  auto* toleranceLayout = new QVBoxLayout(tolerancePage);
  toleranceLayout->addWidget(toleranceCaption_);
  toleranceLayout->addWidget(toleranceTable_, 1);
  views_->addTab(tolerancePage, "Tolerances");
  // The aims, one line each, in a view as tall as the most lines a gear has: a new table changes
  // what the views show, never the window's layout. Likewise the status line's length.
  SetUpView(aims_, aimsModel_);
  aims_->horizontalHeader()->setVisible(false);
  aims_->horizontalHeader()->setStretchLastSection(true);
  aims_->setShowGrid(false);
  aims_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  aims_->setFixedHeight(kAimLines * aims_->verticalHeader()->defaultSectionSize() +
                        2 * aims_->frameWidth());
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* print = new QPushButton(kPrintCaption, this);
  print->setObjectName("Print");
  connect(print, &QPushButton::clicked, this, [this] {
    PrintTablesClick(this, windowTitle(),
                     {{"Events", model_},
                      {"Events by cut-off", cutoffModel_},
                      {"Aims", aimsModel_},
                      {"Tolerances", toleranceModel_}});
  });
  auto* top = new QHBoxLayout;
  top->addWidget(status_, 1);
  top->addWidget(print);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(views_, 1);
  layout->addWidget(aims_);
  resize(kWantedSize);
  // Escape closes the window, as it does the program's dialogs.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  stale_.setSingleShot(true);
  stale_.setInterval(kStaleDelay);
  connect(&stale_, &QTimer::timeout, this, [this] { StaleTimer(); });
  // The finished table waits in the worker's mutex-guarded slot and the collect timer, on the
  // GUI thread, takes it. Nothing passes between the threads but through that slot (no event
  // posted from the worker), so the hand-over is the standard library's synchronisation alone,
  // which the thread sanitizer follows.
  collect_.setInterval(kCollectInterval);
  connect(&collect_, &QTimer::timeout, this, [this] { ReportReady(); });
  worker_ = std::make_unique<DesignReportWorker>(nullptr);
}

TValveEvents::~TValveEvents() { worker_.reset(); }

void TValveEvents::Open() {
  // Beside the main window, so that the gear and its dynamic-variable bars stay in view: at the
  // first opening and whenever the font has changed the main window's size since, as large as
  // the room there allows; else where the user left it, kept on the screen.
  if (!isVisible() && parentWidget() != nullptr)
    place_.BeforeShowing(
        *this, *parentWidget(), QSizeF(ws_.display.FontScaleX, ws_.display.FontScaleY),
        [this] { FitBesideOwner(*this, *parentWidget(), kWantedSize, kLeastSize); });
  show();
  raise();
  activateWindow();
  // A table for what is shown now, whatever was computed before.
  dimensionsSeen_.Forget();
  centreSeen_.reset();
  Refresh();
}

void TValveEvents::closeEvent(QCloseEvent* e) {
  stale_.stop();
  collect_.stop();
  worker_->Cancel();
  awaited_ = 0;
  toleranceAwaited_ = 0;
  QWidget::closeEvent(e);
}

QString TValveEvents::Cell(int row, int column) const {
  return model_->index(row, column).data().toString();
}

QString TValveEvents::ToleranceCell(int row, int column) const {
  return toleranceModel_->index(row, column).data().toString();
}

QString TValveEvents::AimsText() const {
  QStringList lines;
  for (int r = 0; r < aimsModel_->rowCount({}); ++r)
    lines << aimsModel_->index(r, 0).data().toString();
  return lines.join('\n');
}

void TValveEvents::Refresh() {
  if (!isVisible()) return;
  // The rows are offsets from mid gear, so a moved mid gear is a new table too; its bits, not its
  // value, so that a NaN does not look moved at every frame.
  const bool dimensionsMoved = dimensionsSeen_.Update(ws_.dimensionsRevision);
  const auto centre = std::bit_cast<std::uint32_t>(ws_.run.RevArmCentre);
  if (!dimensionsMoved && centreSeen_ == centre) return;
  centreSeen_ = centre;
  StartTable();
}

void TValveEvents::StartTable() {
  std::vector<float> offsets = DefaultRevArmOffsets(ws_);
  const std::size_t rows = offsets.size();
  awaited_ = worker_->Request(ws_, std::move(offsets), kReportToleranceSamples);
  toleranceAwaited_ = awaited_;
  if (!stale_.isActive()) stale_.start();  // counted from the first change not yet shown
  if (!collect_.isActive()) collect_.start();
  status_->setText(shown_ ? QString("Computing the table for the new dimensions; the figures "
                                    "shown are of the previous ones")
                          : QString("Computing %1 rows...").arg(rows));
}

void TValveEvents::StaleTimer() {
  if (!Computing()) return;
  model_->SetCurrent(false);
  cutoffModel_->SetCurrent(false);
  aimsModel_->SetCurrent(false);
  toleranceModel_->SetCurrent(false);
}

void TValveEvents::ReportReady() {
  // Nothing while the report is not finished yet, or was superseded by a newer request since.
  if (std::optional<DesignReport> report = worker_->Take()) {
    awaited_ = 0;
    stale_.stop();
    ++tablesShown_;
    shown_ = std::move(report);
    ShowReport();
  }
  if (awaited_ == 0) {
    if (std::optional<ToleranceOutcome> t = worker_->TakeTolerance()) {
      toleranceAwaited_ = 0;
      ShowTolerance(*t);
    }
  }
  if (awaited_ == 0 && toleranceAwaited_ == 0) collect_.stop();
}

void TValveEvents::ShowTolerance(const ToleranceOutcome& t) {
  std::vector<FigureModel::Cell> cells;
  const QString study =
      QString(
          "Tolerances of the design as made: every rod and link with a pin at each end "
          "within +-%1, pins without play")
          .arg(Fixed(kDefaultRodTolerance, 4));
  if (!t.result) {
    toleranceCaption_->setText(study + ". Not studied: " + QString::fromStdString(t.refused));
    toleranceModel_->SetCells({});
    return;
  }
  const ToleranceResult& r = *t.result;
  toleranceCaption_->setText(
      study +
      QString(", %1 designs (seed %2)%3; gearsim tolerance takes more designs, other "
              "tolerances and worn pins")
          .arg(r.samples)
          .arg(kReportToleranceSeed)
          .arg(r.unsound > 0
                   ? QString(", %1 of which cannot close the gear at some row").arg(r.unsound)
                   : QString()));
  const auto name = [&](int id) {
    const std::string_view n = DimensionName(r, id);
    return QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
  };
  for (const AimSpread& a : r.aims) {
    const AimRule& rule = RuleOf(a.id);
    QString from;
    for (const Contribution& c : a.contributors)
      from += (from.isEmpty() ? "" : ", ") + QString::number(c.id) + " " + name(c.id) + " " +
              (c.effect > 0 ? "+" : "") + Fixed(c.effect, 4);
    const QStringList texts{
        QString::fromUtf8(rule.key.data(), static_cast<qsizetype>(rule.key.size())),
        QString::fromUtf8(rule.unit.data(), static_cast<qsizetype>(rule.unit.size())),
        Fixed(a.nominal, 4),
        Fixed(a.p5, 4),
        Fixed(a.p95, 4),
        Fixed(a.min, 4),
        Fixed(a.max, 4),
        a.measured > 0 ? Fixed(100.0 * a.passed / a.measured, 1) : QString("-"),
        Fixed(a.cornerLow, 4),
        Fixed(a.cornerHigh, 4),
        from.isEmpty() ? QString("-") : from};
    for (const QString& text : texts) cells.push_back({text, Qt::black});
  }
  // A study's figures have no bound the event tables' widest figures cover (a spread of
  // hundreds of percent of lead, to four decimals, with its sign): each column but the last,
  // which stretches, is made as wide as its widest cell of this study. Its dozen rows are
  // measured at once.
  const QFontMetrics metrics = toleranceTable_->fontMetrics();
  for (int k = 0; k + 1 < kToleranceColumnCount; ++k) {
    int width = ColumnWidth(metrics, kToleranceColumns, k);
    for (std::size_t i = static_cast<std::size_t>(k); i < cells.size();
         i += static_cast<std::size_t>(kToleranceColumnCount))
      width = std::max(width, metrics.horizontalAdvance(cells[i].text) + kColumnPadding);
    toleranceTable_->setColumnWidth(k, width);
  }
  toleranceModel_->SetCells(std::move(cells));
}

namespace {

// One cylinder's events at a row after the table's own leading texts, in black (red for a row
// that cannot close the gear, which has no figures: whatever its solves left means nothing),
// the cut-off difference in the equal cut-off aim's colours (mid gear has no aim).
void AppendRowCells(std::vector<FigureModel::Cell>& cells, QStringList texts,
                    const ExactEventRow* r, int c) {
  const double limit = RuleOf(AimId::EqualCutoff).high;
  const QColor green(0, 128, 0);
  const bool error = r != nullptr && r->error;
  const qsizetype lead = texts.size();
  std::optional<double> diff;
  if (r == nullptr || r->error) {
    while (texts.size() < lead + kEventColumnCount) texts << "-";
  } else {
    const ExactCylinderEvents& e = r->cyl[static_cast<std::size_t>(c)];
    for (const ExactEndEvents* end : {&e.front, &e.rear})
      texts << Fixed(end->lead, 4) << Pct(end->admission) << Pct(end->cutoff) << Pct(end->release)
            << Pct(end->compression);
    if (e.front.cutoff && e.rear.cutoff) diff = e.front.cutoff->percent - e.rear.cutoff->percent;
    texts << (diff ? Fixed(*diff, 2) : "-");
  }
  for (qsizetype k = 0; k < texts.size(); ++k) {
    QColor color = error ? QColor(Qt::red) : QColor(Qt::black);
    if (k == texts.size() - 1 && diff && r->revArmOffset != 0)
      color = std::fabs(*diff) <= limit ? green : QColor(Qt::red);
    cells.push_back({texts[k], color});
  }
}

}  // namespace

void TValveEvents::ShowReport() {
  const DesignReport& rep = *shown_;
  const AimRule& equal = RuleOf(AimId::EqualCutoff);
  const QColor green(0, 128, 0);
  std::vector<FigureModel::Cell> cells;
  cells.reserve(rep.rows.size() * kCylinders * kColumnCount);
  for (int c = 0; c < kCylinders; ++c)
    for (const ExactEventRow& r : rep.rows)
      AppendRowCells(
          cells, {Fixed(r.revArmOffset, 4) + (r.error ? " error" : ""), kCylinderNames[c]}, &r, c);
  model_->SetCells(std::move(cells));

  std::vector<FigureModel::Cell> byCutoff;
  for (int c = 0; c < kCylinders; ++c)
    for (const CutoffRow& r : rep.aims.byCutoff)
      AppendRowCells(byCutoff,
                     {r.forward ? "forward" : "reverse",
                      r.fullGear ? QString("full gear") : Fixed(r.cutoff, 0) + " %",
                      r.row ? Fixed(r.row->revArmOffset, 4) + (r.row->error ? " error" : "")
                            : QString("not reached"),
                      kCylinderNames[c]},
                     r.row ? &*r.row : nullptr, c);
  cutoffModel_->SetCells(std::move(byCutoff));

  std::vector<FigureModel::Cell> aims;
  if (rep.error)
    aims.push_back({"The gear cannot close at some position: its figures are unsound.", Qt::red});
  for (const AimCheck& a : rep.aims.aims)
    aims.push_back(
        {QString("%1 %2").arg(a.pass ? "pass" : "WARN", QString::fromStdString(AimFigures(a))),
         a.pass ? green : QColor(Qt::red)});
  aimsModel_->SetCells(std::move(aims));
  status_->setText(QString("Exact events of the polished solve, all three cylinders: %1 "
                           "reverse-arm positions, %2 rows by working cut-off (the engine's mean); "
                           "cut-off difference marked against the %3 percent aim")
                       .arg(rep.rows.size())
                       .arg(rep.aims.byCutoff.size())
                       .arg(equal.high));
}

TValveEvents& WireValveEventsCommand(TMainForm& form, const Workspace& ws) {
  auto* window = new TValveEvents(ws, &form);
  form.WireCommand(MainCommand::ValveEvents, [window] { window->Open(); });
  form.AddRefreshHandler([window] { window->Refresh(); });
  return *window;
}

}  // namespace gearsim
