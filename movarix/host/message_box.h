// The modal message box: title, text, the stop icon and one OK button.
#pragma once

#include <string_view>

namespace movarix::host {

enum class MessageBoxIcon { Critical, Information };

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Shows the box and returns when the user has closed it. Lines of `text` end in CR LF.
  virtual void Show(std::string_view title, std::string_view text, MessageBoxIcon icon) = 0;
};

}  // namespace movarix::host
