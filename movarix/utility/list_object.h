// The list objects that SpEv saves and reads: anything with ListCount, List(index) and
// AddItem, as a host's list box has them. StringList is one over a vector of strings.
#pragma once

#include <string>
#include <vector>

#include "movarix/host/variant.h"

namespace movarix::utility {

class ListObject : public AutomationObject {
 public:
  virtual Long ListCount() = 0;
  virtual std::string List(Long index) = 0;  // index from 0
  virtual void AddItem(const std::string& item) = 0;
};

class StringList final : public ListObject {
 public:
  StringList() = default;
  explicit StringList(std::vector<std::string> items) : items_(std::move(items)) {}

  Long ListCount() override { return static_cast<Long>(items_.size()); }
  std::string List(Long index) override {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) {
      Raise(ErrorNumber::InvalidProcedureCall);
    }
    return items_[static_cast<std::size_t>(index)];
  }
  void AddItem(const std::string& item) override { items_.push_back(item); }

  const std::vector<std::string>& Items() const { return items_; }

 private:
  std::vector<std::string> items_;
};

}  // namespace movarix::utility
