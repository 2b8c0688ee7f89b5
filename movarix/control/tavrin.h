// Tavrin: the slider control. Its thumb `S` stands for an integer Value between Min and Max;
// every change of Value goes through the one Value setter, and every redraw is one complete
// drawing pass. The host delivers its notifications to the UserControl_* handlers.
#pragma once

#include <memory>
#include <string_view>

#include "movarix/control/events.h"
#include "movarix/errors/failure.h"
#include "movarix/host/control_site.h"
#include "movarix/host/property_bag.h"
#include "movarix/model/enums.h"
#include "movarix/model/slider_state.h"
#include "movarix/render/draw_slider.h"
#include "movarix/thumb/slide_control.h"

namespace movarix {

namespace tooltip {
class frmToolTip;
}

class Tavrin final : public host::ControlNotifications, public thumb::SlideControlEvents {
 public:
  // The design size of a control newly placed on a form, in twips.
  static constexpr Long kDesignWidth = 1785;
  static constexpr Long kDesignHeight = 1410;

  // Creates the control with its children on `site`. The host then runs either
  // UserControl_InitProperties or UserControl_ReadProperties, and UserControl_Resize.
  explicit Tavrin(host::ControlSite& site);
  ~Tavrin() override;
  Tavrin(const Tavrin&) = delete;
  Tavrin& operator=(const Tavrin&) = delete;

  // _Tavrin.
  void About();
  Long ColorStyle();
  void SetColorStyle(Long value);
  Boolean Enabled();
  void SetEnabled(Boolean value);
  Long LargeChange();
  void SetLargeChange(Long value);
  Long SmallChange();
  void SetSmallChange(Long value);
  Long Min();
  void SetMin(Long value);
  Long Max();
  void SetMax(Long value);
  Long Orientation();
  void SetOrientation(Long value);
  Long TickFrequency();
  void SetTickFrequency(Long value);
  Long TickStyle();
  void SetTickStyle(Long value);
  Long Value();
  void SetValue(Long value);
  OleColor BackColor();
  void SetBackColor(OleColor value);
  Boolean ShowToolTip();
  void SetShowToolTip(Boolean value);
  Boolean ShowFocusRect();
  void SetShowFocusRect(Boolean value);
  std::shared_ptr<AutomationObject> SpecialEvents();                      // always null
  void SetSpecialEvents(const std::shared_ptr<AutomationObject>& value);  // keeps nothing
  Integer OLEDropMode();
  void SetOLEDropMode(Integer value);
  Long TextPosition();
  void SetTextPosition(Long value);
  Boolean SelectRange();
  void SetSelectRange(Boolean value);
  Long SelStart();
  void SetSelStart(Long value);
  Long SelLength();
  void SetSelLength(Long value);
  Long RaiseValueChanged();
  void SetRaiseValueChanged(Long value);
  Long BackStyle();
  void SetBackStyle(Long value);

  // For a host that sets a new control up property by property: while drawing is held back,
  // each drawing pass ends at once, as while saved properties are read; everything else a
  // setter does (its notices, events, yields, the thumb's placement, its failures) goes on.
  // ResumeDrawing ends that with one drawing pass of the state reached, then places the thumb.
  void HoldDrawing();
  void ResumeDrawing();

  // Persistence.
  void UserControl_InitProperties();
  void UserControl_ReadProperties(host::PropertyBag& bag);
  void UserControl_WriteProperties(host::PropertyBag& bag);

