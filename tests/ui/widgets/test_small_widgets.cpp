/*
 * Tests the smaller widgets. SIPAddressCtrl is checked for typing, field layout and packing of the
 * four fields into one quint32. CTipWnd is checked for its single shared tip window, anchoring and
 * self-hiding. SGifPlayer frame advance is checked against explicit AnimationTimeline ticks. Also
 * covered are NyProgress fill rectangles, SkinImage resources and scrollbar skins through
 * SkinScrollBarStyle. The timeline's timer is turned off once before all cases, so frames move
 * only when a test calls Tick. Each CTipWnd case that leaves a tip open ends with HideTip so the
 * next case starts with none.
 */
#include "ui/widgets/AnimationTimeline.h"
#include "ui/widgets/CTipWnd.h"
#include "ui/widgets/NYSkinHScrollbar.h"
#include "ui/widgets/NyProgress.h"
#include "ui/widgets/SEditIP.h"
#include "ui/widgets/SGifPlayer.h"
#include "ui/widgets/SIPAddressCtrl.h"
#include "ui/widgets/SSkinGif.h"
#include "ui/widgets/SSkinNewScrollbar.h"
#include "ui/widgets/SSkinVScrollbar.h"
#include "ui/widgets/SkinImage.h"
#include "ui/widgets/SkinScrollBarStyle.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

class TestSmallWidgets : public QObject
{
    Q_OBJECT

    int TipWindowCount()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<CTipWnd*>(w) && !w->testAttribute(Qt::WA_WState_Hidden) ? 1 : 0;
        return n;
    }

