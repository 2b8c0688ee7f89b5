// TavrinWidget: the Tavrin slider in Qt Widgets applications. The widget is the control's host:
// it shows the control's surface pixel for pixel, its thumb as a child widget masked to its
// visible pixels, turns Qt's input into the control's notifications, and raises the control's
// events as signals. The arguments of the signals are references: a slot connected directly
// can change them, and the control goes on with what the slot left (the key code of keyDown,
// the drop effects).
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>
#include <span>

#include "movarix/host/data_object.h"
#include "movarix/host/variant.h"

namespace movarix {
class Tavrin;
}

namespace movarix::qt {

class QtControlSite;

class TavrinWidget : public QWidget {
  Q_OBJECT
  // In the order the control reads its saved properties: Min and Max before Value.
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(int LargeChange READ LargeChange WRITE SetLargeChange)
  Q_PROPERTY(int SmallChange READ SmallChange WRITE SetSmallChange)
  Q_PROPERTY(int Min READ Min WRITE SetMin)
  Q_PROPERTY(int Max READ Max WRITE SetMax)
  Q_PROPERTY(cOrientation Orientation READ Orientation WRITE SetOrientation)
  Q_PROPERTY(int TickFrequency READ TickFrequency WRITE SetTickFrequency)
  Q_PROPERTY(cTickStyle TickStyle READ TickStyle WRITE SetTickStyle)
  Q_PROPERTY(int Value READ Value WRITE SetValue)
  Q_PROPERTY(int BackColor READ BackColor WRITE SetBackColor)
  Q_PROPERTY(cColorStyle ColorStyle READ ColorStyle WRITE SetColorStyle)
  Q_PROPERTY(bool ShowToolTip READ ShowToolTip WRITE SetShowToolTip)
  Q_PROPERTY(bool ShowFocusRect READ ShowFocusRect WRITE SetShowFocusRect)
  Q_PROPERTY(int OLEDropMode READ OLEDropMode WRITE SetOLEDropMode)
  Q_PROPERTY(cTextPosition TextPosition READ TextPosition WRITE SetTextPosition)
  Q_PROPERTY(bool SelectRange READ SelectRange WRITE SetSelectRange)
  Q_PROPERTY(int SelStart READ SelStart WRITE SetSelStart)
  Q_PROPERTY(int SelLength READ SelLength WRITE SetSelLength)
  Q_PROPERTY(cRaiseValueChanged RaiseValueChanged READ RaiseValueChanged WRITE SetRaiseValueChanged)
  Q_PROPERTY(cBackStyle BackStyle READ BackStyle WRITE SetBackStyle)

 public:
  enum cOrientation { cHorizontal = 0, cVertical = 1 };
  Q_ENUM(cOrientation)
  enum cTickStyle { cBottomRight = 0, cTopLeft = 1, cBoth = 2, cNoTicks = 3 };
  Q_ENUM(cTickStyle)
  enum cColorStyle { cXPBlue = 0, cXPSilver = 1, cXPOlive = 2 };
  Q_ENUM(cColorStyle)
  enum cTextPosition { cAboveLeft = 0, cBelowRight = 1 };
  Q_ENUM(cTextPosition)
  enum cRaiseValueChanged { cStaticValueChanged = 0, cDynamicValueChanged = 1 };
  Q_ENUM(cRaiseValueChanged)
  enum cBackStyle { cTransparent = 0, cUndurchsichtig = 1 };
  Q_ENUM(cBackStyle)

  // A newly placed slider at its design size (119 x 41 pixels).
  explicit TavrinWidget(QWidget* parent = nullptr);
  ~TavrinWidget() override;

  movarix::Tavrin& Slider();
  QWidget* Thumb() const;

  bool Enabled() const;
  void SetEnabled(bool v);
  int LargeChange() const;
  void SetLargeChange(int v);
  int SmallChange() const;
  void SetSmallChange(int v);
  int Min() const;
  void SetMin(int v);
  int Max() const;
  void SetMax(int v);
  cOrientation Orientation() const;
  void SetOrientation(cOrientation v);
  int TickFrequency() const;
  void SetTickFrequency(int v);
  cTickStyle TickStyle() const;
  void SetTickStyle(cTickStyle v);
  int Value() const;
  void SetValue(int v);
  int BackColor() const;
  void SetBackColor(int v);
  cColorStyle ColorStyle() const;
  void SetColorStyle(cColorStyle v);
  bool ShowToolTip() const;
  void SetShowToolTip(bool v);
  bool ShowFocusRect() const;
  void SetShowFocusRect(bool v);
  int OLEDropMode() const;
  void SetOLEDropMode(int v);
  cTextPosition TextPosition() const;
  void SetTextPosition(cTextPosition v);
  bool SelectRange() const;
  void SetSelectRange(bool v);
  int SelStart() const;
  void SetSelStart(int v);
  int SelLength() const;
  void SetSelLength(int v);
  cRaiseValueChanged RaiseValueChanged() const;
  void SetRaiseValueChanged(cRaiseValueChanged v);
  cBackStyle BackStyle() const;
  void SetBackStyle(cBackStyle v);

  // In layouts: a fixed thickness of 41 pixels and a length that grows, turned with the
  // orientation; the design size as the size hint and the shortest length the control can draw
  // as the minimum. A layout never squeezes the control below that length (the widget is
  // clipped instead); a size the program sets itself follows the control's own rules.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  static constexpr int kThickness = 41;
  static constexpr int kMinimumLength = 21;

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
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  friend class QtControlSite;
  void Present();  // repaint, and the mask of a transparent surface
  void Dispatch(long id, std::span<movarix::Variant> args);
  void ControlPropertyChanged(std::string_view name);
  void FollowOrientation();  // the size policy and hints of the current orientation
  bool ManagedByLayout() const;

  std::unique_ptr<QtControlSite> site_;
  QImage presented_;  // the surface as the last Present() found it, in the screen's format
  std::uint64_t presentedVersion_ = ~std::uint64_t{0};
  QPoint presentedThumb_;
  std::unique_ptr<movarix::Tavrin> slider_;
  bool pressed_ = false;
};

// The Qt key and modifier codes as the control's virtual-key codes and Shift masks.
short VirtualKey(int qtKey);
short ShiftMask(Qt::KeyboardModifiers modifiers);
short ButtonMask(Qt::MouseButtons buttons);

}  // namespace movarix::qt
