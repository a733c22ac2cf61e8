// Every text of the main window against what is drawn behind it, in each of the six skins: the
// window is rendered offscreen, then rendered again with one text made transparent; the pixels that
// changed are the text's, and the second image holds the background behind them. The WCAG contrast
// ratio of the text colour against each of those background pixels must reach 4.5 : 1. That holds
// for the window's own texts and for every text of the seven channel pages, the page switch and
// the output extras (captions, group titles, value texts, buttons, lists, sub-tabs), and for the EQ
// graph's painted axis labels against the plot; a disabled control is exempt, as WCAG has it.
// What is no text but shows a state or a place — the connection light, the sliders' thumbs, the
// lists' arrows — reaches 3 : 1.

#include "WindowRig.h"

#include "Contrast.h"

#include "app/AppContext.h"
#include "ui/main/ConnectionController.h"
#include "ui/main/MainCaptionBar.h"
#include "ui/main/MainDlg.h"
#include "ui/main/ModeGroup.h"
#include "ui/main/StatusStrip.h"
#include "ui/main/TabStripController.h"
#include "ui/main/VolumeBar.h"
#include "ui/main/eq/EqCoordinator.h"
#include "ui/main/eq/EqQSpin.h"
#include "ui/main/pages/ChannelPages.h"
#include "ui/main/pages/OutputExtras.h"
#include "ui/main/pages/PageForm.h"
#include "ui/main/pages/PageSwitch.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Skins.h"
#include "ui/widgets/NyCheckButton.h"
#include "ui/widgets/NyEQ.h"
#include "ui/widgets/NyEqGrid.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SChromeTabCtrl.h"
#include "ui/widgets/SkinComboBox.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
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
// A thing that is no text but must be seen (WCAG's non-text contrast).
constexpr double kMinimumIndicatorContrast = 3.0;
// Thin glyphs ("\u25a1") never cover a whole pixel; a text drawn translucent or in another colour
// than its palette's comes out much further off.
constexpr int kInkTolerance = 24;

using contrast::ContrastRatio;
using contrast::RelativeLuminance;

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
    QRect area = QRect(); // where the text lies in the widget; empty: the whole widget
};

Text StyledText(const QString& name, QWidget* widget)
{
    return {name, widget, [widget] { return widget->palette().color(widget->foregroundRole()); },
        [widget] { widget->setStyleSheet(QStringLiteral("color: transparent;")); }};
}

// An EQ band field: its text in the palette's text colour, on the face the pages' sheet gives it.
Text FieldText(const QString& name, QLineEdit* edit)
{
    return {name, edit, [edit] { return edit->palette().color(QPalette::Text); },
        [edit] { edit->setStyleSheet(QStringLiteral("color: transparent;")); }};
}

Text LinkButtonText(const QString& name, NyCheckButton* button)
{
    return {name, button, [button] { return button->GetTextColor(); },
        [button] { button->SetTextColors(Qt::transparent, Qt::transparent); }};
}

Text ButtonText(const QString& name, SkinButton* button)
{
    return {name, button, [button] { return button->GetTextColor(); },
        [button] { button->SetTextColor(Qt::transparent); }};
}

// Where a part of a list is drawn (its field, its arrow).
QRect ComboPart(QComboBox* combo, QStyle::SubControl part)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.subControls = QStyle::SC_All;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, part, combo);
}

// A list's current item: only its field (its arrow is measured as an indicator, at 3 : 1).
Text ComboText(const QString& name, QComboBox* combo)
{
    Text text = StyledText(name, combo);
    text.area = ComboPart(combo, QStyle::SC_ComboBoxEditField);
    return text;
}

Text TabText(const QString& name, QTabBar* bar, QRgb colour)
{
    return {name, bar, [colour] { return QColor::fromRgba(colour); },
        [bar] { bar->setStyleSheet(QStringLiteral("QTabBar::tab { color: transparent; }")); }};
}

struct Measurement
{
    double contrast = 0; // the lowest over the text's pixels
    int textPixels = 0;
    int inkDistance = 255; // how close the nearest drawn pixel comes to the text colour
};