private slots:
    // Runs once before all cases. With the timer off, gifFrameTimes can count exact frames per
    // Tick.
    void initTestCase() { AnimationTimeline::Instance().SetTimerEnabled(false); }

    // A third digit moves focus to the next field, and so does a dot, which is not inserted.
    // Letters are dropped. A value of 300 becomes 255 when focus leaves. In "...999", three dots
    // reach the last field, which keeps focus, so the first field stays empty.
    void ipTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("firstField");
        QTest::addColumn<int>("focusedField");
        QTest::newRow("third digit moves on") << "192"
                                              << "192" << 1;
        QTest::newRow("two digits stay") << "19"
                                         << "19" << 0;
        QTest::newRow("dot moves on, not inserted") << "1."
                                                    << "1" << 1;
        QTest::newRow("dot in an empty field moves on") << "."
                                                        << "" << 1;
        QTest::newRow("letters are ignored") << "1a2"
                                             << "12" << 0;
        QTest::newRow("too big becomes 255 on leaving") << "300"
                                                        << "255" << 1;
        QTest::newRow("the last field stays") << "...999"
                                              << "" << 3;
    }

    void ipTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, firstField);
        QFETCH(int, focusedField);
        QWidget window;
        auto* ip = new SIPAddressCtrl(&window);
        ip->setGeometry(10, 10, 150, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ip->GetField(0)->setFocus();
        QTRY_VERIFY(ip->GetField(0)->hasFocus());
        // Each key goes to whichever widget has focus at that moment, so an automatic move to the
        // next field redirects the rest of the string.
        for (const QChar c : typed)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QCOMPARE(ip->GetField(0)->text(), firstField);
        QTRY_VERIFY(ip->GetField(focusedField)->hasFocus());
        QCOMPARE(ip->GetField(0)->palette().color(QPalette::Text), QColor(0x50, 0x50, 0x50));
    }

    void ipAddressValues_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<quint32>("value");
        // The first field is the lowest byte: 0xC0 = 192, 0xA8 = 168, then 0 and 1. A field of 300
        // (0x12C) contributes only its low byte, 0x2C.
        QTest::newRow("192.168.0.1") << QStringList {"192", "168", "0", "1"} << quint32(0x0100A8C0);
        QTest::newRow("zeros") << QStringList {"0", "0", "0", "0"} << quint32(0);
        QTest::newRow("low byte of a large field")
            << QStringList {"300", "1", "2", "3"} << quint32(0x0302012C);
    }

    void ipAddressValues()
    {
        QFETCH(QStringList, fields);
        QFETCH(quint32, value);
        SIPAddressCtrl ip;
        for (int i = 0; i < 4; ++i)
            ip.GetField(i)->setText(fields[i]);
        QCOMPARE(ip.GetAddress(), value);
        SIPAddressCtrl copy;
        copy.SetAddress(ip.GetAddress());
        QCOMPARE(copy.GetAddress(), value);
        // The byte-array overload sets the fields in order, so the fourth field shows 254.
        copy.SetAddress(std::array<std::uint8_t, 4> {10, 0, 0, 254});
        QCOMPARE(copy.GetField(3)->text(), QStringLiteral("254"));
    }

    void ipFieldGeometry()
    {
        SIPAddressCtrl ip;
        ip.resize(126, 24); // fields (126 - 6) / 4 = 30 wide, 2 px apart
        const QImage image = ip.grab().toImage(); // also delivers the pending resize
        QCOMPARE(ip.GetField(0)->geometry(), QRect(0, 0, 30, 24));
        QCOMPARE(ip.GetField(3)->geometry(), QRect(96, 0, 30, 24));
        // The 2-pixel gap between the first two fields covers x 30..31. The dot drawn there is
        // grey 0x99.
        QCOMPARE(image.pixelColor(31, 11), QColor(0x99, 0x99, 0x99)); // the first dot at x = 30, y = 11
    }

    // A second ShowTip reuses the same instance. It replaces the text and restarts the timer with
    // the new duration, and only one tip window stays visible.
    void tipIsReplacedNotDuplicated()
    {
        CTipWnd::ShowTip(100, 300, QStringLiteral("Connected"), 5000);
        CTipWnd* first = CTipWnd::Instance();
        QVERIFY(first);
        QVERIFY(first->IsTimerActive());
        CTipWnd::ShowTip(200, 400, QStringLiteral("Saved"), 8000);
        QCOMPARE(CTipWnd::Instance(), first);
        QCOMPARE(first->Text(), QStringLiteral("Saved"));
        QVERIFY(first->IsTimerActive());
        QCOMPARE(first->DurationMs(), 8000); // restarted with the new time
        QCOMPARE(TipWindowCount(), 1);
        // Bottom-left corner at the anchor.
        QCOMPARE(first->geometry().bottomLeft() + QPoint(0, 1), QPoint(200, 400));
        CTipWnd::HideTip();
        QVERIFY(!CTipWnd::Instance());
    }

    void tipHidesItself()
    {
        // The 20 ms timer fires inside QTRY_VERIFY's event loop. The QPointer going null proves
        // the window was deleted, not just hidden.
        CTipWnd::ShowTip(100, 300, QStringLiteral("Recalled"), 20);
        QPointer<CTipWnd> tip = CTipWnd::Instance();
        QVERIFY(tip);
        QTRY_VERIFY(!CTipWnd::Instance());
        QTRY_VERIFY(!tip); // destroyed, not only hidden
    }

    // For a 100 x 40 tip at anchor (500, 300), mode 1 raises it by its height to y 260, mode 2
    // moves it left by its width to x 400, and mode 3 does both.
    void tipAnchorModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPoint>("topLeft");
        // Window 100 x 40, anchor (500, 300).
        QTest::newRow("top-left") << 0 << QPoint(500, 300);
        QTest::newRow("bottom-left") << 1 << QPoint(500, 260);
        QTest::newRow("top-right") << 2 << QPoint(400, 300);
        QTest::newRow("bottom-right") << 3 << QPoint(400, 260);
    }

    void tipAnchorModes()
    {
        QFETCH(int, mode);
        QFETCH(QPoint, topLeft);
        CTipWnd::ShowTip(0, 0, QStringLiteral("x"), 5000);
        CTipWnd* tip = CTipWnd::Instance();
        tip->setFixedSize(100, 40);
        tip->SetAnchor(QPoint(500, 300), CTipWnd::AnchorMode(mode));
        QCOMPARE(tip->pos(), topLeft);
        CTipWnd::HideTip();
    }

    // ShowTipAt finds the child by its "id" property. Empty text shows nothing. Otherwise the
    // anchor is the child's top edge at x 40, half its 80-pixel width, and the default duration is
    // 1000 ms.
    void tipAtChild()
    {
        QWidget host;
        host.move(0, 0);
        auto* child = new QWidget(&host);
        child->setGeometry(40, 60, 80, 20);
        child->setProperty("id", 9101);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        CTipWnd::ShowTipAt(&host, QString(), 9101);
        QVERIFY(!CTipWnd::Instance());
        CTipWnd::ShowTipAt(&host, QStringLiteral("Mode saved"), 9101);
        QVERIFY(CTipWnd::Instance());
        QCOMPARE(CTipWnd::Instance()->GetAnchor(), child->mapToGlobal(QPoint(40, 0)));
        QCOMPARE(CTipWnd::Instance()->DurationMs(), 1000);
        CTipWnd::HideTip();
    }

    // Delays are in hundredths of a second, and a zero delay acts as 90 ms. The ticks-per-frame
    // column (50 ms over 5 ticks, 90 ms over 9) implies 10 ms per Tick.
    void gifFrameTimes_data()
    {
        QTest::addColumn<int>("delayCs");
        QTest::addColumn<int>("framesPerImage");
        QTest::newRow("zero delay: 90 ms") << 0 << 9;
        QTest::newRow("5 hundredths: 50 ms") << 5 << 5;
    }

    void gifFrameTimes()
    {
        QFETCH(int, delayCs);
        QFETCH(int, framesPerImage);
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const SSkinGif skin({image, image, image}, {delayCs, delayCs, delayCs});
        SGifPlayer player;
        player.SetSkin(&skin);
        // The player joins the timeline only while shown, and leaves again when hidden.
        QVERIFY(!AnimationTimeline::Instance().IsRegistered(&player)); // not shown yet
        player.show();
        QVERIFY(AnimationTimeline::Instance().IsRegistered(&player));
        for (int i = 1; i <= 3 * framesPerImage; ++i) {
            AnimationTimeline::Instance().Tick();
            // With 5 ticks per frame, ticks 1..4 show frame 0, tick 5 shows frame 1, and tick 15
            // wraps back to frame 0.
            QCOMPARE(player.GetCurrentFrame(), (i / framesPerImage) % 3);
        }
        player.hide();
        QVERIFY(!AnimationTimeline::Instance().IsRegistered(&player));
    }

    // The loading resource has 8 frames of 10 hundredths each at 32 x 32. SetSkin by name fails on
    // an unknown name, and sizeHint follows the skin's size.
    void loadingAnimationResource()
    {
        const SSkinGif* skin = SSkinGif::Get(QStringLiteral("skin_Loading_gif"));
        QVERIFY(skin);
        QCOMPARE(skin->GetFrameCount(), 8);
        QCOMPARE(skin->GetFrameDelay(0), 10);
        QCOMPARE(skin->Size(), QSize(32, 32));
        SGifPlayer player;
        QVERIFY(player.SetSkin(QStringLiteral("skin_Loading_gif")));
        QVERIFY(!player.SetSkin(QStringLiteral("no_such_gif")));
        QCOMPARE(player.sizeHint(), QSize(32, 32));
    }

    // On a 200 x 50 client: 25 of 100 fills 50 pixels. The minimum fills nothing (a null QRect). A
    // vertical 4 of 10 fills 20 pixels up from the bottom, from y 30. 1e9 * 200 overflows a 32-bit
    // int, so that row needs a 64-bit product to give 100.
    void progressFill_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<QRect>("filled");
        // 200 x 50 client.
        QTest::newRow("horizontal quarter") << false << 0 << 100 << 25 << QRect(0, 0, 50, 50);
        QTest::newRow("at the minimum nothing") << false << 10 << 20 << 10 << QRect();
        QTest::newRow("vertical from the bottom") << true << 0 << 10 << 4 << QRect(0, 30, 200, 20);
        QTest::newRow("large range, 64-bit products")
            << false << 0 << 2000000000 << 1000000000 << QRect(0, 0, 100, 50);
    }

    void progressFill()
    {
        QFETCH(bool, vertical);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(QRect, filled);
        NyProgress bar;
        bar.resize(200, 50);
        bar.SetVertical(vertical);
        bar.SetRange(min, max);
        bar.SetValue(value);
        QCOMPARE(bar.GetPositionRect(), filled);
        // The accessible value must track SetValue and report the ProgressBar role.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&bar);
        QCOMPARE(iface->role(), QAccessible::ProgressBar);
        QCOMPARE(iface->valueInterface()->currentValue().toInt(), value);
    }

    // Each row pairs a resource name with the frame count it must report.
    void skinsLoad_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("states");
        for (const auto& [name, states] :
            std::initializer_list<std::pair<const char*, int>> {{"skin_slider_bg_png", 1},
                {"skin_slider_pos_png", 1}, {"skin_slider_thumb_png", 3}, {"skin_vslider_bg_png", 1},
                {"skin_vslider_pos_png", 1}, {"skin_vslider_thumb_png", 3}, {"skin_nybutton_png", 8},
                {"skin_nybutton_focus_png", 1}, {"skin_edit_focus_png", 1}, {"skin_chrometab_png", 4},
                {"skin_tab_close_png", 3}, {"skin_tab_new_png", 3}, {"skin_left_thumb_png", 1},
                {"skin_right_thumb_png", 1}, {"image_tip2_bg_png", 1}, {"skin_progress_bg_png", 1},
                {"skin_progress_pos_png", 1}, {"skin_vscrollbar", 4}, {"skin_hscrollbar", 4}})
            QTest::newRow(name) << QString::fromLatin1(name) << states;
    }

    // Drawing at a device pixel ratio of 2 makes the logical rect cover every pixel of the doubled
    // image. More than a twentieth of those pixels must be non-transparent, and QVERIFY2 prints
    // the count when that fails.
    void skinsLoad()
    {
        QFETCH(QString, name);
        QFETCH(int, states);
        const SkinImage* skin = SkinImage::Get(name);
        QVERIFY(skin);
        QCOMPARE(skin->States(), states);
        QVERIFY(!skin->Size().isEmpty());
        // Drawn at twice the pixel density, the frame covers twice the pixels and is not blank.
        const QSize size = skin->Size();
        QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            skin->Draw(p, QRect(QPoint(0, 0), size), 0);
        }
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        QVERIFY2(opaque > image.width() * image.height() / 20, qPrintable(QString::number(opaque)));
    }

    // Each skin claims only its own orientations, and the new scrollbar skin claims both. A
    // disabled state falls back to frame 0 when there are 3 frames and uses frame 3 when there are
    // 4.
    void scrollBarSkins()
    {
        const SSkinVScrollbar vertical;
        const NYSkinHScrollbar horizontal;
        const SSkinNewScrollbar both;
        QVERIFY(vertical.Handles(Qt::Vertical) && !vertical.Handles(Qt::Horizontal));
        QVERIFY(horizontal.Handles(Qt::Horizontal) && !horizontal.Handles(Qt::Vertical));
        QVERIFY(both.Handles(Qt::Vertical) && both.Handles(Qt::Horizontal));
        QCOMPARE(vertical.Thickness(Qt::Vertical), 10);
        QCOMPARE(horizontal.Thickness(Qt::Horizontal), 10);
        // A disabled state without a frame of its own uses the normal one.
        QCOMPARE(SkinScrollbar::FrameFor(3, SkinScrollbar::Disabled), 0);
        QCOMPARE(SkinScrollbar::FrameFor(4, SkinScrollbar::Disabled), 3);

        SkinScrollBarStyle style(&vertical);
        QScrollBar bar(Qt::Vertical);
        bar.setStyle(&style);
        bar.setRange(0, 100);
        // A page step equal to the range makes the slider half of the 200-pixel groove. At the
        // maximum it sits at y 100..199, with no add-line button, so y 20 hits the sub-page area.
        bar.setPageStep(100);
        bar.resize(10, 200);
        QCOMPARE(bar.sizeHint().width(), 10);
        QStyleOptionSlider opt;
        opt.initFrom(&bar);
        opt.orientation = Qt::Vertical;
        opt.minimum = 0;
        opt.maximum = 100;
        opt.pageStep = 100;
        opt.sliderPosition = 100;
        opt.rect = QRect(0, 0, 10, 200);
        QVERIFY(style.subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddLine).isEmpty());
        QCOMPARE(style.subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider),
            QRect(0, 100, 10, 100));
        QCOMPARE(style.hitTestComplexControl(QStyle::CC_ScrollBar, &opt, QPoint(5, 150)),
            QStyle::SC_ScrollBarSlider);
        QCOMPARE(style.hitTestComplexControl(QStyle::CC_ScrollBar, &opt, QPoint(5, 20)),
            QStyle::SC_ScrollBarSubPage);
        // Horizontal bars are not this skin's: the base style draws them.
        QScrollBar other(Qt::Horizontal);
        other.setStyle(&style);
        QVERIFY(other.sizeHint().height() != 0);
    }
};

QTEST_MAIN(TestSmallWidgets)
#include "test_small_widgets.moc"
