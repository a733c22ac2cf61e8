// One theme per skin outside the main window: the dialogs (caption bar, body, labels of every
// role), the message box and the menus take the skin's row of colours, and every text reads on
// what is drawn behind it — measured from rendered pixels, offscreen, in each of the six skins. A
// label's text pixels are found by rendering it once as it is and once with its text transparent; a
// menu item's by rendering the menu with and without the item's text. "Black" is dark everywhere.

#include "Contrast.h"

#include "ui/dialogs/DlgExplain.h"
#include "ui/dialogs/DlgWirelessConnect.h"
#include "ui/shell/AboutDialog.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Skins.h"
#include "ui/shell/Theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace {

constexpr double kMinimumContrast = 4.5;
constexpr double kMinimumIndicatorContrast = 3.0;

const auto Luminance = contrast::RelativeLuminance;
const auto Contrast = contrast::ContrastRatio;

// The lowest contrast of the pixels that differ between `drawn` and `behind`, taking the darkest or
// lightest drawn pixel of them as the ink (anti-aliased edges lie between ink and background).
struct Reading
{
    double contrast = 0;
    int pixels = 0;
};

Reading Read(const QImage& drawn, const QImage& behind)
{
    Reading reading;
    QRgb ink = 0;
    double inkDistance = -1;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) == behind.pixel(x, y))
                continue;
            ++reading.pixels;
            const double distance = std::abs(Luminance(drawn.pixel(x, y)) - Luminance(behind.pixel(x, y)));
            if (distance > inkDistance) {
                inkDistance = distance;
                ink = drawn.pixel(x, y);
            }
        }
    }
    reading.contrast = 1e9;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != behind.pixel(x, y))
                reading.contrast = std::min(reading.contrast, Contrast(ink, behind.pixel(x, y)));
        }
    }
    return reading;
}

// `area`, in the logical pixels of the widget `image` was grabbed from, in the image's own pixels.
QRect InImage(const QImage& image, const QRect& area)
{
    const qreal ratio = image.devicePixelRatio();
    return QRect(area.topLeft() * ratio, area.size() * ratio);
}

// The share of the outline of what `without` leaves out of `area` that shows at 3 : 1.
double IndicatorShown(const QImage& drawn, const QImage& without, const QRect& area)
{
    return contrast::OutlineShare(drawn, without, InImage(drawn, area), kMinimumIndicatorContrast);
}

// The colour most pixels of `area` have.
QRgb MostCommon(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
    })->first;
}

// Every shown label of a dialog with a text.
void CheckLabels(QWidget& dialog, int skin)
{
    int checked = 0;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().trimmed().isEmpty() || !label->pixmap().isNull())
            continue;
        // The label's area of the whole dialog: what its parents draw behind it counts.
        const QRect area(label->mapTo(&dialog, QPoint(0, 0)), label->size());
        const QImage drawn = dialog.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        label->setStyleSheet(label->styleSheet() + QStringLiteral("; color: transparent;"));
        const QImage behind = dialog.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        const Reading reading = Read(drawn, behind);
        QVERIFY2(reading.pixels > 0, qPrintable(label->objectName()));
        QVERIFY2(reading.contrast >= kMinimumContrast,
            qPrintable(
                QStringLiteral("skin %1, %2 \"%3\": %4 : 1")
                    .arg(skin)
                    .arg(dialog.objectName() + QLatin1Char('/') + label->objectName(), label->text().left(20))
                    .arg(reading.contrast, 0, 'f', 2)));
        ++checked;
    }
    QVERIFY2(checked > 0, qPrintable(dialog.objectName()));
}

// Runs a dialog's Run… function and checks it from inside its modal loop.
void CheckModal(const std::function<void()>& run, int skin, bool& seen)
{
    QTimer::singleShot(0, [skin, &seen] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr)
            return;
        seen = true;
        CheckLabels(*dialog, skin);
        if (skin == 1)
            QVERIFY2(
                Luminance(dialog->grab().toImage().pixel(dialog->width() / 2, dialog->height() - 4)) < 0.05,
                "the Black skin's dialogs are dark");
        qobject_cast<QDialog*>(dialog)->reject();
    });
    run();
}

// A rule for every tick's indicator in each of its states (a state's own rule is more specific).
QString EveryIndicator(const QString& rule)
{
    QStringList selectors;
    for (const char* state : {"", ":checked", ":indeterminate"}) {
        for (const char* widget : {"QCheckBox", "QAbstractItemView"})
            selectors << QStringLiteral("%1::indicator%2").arg(QLatin1String(widget), QLatin1String(state));
    }
    return selectors.join(QStringLiteral(", ")) + QLatin1Char(' ') + rule;
}

// A menu item without a tick, or a tickable one, unticked or ticked.
enum class Tick { None, Off, On };