// Only the part of the window the text's widget covers is rendered.
Measurement Measure(QWidget& window, const Text& text)
{
    const QRect local = text.area.isEmpty() ? text.widget->rect() : text.area;
    const QRect region = QRect(text.widget->mapTo(&window, local.topLeft()), local.size()) & window.rect();
    const QImage drawn = window.grab(region).toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb colour = text.colour().rgb();
    text.hide();
    const QImage behind = window.grab(region).toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = drawn.devicePixelRatio();
    const QRect area(QPoint(0, 0), region.size() * ratio);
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
        SkinnedWindow skinned;
        CMainDlg* window = skinned.Start(skin);
        QVERIFY(window != nullptr);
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
        // The status strip's fields with every one shown, and its link field as venue mode shows it
        // (a button).
        StatusFacts venue;
        venue.venue = true;
        venue.room = "Bar (127.0.0.3)";
        venue.linkOpen = true;
        venue.deviceMode = "Evening";
        window->Status().Show(venue);
        for (const StatusStrip::Field field :
            {StatusStrip::Scene, StatusStrip::DeviceMode, StatusStrip::KeyLock, StatusStrip::UserMode}) {
            QLabel* label = window->Status().Label(field);
            QVERIFY(label->isVisible());
            texts.push_back(StyledText(QStringLiteral("status ") + label->text(), label));
        }
        texts.push_back(StyledText("rooms link", window->Status().RoomsButton()));
        CheckTexts(*window, texts, skin, nullptr);
    }

    // The program's own buttons in every state a user sees them in: hovered, checked, checked and
    // hovered, pressed — the link buttons and the music page's input buttons.
    void buttonTextsReadInEveryState_data() { everyTextReadsOnItsBackground_data(); }
    void buttonTextsReadInEveryState()
    {
        QFETCH(int, skin);
        struct State
        {
            const char* name;
            bool checked, hover, down;
        };
        const State states[] = {{"hovered", false, true, false}, {"checked", true, false, false},
            {"checked hovered", true, true, false}, {"pressed", false, true, true}};
        for (const State& state : states) {
            // A window of its own per state: measuring a text leaves it transparent.
            SkinnedWindow skinned;
            CMainDlg* window = skinned.Start(skin);
            QVERIFY(window != nullptr);
            std::vector<SkinButton*> buttons {window->Modes().UsbButton(), window->Modes().WirelessButton()};
            for (SkinButton* button : window->Channels().PageView(0)->widget()->findChildren<SkinButton*>()) {
                if (button->isVisible() && !button->text().isEmpty())
                    buttons.push_back(button);
            }
            QVERIFY(buttons.size() > 2);
            std::vector<Text> texts;
            for (SkinButton* button : buttons) {
                if (button->isCheckable())
                    button->setChecked(state.checked);
                else if (state.checked)
                    continue;
                button->setAttribute(Qt::WA_UnderMouse, state.hover);
                button->setDown(state.down);
                texts.push_back(ButtonText(
                    QStringLiteral("%1 %2").arg(button->text(), QLatin1String(state.name)), button));
            }
            // The pages' push buttons (the EQ switch) and lists take a face of their own when hovered.
            if (!state.checked) {
                QWidget* page = window->Channels().PageView(0)->widget();
                QWidget* eqSwitch = window->Channels().Switch()->currentWidget();
                for (QPushButton* push : eqSwitch->findChildren<QPushButton*>()) {
                    if (!push->isVisible() || !push->property("pageButton").toBool())
                        continue;
                    push->setAttribute(Qt::WA_UnderMouse, state.hover);
                    push->setDown(state.down);
                    texts.push_back(StyledText(
                        QStringLiteral("%1 %2").arg(push->text(), QLatin1String(state.name)), push));
                }
                for (SkinComboBox* combo : page->findChildren<SkinComboBox*>()) {
                    combo->setAttribute(Qt::WA_UnderMouse, state.hover);
                    texts.push_back(ComboText(
                        QStringLiteral("%1 %2").arg(combo->currentText(), QLatin1String(state.name)), combo));
                }
            }
            CheckTexts(*window, texts, skin, window->Channels().PageView(0));
        }
    }

    // The connection light is no text, but what it says must show: its ring reaches 3 : 1 against
    // what is behind it, connected (filled) and not.
    void theConnectionLightShowsInEverySkin_data() { everyTextReadsOnItsBackground_data(); }
    void theConnectionLightShowsInEverySkin()
    {
        QFETCH(int, skin);
        SkinnedWindow skinned;
        CMainDlg* window = skinned.Start(skin);
        QVERIFY(window != nullptr);
        NyCheckButton* light = window->Modes().ConnectState();
        for (const bool connected : {false, true}) {
            light->setChecked(connected);
            const QRect region(light->mapTo(window, QPoint(0, 0)), light->size());
            const QImage drawn = window->grab(region).toImage().convertToFormat(QImage::Format_RGB32);
            const QRgb ring = light->palette().color(QPalette::WindowText).rgb();
            light->setVisible(false); // the last widget before the stretch: nothing moves
            const QImage behind = window->grab(region).toImage().convertToFormat(QImage::Format_RGB32);
            light->setVisible(true);
            int pixels = 0;
            double lowest = 1e9;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    if (drawn.pixel(x, y) == behind.pixel(x, y))
                        continue;
                    ++pixels;
                    lowest = std::min(lowest, ContrastRatio(ring, behind.pixel(x, y)));
                }
            }
            QVERIFY(pixels > 0);
            QVERIFY2(lowest >= kMinimumIndicatorContrast,
                qPrintable(
                    QStringLiteral("skin %1, %2: %3 : 1").arg(skin).arg(connected).arg(lowest, 0, 'f', 2)));
        }
    }

    // A list's arrow is drawn in its text colour, so it reaches what its text does.
    void everyListArrowShows_data() { everyTextReadsOnItsBackground_data(); }
    void everyListArrowShows()
    {
        QFETCH(int, skin);
        SkinnedWindow skinned;
        CMainDlg* window = skinned.Start(skin);
        QVERIFY(window != nullptr);
        PageScrollView* view = window->Channels().PageView(0);
        const QList<SkinComboBox*> combos = view->widget()->findChildren<SkinComboBox*>();
        QVERIFY(!combos.isEmpty());
        for (SkinComboBox* combo : combos) {
            view->ensureWidgetVisible(combo, 0, 0);
            Text arrow = StyledText(QStringLiteral("arrow of ") + combo->currentText(), combo);
            arrow.area = ComboPart(combo, QStyle::SC_ComboBoxArrow);
            const Measurement measured = Measure(*window, arrow);
            QVERIFY2(measured.textPixels > 0, qPrintable(arrow.name + " draws nothing"));
            QVERIFY2(measured.contrast >= kMinimumIndicatorContrast,
                qPrintable(
                    QStringLiteral("skin %1, %2: %3 : 1").arg(skin).arg(arrow.name).arg(measured.contrast)));
        }
    }

    // The arrows of the band rows' Q steppers show on the band area (3 : 1 on their outline).
    void theQArrowsShow_data() { everyTextReadsOnItsBackground_data(); }
    void theQArrowsShow()
    {
        QFETCH(int, skin);
        SkinnedWindow skinned;
        CMainDlg* window = skinned.Start(skin);
        QVERIFY(window != nullptr);
        PageScrollView* view = window->Channels().PageView(0);
        const QList<EqQSpin*> spins = view->widget()->findChildren<EqQSpin*>();
        QVERIFY(!spins.isEmpty());
        for (EqQSpin* spin : spins) {
            view->ensureWidgetVisible(spin, 0, 0);
            for (QToolButton* arrow : spin->findChildren<QToolButton*>()) {
                const QRect region(arrow->mapTo(window, QPoint(0, 0)), arrow->size());
                const QImage drawn = window->grab(region).toImage().convertToFormat(QImage::Format_RGB32);
                QSizePolicy policy = arrow->sizePolicy();
                policy.setRetainSizeWhenHidden(true); // hidden, it keeps its place: nothing moves
                arrow->setSizePolicy(policy);
                arrow->setVisible(false);
                const QImage behind = window->grab(region).toImage().convertToFormat(QImage::Format_RGB32);
                arrow->setVisible(true);
                const double share
                    = contrast::OutlineShare(drawn, behind, drawn.rect(), kMinimumIndicatorContrast);
                QVERIFY2(share >= 0.9,
                    qPrintable(QStringLiteral("skin %1, %2: %3 of the arrow's outline reaches 3 : 1")
                                   .arg(skin)
                                   .arg(arrow->accessibleName())
                                   .arg(share, 0, 'f', 2)));
            }
        }
    }

    // A slider's thumb shows where the value is: its outline reaches 3 : 1 against what lies behind
    // it, on the volume bar and on a page (horizontal and vertical sliders).
    void everySliderThumbShows_data() { everyTextReadsOnItsBackground_data(); }
    void everySliderThumbShows()
    {
        QFETCH(int, skin);
        SkinnedWindow skinned;
        CMainDlg* window = skinned.Start(skin);
        QVERIFY(window != nullptr);
        PageScrollView* view = window->Channels().PageView(0);
        QList<NySlider*> sliders = window->Volumes().findChildren<NySlider*>();
        sliders += view->widget()->findChildren<NySlider*>();
        int measured = 0;
        for (NySlider* slider : sliders) {
            if (!slider->isVisible())
                continue;
            if (view->widget()->isAncestorOf(slider))
                view->ensureWidgetVisible(slider, 0, 0);
            const double share = ThumbOutlineShare(*window, *slider);
            QVERIFY2(share >= 0.9,
                qPrintable(QStringLiteral("skin %1, %2: %3 of the thumb's outline reaches 3 : 1")
                               .arg(skin)
                               .arg(slider->accessibleName())
                               .arg(share, 0, 'f', 2)));
            ++measured;
        }
        QVERIFY(measured > 10);
    }

    void everyPageTextReadsOnItsBackground_data() { everyTextReadsOnItsBackground_data(); }
    void everyPageTextReadsOnItsBackground()
    {
        QFETCH(int, skin);
        SkinnedWindow skinned;
        CMainDlg* window = skinned.Start(skin);
        QVERIFY(window != nullptr);
        ChannelPages& pages = window->Channels();
        int measured = 0;
        for (int index = 0; index <= ChannelPages::kMicParamPage; ++index) {
            const int page = index == ChannelPages::kMicParamPage ? 1 : index;
            window->Tabs().Strip()->SetCurSel(page);
            if (page == 1)
                pages.MicTabs()->setCurrentIndex(index == ChannelPages::kMicParamPage ? 1 : 0);
            QCoreApplication::processEvents();
            PageScrollView* view = pages.PageView(index);
            std::vector<Text> texts = TextsIn(view->widget(), QStringLiteral("page %1").arg(index));
            if (index == page) { // the page switch and the output extras, once per page
                std::vector<Text> beside
                    = TextsIn(pages.Switch()->currentWidget(), QStringLiteral("switch %1").arg(page));
                texts.insert(texts.end(), beside.begin(), beside.end());
                // One set of extras serves the four output pages (and a measured text stays hidden).
                QCOMPARE(pages.Extras()->isVisible(), page >= 3);
                if (page == 3) {
                    beside = TextsIn(pages.Extras(), QStringLiteral("extras %1").arg(page));
                    texts.insert(texts.end(), beside.begin(), beside.end());
                }
            }
            if (page == 1 && index == page)
                texts.push_back(
                    TabText("mic sub-tabs", pages.MicTabs()->tabBar(), SkinFor(skin).text.buttonText));
            CheckTexts(*window, texts, skin, view);
            measured += static_cast<int>(texts.size());
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(measured > 300, qPrintable(QString::number(measured)));
    }

    void theGraphsAxisLabelsReadOnThePlot_data() { everyTextReadsOnItsBackground_data(); }
    void theGraphsAxisLabelsReadOnThePlot()
    {
        QFETCH(int, skin);
        SkinnedWindow skinned;
        CMainDlg* window = skinned.Start(skin);
        QVERIFY(window != nullptr);
        // "12dB" … "-24dB" and "20Hz" … "20kHz", painted by the grid: what changes when the grid's
        // text colour turns transparent is the labels' pixels.
        NyEqGrid* grid = window->Eq().Graph().Grid();
        QVERIFY(grid->isVisible());
        const Text labels {QStringLiteral("graph axis labels"), grid, [grid] { return grid->GetColorText(); },
            [grid] { grid->SetColorText(Qt::transparent); }};
        CheckTexts(*window, {labels}, skin, nullptr);
    }

private:
    // The program in a skin: started in another skin and switched, so nothing of the first lingers.
    struct SkinnedWindow
    {
        std::unique_ptr<windowrig::Rig> rig;

        CMainDlg* Start(int skin)
        {
            const QByteArray config
                = QByteArray("[Config]\ncolorIndex = ") + QByteArray::number((skin + 1) % kSkinCount) + "\n";
            rig = std::make_unique<windowrig::Rig>(
                windowrig::RigOptions {.config = config, .boxCount = 0, .show = true});
            CMainDlg* window = rig->started ? rig->Window() : nullptr;
            if (window == nullptr || !QTest::qWaitForWindowExposed(window)
                || !window->Commands().Execute(vlxshell::CmdSkinFirst + skin) || window->SkinIndex() != skin)
                return nullptr;
            return window;
        }
    };

    // Every text shown inside `root`: labels, the program's buttons, lists, push buttons; not the
    // disabled ones.
    static std::vector<Text> TextsIn(QWidget* root, const QString& where)
    {
        std::vector<Text> texts;
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            if (!widget->isVisible() || !widget->isEnabled())
                continue;
            const QString name = where + " " + widget->objectName() + " ";
            if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !label->text().isEmpty())
                texts.push_back(StyledText(name + label->text(), label));
            else if (auto* button = qobject_cast<SkinButton*>(widget);
                     button != nullptr && !button->text().isEmpty())
                texts.push_back(ButtonText(name + button->text(), button));
            else if (auto* combo = qobject_cast<SkinComboBox*>(widget))
                texts.push_back(ComboText(name + combo->currentText(), combo));
            else if (auto* push = qobject_cast<QPushButton*>(widget);
                     push != nullptr && !push->text().isEmpty())
                texts.push_back(StyledText(name + push->text(), push));
            else if (auto* edit = qobject_cast<QLineEdit*>(widget);
                     edit != nullptr && !edit->text().isEmpty() && edit->property("bandField").toBool())
                texts.push_back(FieldText(name + edit->text(), edit));
        }
        return texts;
    }

    // The share of a thumb's outline (its pixels next to one it does not cover) where the thumb, at
    // that pixel or one beside it, reaches 3 : 1 against what is drawn there without the slider.
    static double ThumbOutlineShare(QWidget& window, NySlider& slider)
    {
        const QRect region(slider.mapTo(&window, QPoint(0, 0)), slider.size());
        const QImage drawn = window.grab(region).toImage().convertToFormat(QImage::Format_RGB32);
        QSizePolicy policy = slider.sizePolicy();
        policy.setRetainSizeWhenHidden(true); // hidden, it keeps its place: nothing moves
        slider.setSizePolicy(policy);
        slider.setVisible(false);
        const QImage behind = window.grab(region).toImage().convertToFormat(QImage::Format_RGB32);
        slider.setVisible(true);
        const qreal ratio = drawn.devicePixelRatio();
        const QRect thumb = slider.GetPartRect(NySlider::PartThumb);
        return contrast::OutlineShare(
            drawn, behind, QRect(thumb.topLeft() * ratio, thumb.size() * ratio), kMinimumIndicatorContrast);
    }

    // Measures each text (scrolled into `view` first, when given).
    static void CheckTexts(QWidget& window, const std::vector<Text>& texts, int skin, QScrollArea* view)
    {
        QStringList report;
        for (const Text& text : texts) {
            if (view != nullptr && view->widget()->isAncestorOf(text.widget))
                view->ensureWidgetVisible(text.widget, 0, 0);
            QVERIFY2(text.widget->isVisible(), qPrintable(text.name));
            const Measurement measured = Measure(window, text);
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
        if (view == nullptr)
            qInfo().noquote() << SkinFor(skin).menuText << report.join(", ");
    }
};

QTEST_MAIN(TestSkinContrast)
#include "test_skin_contrast.moc"
