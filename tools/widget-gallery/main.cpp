// Shows every custom widget in its states, and on a second page the EQ graph at work.
// "--page eq" opens the EQ graph page; "--screenshot FILE" saves a picture of the window once the
// tab strips have slid into place, then quits.

#include "EqGraphPage.h"

#include "ui/widgets/CTipWnd.h"
#include "ui/widgets/NyCheckButton.h"
#include "ui/widgets/NyProgress.h"
#include "ui/widgets/NyRadioButton.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SChromeTabCtrl.h"
#include "ui/widgets/SEdit2.h"
#include "ui/widgets/SGifPlayer.h"
#include "ui/widgets/SIPAddressCtrl.h"
#include "ui/widgets/SMoveThumb.h"
#include "ui/widgets/SSkinNewScrollbar.h"
#include "ui/widgets/SkinScrollBarStyle.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Window and text colours of the application palette set in main; Caption replaces WindowText with
// a dimmer grey.
const QColor kBackground(0x1c, 0x1f, 0x24);
const QColor kText(0xe6, 0xe8, 0xeb);

// Plain text keeps captions from being read as rich text; only this label's palette is changed.
QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0x9a, 0xa1, 0xab));
    label->setPalette(pal);
    return label;
}

// Every gallery slider shares the range 0 ... 360, a value tip and slow value changes. Vertical
// ones get the vertical skins and a 34 by 150 size; horizontal ones are 200 by 26.
NySlider* Slider(QWidget* parent, int value, bool vertical = false)
{
    auto* s = new NySlider(parent);
    s->SetRange(0, 360);
    s->SetValue(value);
    s->SetShowValueTip(true);
    s->SetSlowlyChangeValue(true);
    if (vertical) {
        s->SetVertical(true);
        s->SetSkins(QStringLiteral("skin_vslider_bg_png"), QStringLiteral("skin_vslider_pos_png"),
            QStringLiteral("skin_vslider_thumb_png"));
        s->setFixedSize(34, 150);
    } else {
        s->setFixedSize(200, 26);
    }
    return s;
}

// The thumbs in their states on a plain grid (the real graph is on the EQ graph page).
class GraphPanel : public QWidget
{
public:
    explicit GraphPanel(QWidget* parent)
        : QWidget(parent)
    {
        // A fixed size lets the thumbs and the curve below be placed in plain pixels.
        setFixedSize(420, 150);
        const QColor colours[] = {QColor(0xf2, 0xa9, 0x3b), QColor(0x3f, 0xc1, 0xc9),
            QColor(0xd0, 0x5c, 0xe3), QColor(0x7c, 0xd9, 0x5b), QColor(0xe8, 0x5d, 0x5d)};
        const QPoint places[] = {{60, 90}, {140, 50}, {220, 100}, {300, 60}, {370, 80}};
        // Five numbered band thumbs. Each receives the panel's rect through UpdateFloatPosition
        // before CenterAt places it, and the second one pulses, as the caption above the panel
        // says.
        for (int i = 0; i < 5; ++i) {
            auto* t = new SMoveThumb(this);
            t->SetLayoutSize(QSize(18, 18));
            t->SetCenterColor(colours[i]);
            t->SetText(QString::number(i + 1));
            QPalette pal = t->palette();
            pal.setColor(QPalette::WindowText, QColor(0x10, 0x10, 0x10));
            t->setPalette(pal);
            t->UpdateFloatPosition(rect());
            t->CenterAt(places[i].x(), places[i].y());
            t->show();
            if (i == 1)
                t->StartPulse();
        }
        auto* hpf = new SMoveThumb(this);
        hpf->SetLayoutSize(QSize(40, 16));
        hpf->SetCenterColor(QColor(0x60, 0x68, 0x74));
        hpf->SetText(QStringLiteral("[HPF]"));
        // The filter thumb is made unable to move vertically and sits near the bottom-left corner.
        hpf->SetCanYMove(false);
        hpf->UpdateFloatPosition(rect());
        hpf->CenterAt(30, 135);
        // The two Q markers sit at x 118 and 162, 22 px either side of thumb 2 at (140, 50), and
        // at its height.
        for (int k = 0; k < 2; ++k) {
            auto* q = new SMoveThumb(this);
            q->SetLayoutSize(QSize(12, 16));
            q->SetSkin(
                k == 0 ? QStringLiteral("skin_left_thumb_png") : QStringLiteral("skin_right_thumb_png"));
            q->UpdateFloatPosition(rect());
            q->CenterAt(k == 0 ? 118 : 162, 50);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x12, 0x14, 0x18));
        p.setPen(QColor(0x2c, 0x31, 0x39));
        // Grid lines run every 42 px across (x 0 to 378) and every 30 px down (y 0 to 120).
        for (int x = 0; x < width(); x += 42)
            p.drawLine(x, 0, x, height());
        for (int y = 0; y < height(); y += 30)
            p.drawLine(0, y, width(), y);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xf2, 0xa9, 0x3b), 2));
        // Three cubic segments join (0, 75), (160, 50), (300, 70) and (420, 75), drawn in the
        // colour of thumb 1.
        QPainterPath curve(QPointF(0, 75));
        curve.cubicTo(QPointF(120, 75), QPointF(120, 40), QPointF(160, 50));
        curve.cubicTo(QPointF(200, 60), QPointF(240, 110), QPointF(300, 70));
        curve.cubicTo(QPointF(340, 45), QPointF(380, 75), QPointF(420, 75));
        p.drawPath(curve);
    }
};

