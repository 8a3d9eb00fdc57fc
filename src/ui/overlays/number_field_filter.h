// The key filter of the overlay windows' number fields: each typed key is offered, with the
// field's text, to a rule of the core; a refused key is not typed. Keys that only move the
// cursor or the focus pass; pasting and the middle-button paste are refused, since they would
// bring in text the rule never saw. Leaving the field reports its text.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <functional>
#include <string>
#include <string_view>

namespace gearsim {

class NumberFieldFilter final : public QObject {
 public:
  using KeyRule = std::function<bool(char key, std::string_view text)>;
  using ExitHandler = std::function<void(const std::string& text)>;

  // Installs itself on the edit (and is owned by it).
  NumberFieldFilter(QLineEdit* edit, KeyRule rule, ExitHandler onExit = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_;
  KeyRule rule_;
  ExitHandler onExit_;
};

}  // namespace gearsim
