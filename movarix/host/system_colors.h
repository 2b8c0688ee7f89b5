// System colours: a colour number with the high bit set names an entry of the platform's
// colour table. Hosts resolve them; XpBlueColors is the table of the XP blue scheme.
#pragma once

#include "movarix/host/automation.h"

namespace movarix::host {

class SystemColors {
 public:
  virtual ~SystemColors() = default;
  // The RGB value of system colour `index` (the low byte of the colour number).
  virtual OleColor Resolve(int index) const = 0;
};

// The XP "Luna" blue scheme: button face RGB(236, 233, 216), tooltip RGB(255, 255, 225), ...
class XpBlueColors final : public SystemColors {
 public:
  OleColor Resolve(int index) const override;
  static const XpBlueColors& Instance();
};

// A colour as 24-bit RGB: system colours through `colors`, others with the high byte cleared.
OleColor ResolveColor(OleColor color, const SystemColors& colors);

}  // namespace movarix::host
