// Sound on a Linux desktop through libcanberra: a file plays asynchronously, a later sound
// replaces one that is still playing, and without a sound server nothing plays and nothing
// fails.
#pragma once

#include <memory>

#include "movarix/host/system_services.h"

struct ca_context;  // libcanberra's context

namespace movarix::desktop {

class CanberraSound final : public host::SoundService {
 public:
  CanberraSound();
  ~CanberraSound() override;
  CanberraSound(const CanberraSound&) = delete;
  CanberraSound& operator=(const CanberraSound&) = delete;

  void PlaySound(const std::string& path) noexcept override;
  // Whether a sound context could be opened (false without libcanberra's backends).
  bool Available() const { return context_ != nullptr; }

 private:
  ::ca_context* context_ = nullptr;
};

}  // namespace movarix::desktop
