// TavrinWidget: the Tavrin slider in Qt Widgets applications. The widget is the control's host:
// it shows the control's surface pixel for pixel, its thumb as a child widget masked to its
// visible pixels, turns Qt's input into the control's notifications, and raises the control's
// events as signals. The arguments of the signals are references: a slot connected directly
// can change them, and the control goes on with what the slot left (the key code of keyDown,
// the drop effects).
#pragma once

#include <QColor>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <span>

#include "movarix/host/data_object.h"
#include "movarix/host/variant.h"
#include "movarix/hostkit/present_scope.h"

namespace movarix {
class Tavrin;
namespace control {
struct PropertyDescriptor;
}
}  // namespace movarix

namespace movarix::qt {

class QtControlSite;

class TavrinWidget : public QWidget, private hostkit::Presenter {
  Q_OBJECT
  // In the order the control reads its saved properties: Min and Max before Value.
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled NOTIFY EnabledChanged)
  Q_PROPERTY(int LargeChange READ LargeChange WRITE SetLargeChange NOTIFY LargeChangeChanged)
  Q_PROPERTY(int SmallChange READ SmallChange WRITE SetSmallChange NOTIFY SmallChangeChanged)
  Q_PROPERTY(int Min READ Min WRITE SetMin NOTIFY MinChanged)
  Q_PROPERTY(int Max READ Max WRITE SetMax NOTIFY MaxChanged)
  Q_PROPERTY(
      cOrientation Orientation READ Orientation WRITE SetOrientation NOTIFY OrientationChanged)
  Q_PROPERTY(
      int TickFrequency READ TickFrequency WRITE SetTickFrequency NOTIFY TickFrequencyChanged)
  Q_PROPERTY(cTickStyle TickStyle READ TickStyle WRITE SetTickStyle NOTIFY TickStyleChanged)
  Q_PROPERTY(int Value READ Value WRITE SetValue NOTIFY valueChanged USER true)
  Q_PROPERTY(int BackColor READ BackColor WRITE SetBackColor NOTIFY BackColorChanged)
  Q_PROPERTY(cColorStyle ColorStyle READ ColorStyle WRITE SetColorStyle NOTIFY ColorStyleChanged)
  Q_PROPERTY(bool ShowToolTip READ ShowToolTip WRITE SetShowToolTip NOTIFY ShowToolTipChanged)
  Q_PROPERTY(
      bool ShowFocusRect READ ShowFocusRect WRITE SetShowFocusRect NOTIFY ShowFocusRectChanged)
  Q_PROPERTY(int OLEDropMode READ OLEDropMode WRITE SetOLEDropMode NOTIFY OLEDropModeChanged)
  Q_PROPERTY(
      cTextPosition TextPosition READ TextPosition WRITE SetTextPosition NOTIFY TextPositionChanged)
  Q_PROPERTY(bool SelectRange READ SelectRange WRITE SetSelectRange NOTIFY SelectRangeChanged)
  Q_PROPERTY(int SelStart READ SelStart WRITE SetSelStart NOTIFY SelStartChanged)
  Q_PROPERTY(int SelLength READ SelLength WRITE SetSelLength NOTIFY SelLengthChanged)
  Q_PROPERTY(cRaiseValueChanged RaiseValueChanged READ RaiseValueChanged WRITE SetRaiseValueChanged
                 NOTIFY RaiseValueChangedChanged)
  Q_PROPERTY(cBackStyle BackStyle READ BackStyle WRITE SetBackStyle NOTIFY BackStyleChanged)

  // BackColor as a QColor (Designer edits it with its colour editor): reads the colour on the
  // screen, a system colour resolved; writes an RGB colour. System colours stay reachable
  // through BackColor.
  Q_PROPERTY(
      QColor BackQColor READ BackQColor WRITE SetBackQColor NOTIFY BackColorChanged STORED false)
  // Qt's own input conventions beside the control's keys (off by default): Up/Down, Page Up/
  // Page Down, Home/End and the mouse wheel, each through the control's Value setter.
  Q_PROPERTY(bool QtInputConventions READ QtInputConventions WRITE SetQtInputConventions)

