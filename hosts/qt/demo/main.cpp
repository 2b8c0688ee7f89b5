// movarix-demo: sliders in the main looks, the events they raise, a property panel generated
// from the type library for the slider last clicked, and Open / Save of its property bag.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>

#include "movarix/control/dispatch.h"
#include "movarix/control/tavrin.h"
#include "movarix/control/type_library.h"
#include "movarix/headless/json_bag.h"
#include "movarix/host/platform.h"
#include "movarix/host/safe_save.h"
#include "movarix/qt/tavrin_widget.h"

namespace {

using movarix::qt::TavrinWidget;

// A patterned background, so that a transparent slider shows what lies below it.
class Checker final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    for (int y = 0; y < height(); y += 6) {
      for (int x = 0; x < width(); x += 6) {
        p.fillRect(x, y, 6, 6, ((x + y) / 6) % 2 ? QColor(120, 160, 210) : QColor(250, 250, 250));
      }
    }
  }
};

class Demo final : public QMainWindow {
 public:
  Demo() {
    auto* splitter = new QSplitter;
    auto* sliders = new QWidget;
    auto* grid = new QGridLayout(sliders);
    log_ = new QPlainTextEdit;
    log_->setReadOnly(true);
    log_->setMaximumBlockCount(500);
    panel_ = new QWidget;
    form_ = new QFormLayout(panel_);
    BuildPanel();

    struct Look {
      const char* label;
      std::vector<std::pair<const char*, QVariant>> properties;
    };
    const std::vector<Look> looks = {
        {"blue", {{"Value", 3}}},
        {"silver, ticks above",
         {{"ColorStyle", "cXPSilver"}, {"TickStyle", "cTopLeft"}, {"Value", 7}}},
        {"olive, both sides", {{"ColorStyle", "cXPOlive"}, {"TickStyle", "cBoth"}, {"Value", 5}}},
        {"no ticks", {{"TickStyle", "cNoTicks"}, {"Value", 8}}},
        {"selection", {{"SelectRange", true}, {"SelStart", 2}, {"SelLength", 5}, {"Value", 4}}},
        {"0..100 every 10", {{"Max", 100}, {"TickFrequency", 10}, {"Value", 30}}},
        {"static ValueChanged",
         {{"RaiseValueChanged", "cStaticValueChanged"}, {"ShowFocusRect", true}}},
        {"disabled", {{"Enabled", false}, {"Value", 6}}},
    };
    int row = 0;
    for (const Look& look : looks) {
      auto* w = new TavrinWidget;
      w->resize(220, 41);
      w->setFixedSize(220, 41);
      for (const auto& [name, value] : look.properties) w->setProperty(name, value);
      grid->addWidget(new QLabel(look.label), row, 0);
      grid->addWidget(w, row++, 1);
      Watch(w, look.label);
    }
    auto* checker = new Checker;
    checker->setFixedSize(220, 41);
    auto* transparent = new TavrinWidget(checker);
    transparent->setProperty("BackStyle", "cTransparent");
    transparent->setProperty("Value", 5);
    transparent->resize(220, 41);
    grid->addWidget(new QLabel("transparent"), row, 0);
    grid->addWidget(checker, row++, 1);
    Watch(transparent, "transparent");
    auto* verticals = new QWidget;
    auto* vrow = new QHBoxLayout(verticals);
    for (const char* scheme : {"cXPBlue", "cXPSilver", "cXPOlive"}) {
      auto* v = new TavrinWidget;
      v->setProperty("Orientation", "cVertical");
      v->setProperty("ColorStyle", scheme);
      v->resize(41, 180);
      v->setFixedSize(41, 180);
      vrow->addWidget(v);
      Watch(v, QString("vertical ") + scheme);
    }
    grid->addWidget(new QLabel("vertical"), row, 0);
    grid->addWidget(verticals, row, 1);

    auto* right = new QSplitter(Qt::Vertical);
    right->addWidget(panel_);
    right->addWidget(log_);
    splitter->addWidget(sliders);
    splitter->addWidget(right);
    setCentralWidget(splitter);
    setWindowTitle("Movarix demo");

    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&Open bag...", this, [this] { Open(); });
    file->addAction("&Save bag...", this, [this] { Save(); });
    file->addAction("&About", this, [this] {
      if (selected_) selected_->Slider().About();
    });
    file->addAction("&Quit", this, &QWidget::close);
  }

 private:
  void Watch(TavrinWidget* w, const QString& name) {
    if (selected_ == nullptr) Select(w);
    auto say = [this, name](const QString& text) { log_->appendPlainText(name + ": " + text); };
    QObject::connect(w, &TavrinWidget::ValueChanged, this,
                     [say, w] { say(QString("ValueChanged (Value %1)").arg(w->Value())); });
    QObject::connect(w, &TavrinWidget::Click, this, [say] { say("Click"); });
    QObject::connect(w, &TavrinWidget::MouseDown, this,
                     [this, say, w](short& b, short&, float& x, float& y) {
                       Select(w);
                       say(QString("MouseDown %1 at %2, %3").arg(b).arg(x).arg(y));
                     });
    QObject::connect(w, &TavrinWidget::MouseUp, this, [say](short& b, short&, float& x, float& y) {
      say(QString("MouseUp %1 at %2, %3").arg(b).arg(x).arg(y));
    });
    QObject::connect(w, &TavrinWidget::KeyDown, this,
                     [say](short& k, short&) { say(QString("KeyDown %1").arg(k)); });
    QObject::connect(w, &TavrinWidget::KeyUp, this,
                     [say](short& k, short&) { say(QString("KeyUp %1").arg(k)); });
    QObject::connect(w, &TavrinWidget::PropertyChanged, this, [this, w](const QString&) {
      if (w == selected_) Refresh();
    });
  }

