// A count of the changes made to a piece of state that windows show. Whoever changes the state
// bumps it; a window keeps the count it last showed and brings itself up to date, at most once
// a frame, when the count has moved on. No edit path has to know which windows show what it
// changed.
#pragma once

#include <cstdint>
#include <optional>

namespace gearsim {

class Revision {
 public:
  void Bump() { ++count_; }
  std::uint64_t Count() const { return count_; }
  friend bool operator==(const Revision&, const Revision&) = default;

 private:
  std::uint64_t count_ = 0;
};

// The revision a window last brought itself up to.
class RevisionSeen {
 public:
  // Whether `now` differs from the revision seen last (always, the first time or after Forget);
  // `now` is the one seen from here on.
  bool Update(const Revision& now) {
    const bool moved = seen_ != now;
    seen_ = now;
    return moved;
  }
  void Forget() { seen_.reset(); }

 private:
  std::optional<Revision> seen_;
};

}  // namespace gearsim
