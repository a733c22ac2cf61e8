#pragma once
// "main_scrollview": the one horizontal scroll bar under the channel pages. It mirrors the scroll
// view of the page shown (its range and position), moving the bar scrolls that view, and the view
// scrolling by itself (the wheel, the keyboard focus moving to a control out of sight) moves the
// bar. It wears the skin's horizontal scroll-bar image.

#include <QMetaObject>
#include <QWidget>

#include <vector>

class QAbstractScrollArea;
class QScrollBar;

class MainScrollView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainScrollView)
public:
    explicit MainScrollView(QWidget* parent = nullptr);

    QScrollBar* Bar() const { return m_bar; }
    // Follows `view` from now on (null: nothing; the bar is then empty).
    void Mirror(QAbstractScrollArea* view);
    QAbstractScrollArea* Mirrored() const { return m_view; }

private:
    void TakeRange();

    QScrollBar* m_bar;
    QAbstractScrollArea* m_view = nullptr;
    std::vector<QMetaObject::Connection> m_links;
};
