#include "movarix/desktop/canberra_sound.h"

#include <canberra.h>

#include "movarix/host/platform.h"

namespace movarix::desktop {

namespace {
constexpr std::uint32_t kSoundId = 1;  // one id for all sounds: each play cancels the last
}

CanberraSound::CanberraSound() {
  if (ca_context_create(&context_) != CA_SUCCESS) context_ = nullptr;
}

CanberraSound::~CanberraSound() {
  if (context_ != nullptr) ca_context_destroy(context_);
}

void CanberraSound::PlaySound(const std::string& path) noexcept {
  if (context_ == nullptr) return;
  ca_context_cancel(context_, kSoundId);
  // Only a regular file is played: opening a pipe at the path would wait for a writer.
  if (!host::CurrentPlatform().files->IsRegularFile(path)) return;
  // ca_context_play returns at once; its result is not looked at, a bad file stays silent.
  ca_context_play(context_, kSoundId, CA_PROP_MEDIA_FILENAME, path.c_str(), nullptr);
}

}  // namespace movarix::desktop
