// The custom widgets promoted in a Designer layout (designer_layout.ui) and configured there through
// their properties, the way the dialogs and pages are built: what the layout gives is what the
// widget does.
#include "ui_designer_layout.h"

#include "ui/widgets/AnimationTimeline.h"
#include "ui/widgets/SChromeTab.h"

#include <QSignalSpy>
#include <QTest>

class TestDesignerLayout : public QObject
{
    Q_OBJECT

    QWidget m_form;
    // Generated from designer_layout.ui; setupUi fills its widget pointers, all of them children
    // of m_form.
    Ui::DesignerLayout m_ui;

private slots:
    // setupUi runs once for every test function, so all tests share the same widgets and any state
    // one test leaves behind.
    void initTestCase()
    {
        // The timer goes off before the layout is built, so nothing the layout starts animates on
        // its own.
        AnimationTimeline::Instance().SetTimerEnabled(false);
        m_ui.setupUi(&m_form);
    }

    void slider()
    {
        // Each getter checks a value the layout set through a property; here the range is -12 to
        // 12 with value 3.
        NySlider* s = m_ui.sld_gain;
        QCOMPARE(s->GetMin(), -12);
        QCOMPARE(s->GetMax(), 12);
        QCOMPARE(s->GetValue(), 3);
        QVERIFY(s->IsVertical());
        QVERIFY(s->GetSlowlyChangeValue());
        QVERIFY(s->GetShowValueTip());
        QVERIFY(s->GetThumbInRail());
        QVERIFY(!s->GetDrawFocusRect());
        QCOMPARE(s->GetRailSkin(), QStringLiteral("skin_vslider_bg_png"));
        QCOMPARE(s->GetSelectSkin(), QStringLiteral("skin_vslider_pos_png"));
        QCOMPARE(s->GetThumbSkin(), QStringLiteral("skin_vslider_thumb_png"));
        QCOMPARE(s->property("id").toInt(), 2101);
        // The vertical thumb skin is in use: 14 px along the axis.
        s->resize(30, 114);
        QCOMPARE(s->GetPartRect(NySlider::PartThumb).height(), 14);
    }

    void checkButton()
    {
        NyCheckButton* b = m_ui.chk_mute;
        // The layout leaves the button checked, so the checked-state text, tip and colour apply
        // first.
        QVERIFY(b->isChecked());
        QVERIFY(b->GetAutoCheck());
        QCOMPARE(b->GetCaption(), QStringLiteral("Mute"));
        QVERIFY(b->GetMultiText());
        QVERIFY(b->GetMultiTip());
        QVERIFY(b->GetMultiColor());
        QCOMPARE(b->GetSkinName(), QStringLiteral("skin_nybutton_png"));
        QCOMPARE(b->GetFocusSkinName(), QStringLiteral("skin_nybutton_focus_png"));
        QCOMPARE(b->GetTranslationContext(), QByteArray("mainWindow"));
        QCOMPARE(b->property("id").toInt(), 1301);
        // The state-dependent texts and colour follow the check state the layout gave.
        QCOMPARE(b->text(), QStringLiteral("On"));
        QCOMPARE(b->toolTip(), QStringLiteral("Muted on"));
        QCOMPARE(b->GetTextColor(), QColor(0xff, 0xcc, 0x00));
        // autoCheck is on, so a click unchecks the button and the unchecked values take over.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!b->isChecked());
        QCOMPARE(b->text(), QStringLiteral("Off"));
        QCOMPARE(b->toolTip(), QStringLiteral("Muted off"));
        QCOMPARE(b->GetTextColor(), QColor(0x80, 0x80, 0x80));
    }

    void radioButton()
    {
        NyRadioButton* r = m_ui.rdo_left;
        QVERIFY(r->GetAutoCheck());
        QCOMPARE(r->text(), QStringLiteral("L Channel"));
        QCOMPARE(r->GetTextColor(), QColor(0x11, 0x22, 0x33));
    }

    void edit()
    {
        // wantReturn is on, so the Enter below emits no EventEditValueChanging.
        SEdit2* e = m_ui.edt_gain;
        QVERIFY(e->GetWantReturn());
        QCOMPARE(e->GetFocusSkin(), QStringLiteral("skin_edit_focus_png"));
        QCOMPARE(e->GetBackgroundColor(), QColor(1, 2, 3, 200));
        QSignalSpy steps(e, &SEdit2::EventEditValueChanging);
        QTest::keyClick(e, Qt::Key_Enter);
        QCOMPARE(steps.size(), 0);
    }

    void thumb()
    {
        SMoveThumb* t = m_ui.thumb_hpf;
        // These are fractions of the parent, applied by UpdateFloatPosition below.
        QCOMPARE(t->GetXFloat(), 0.5f);
        QCOMPARE(t->GetYFloat(), 0.25f);
        QVERIFY(t->GetCanXMove());
        QVERIFY(!t->GetCanYMove());
        QCOMPARE(t->GetCenterColor(), QColor(0x10, 0x20, 0xcc, 0x80));
        QCOMPARE(t->GetIndex(), 3);
        QCOMPARE(t->GetText(), QStringLiteral("[HPF]"));
        QCOMPARE(t->GetAlignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(t->GetSkin(), QStringLiteral("skin_left_thumb_png"));
        QCOMPARE(t->GetLayoutSize(), QSize(40, 16));
        // Placed at its fractions of the parent.
        t->UpdateFloatPosition(QRect(0, 0, 400, 200));
        // 0.5 * 400 = 200 and 0.25 * 200 = 50; the size comes from layoutSize, 40 x 16.
        QCOMPARE(t->geometry(), QRect(200, 50, 40, 16));
    }

    void tabStrip()
    {
        SChromeTabCtrl* tabs = m_ui.vlx_chromeTab;
        QCOMPARE(tabs->GetTabDesiredSize(), 97);
        QVERIFY(tabs->IsVertical());
        // The layout made the strip vertical, turned drag off, and turned on the new-tab button
        // and close buttons.
        QVERIFY(!tabs->GetEnableDrag());
        QVERIFY(tabs->GetNewButton() != nullptr);
        QVERIFY(tabs->GetCloseButtons());
        // A tab inserted now gets a close button because closeButtons is on; it stays in the
        // shared strip for any later test.
        QVERIFY(tabs->InsertTab(QStringLiteral("Music"))->GetCloseButton() != nullptr);
    }

    void progressAndAnimations()
    {
        NyProgress* bar = m_ui.prg_level;
        // The range is 10 to 20 with value 15, as the layout set it.
        QCOMPARE(bar->GetMin(), 10);
        QCOMPARE(bar->GetMax(), 20);
        QCOMPARE(bar->GetValue(), 15);
        QVERIFY(bar->IsVertical());
        QCOMPARE(bar->GetBackgroundSkin(), QStringLiteral("skin_vslider_bg_png"));
        QCOMPARE(bar->GetPositionSkin(), QStringLiteral("skin_vslider_pos_png"));
        // GetSkin returns a non-null object for the skin name the layout gave.
        QVERIFY(m_ui.gif_loading->GetSkin() != nullptr);
        QCOMPARE(m_ui.gif_loading->GetSkinName(), QStringLiteral("skin_Loading_gif"));
        QCOMPARE(m_ui.btn_tabclose->GetSkin(), QStringLiteral("skin_tab_close_png"));
    }
};

QTEST_MAIN(TestDesignerLayout)
#include "test_designer_layout.moc"
