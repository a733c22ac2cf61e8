// Every text of the main window against what is drawn behind it, in each of the six skins: the
// window is rendered offscreen, then rendered again with one text made transparent; the pixels that
// changed are the text's, and the second image holds the background behind them. The WCAG contrast
// ratio of the text colour against each of those background pixels must reach 4.5 : 1.

#include "app/AppContext.h"
#include "ui/main/ConnectionController.h"
#include "ui/main/MainCaptionBar.h"
#include "ui/main/MainDlg.h"
#include "ui/main/ModeGroup.h"
#include "ui/main/VolumeBar.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Skins.h"
#include "ui/widgets/NyCheckButton.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double kMinimumContrast = 4.5;
// Thin glyphs ("\u25a1") never cover a whole pixel; a text drawn translucent or in another colour
// than its palette's comes out much further off.
constexpr int kInkTolerance = 24;

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(QRgb colour)
{
    return 0.2126 * Linear(qRed(colour)) + 0.7152 * Linear(qGreen(colour)) + 0.0722 * Linear(qBlue(colour));
}

double ContrastRatio(QRgb a, QRgb b)
{
    const double first = RelativeLuminance(a);
    const double second = RelativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

int ChannelDistance(QRgb a, QRgb b)
{
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// One text of the window: how to read its colour and how to hide it without moving anything.
struct Text
{
    QString name;
    QWidget* widget;
    std::function<QColor()> colour;
    std::function<void()> hide;
};

Text StyledText(const QString& name, QWidget* widget)
{
    return {name, widget, [widget] { return widget->palette().color(widget->foregroundRole()); },
        [widget] { widget->setStyleSheet(QStringLiteral("color: transparent;")); }};
}

Text LinkButtonText(const QString& name, NyCheckButton* button)
{
    return {name, button, [button] { return button->GetTextColor(); },
        [button] { button->SetTextColors(Qt::transparent, Qt::transparent); }};
}

struct Measurement
{
    double contrast = 0; // the lowest over the text's pixels
    int textPixels = 0;
    int inkDistance = 255; // how close the nearest drawn pixel comes to the text colour
};

Measurement Measure(QWidget& window, const Text& text)
{
    const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb colour = text.colour().rgb();
    text.hide();
    const QImage behind = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = drawn.devicePixelRatio();
    const QRect area(text.widget->mapTo(&window, QPoint(0, 0)) * ratio, text.widget->size() * ratio);
    Measurement result;
    result.contrast = 1e9;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (drawn.pixel(x, y) == behind.pixel(x, y))
                continue;
            ++result.textPixels;
            result.contrast = std::min(result.contrast, ContrastRatio(colour, behind.pixel(x, y)));
            result.inkDistance = std::min(result.inkDistance, ChannelDistance(colour, drawn.pixel(x, y)));
        }
    }
    return result;
}

} // namespace

class TestSkinContrast : public QObject
{
    Q_OBJECT

private slots:
    void everyTextReadsOnItsBackground_data()
    {
        QTest::addColumn<int>("skin");
        for (const SkinRow& row : SkinTable())
            QTest::newRow(row.menuText) << row.index;
    }

    void everyTextReadsOnItsBackground()
    {
        QFETCH(int, skin);
        // Start in another skin and switch, so nothing of the first one may linger.
        QTemporaryDir data;
        QFile config(data.path() + "/config.ini");
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(
            QByteArray("[Config]\ncolorIndex = ") + QByteArray::number((skin + 1) % kSkinCount) + "\n");
        config.close();
        AppContext app(data.path().toStdString());
        int argc = 1;
        static char name[] = "velvox";
        static char* argv[] = {name, nullptr};
        QVERIFY(app.Startup(argc, argv));
        app.SetMainWindowFactory(
            [](AppContext& context) { return CreateMainDlg(context, MainDlgDevices {&context.Model()}); });
        QVERIFY(app.CreateMainWindow(false));
        auto* window = dynamic_cast<CMainDlg*>(app.MainWindow());
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->Commands().Execute(vlxshell::CmdSkinFirst + skin));
        QCOMPARE(window->SkinIndex(), skin);
        window->Connection().OnScanningTimer(); // shows the scanning text

        std::vector<Text> texts;
        for (int row = 0; row < 3; ++row) {
            texts.push_back(
                StyledText(QStringLiteral("volume caption %1").arg(row), window->Volumes().Caption(row)));
            texts.push_back(
                StyledText(QStringLiteral("volume value %1").arg(row), window->Volumes().ValueText(row)));
        }
        const MainCaptionBar& caption = window->Caption();
        texts.push_back(StyledText("title", caption.Title()));
        texts.push_back(StyledText("subtitle", caption.Subtitle()));
        for (QToolButton* button : {caption.MainMenuButton(), caption.MinimiseButton(),
                 caption.MaximiseButton(), caption.CloseButton()})
            texts.push_back(StyledText(button->objectName(), button));
        const ModeGroup& modes = window->Modes();
        texts.push_back(StyledText("device mode", modes.DeviceModeButton()));
        texts.push_back(StyledText("pc mode", modes.PcModeButton()));
        texts.push_back(StyledText("help link", modes.HelpLink()));
        texts.push_back(LinkButtonText("usb", modes.UsbButton()));
        texts.push_back(LinkButtonText("wireless", modes.WirelessButton()));
        texts.push_back(StyledText("scanning", window->ScanningText()));

        QStringList report;
        for (const Text& text : texts) {
            QVERIFY2(text.widget->isVisible(), qPrintable(text.name));
            const Measurement measured = Measure(*window, text);
            report << QStringLiteral("%1 %2").arg(text.name).arg(measured.contrast, 0, 'f', 2);
            QVERIFY2(measured.textPixels > 0, qPrintable(text.name + " draws nothing"));
            // The colour measured is the one drawn (not a translucent or overridden one).
            QVERIFY2(measured.inkDistance <= kInkTolerance,
                qPrintable(QStringLiteral("%1: no pixel in its colour (nearest %2 off)")
                               .arg(text.name)
                               .arg(measured.inkDistance)));
            QVERIFY2(measured.contrast >= kMinimumContrast,
                qPrintable(
                    QStringLiteral("%1: contrast %2 : 1").arg(text.name).arg(measured.contrast, 0, 'f', 2)));
        }
        qInfo().noquote() << SkinFor(skin).menuText << report.join(", ");
        app.DestroyMainWindow();
        app.Shutdown();
    }
};

QTEST_MAIN(TestSkinContrast)
#include "test_skin_contrast.moc"
