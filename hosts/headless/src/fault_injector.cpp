#include "movarix/headless/fault_injector.h"

#include "movarix/host/runtime_error.h"

namespace movarix::headless {

void FaultInjector::Enter(std::string_view operation) {
  if (held_ > 0) return;
  ++count_;
  if (record_) seen_.emplace_back(operation);
  if (onEnter) onEnter(operation);
  if ((failAt_ != 0 && count_ == failAt_) ||
      (!failing_.empty() && failing_.find(operation) != failing_.end())) {
    if (count_ == failAt_) failAt_ = 0;
    ++failures_;
    throw RuntimeError(static_cast<std::int32_t>(ErrorNumber::HostOperationFailed),
                       std::string(DescribeError(1001)) + ": " + std::string(operation));
  }
}

bool FaultInjector::EnterAll(std::span<const std::string_view> operations) {
  if (held_ > 0) return true;
  if (onEnter) return false;
  if (failAt_ != 0 && failAt_ <= count_ + operations.size()) return false;
  if (!failing_.empty()) {
    for (std::string_view op : operations) {
      if (failing_.find(op) != failing_.end()) return false;
    }
  }
  count_ += operations.size();
  if (record_) seen_.insert(seen_.end(), operations.begin(), operations.end());
  return true;
}

void FaultInjector::FailNth(std::size_t n) { failAt_ = n == 0 ? 0 : count_ + n; }

void FaultInjector::FailOperation(std::string operation) { failing_.insert(std::move(operation)); }

void FaultInjector::Clear() {
  failAt_ = 0;
  failing_.clear();
}

}  // namespace movarix::headless
