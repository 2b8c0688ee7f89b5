// One present path for every host: each entry from the platform (a toolkit's event, a window
// message, a call from the page or from the program) opens a PresentScope, which presents what
// the control drew on the way when the entry returns, whichever way it returns. With the yield,
// where a drawing pass ends and the site presents at once, that is every place a host shows
// pixels; no handler places a present of its own, so none can be forgotten.
#pragma once

namespace movarix::hostkit {

// What a host presents: the control's surface, the thumb's place and picture, the transparency
// region, as they are now. Presenting what did not change costs a comparison, so nested entries
// (a message sent inside another) each present too. It must not throw: it runs as a scope
// closes.
class Presenter {
 public:
  virtual void Present() = 0;

 protected:
  ~Presenter() = default;
};

class PresentScope {
 public:
  explicit PresentScope(Presenter& presenter) : presenter_(presenter) {}
  ~PresentScope() { presenter_.Present(); }
  PresentScope(const PresentScope&) = delete;
  PresentScope& operator=(const PresentScope&) = delete;

 private:
  Presenter& presenter_;
};

}  // namespace movarix::hostkit