  // The host's notifications.
  void UserControl_Resize() override;
  void UserControl_MouseDown(Integer Button, Integer Shift, Single X, Single Y) override;
  void UserControl_MouseMove(Integer Button, Integer Shift, Single X, Single Y) override;
  void UserControl_MouseUp(Integer Button, Integer Shift, Single X, Single Y) override;
  void UserControl_Click() override;
  void UserControl_KeyDown(Integer& KeyCode, Integer& Shift) override;
  void UserControl_KeyUp(Integer& KeyCode, Integer& Shift) override;
  void UserControl_EnterFocus() override;
  void UserControl_ExitFocus() override;
  void UserControl_OLEDragOver(std::shared_ptr<AutomationObject>& Data, Long& Effect,
                               Integer& Button, Integer& Shift, Single& X, Single& Y,
                               Integer& State) override;
  void UserControl_OLEDragDrop(std::shared_ptr<AutomationObject>& Data, Long& Effect,
                               Integer& Button, Integer& Shift, Single& X, Single& Y) override;
  void UserControl_OLEStartDrag(std::shared_ptr<AutomationObject>& Data,
                                Long& AllowedEffects) override;
  void UserControl_OLESetData(std::shared_ptr<AutomationObject>& Data,
                              Integer& DataFormat) override;
  void UserControl_OLEGiveFeedback(Long& Effect, Boolean& DefaultCursors) override;
  void UserControl_OLECompleteDrag(Long& Effect) override;

  // The thumb's events.
  void S_Click() override;
  void S_MouseDown(Integer& Button, Integer& Shift, Single& X, Single& y) override;
  void S_MouseOver(Integer& Button, Integer& Shift, Single& X, Single& y, Boolean& Down) override;
  void S_MouseUp(Integer& Button, Integer& Shift, Single& X, Single& y) override;
  void S_MouseOut(Integer& Button, Integer& Shift, Single& X, Single& y, Boolean& Down) override;
  void S_MouseMove(Integer& Button, Integer& Shift, Single& X, Single& y) override;
  void S_KeyDown(Integer& KeyCode, Integer& Shift) override;
  void S_KeyUp(Integer& KeyCode, Integer& Shift) override;

  // For hosts, tools and tests: the state, the children and the surfaces.
  const model::SliderState& State() const { return state_; }
  thumb::SlideControl& S() { return thumb_; }
  host::ChildSite& ThumbSite() { return thumbSite_; }
  host::ControlSite& Site() { return site_; }
  host::Surface& picTicks1() { return picTicks1_; }
  // The procedures of the control and its thumb under way (for hosts destroying it).
  errors::CallDepth& Calls() { return calls_; }
  host::Surface& picTicks2() { return picTicks2_; }

  // Geometry (the measures of the current surface).
  Long GetITicks();
  Single GetIWidth();
  Single GetIHeight();

 private:
  void DrawSlider();
  void SetSliderPos();
  // The pixels per step of the orientation, measured here when no pass has stored them yet.
  void MeasureIfUnmeasured(bool horizontal);
  void SetToolTipPos();
  void ClearSurface();
  void Notify(std::string_view name) { site_.PropertyChanged(name); }
  void RaiseValueChangedEvent();
  void RaiseMouseEvent(control::Event event, Integer& Button, Integer& Shift, Single& X, Single& Y);
  void RaiseThumbMouseEvent(control::Event event, Integer& Button, Integer& Shift, Single X,
                            Single y);
  tooltip::frmToolTip& ToolTip();
  // Parts of reading the properties (persistence.cpp).
  void FinishReading(errors::Procedure& p, Long line);
  void AssignDefaultsFrom(std::size_t first);

  static host::ChildSite& CreateThumbSite(host::ControlSite& site,
                                          std::unique_ptr<host::ChildSite>& detached);

  // Declared first: the procedures under way, counted while the members still exist.
  errors::CallDepth calls_;
  host::ControlSite& site_;
  model::SliderState state_;
  std::unique_ptr<host::ChildSite> detachedThumb_;  // when the host could not create the thumb
  host::ChildSite& thumbSite_;
  thumb::SlideControl thumb_;
  host::Surface picTicks1_;
  host::Surface picTicks2_;
  render::PassMemo lastPass_;  // the last drawing pass, reused while its inputs stay
  bool drawingHeld_ = false;   // HoldDrawing until ResumeDrawing
};

}  // namespace movarix
