// The main window's layout: at the sizes a technician works at (the smallest, 1024 x 630, and the
// default, 1200 x 630) every control of every channel page (both mic sub-tabs) and of the row beside
// the graph is in view, with no sideways scrolling and no text cut off, in Chinese and in English;
// and a larger window gives its room to the EQ graph and the band rows.

#include "WindowRig.h"

#include "ui/main/eq/EqBandGroup.h"
#include "ui/main/eq/EqCoordinator.h"
#include "ui/main/pages/ChannelPages.h"
#include "ui/main/pages/PageForm.h"
#include "ui/widgets/NyEQ.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SkinComboBox.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

using namespace windowrig;

namespace {

constexpr int kMic = 1;
constexpr int kMain = 3;

QByteArray Config(int language)
{
    return QByteArray("[Config]\nLang=") + QByteArray::number(language) + "\n";
}

ChannelPages& Pages(const Rig& rig)
{
    return rig.Window()->Channels();
}

bool ResizeTo(Rig& rig, QSize size)
{
    CMainDlg* window = rig.Window();
    window->showNormal();
    window->resize(size);
    return QTest::qWaitFor([&] {
        if (window->size() != size)
            return false;
        window->layout()->activate();
        return true;
    });
}

// Shows view index 0 … 7 (7: the mic page's "Param") and lets the layouts settle.
void ShowPage(Rig& rig, int index)
{
    const int page = index == ChannelPages::kMicParamPage ? kMic : index;
    rig.Tabs().Strip()->SetCurSel(page);
    if (page == kMic)
        Pages(rig).MicTabs()->setCurrentIndex(index == ChannelPages::kMicParamPage ? 1 : 0);
    QCoreApplication::processEvents();
    QCOMPARE(Pages(rig).CurrentPage(), index);
}

// Where a text of a widget would be cut off: its width, the room the widget gives it; empty when it
// fits or the widget shows no single-line text.
QString Clipped(const QWidget* widget)
{
    QString text;
    int room = 0;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap() || label->textFormat() == Qt::RichText || label->pixmap().isNull() == false)
            return QString();
        text = label->text();
        room = label->contentsRect().width() - 2 * label->margin();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text = button->text();
        // A page button's style keeps 6 pixels of padding and a border on each side.
        const int padding = qobject_cast<const QPushButton*>(widget) != nullptr ? 14 : 0;
        room = button->width() - padding;
    } else if (const auto* combo = qobject_cast<const SkinComboBox*>(widget)) {
        text = combo->currentText();
        room = combo->width() - 24; // padding and the arrow
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        text = edit->text();
        room = edit->width() - 4; // the frame
    } else {
        return QString();
    }
    if (text.isEmpty())
        return QString();
    const int needed = widget->fontMetrics().horizontalAdvance(text);
    if (needed <= room)
        return QString();
    return QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(room);
}

QString Describe(const QWidget* widget)
{
    const QString name = widget->objectName().isEmpty()
        ? QString::fromLatin1(widget->metaObject()->className())
        : widget->objectName();
    const QWidget* parent = widget->parentWidget();
    return parent != nullptr && !parent->objectName().isEmpty() ? parent->objectName() + "/" + name : name;
}

// Every shown widget under `root` lies inside `frame` (in `frame`'s coordinates) and shows its text
// whole.
void CheckInView(const QWidget* root, const QWidget* frame, const QString& where)
{
    const QRect area = frame->rect();
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(frame) || widget->isWindow())
            continue;
        const QRect rect(widget->mapTo(frame, QPoint(0, 0)), widget->size());
        QVERIFY2(area.contains(rect),
            qPrintable(QStringLiteral("%1: %2 at %3,%4 %5x%6 is outside %7x%8")
                           .arg(where, Describe(widget))
                           .arg(rect.x())
                           .arg(rect.y())
                           .arg(rect.width())
                           .arg(rect.height())
                           .arg(area.width())
                           .arg(area.height())));
        const QString clipped = Clipped(widget);
        QVERIFY2(clipped.isEmpty(), qPrintable(where + ": " + Describe(widget) + " " + clipped));
    }
}

