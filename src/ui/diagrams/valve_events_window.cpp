// The "Valve Events" window.
#include "ui/diagrams/valve_events_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QVBoxLayout>
#include <bit>
#include <cmath>

#include "design/sensitivity.h"
#include "diagrams/valve_event_table.h"
#include "ui/main/main_form.h"

namespace gearsim {

namespace {

// How often the window looks at the dimensions, and the pause between two slices, in ms.
constexpr int kWatchInterval = 100;
constexpr int kSliceInterval = 1;

constexpr const char* kCylinderNames[] = {"R", "C", "L"};
// clang-format off
constexpr const char* kColumns[] = {
    "Offset", "Cyl", "F lead", "F adm %", "F cut %", "F rel %", "F comp %",
    "R lead", "R adm %", "R cut %", "R rel %", "R comp %", "Cut F-R %"};
// clang-format on
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

QString Fixed(double v, int decimals) { return QString::fromStdString(FixedFigure(v, decimals)); }

QString Pct(const std::optional<ExactEvent>& e) { return e ? Fixed(e->percent, 2) : "-"; }

}  // namespace

TValveEvents::TValveEvents(const Workspace& ws, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ws_(ws),
      table_(new QTableWidget(this)),
      status_(new QLabel(this)),
      aims_(new QLabel(this)) {
  setObjectName("TValveEvents");
  setWindowTitle("Valve Events");
  table_->setColumnCount(kColumnCount);
  QStringList headers;
  for (const char* c : kColumns) headers << c;
  table_->setHorizontalHeaderLabels(headers);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setVisible(false);
  // Rows as tall as their text, so that most of the 111 rows are seen at once.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  aims_->setTextFormat(Qt::RichText);
  aims_->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status_);
  layout->addWidget(table_, 1);
  layout->addWidget(aims_);
  resize(900, 700);
  watch_.setInterval(kWatchInterval);
  slice_.setInterval(kSliceInterval);
  connect(&watch_, &QTimer::timeout, this, [this] { WatchTimer(); });
  connect(&slice_, &QTimer::timeout, this, [this] { SliceTimer(); });
}

TValveEvents::~TValveEvents() = default;

void TValveEvents::Open() {
  show();
  raise();
  activateWindow();
  computedFor_.clear();  // a table for what is shown now, whatever was computed before
  WatchTimer();
  watch_.start();
}

void TValveEvents::closeEvent(QCloseEvent* e) {
  watch_.stop();
  slice_.stop();
  job_.reset();
  QWidget::closeEvent(e);
}

// Every dimension's bits and the mid-gear position: a change of any of them is a new gear. Bits,
// not values, so that a NaN dimension does not look changed at every look.
std::vector<std::uint32_t> TValveEvents::Fingerprint() const {
  std::vector<std::uint32_t> f;
  for (int id : AllDimensionIds(*ws_.gear))
    f.push_back(std::bit_cast<std::uint32_t>(GetDimension(ws_, id)));
  f.push_back(std::bit_cast<std::uint32_t>(ws_.run.RevArmCentre));
  return f;
}

void TValveEvents::WatchTimer() {
  std::vector<std::uint32_t> now = Fingerprint();
  if (now == computedFor_) return;
  computedFor_ = std::move(now);
  StartTable();
}

void TValveEvents::StartTable() {
  job_ = std::make_unique<DesignReportJob>(ws_, DefaultRevArmOffsets(ws_));
  status_->setText(QString("Computing %1 rows...").arg(job_->StepsTotal()));
  slice_.start();
}

void TValveEvents::SliceTimer() {
  if (!job_) {
    slice_.stop();
    return;
  }
  job_->Step();
  if (!job_->Done()) {
    status_->setText(QString("Computing: %1 of %2").arg(job_->StepsDone()).arg(job_->StepsTotal()));
    return;
  }
  shown_ = job_->Report();
  job_.reset();
  slice_.stop();
  ShowReport();
}

void TValveEvents::ShowReport() {
  const DesignReport& rep = *shown_;
  const AimRule& equal = RuleOf(AimId::EqualCutoff);
  table_->setRowCount(static_cast<int>(rep.rows.size() * 3));
  int line = 0;
  for (int c = 0; c < 3; ++c) {
    for (const ExactEventRow& r : rep.rows) {
      const ExactCylinderEvents& e = r.cyl[static_cast<std::size_t>(c)];
      QStringList cells{Fixed(r.revArmOffset, 4) + (r.error ? " error" : ""), kCylinderNames[c]};
      for (const ExactEndEvents* end : {&e.front, &e.rear})
        cells << Fixed(end->lead, 4) << Pct(end->admission) << Pct(end->cutoff) << Pct(end->release)
              << Pct(end->compression);
      std::optional<double> diff;
      if (e.front.cutoff && e.rear.cutoff) diff = e.front.cutoff->percent - e.rear.cutoff->percent;
      cells << (diff ? Fixed(*diff, 2) : "-");
      for (int k = 0; k < kColumnCount; ++k) {
        auto* item = table_->item(line, k);
        if (item == nullptr) {
          item = new QTableWidgetItem;
          table_->setItem(line, k, item);
        }
        item->setText(cells[k]);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QColor color = Qt::black;
        if (r.error) color = Qt::red;
        // The cut-off difference carries the equal cut-off aim's mark (mid gear has no aim).
        if (k == kColumnCount - 1 && diff && r.revArmOffset != 0)
          color = std::fabs(*diff) <= equal.high ? QColor(0, 128, 0) : QColor(Qt::red);
        item->setForeground(color);
      }
      ++line;
    }
  }
  QString text;
  if (rep.error)
    text +=
        "<p style='color:red'>The gear cannot close at some position: its figures are "
        "unsound.</p>";
  for (const AimCheck& a : rep.aims) {
    const QString who =
        a.cylinder < 0 ? "Engine" : QString("Cylinder ") + kCylinderNames[a.cylinder];
    text += QString("<span style='color:%1'>%2 %3, %4</span><br>")
                .arg(a.pass ? "green" : "red", a.pass ? "pass" : "WARN", who,
                     QString::fromStdString(AimFigures(a)).toHtmlEscaped());
  }
  aims_->setText(text);
  status_->setText(QString("Exact events of all three cylinders, %1 reverse-arm positions; "
                           "cut-off difference marked against the %2 percent aim")
                       .arg(rep.rows.size())
                       .arg(equal.high));
}

TValveEvents& WireValveEventsCommand(TMainForm& form, const Workspace& ws) {
  auto* window = new TValveEvents(ws, &form);
  form.WireCommand(MainCommand::ValveEvents, [window] { window->Open(); });
  return *window;
}

}  // namespace gearsim
