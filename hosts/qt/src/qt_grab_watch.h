// Qt takes the pointer from a pressed widget without telling it: another widget grabs the mouse
// or a popup opens, and the release goes there. A GrabWatch notices that while a press lasts
// and reports it as the press's lost capture.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace movarix::qt {

class GrabWatch final : public QObject {
 public:
  // `lost` runs once when Qt takes the pointer from `pressed` (or from `also`, the other widget
  // of the same slider) during a press.
  GrabWatch(QWidget& pressed, QWidget* also, std::function<void()> lost);
  ~GrabWatch() override;
  GrabWatch(const GrabWatch&) = delete;
  GrabWatch& operator=(const GrabWatch&) = delete;

  // The press began or ended.
  void Start();
  void Stop();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Taken() const;

  QWidget& pressed_;
  QPointer<QWidget> also_;
  std::function<void()> lost_;
  QPointer<QWidget> popupAtPress_;
  bool watching_ = false;
};

}  // namespace movarix::qt
