#pragma once
// The main window's caption bar: the logo, the texts "Audio processor" and "System Setting", the
// undo and redo buttons (the undo history drives them), the main menu button (6000) and the
// minimise, maximise, restore and close buttons. Dragging the bar
// moves the window; a double click maximises it or restores it. The minimise, maximise and restore
// buttons act on the window themselves; closing is the window's business (closeClicked).

#include <QWidget>

class QLabel;
class QToolButton;

class MainCaptionBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainCaptionBar)
public:
    static constexpr int kHeight = 56;

    explicit MainCaptionBar(QWidget* parent);

    QLabel* Title() const { return m_title; } // "txt_title"
    QLabel* Subtitle() const { return m_subtitle; } // "txt_subtitle"
    QToolButton* UndoButton() const { return m_undo; } // "btn_undo"
    QToolButton* RedoButton() const { return m_redo; } // "btn_redo"
    QToolButton* MainMenuButton() const { return m_mainMenu; } // "btn_mainmenu", 6000
    QToolButton* MinimiseButton() const { return m_minimise; } // "btn_min"
    QToolButton* MaximiseButton() const { return m_maximise; } // "btn_max"
    QToolButton* RestoreButton() const { return m_restore; } // "btn_restore"
    QToolButton* CloseButton() const { return m_close; } // "btn_close"

    // The window was maximised or restored: "btn_restore" shows exactly while it is maximised,
    // "btn_max" otherwise.
    void ShowWindowState(bool maximised);
    // The offline document's caption ("Stage.vxm *") in place of the subtitle; empty: the subtitle.
    void ShowDocument(const QString& caption);
    void Retranslate();

signals:
    void closeClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QToolButton* AddButton(const char* name, const QString& glyph);
    void ToggleMaximised();

    QLabel* m_logo;
    QLabel* m_title;
    QLabel* m_subtitle;
    QString m_document;
    QToolButton* m_undo;
    QToolButton* m_redo;
    QToolButton* m_mainMenu;
    QToolButton* m_minimise;
    QToolButton* m_maximise;
    QToolButton* m_restore;
    QToolButton* m_close;
};
