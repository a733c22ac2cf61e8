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
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr double kMinimumContrast = 4.5;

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

QImage RenderMenu(const QString& text)
{
    QMenu menu;
    vlxtheme::DressMenu(menu); // as the main menu and the tray menu are each time they open
    menu.addAction(text);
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
    }

    void cleanupTestCase() { vlxtheme::ApplyTheme(0); }
};

QTEST_MAIN(TestDialogTheme)
#include "test_dialog_theme.moc"
