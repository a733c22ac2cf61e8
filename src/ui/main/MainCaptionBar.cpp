/*
 * Builds the frameless window's caption bar: a logo, title and subtitle labels, then seven glyph
 * buttons created by AddButton and placed after a stretch so that they sit at the right edge.
 * Minimise, maximise and restore act on window() directly, while close only emits closeClicked.
 * ShowWindowState swaps the maximise and restore buttons. ShowDocument keeps the caption in
 * m_document so that Retranslate can redraw the subtitle without losing it. A left press anywhere
 * on the bar itself hands a move to the window system, and a double click toggles maximised.
 */
#include "ui/main/MainCaptionBar.h"

#include "ui/shell/ShellIds.h"
#include "ui/shell/Tr.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QWindow>

using vlxui::kMainWindowContext;
using vlxui::Tr;

namespace {

constexpr int kLogoSize = 32;
// Every button gets this size from AddButton; undo and redo are then narrowed to kSmallButtonWidth
// and keep the height.
constexpr QSize kButtonSize {40, 32};
constexpr int kSmallButtonWidth = 30;

} // namespace

MainCaptionBar::MainCaptionBar(QWidget* parent)
    : QWidget(parent)
    , m_logo(new QLabel(this))
    , m_title(new QLabel(this))
    , m_subtitle(new QLabel(this))
    , m_undo(AddButton("btn_undo", QString::fromUtf8("\u21b6")))
    , m_redo(AddButton("btn_redo", QString::fromUtf8("\u21b7")))
    , m_mainMenu(AddButton("btn_mainmenu", QString::fromUtf8("\u2630")))
    , m_minimise(AddButton("btn_min", QString::fromUtf8("\u2013")))
    , m_maximise(AddButton("btn_max", QString::fromUtf8("\u25a1")))
    , m_restore(AddButton("btn_restore", QString::fromUtf8("\u2752")))
    , m_close(AddButton("btn_close", QString::fromUtf8("\u2715")))
{
    setObjectName("caption");
    setFixedHeight(kHeight);
    m_logo->setObjectName("img_logo");
    m_logo->setPixmap(QIcon(QString::fromLatin1(vlxshell::kProgramIcon)).pixmap(kLogoSize, kLogoSize));
    m_title->setObjectName("txt_title");
    // Plain text, so a document caption is shown literally and never read as markup.
    m_title->setTextFormat(Qt::PlainText);
    m_subtitle->setObjectName("txt_subtitle");
    m_subtitle->setTextFormat(Qt::PlainText);
    m_mainMenu->setProperty("id", 6000);
    // The menu is attached later by the window; InstantPopup opens it on the press itself.
    m_mainMenu->setPopupMode(QToolButton::InstantPopup);
    // Only one of maximise and restore shows at a time; restore stays hidden until
    // ShowWindowState(true).
    m_restore->hide();

    connect(m_minimise, &QToolButton::clicked, this, [this] { window()->showMinimized(); });
    connect(m_maximise, &QToolButton::clicked, this, [this] { window()->showMaximized(); });
    connect(m_restore, &QToolButton::clicked, this, [this] { window()->showNormal(); });
    connect(m_close, &QToolButton::clicked, this, &MainCaptionBar::closeClicked);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 0, 6, 0);
    layout->setSpacing(8);
    layout->addWidget(m_logo);
    layout->addWidget(m_title);
    layout->addSpacing(12);
    layout->addWidget(m_subtitle);
    layout->addStretch(1);
    layout->setSpacing(2);
    for (QToolButton* button : {m_undo, m_redo})
        button->setFixedWidth(kSmallButtonWidth);
    // The hidden restore button still holds a slot here, but a hidden widget takes no room in a
    // layout.
    for (QToolButton* button : {m_undo, m_redo, m_mainMenu, m_minimise, m_maximise, m_restore, m_close})
        layout->addWidget(button);
}

QToolButton* MainCaptionBar::AddButton(const char* name, const QString& glyph)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(glyph);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setFixedSize(kButtonSize);
    return button;
}

void MainCaptionBar::ShowWindowState(bool maximised)
{
    m_restore->setVisible(maximised);
    m_maximise->setVisible(!maximised);
}

void MainCaptionBar::ShowDocument(const QString& caption)
{
    m_document = caption;
    // An empty caption falls back to the translated "System Setting".
    m_subtitle->setText(m_document.isEmpty() ? Tr(kMainWindowContext, "System Setting") : m_document);
}

void MainCaptionBar::Retranslate()
{
    const QString product = Tr(kMainWindowContext, "Velvox");
    m_logo->setAccessibleName(product);
    m_title->setText(Tr(kMainWindowContext, "Audio processor"));
    // This repeats ShowDocument's choice so that a language change translates the fallback again
    // while a document caption is kept as it is.
    m_subtitle->setText(m_document.isEmpty() ? Tr(kMainWindowContext, "System Setting") : m_document);
    const std::pair<QToolButton*, const char*> buttons[] = {{m_mainMenu, "Main Menu"},
        {m_minimise, "Minimize"}, {m_maximise, "Maximize"}, {m_restore, "Restore"}, {m_close, "Close"}};
    for (const auto& [button, text] : buttons) {
        button->setAccessibleName(Tr(kMainWindowContext, text));
        // The tooltip copies the name just translated, so both follow the language.
        button->setToolTip(button->accessibleName());
    }
    // Their tooltips name the step they would undo or redo.
    m_undo->setAccessibleName(Tr(kMainWindowContext, "Undo"));
    m_redo->setAccessibleName(Tr(kMainWindowContext, "Redo"));
}

void MainCaptionBar::mousePressEvent(QMouseEvent* event)
{
    // Presses on the texts and the logo reach the bar too: they all move the window.
    if (event->button() == Qt::LeftButton && window()->windowHandle() != nullptr) {
        // The window system carries out the drag. Without a window handle, or for buttons other
        // than the left, the press goes on to QWidget.
        window()->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void MainCaptionBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click with any button toggles the window.
    event->accept();
    ToggleMaximised();
}

void MainCaptionBar::ToggleMaximised()
{
    QWidget* top = window();
    // This decides from the window's current state; the resulting state change comes back through
    // the window as ShowWindowState.
    if (top->isMaximized())
        top->showNormal();
    else
        top->showMaximized();
}