QImage RenderMenu(const QString& text, Tick tick = Tick::None)
{
    QMenu menu;
    vlxtheme::DressMenu(menu); // as the main menu and the tray menu are each time they open
    QAction* action = menu.addAction(text);
    action->setCheckable(tick != Tick::None);
    action->setChecked(tick == Tick::On);
    menu.addAction(QStringLiteral("x"))->setVisible(false);
    menu.setFixedSize(240, 40); // the same with and without the text
    return menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestDialogTheme : public QObject
{
    Q_OBJECT

private slots:
    void everyTextReadsInEverySkin_data()
    {
        QTest::addColumn<int>("skin");
        for (const SkinRow& row : SkinTable())
            QTest::newRow(row.menuText) << row.index;
    }
    void everyTextReadsInEverySkin()
    {
        QFETCH(int, skin);
        vlxtheme::ApplyTheme(skin);
        for (const int language : {0, 1}) {
            bool seen = false;
            CheckModal([language] { RunExplainDialog(nullptr, ExplainDialogDeps {language}); }, skin, seen);
            QVERIFY(seen);
            seen = false;
            CheckModal(
                [language] { RunWirelessConnectDialog(nullptr, WirelessConnectDialogDeps {language}); }, skin,
                seen);
            QVERIFY(seen);
        }
        bool seen = false;
        CheckModal([] { RunAboutDialog(nullptr, AboutDialogDeps {}); }, skin, seen);
        QVERIFY(seen);

        std::unique_ptr<QMessageBox> box(vlxui::CreateMessageBox(
            nullptr, QStringLiteral("Save failed"), QString(), vlxui::MsgButtons::OkCancel));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        CheckLabels(*box, skin);
        if (skin == 1)
            QVERIFY2(Luminance(box->grab().toImage().pixel(4, box->height() - 4)) < 0.05,
                "the Black skin's message box is dark");

        // A menu item: its text against the menu's face (the main menu and the tray menu alike).
        const Reading item = Read(RenderMenu(QStringLiteral("Open settings file…")), RenderMenu(QString()));
        QVERIFY(item.pixels > 0);
        QVERIFY2(item.contrast >= kMinimumContrast, qPrintable(QString::number(item.contrast)));
        if (skin == 1)
            QVERIFY(Luminance(RenderMenu(QString()).pixel(60, 8)) < 0.05);

        // A ticked menu item ("Venue mode", the skin, the language): its tick shows at 3 : 1.
        const QImage ticked = RenderMenu(QStringLiteral("Venue mode"), Tick::On);
        const QImage checkable = RenderMenu(QStringLiteral("Venue mode"), Tick::Off);
        QVERIFY2(contrast::OutlineShare(ticked, checkable, ticked.rect(), kMinimumIndicatorContrast) >= 0.9,
            qPrintable(QStringLiteral("skin %1: the menu's tick").arg(skin)));
    }

    // A small dialog opened over a themed one (the Rooms window's "Set the volume limits") has no
    // sheet of its own: it takes the body of the one under it, and its labels read on it.
    void aDialogOverAThemedOneTakesItsBody_data() { everyTextReadsInEverySkin_data(); }
    void aDialogOverAThemedOneTakesItsBody()
    {
        QFETCH(int, skin);
        QDialog under;
        under.setObjectName(QStringLiteral("XML_UNDER"));
        under.setStyleSheet(vlxtheme::DialogStyleSheet(vlxtheme::ThemeFor(skin), under.objectName()));
        QDialog over(&under);
        over.setObjectName(QStringLiteral("over"));
        auto* layout = new QVBoxLayout(&over);
        auto* label = new QLabel(QStringLiteral("Music Limit"), &over);
        label->setObjectName(QStringLiteral("caption"));
        layout->addWidget(label);
        over.resize(200, 80);
        over.show();
        QVERIFY(QTest::qWaitForWindowExposed(&over));
        CheckLabels(over, skin);
        if (skin == 1)
            QVERIFY(Luminance(over.grab().toImage().pixel(4, over.height() - 4)) < 0.05);
    }

    // A tick box shows as a box, and its mark (ticked, or partly for a group) shows inside it: each
    // reaches 3 : 1 against what lies behind it — a check box on the dialog's body and a list's
    // ticks on the list's face, as the compare window has them.
    void checkMarksShowInEverySkin_data() { everyTextReadsInEverySkin_data(); }
    void checkMarksShowInEverySkin()
    {
        QFETCH(int, skin);
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("XML_TICKS"));
        const QString sheet = vlxtheme::DialogStyleSheet(vlxtheme::ThemeFor(skin), dialog.objectName());
        dialog.setStyleSheet(sheet);
        auto* layout = new QVBoxLayout(&dialog);
        auto* box = new QCheckBox(QStringLiteral("Box"), &dialog);
        layout->addWidget(box);
        auto* list = new QTreeWidget(&dialog);
        list->setHeaderHidden(true);
        layout->addWidget(list);
        const Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        for (const Qt::CheckState state : states) {
            auto* item = new QTreeWidgetItem(list, {QStringLiteral("Row")});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, state);
        }
        dialog.resize(240, 160);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // Where each tick lies in the dialog: the check box's indicator, then each row of the list.
        std::vector<std::pair<QString, QRect>> ticks;
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        ticks.emplace_back(
            QStringLiteral("check box"), QRect(box->mapTo(&dialog, indicator.topLeft()), indicator.size()));
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QRect rect = list->visualItemRect(list->topLevelItem(row));
            ticks.emplace_back(QStringLiteral("row %1").arg(row),
                QRect(list->viewport()->mapTo(&dialog, rect.topLeft()), rect.size()));
        }
        // The dialog with `extra` rules after its own.
        const auto render = [&dialog, &sheet](const QString& extra) {
            dialog.setStyleSheet(sheet + extra);
            return dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        for (const bool checked : {false, true}) {
            box->setChecked(checked);
            const QImage drawn = render(QString());
            const QImage noBox = render(EveryIndicator(
                QStringLiteral("{ border-color: transparent; background: transparent; image: none; }")));
            const QImage noMark = render(EveryIndicator(QStringLiteral("{ image: none; }")));
            for (const auto& [name, area] : ticks) {
                // What `without` leaves out of the tick shows at 3 : 1 on ninety per cent of its outline.
                const auto check = [&, &name = name, &area = area](const QImage& without, const char* what) {
                    const double share = IndicatorShown(drawn, without, area);
                    QVERIFY2(share >= 0.9,
                        qPrintable(QStringLiteral("skin %1, %2 (%3): the %4 %5")
                                       .arg(skin)
                                       .arg(name)
                                       .arg(checked)
                                       .arg(QLatin1String(what))
                                       .arg(share)));
                };
                check(noBox, "box");
                const bool marked
                    = name == QLatin1String("check box") ? checked : name != QLatin1String("row 0");
                if (marked)
                    check(noMark, "mark");
            }
        }
    }

    // The arrows a dialog's controls draw show at 3 : 1 in every skin: a list's expand arrow (the
    // compare window's page groups) on the list's face, a spin box's step arrows (the Rooms window's
    // slot, the volume limits it asks for) on their buttons.
    void controlArrowsShowInEverySkin_data() { everyTextReadsInEverySkin_data(); }
    void controlArrowsShowInEverySkin()
    {
        QFETCH(int, skin);
        vlxtheme::ApplyTheme(skin);
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("XML_ARROWS"));
        dialog.setStyleSheet(vlxtheme::DialogStyleSheet(vlxtheme::ThemeFor(skin), dialog.objectName()));
        auto* layout = new QVBoxLayout(&dialog);
        auto* list = new QTreeWidget(&dialog);
        list->setHeaderHidden(true);
        layout->addWidget(list);
        auto* group = new QTreeWidgetItem(list, {QStringLiteral("Music")});
        new QTreeWidgetItem(group, {QStringLiteral("Row")});
        auto* spin = new QSpinBox(&dialog);
        spin->setRange(0, 100);
        spin->setValue(50);
        layout->addWidget(spin);
        dialog.resize(240, 160);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto grab = [&dialog] { return dialog.grab().toImage().convertToFormat(QImage::Format_RGB32); };
        const auto check
            = [&](const QImage& drawn, const QImage& without, const QRect& area, const char* what) {
                  const double share = IndicatorShown(drawn, without, area);
                  QVERIFY2(share >= 0.9,
                      qPrintable(QStringLiteral("skin %1: %2 %3").arg(skin).arg(what).arg(share)));
              };

        // The expand arrow, collapsed and expanded, against the same row without one.
        const QRect row = list->visualItemRect(group);
        const QRect branch(
            list->viewport()->mapTo(&dialog, QPoint(0, row.top())), QSize(row.left(), row.height()));
        for (const bool expanded : {false, true}) {
            group->setExpanded(expanded);
            group->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            const QImage drawn = grab();
            group->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
            const QImage without = grab();
            check(drawn, without, branch, expanded ? "the expanded arrow" : "the collapsed arrow");
        }

        // The step arrows, against their buttons' face (each button's most common colour).
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
        const QImage drawn = grab();
        for (const auto& [control, what] : {std::pair {QStyle::SC_SpinBoxUp, "the up arrow"},
                 std::pair {QStyle::SC_SpinBoxDown, "the down arrow"}}) {
            const QRect button = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, control, spin);
            const QRect inner
                = QRect(spin->mapTo(&dialog, button.topLeft()), button.size()).adjusted(2, 2, -2, -2);
            QImage face = drawn.copy();
            QPainter(&face).fillRect(inner, QColor(MostCommon(drawn, InImage(drawn, inner))));
            check(drawn, face, inner, what);
        }
    }

    void cleanupTestCase() { vlxtheme::ApplyTheme(0); }
};

QTEST_MAIN(TestDialogTheme)
#include "test_dialog_theme.moc"
