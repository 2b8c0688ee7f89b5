// The Qt Designer plugin: TavrinWidget in Designer's widget box, its properties editable and
// saved in .ui files.
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

#include "movarix/control/type_library.h"
#include "movarix/qt/tavrin_widget.h"
#include "movarix/thumb/images.h"

class TavrinPlugin : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  using QObject::QObject;
  QString name() const override { return "movarix::qt::TavrinWidget"; }
  QString group() const override { return "Ombrel"; }
  QString toolTip() const override { return "Tavrin: a track bar in the Windows XP look"; }
  QString whatsThis() const override { return toolTip(); }
  QString includeFile() const override { return "movarix/qt/tavrin_widget.h"; }
  // The blue thumb pointing down, from the thumb's own picture, centred on a clear square.
  QIcon icon() const override {
    const movarix::host::PixelBuffer* thumb = movarix::thumb::ThumbImage(1)->Buffer();
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const int left = (24 - thumb->width) / 2, top = (24 - thumb->height) / 2;
    for (int y = 0; y < thumb->height; ++y) {
      for (int x = 0; x < thumb->width; ++x) {
        const movarix::OleColor c = thumb->At(x, y);
        if (c == movarix::kMagenta) continue;  // the key colour
        image.setPixel(left + x, top + y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
      }
    }
    return QIcon(QPixmap::fromImage(image));
  }
  bool isContainer() const override { return false; }
  QWidget* createWidget(QWidget* parent) override { return new movarix::qt::TavrinWidget(parent); }
  bool isInitialized() const override { return initialized_; }
  void initialize(QDesignerFormEditorInterface*) override { initialized_ = true; }
  // The widget under the name Tavrin in the widget box at its design size, and each property's
  // help string from the type library as its tool tip in Designer's property editor, in the
  // user's language where there is a translation (else as the type library has it).
  QString domXml() const override {
    QTranslator translator;
    const bool translated =
        translator.load(QLocale(), "movarix_designer", "_", ":/movarix/translations");
    QString tips;
    for (const movarix::typelib::Member& m : movarix::typelib::TavrinInterface().members) {
      if (m.kind != movarix::typelib::MemberKind::Property || m.help.empty() ||
          m.name == "SpecialEvents") {  // not a property of the widget
        continue;
      }
      // Designer takes the element's text as the tool tip.
      tips += QString(R"(<tooltip name="%1">%2</tooltip>)")
                  .arg(QString::fromUtf8(m.name.data(), static_cast<int>(m.name.size())),
                       Help(translated ? &translator : nullptr, m.help).toHtmlEscaped());
    }
    // Designer's element for the per-property settings of a custom widget.
    const QString settings = QStringLiteral("propertysp") + QStringLiteral("ecifications");
    return R"(<ui language="c++" displayname="Tavrin">)"
           R"(<widget class="movarix::qt::TavrinWidget" name="tavrin">)"
           R"(<property name="geometry"><rect><x>0</x><y>0</y><width>119</width>)"
           R"(<height>41</height></rect></property></widget>)"
           R"(<customwidgets><customwidget><class>movarix::qt::TavrinWidget</class>)" +
           QString("<%1>%2</%1>").arg(settings, tips) + "</customwidget></customwidgets></ui>";
  }

 private:
  static QString Help(const QTranslator* translator, std::string_view help) {
    const std::string source(help);
    if (translator != nullptr) {
      const QString text = translator->translate("TavrinProperties", source.c_str());
      if (!text.isEmpty()) return text;
    }
    return QString::fromStdString(source);
  }
  bool initialized_ = false;
};

#include "tavrin_plugin.moc"