// Fills window with two tab strips and then three columns of widgets. It gives the second slider
// focus and returns it.
QWidget* BuildGallery(QWidget* window)
{
    auto* root = new QVBoxLayout(window);
    root->setContentsMargins(14, 10, 14, 10);
    root->setSpacing(8);

    // Tab strips.
    root->addWidget(Caption(
        QObject::tr("Tab strip (seven channels, 97 px tabs; second strip with close and new buttons)"),
        window));
    auto* tabs = new SChromeTabCtrl(window);
    tabs->SetTabDesiredSize(97);
    tabs->setFixedHeight(30);
    // Seven tabs of 97 px desired width across the full row, with the first selected.
    for (const char* name : {"Music", "MIC", "Effect", "Main", "Center", "SUB", "SUR"})
        tabs->InsertTab(QObject::tr(name), -1);
    tabs->SetCurSel(0);
    root->addWidget(tabs);
    // The second strip is fixed at 560 px and shows close and new buttons; its three 120 px tabs
    // start with the second selected.
    auto* tabs2 = new SChromeTabCtrl(window);
    tabs2->SetTabDesiredSize(120);
    tabs2->setFixedSize(560, 30);
    tabs2->SetCloseButtons(true);
    tabs2->SetNewButtonVisible(true);
    for (const char* name : {"Sing", "Disco", "Party preset"})
        tabs2->InsertTab(QObject::tr(name), -1);
    tabs2->SetCurSel(1);
    root->addWidget(tabs2);

    auto* columns = new QHBoxLayout();
    columns->setSpacing(18);
    root->addLayout(columns);

    // Left column: sliders, edits, progress.
    auto* left = new QVBoxLayout();
    columns->addLayout(left);
    left->addWidget(Caption(QObject::tr("Sliders: normal, focused, disabled, with selection"), window));
    auto* sliderGrid = new QGridLayout();
    left->addLayout(sliderGrid);
    NySlider* focused = nullptr;
    // Starting values are 40 + i * 90: 40, 130, 220 and 310. The second slider gets focus at the
    // end, the third is disabled and the fourth uses the horizontal skins.
    for (int i = 0; i < 4; ++i) {
        NySlider* s = Slider(window, 40 + i * 90);
        if (i == 1)
            focused = s;
        if (i == 2)
            s->setEnabled(false);
        if (i == 3)
            s->SetSkins(QStringLiteral("skin_slider_bg_png"), QStringLiteral("skin_slider_pos_png"),
                QStringLiteral("skin_slider_thumb_png"));
        auto* edit = new SEdit2(window);
        edit->setFixedSize(56, 22);
        edit->setText(QString::number(s->GetValue()));
        QObject::connect(
            s, &NySlider::EventSliderPos, edit, [edit](int v) { edit->setText(QString::number(v)); });
        // A step of 0 takes the typed number; any other step nudges the slider by that amount. The
        // edit is then rewritten from GetValue, so it shows the value the slider actually holds.
        QObject::connect(edit, &SEdit2::EventEditValueChanging, s, [s, edit](int step) {
            s->SetValue(step == 0 ? edit->text().toInt() : s->GetValue() + step);
            edit->setText(QString::number(s->GetValue()));
        });
        sliderGrid->addWidget(s, i, 0);
        sliderGrid->addWidget(edit, i, 1);
    }
    auto* faders = new QHBoxLayout();
    left->addWidget(Caption(QObject::tr("Vertical sliders and progress bars"), window));
    left->addLayout(faders);
    // Three faders at 0, 180 and 300, with a vertical progress bar at 65 beside them.
    for (int v : {0, 180, 300})
        faders->addWidget(Slider(window, v, true));
    auto* vbar = new NyProgress(window);
    vbar->SetVertical(true);
    vbar->SetValue(65);
    vbar->setFixedSize(10, 150);
    faders->addWidget(vbar);
    faders->addStretch();
    auto* progress = new NyProgress(window);
    progress->SetValue(40);
    progress->setFixedSize(240, 10);
    left->addWidget(progress);
    left->addStretch();

    // Middle column: buttons.
    auto* middle = new QVBoxLayout();
    columns->addLayout(middle);
    middle->addWidget(Caption(QObject::tr("Check buttons: off, on, pushed, disabled"), window));
    auto* checks = new QGridLayout();
    middle->addLayout(checks);
    const struct
    {
        const char* text;
        bool checked;
        bool down;
        bool enabled;
    } checkStates[]
        = {{"Mute", false, false, true}, {"Mute", true, false, true}, {"EQ PASS", false, true, true},
            {"EQ PASS", true, true, true}, {"USB", false, false, false}, {"Wireless", true, false, false}};
    int n = 0;
    // Two buttons per row: entry n goes to row n / 2 and column n % 2, so the six states fill rows
    // 0 to 2 and the two-text button takes row 3 across both columns.
    for (const auto& st : checkStates) {
        auto* b = new NyCheckButton(window);
        b->SetCaption(QString::fromLatin1(st.text));
        b->SetAutoCheck(true);
        b->setChecked(st.checked);
        b->setDown(st.down);
        b->setEnabled(st.enabled);
        b->setFixedSize(86, 28);
        checks->addWidget(b, n / 2, n % 2);
        ++n;
    }
    // A button with two captions and a second text colour, starting checked.
    auto* multi = new NyCheckButton(window);
    multi->SetText1(QStringLiteral("Mic on"));
    multi->SetText2(QStringLiteral("Mic muted"));
    multi->SetMultiText(true);
    multi->SetColorText2(QColor(0xff, 0xe2, 0xb0));
    multi->SetMultiColor(true);
    multi->SetAutoCheck(true);
    multi->setChecked(true);
    multi->setFixedSize(176, 28);
    checks->addWidget(multi, 3, 0, 1, 2);

    middle->addWidget(Caption(QObject::tr("Radio buttons (one group per row)"), window));
    for (const QStringList& group :
        {QStringList {"L Channel", "R Channel", "L+R"}, QStringList {"Sing", "Disco"}}) {
        // Each group gets its own row widget.
        auto* row = new QWidget(window);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        NyRadioButton* firstButton = nullptr;
        for (const QString& text : group) {
            auto* r = new NyRadioButton(row);
            r->SetCaption(text);
            r->SetAutoCheck(true);
            r->setFixedSize(80, 28);
            h->addWidget(r);
            if (!firstButton)
                firstButton = r;
        }
        h->addStretch();
        (group.size() == 3 ? static_cast<NyRadioButton*>(h->itemAt(1)->widget()) : firstButton)
            ->setChecked(true);
        middle->addWidget(row);
    }
    middle->addWidget(Caption(QObject::tr("IP address and loading animation"), window));
    auto* ipRow = new QHBoxLayout();
    middle->addLayout(ipRow);
    auto* ip = new SIPAddressCtrl(window);
    ip->SetAddress(std::array<std::uint8_t, 4> {192, 168, 4, 1});
    ip->setFixedSize(150, 24);
    ipRow->addWidget(ip);
    auto* gif = new SGifPlayer(window);
    gif->SetSkin(QStringLiteral("skin_Loading_gif"));
    gif->setFixedSize(32, 32);
    ipRow->addWidget(gif);
    ipRow->addStretch();
    middle->addStretch();

    // Right column: thumbs and skinned scroll bars.
    auto* right = new QVBoxLayout();
    columns->addLayout(right);
    right->addWidget(Caption(QObject::tr("Band thumbs (band 2 pulsing), filter thumb, Q markers"), window));
    right->addWidget(new GraphPanel(window));
    right->addWidget(Caption(QObject::tr("Skinned scroll bars"), window));
    auto* area = new QScrollArea(window);
    // Static, so the skin lasts for the whole run while the style, which is given its address, is
    // in use. The style is built on a Fusion base and parented to the scroll area.
    static SSkinNewScrollbar scrollSkin;
    auto* style = new SkinScrollBarStyle(&scrollSkin, QStyleFactory::create(QStringLiteral("Fusion")));
    style->setParent(area);
    area->verticalScrollBar()->setStyle(style);
    area->horizontalScrollBar()->setStyle(style);
    auto* content = new QLabel(area);
    content->setTextFormat(Qt::PlainText);
    QString text;
    // Thirty long lines make the label larger than the 420 by 150 view, so both bars show; the
    // vertical one starts at 60.
    for (int i = 1; i <= 30; ++i)
        text += QObject::tr(
                    "Preset %1: a long line that makes the page wider than its view, so both bars show ...")
                    .arg(i)
            + QLatin1Char('\n');
    content->setText(text);
    area->setWidget(content);
    area->setFixedSize(420, 150);
    area->verticalScrollBar()->setValue(60);
    right->addWidget(area);
    right->addStretch();

    // focused is always set by the slider loop, so the second slider takes focus.
    if (focused)
        focused->setFocus();
    return focused;
}

} // namespace