 public:
  // The control's enumerations with the 32 bits of its Long properties: a value outside the
  // members, which the control stores, is a value of the type.
  enum cOrientation : std::int32_t { cHorizontal = 0, cVertical = 1 };
  Q_ENUM(cOrientation)
  enum cTickStyle : std::int32_t { cBottomRight = 0, cTopLeft = 1, cBoth = 2, cNoTicks = 3 };
  Q_ENUM(cTickStyle)
  enum cColorStyle : std::int32_t { cXPBlue = 0, cXPSilver = 1, cXPOlive = 2 };
  Q_ENUM(cColorStyle)
  enum cTextPosition : std::int32_t { cAboveLeft = 0, cBelowRight = 1 };
  Q_ENUM(cTextPosition)
  enum cRaiseValueChanged : std::int32_t { cStaticValueChanged = 0, cDynamicValueChanged = 1 };
  Q_ENUM(cRaiseValueChanged)
  enum cBackStyle : std::int32_t { cTransparent = 0, cUndurchsichtig = 1 };
  Q_ENUM(cBackStyle)

  // A newly placed slider at its design size (119 x 41 pixels).
  explicit TavrinWidget(QWidget* parent = nullptr);
  ~TavrinWidget() override;

  movarix::Tavrin& Slider();
  QWidget* Thumb() const;

  bool Enabled() const;
  int LargeChange() const;
  int SmallChange() const;
  int Min() const;
  int Max() const;
  cOrientation Orientation() const;
  int TickFrequency() const;
  cTickStyle TickStyle() const;
  int Value() const;
  int BackColor() const;
  cColorStyle ColorStyle() const;
  bool ShowToolTip() const;
  bool ShowFocusRect() const;
  int OLEDropMode() const;
  cTextPosition TextPosition() const;
  bool SelectRange() const;
  int SelStart() const;
  int SelLength() const;
  cRaiseValueChanged RaiseValueChanged() const;
  cBackStyle BackStyle() const;
  bool QtInputConventions() const { return qtInput_; }
  QColor BackQColor() const;

  // As QAbstractSlider has them.
  int value() const { return Value(); }
  int minimum() const { return Min(); }
  int maximum() const { return Max(); }
  bool isSliderDown() const { return sliderDown_; }

  // In layouts: a fixed thickness of 41 pixels and a length that grows, turned with the
  // orientation; the design size as the size hint and the shortest length the control can draw
  // (hostkit::kSmallestLength) as the minimum. A layout never squeezes the control below that
  // length (the widget is clipped instead); a size the program sets itself follows the
  // control's own rules. On a screen that enlarges the control's pixels by a factor other than
  // its device pixel ratio, these are the logical pixels that hold the control's.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 public slots:
  void SetEnabled(bool v);
  void SetLargeChange(int v);
  void SetSmallChange(int v);
  void SetMin(int v);
  void SetMax(int v);
  void SetOrientation(cOrientation v);
  void SetTickFrequency(int v);
  void SetTickStyle(cTickStyle v);
  void SetValue(int v);
  void SetBackColor(int v);
  void SetColorStyle(cColorStyle v);
  void SetShowToolTip(bool v);
  void SetShowFocusRect(bool v);
  void SetOLEDropMode(int v);
  void SetTextPosition(cTextPosition v);
  void SetSelectRange(bool v);
  void SetSelStart(int v);
  void SetSelLength(int v);
  void SetRaiseValueChanged(cRaiseValueChanged v);
  void SetBackStyle(cBackStyle v);
  void SetQtInputConventions(bool on) { qtInput_ = on; }
  void SetBackQColor(const QColor& color);
  void setValue(int value) { SetValue(value); }
  // As in QAbstractSlider: a max below min becomes min, and the value moves into the range.
  void setRange(int min, int max);

