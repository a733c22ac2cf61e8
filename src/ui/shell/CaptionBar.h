#pragma once
// The caption bar of the program's frameless tool windows. A dialog's Designer layout places it at
// the top (a QWidget promoted to CaptionBar, header "ui/shell/CaptionBar.h") with its children: the
// title label "txt_title" and the close button "btn_close" (id 2), whose click the dialog host
// routes like any other. The bar paints its gradient, styles those two children and moves the
// window when it is dragged.

#include <QWidget>

class CaptionBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaptionBar)
public:
    static constexpr int kHeight = 30;

    explicit CaptionBar(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
