#include "ui/dialogs/DlgLoadingWnd.h"

#include "ui/shell/CaptionBar.h"
#include "ui/shell/Tr.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

namespace {

CDlgLoadingWnd* g_loading = nullptr;

// The animated "loading" picture: twelve spokes whose brightness runs round.
class LoadingSpinner : public QWidget
{
public:
    explicit LoadingSpinner(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName("loading");
        setFixedSize(100, 100);
        setAccessibleName("loading");
        m_timer.setInterval(80);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            m_step = (m_step + 1) % kSpokes;
            update();
        });
    }

protected:
    void showEvent(QShowEvent*) override { m_timer.start(); }
    void hideEvent(QHideEvent*) override { m_timer.stop(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(width() / 2.0, height() / 2.0);
        for (int i = 0; i < kSpokes; ++i) {
            const int age = (m_step - i + kSpokes) % kSpokes;
            QColor colour(0x3a, 0x8e, 0xe6);
            colour.setAlphaF(1.0 - age / static_cast<double>(kSpokes) * 0.85);
            painter.save();
            painter.rotate(i * 360.0 / kSpokes);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawRoundedRect(QRectF(-4, -40, 8, 20), 4, 4);
            painter.restore();
        }
    }

private:
    static constexpr int kSpokes = 12;
    QTimer m_timer;
    int m_step = 0;
};

} // namespace

CDlgLoadingWnd::CDlgLoadingWnd(const QString& text, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , m_text(text)
    , m_caption(new CaptionBar(this))
    , m_wait(new QLabel(this))
{
    setObjectName("XML_LOADING");
    setFixedSize(kWidth, kHeight);
    setStyleSheet("CDlgLoadingWnd { background: #f3f6fb; border: 1px solid #1d3357; }");
    m_wait->setObjectName("txt_wait");
    m_wait->setTextFormat(Qt::PlainText);
    m_wait->setAlignment(Qt::AlignCenter);
    m_wait->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 6);
    layout->setSpacing(2);
    layout->addWidget(m_caption);
    layout->addWidget(new LoadingSpinner(this), 0, Qt::AlignHCenter);
    layout->addWidget(m_wait, 1);
    connect(m_caption, &CaptionBar::closeClicked, this, [this] { done(2); });
    ShowText();
    g_loading = this;
}

CDlgLoadingWnd::~CDlgLoadingWnd()
{
    if (g_loading == this)
        g_loading = nullptr;
}

CDlgLoadingWnd* CDlgLoadingWnd::Current()
{
    return g_loading;
}

QString CDlgLoadingWnd::Text() const
{
    return m_wait->text();
}

void CDlgLoadingWnd::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ShowText();
    QDialog::changeEvent(event);
}

void CDlgLoadingWnd::ShowText()
{
    const QString shown = m_text.isEmpty() ? vlxui::Tr(kDefaultText) : m_text;
    m_wait->setText(shown);
    m_wait->setAccessibleName(shown);
    setAccessibleName(shown);
    setWindowTitle(shown);
}

void ShowLoading(QWidget* owner, const QString& text)
{
    if (g_loading != nullptr)
        return;
    QPointer<CDlgLoadingWnd> dialog = new CDlgLoadingWnd(text, owner);
    dialog->exec();
    delete dialog.data(); // null when the owner took it down with itself
}

void CloseLoading()
{
    if (g_loading != nullptr)
        g_loading->done(2);
}