  // One editor per property of _Tavrin, from the type library.
  void BuildPanel() {
    title_ = new QLabel;
    form_->addRow(title_);
    for (const movarix::typelib::Member& m : movarix::typelib::TavrinInterface().members) {
      if (m.kind != movarix::typelib::MemberKind::Property || m.name == "SpecialEvents") continue;
      const QString name = QString::fromUtf8(m.name.data(), static_cast<int>(m.name.size()));
      QWidget* editor = nullptr;
      if (const auto* e = movarix::typelib::FindEnumeration(m.type)) {
        auto* box = new QComboBox;
        for (const auto& member : e->members) {
          box->addItem(QString::fromUtf8(member.name.data(), static_cast<int>(member.name.size())),
                       member.value);
        }
        QObject::connect(box, &QComboBox::activated, this, [this, box, name](int) {
          Assign(name, movarix::Variant::FromLong(box->currentData().toInt()));
        });
        editor = box;
      } else if (m.type == "Boolean") {
        auto* check = new QCheckBox;
        QObject::connect(check, &QCheckBox::clicked, this,
                         [this, name](bool on) { Assign(name, movarix::Variant::FromBool(on)); });
        editor = check;
      } else {
        auto* spin = new QSpinBox;
        spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        QObject::connect(spin, &QSpinBox::editingFinished, this, [this, spin, name] {
          Assign(name, movarix::Variant::FromLong(spin->value()));
        });
        editor = spin;
      }
      editor->setToolTip(QString::fromUtf8(m.help.data(), static_cast<int>(m.help.size())));
      editors_[name] = editor;
      form_->addRow(name, editor);
    }
  }

  void Select(TavrinWidget* w) {
    selected_ = w;
    Refresh();
  }

  void Assign(const QString& name, const movarix::Variant& value) {
    if (selected_ == nullptr) return;
    movarix::control::SetProperty(selected_->Slider(), name.toStdString(), value);
    selected_->update();
    Refresh();
  }

  void Refresh() {
    if (selected_ == nullptr) return;
    title_->setText(
        QString("<b>%1 x %2 slider</b>").arg(selected_->width()).arg(selected_->height()));
    for (auto& [name, editor] : editors_) {
      const auto v = movarix::control::GetProperty(selected_->Slider(), name.toStdString());
      if (!v) continue;
      const QSignalBlocker block(editor);
      if (auto* box = qobject_cast<QComboBox*>(editor)) {
        box->setCurrentIndex(box->findData(static_cast<int>(v->ToLongValue())));
      } else if (auto* check = qobject_cast<QCheckBox*>(editor)) {
        check->setChecked(v->ToLongValue() != 0);
      } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        spin->setValue(static_cast<int>(v->ToLongValue()));
      }
    }
  }

  void Open() {
    if (selected_ == nullptr) return;
    const QString path =
        QFileDialog::getOpenFileName(this, "Open bag", {}, "Property bags (*.json)");
    if (path.isEmpty()) return;
    std::string text, error;
    try {
      text = movarix::host::CurrentPlatform().files->ReadFile(path.toStdString(),
                                                              movarix::headless::kBagFileLimit,
                                                              movarix::host::ReadFrom::kAnyStream);
    } catch (const std::exception& e) {
      error = movarix::host::FailureReason(e);
    }
    auto bag = error.empty() ? movarix::headless::ParseControlBag(text, error) : std::nullopt;
    if (!bag) {
      QMessageBox::warning(this, "Open bag",
                           QString::fromStdString(path.toStdString() + ": " + error));
      return;
    }
    if (auto* thumb = bag->FindChild("S"))
      selected_->Slider().S().UserControl_ReadProperties(*thumb);
    selected_->Slider().UserControl_ReadProperties(*bag);
    selected_->update();
    Refresh();
  }

  void Save() {
    if (selected_ == nullptr) return;
    const QString path =
        QFileDialog::getSaveFileName(this, "Save bag", {}, "Property bags (*.json)");
    if (path.isEmpty()) return;
    movarix::host::MemoryPropertyBag bag, thumb;
    selected_->Slider().UserControl_WriteProperties(bag);
    selected_->Slider().S().UserControl_WriteProperties(thumb);
    if (!thumb.Empty()) bag.Child("S") = thumb;
    try {
      movarix::host::SaveWholeFile(path.toStdString(), movarix::headless::FormatJsonBag(bag));
    } catch (const std::exception& e) {
      QMessageBox::warning(
          this, "Save bag",
          "cannot write " + path + ": " + QString::fromStdString(movarix::host::FailureReason(e)));
    }
  }

  QPlainTextEdit* log_;
  QWidget* panel_;
  QFormLayout* form_;
  QLabel* title_ = nullptr;
  std::map<QString, QWidget*> editors_;
  TavrinWidget* selected_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Demo demo;
  demo.resize(760, 620);
  demo.show();
  // --screenshot FILE: save the window as it first appears, then quit.
  const QStringList args = app.arguments();
  if (const auto at = args.indexOf("--screenshot"); at >= 0 && at + 1 < args.size()) {
    QTimer::singleShot(300, &demo, [&demo, file = args[at + 1]] {
      QApplication::exit(demo.grab().save(file) ? 0 : 1);
    });
  }
  return app.exec();
}
