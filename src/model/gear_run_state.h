// Run-time state that only one gear has (the chain gear's chain markers): the Workspace holds it
// without knowing what it is, and the gear that uses it reads and writes it through its own type.
// A copy of the workspace copies this state too, so a copied gear runs on exactly as the live one.
#pragma once

#include <memory>

namespace gearsim {

class GearRunState {
 public:
  virtual ~GearRunState() = default;
  virtual std::unique_ptr<GearRunState> Clone() const = 0;
  // Whether `other` is a state of the same gear holding the same values.
  virtual bool Equals(const GearRunState& other) const = 0;

 protected:
  GearRunState() = default;
  GearRunState(const GearRunState&) = default;
  GearRunState& operator=(const GearRunState&) = default;
};

// One gear's run state held as a value: copying the holder copies the state; an empty holder
// (a fresh or reset workspace) gives the gear its state's defaults on first use.
class GearRunStateBox {
 public:
  GearRunStateBox() = default;
  GearRunStateBox(const GearRunStateBox& o) : state_(o.state_ ? o.state_->Clone() : nullptr) {}
  GearRunStateBox& operator=(const GearRunStateBox& o) {
    if (this != &o) state_ = o.state_ ? o.state_->Clone() : nullptr;
    return *this;
  }
  GearRunStateBox(GearRunStateBox&&) noexcept = default;
  GearRunStateBox& operator=(GearRunStateBox&&) noexcept = default;
  ~GearRunStateBox() = default;

  // The state as the gear's own type T; none yet, or one of another gear, starts over at T's
  // defaults.
  template <class T>
  T& As() {
    T* s = dynamic_cast<T*>(state_.get());
    if (s == nullptr) {
      auto fresh = std::make_unique<T>();
      s = fresh.get();
      state_ = std::move(fresh);
    }
    return *s;
  }

  // Back to the defaults of whichever gear uses it next.
  void Clear() { state_.reset(); }

  // Two holders are equal when both are empty or both hold equal states of one gear.
  friend bool operator==(const GearRunStateBox& a, const GearRunStateBox& b) {
    if (!a.state_ || !b.state_) return !a.state_ && !b.state_;
    return a.state_->Equals(*b.state_);
  }

 private:
  std::unique_ptr<GearRunState> state_;
};

}  // namespace gearsim
