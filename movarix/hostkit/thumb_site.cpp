/*
 * Rounds the thumb's place to a whole pixel whenever it is set, calls the backend's hooks for a
 * move or a new picture, and refuses child controls.
 */
#include "movarix/hostkit/thumb_site.h"

#include "movarix/host/runtime_error.h"
#include "movarix/hostkit/pointer_router.h"

namespace movarix::hostkit {

void ThumbSiteBase::PropertyChanged(std::string_view name) {
  if (name == "PicID") PictureChanged();
}

host::ChildSite& ThumbSiteBase::CreateChild(std::string_view) {
  Raise(ErrorNumber::InvalidProcedureCall);
}

void ThumbSiteBase::SetLeft(Single pixels) {
  left_ = static_cast<Single>(WholePixel(pixels));
  // Called even when the rounded pixel equals the old one.
  Moved();
}

void ThumbSiteBase::SetTop(Single pixels) {
  top_ = static_cast<Single>(WholePixel(pixels));
  Moved();
}

bool ThumbSiteBase::ShowsPixel(Long x, Long y) const { return ThumbShowsPixel(surface_, x, y); }

}  // namespace movarix::hostkit
