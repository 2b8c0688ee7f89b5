// TavrinWidget to assistive technology: the slider's accessible interface and its value notices.
#pragma once

namespace movarix::qt {

class TavrinWidget;

// Registers the slider's accessible interface with Qt (once per process).
void InstallAccessibility();
// Tells assistive technology that the slider's value changed.
void AnnounceValue(TavrinWidget* widget);

}  // namespace movarix::qt