int main(int argc, char* argv[])
{
    // Style and palette are set before any widget is created, so both pages pick them up; tooltips
    // get a light base on the dark window.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velvox-widget-gallery"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette pal;
    pal.setColor(QPalette::Window, kBackground);
    pal.setColor(QPalette::WindowText, kText);
    pal.setColor(QPalette::Base, QColor(0x12, 0x14, 0x18));
    pal.setColor(QPalette::Text, kText);
    pal.setColor(QPalette::Button, QColor(0x2a, 0x2f, 0x37));
    pal.setColor(QPalette::ButtonText, kText);
    pal.setColor(QPalette::ToolTipBase, QColor(0xff, 0xf6, 0xd8));
    pal.setColor(QPalette::ToolTipText, QColor(0x10, 0x10, 0x10));
    QApplication::setPalette(pal);

    // process() handles --help itself and stops the program on unknown options before any window
    // exists.
    QCommandLineParser parser;
    parser.setApplicationDescription(QObject::tr("Shows the custom widgets in their states."));
    parser.addHelpOption();
    QCommandLineOption shot(QStringLiteral("screenshot"),
        QObject::tr("Save a picture of the window and quit."), QObject::tr("file"));
    parser.addOption(shot);
    QCommandLineOption page(
        QStringLiteral("page"), QObject::tr("Open a page: widgets or eq."), QObject::tr("page"));
    parser.addOption(page);
    parser.process(app);

    // A QTabWidget serves as the top-level window, with the widget page first and the EQ graph
    // second. Only "--page eq" selects index 1; any other value keeps the widget page.
    QTabWidget window;
    window.setWindowTitle(QObject::tr("Velvox widget gallery"));
    auto* widgets = new QWidget(&window);
    BuildGallery(widgets);
    window.addTab(widgets, QObject::tr("Widgets"));
    window.addTab(new EqGraphPage(&window), QObject::tr("EQ graph"));
    if (parser.value(page) == QLatin1String("eq"))
        window.setCurrentIndex(1);
    window.resize(1240, 760);
    window.show();
    // A hint window anchored above the tab strip, as the program shows connection results.
    if (window.currentIndex() == 0) {
        QTimer::singleShot(300, &window, [widgets] {
            const QPoint anchor = widgets->mapToGlobal(QPoint(760, 96));
            CTipWnd::ShowTip(anchor.x(), anchor.y(), QObject::tr("Connected over USB"), 60000);
        });
    }

    // After 900 ms the window is grabbed and saved, and the exit code is 0 or 1 from the save. The
    // window is the timer's context, so the lambda only runs while the window it refers to exists.
    if (parser.isSet(shot)) {
        const QString file = parser.value(shot);
        QTimer::singleShot(900, &window, [&window, file] {
            const bool ok = window.grab().save(file);
            QApplication::exit(ok ? 0 : 1);
        });
    }
    return app.exec();
}