struct Measured
{
    int graphHeight = 0;
    int graphWidth = 0;
    QSize bandColumn; // band 1 of the main output page
    int gainSliderHeight = 0;
};

Measured Measure(const Rig& rig)
{
    const NyEQ& graph = rig.Window()->Eq().Graph();
    const EqBandWidgets& band = rig.Window()->Eq().Page(kMain)->Bands().Band(0);
    return {
        graph.height(), graph.width(), band.gainSlider->parentWidget()->size(), band.gainSlider->height()};
}

} // namespace

class TestWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void everyControlOfEveryPageIsInView_data()
    {
        QTest::addColumn<int>("view"); // 0 … 6, 7: the mic page's "Param"
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("language"); // 0 Chinese, 1 English
        const char* const views[]
            = {"music", "mic EQ", "effect", "main", "center", "SUB", "SUR", "mic Param"};
        for (const QSize size : {QSize(1024, 630), QSize(1200, 630)}) {
            for (int language = 0; language < 2; ++language) {
                for (int view = 0; view <= ChannelPages::kMicParamPage; ++view) {
                    QTest::addRow("%s %dx%d %s", views[view], size.width(), size.height(),
                        language == 0 ? "Chinese" : "English")
                        << view << size << language;
                }
            }
        }
    }

    void everyControlOfEveryPageIsInView()
    {
        QFETCH(int, view);
        QFETCH(QSize, size);
        QFETCH(int, language);
        Rig rig(RigOptions {Config(language)});
        QVERIFY(rig.started && rig.Show());
        QVERIFY(ResizeTo(rig, size));
        ShowPage(rig, view);

        PageScrollView* scroll = Pages(rig).PageView(view);
        QTRY_COMPARE(scroll->widget()->size(), scroll->viewport()->size());
        QCOMPARE(scroll->ScrollRange(), 0);
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
        CheckInView(scroll->widget(), scroll->viewport(), QStringLiteral("page"));
        // The row of the graph: the page's switch buttons and, on the output pages, the extras.
        CheckInView(Pages(rig).EqRow(), Pages(rig).EqRow(), QStringLiteral("graph row"));
        QVERIFY(rig.Window()->Eq().Graph().height() >= pagelayout::kEqCurveMinimumHeight - 2);
    }

    void aLargerWindowGivesItsRoomToTheGraphAndTheBands_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1440 x 900") << QSize(1440, 900);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    }

    void aLargerWindowGivesItsRoomToTheGraphAndTheBands()
    {
        QFETCH(QSize, size);
        Rig rig;
        QVERIFY(rig.started && rig.Show());
        QVERIFY(ResizeTo(rig, QSize(1200, 630)));
        ShowPage(rig, kMain);
        const Measured small = Measure(rig);

        QVERIFY(ResizeTo(rig, size));
        QTRY_VERIFY(Measure(rig).graphHeight != small.graphHeight);
        const Measured large = Measure(rig);
        QVERIFY2(large.graphHeight * 2 >= small.graphHeight * 3,
            qPrintable(QStringLiteral("graph %1 px high, %2 at 1200 x 630")
                           .arg(large.graphHeight)
                           .arg(small.graphHeight)));
        QVERIFY(large.graphWidth > small.graphWidth);
        QVERIFY(large.bandColumn.width() > small.bandColumn.width());
        QVERIFY(large.gainSliderHeight >= small.gainSliderHeight);
        // And the page still fits.
        PageScrollView* scroll = Pages(rig).PageView(kMain);
        QTRY_COMPARE(scroll->widget()->size(), scroll->viewport()->size());
        QCOMPARE(scroll->ScrollRange(), 0);
        CheckInView(scroll->widget(), scroll->viewport(), QStringLiteral("page"));
    }
};

QTEST_MAIN(TestWindowLayout)
#include "test_window_layout.moc"
