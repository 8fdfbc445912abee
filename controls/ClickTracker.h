#pragma once
// A click as the user means it: the left button pressed and released over the
// same control. Shared by the controls that take clicks without being buttons.

#include <QMouseEvent>
#include <QWidget>

class TClickTracker {
public:
    void Press(QMouseEvent *event)
    {
        if (event->button() == Qt::LeftButton)
            FPressed = true;
        event->accept();
    }

    // True when this release completes a click inside the widget.
    bool Release(const QWidget *widget, QMouseEvent *event)
    {
        const bool clicked = FPressed && event->button() == Qt::LeftButton
                             && widget->rect().contains(event->position().toPoint());
        if (event->button() == Qt::LeftButton)
            FPressed = false;
        event->accept();
        return clicked;
    }

private:
    bool FPressed = false;
};
