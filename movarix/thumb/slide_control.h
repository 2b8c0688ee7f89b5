// SlideControl: the slider's thumb `S`. It shows one picture of the image table, chosen by its
// colour group `cc`, orientation `O`, shape `Tick` and state `PicID`, takes that picture's
// size, and turns raw pointer and key input into the events the slider answers, capturing the
// pointer while it is over the thumb so that it notices the pointer leaving.
#pragma once

#include <string>
#include <string_view>

#include "movarix/errors/failure.h"
#include "movarix/host/control_site.h"
#include "movarix/host/property_bag.h"
#include "movarix/model/enums.h"

namespace movarix::thumb {

inline constexpr errors::Module kSlideControlModule{"Benutzersteuerelement", "SlideControl"};

// The thumb's events, raised to the slider; every argument is passed by reference.
class SlideControlEvents {
 public:
  virtual ~SlideControlEvents() = default;
  virtual void S_Click() = 0;
  virtual void S_MouseDown(Integer& Button, Integer& Shift, Single& X, Single& y) = 0;
  virtual void S_MouseOver(Integer& Button, Integer& Shift, Single& X, Single& y,
                           Boolean& Down) = 0;
  virtual void S_MouseUp(Integer& Button, Integer& Shift, Single& X, Single& y) = 0;
  virtual void S_MouseOut(Integer& Button, Integer& Shift, Single& X, Single& y, Boolean& Down) = 0;
  virtual void S_MouseMove(Integer& Button, Integer& Shift, Single& X, Single& y) = 0;
  virtual void S_KeyDown(Integer& KeyCode, Integer& Shift) = 0;
  virtual void S_KeyUp(Integer& KeyCode, Integer& Shift) = 0;
};

class SlideControl final : public host::ControlNotifications {
 public:
  // Creates the thumb on `site`; it shows nothing until it is initialised or loaded. Its
  // procedures count in `calls`, the parent's.
  SlideControl(host::ChildSite& site, SlideControlEvents& parent, errors::CallDepth& calls);

  Long PicID();
  void SetPicID(Long value);
  Long Tick();
  void SetTick(Long value);
  Long O();
  void SetO(Long value);
  Long cc();
  void Setcc(Long value);
  host::WindowHandle hwnd();

  // The host-given position and size, in the slider's pixels.
  host::ChildSite& Site() { return site_; }

  // Persistence of the keys of kSavedKeys.
  void UserControl_InitProperties();
  void UserControl_ReadProperties(host::PropertyBag& bag);
  void UserControl_WriteProperties(host::PropertyBag& bag);

  // The host's notifications: sizing and raw input in thumb pixels.
  void UserControl_Resize() override;
  void UserControl_MouseDown(Integer Button, Integer Shift, Single X, Single y) override;
  void UserControl_MouseMove(Integer Button, Integer Shift, Single X, Single y) override;
  void UserControl_MouseUp(Integer Button, Integer Shift, Single X, Single y) override;
  void UserControl_Click() override;
  void UserControl_KeyDown(Integer& KeyCode, Integer& Shift) override;
  void UserControl_KeyUp(Integer& KeyCode, Integer& Shift) override;

  // Tracking state.
  Boolean PointerInside() const { return pointerInside_; }
  const std::string& PressState() const { return pressState_; }
  const std::string& HoverState() const { return hoverState_; }
  // The entry of the image table the thumb shows (0 before the first picture).
  Long ShownEntry() const { return shownEntry_; }

 private:
  void CheckMouse(Single X, Single y);
  void SetChoice(std::string_view name, Long& member, Long value);

  host::ChildSite& site_;
  SlideControlEvents& parent_;
  errors::CallDepth& calls_;
  Long picID_ = 0;
  Long tick_ = 0;
  Long o_ = 0;
  Long cc_ = 0;
  Long shownEntry_ = 0;
  Long maskEntry_ = 0;
  Boolean pointerInside_ = kFalse;
  std::string pressState_;
  std::string hoverState_;
};

// A key the thumb keeps in its property bag: the property behind it and the value a bag
// without the key stands for (which is not written).
struct SavedKey {
  std::string_view name;
  Long (SlideControl::*get)();
  void (SlideControl::*set)(Long);
  Integer fallback;
};

// The keys the thumb keeps, in their reading and writing order: the one list both use.
inline constexpr SavedKey kSavedKeys[] = {
    {"PicID", &SlideControl::PicID, &SlideControl::SetPicID, model::kPictureNormal},
    {"Tick", &SlideControl::Tick, &SlideControl::SetTick, 0},
    {"O", &SlideControl::O, &SlideControl::SetO, 0},
    {"cc", &SlideControl::cc, &SlideControl::Setcc, 0},
};

}  // namespace movarix::thumb