 signals:
  // The control's events (__Tavrin).
  void Click();
  void MouseUp(short& Button, short& Shift, float& X, float& y);
  void MouseMove(short& Button, short& Shift, float& X, float& y);
  void MouseDown(short& Button, short& Shift, float& X, float& y);
  void KeyDown(short& Button, short& Shift);
  void KeyUp(short& Button, short& Shift);
  void ValueChanged();
  void OLECompleteDrag(int& Effect);
  void OLEDragDrop(movarix::host::DataObject* Data, int& Effect, short& Button, short& Shift,
                   float& X, float& y);
  void OLEDragOver(movarix::host::DataObject* Data, int& Effect, short& Button, short& Shift,
                   float& X, float& y, short& State);
  void OLEGiveFeedback(int& Effect, short& DefaultCursors);
  void OLESetData(movarix::host::DataObject* Data, short& DataFormat);
  void OLEStartDrag(movarix::host::DataObject* Data, int& AllowedEffects);
  // The control's property-change notices.
  void PropertyChanged(const QString& name);
  // Qt's conventions: the new Value after every change, however made; the thumb pressed, moved
  // by the pointer (with the new value), released.
  void valueChanged(int value);
  void sliderPressed();
  void sliderMoved(int value);
  void sliderReleased();
  // The notify signals of the properties.
  void EnabledChanged();
  void LargeChangeChanged();
  void SmallChangeChanged();
  void MinChanged();
  void MaxChanged();
  void OrientationChanged();
  void TickFrequencyChanged();
  void TickStyleChanged();
  void BackColorChanged();
  void ColorStyleChanged();
  void ShowToolTipChanged();
  void ShowFocusRectChanged();
  void OLEDropModeChanged();
  void TextPositionChanged();
  void SelectRangeChanged();
  void SelStartChanged();
  void SelLengthChanged();
  void RaiseValueChangedChanged();
  void BackStyleChanged();

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;  // every event presents as it returns
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  friend class QtControlSite;
  void Present() override;  // repaint, and the mask of a transparent surface
  // The surface painted where a control pixel is not one logical pixel.
  void PaintEnlarged(const QRegion& asked);
  // A pointer's logical position in the control's pixels.
  Single ControlAt(double logical) const;
  bool PaintIntoStore(const QRegion& asked);
  void ShowThumbIn(const QRect& at);
  Variant ReadProperty(const control::PropertyDescriptor& property) const;
  void WriteProperty(const control::PropertyDescriptor& property, const Variant& value);
  void Dispatch(long id, std::span<movarix::Variant> args);
  void ControlPropertyChanged(std::string_view name);
  void FollowOrientation(bool vertical);  // the size policy and hints of an orientation
  bool Vertical() const;                  // the control's orientation (horizontal if not made)
  // The control and its site, made at the first need: a property read or written, the slider
  // or the thumb asked for, an event that reaches the control (NeedsControl), a size hint aside.
  void Make() const;
  void MakeControl();
  // The control made and, if its drawing is still held (made before the first show), drawn:
  // for whatever may read its pixels or its thumb's.
  void MakeDrawn() const;
  void ResumeHeldDrawing();
  static bool NeedsControl(QEvent::Type type);
  bool ManagedByLayout() const;
  void ThumbPressed(bool down);
  void QtKey(short key);  // the Qt convention for a key the control leaves alone

  std::unique_ptr<QtControlSite> site_;
  QImage presented_;  // the surface as the last paint found it, in the format Qt paints
  QRect thumbIn_;     // where presented_ holds the thumb's picture (of that cache key)
  qint64 thumbInKey_ = 0;
  std::uint64_t imageVersion_ = ~std::uint64_t{0};
  std::uint64_t presentedVersion_ = ~std::uint64_t{0};
  QPoint presentedThumb_;
  unsigned presentedThumbShape_ = 0;  // the thumb mask's version that mask holds
  std::unique_ptr<movarix::Tavrin> slider_;
  bool sliderDown_ = false;
  bool constructed_ = false;  // until then nobody can listen to the widget's signals
  bool drawingHeld_ = false;  // from the control's making until its first show or paint
  bool qtInput_ = false;
  short keyDown_ = 0;  // the key code of the latest KeyDown as the application left it
  int wheel_ = 0;      // the wheel's turn short of a whole notch
};

// The Qt key and modifier codes as the control's virtual-key codes and Shift masks.
short VirtualKey(int qtKey);
short ShiftMask(Qt::KeyboardModifiers modifiers);
short ButtonMask(Qt::MouseButtons buttons);

}  // namespace movarix::qt
