#pragma once
// A plain filled rectangle that reports clicks and pointer entry and exit to
// callbacks, like the shape the navigation panel is built from.

#include "controls/ClickTracker.h"
#include <QColor>
#include <QWidget>
#include <functional>

class TZelvRectangle : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *Sender)>;

    explicit TZelvRectangle(QWidget *AOwner);

    QColor Fill() const { return FFill; }
    void SetFill(const QColor &Value);
    // A transparent stroke draws no outline.
    QColor Stroke() const { return FStroke; }
    void SetStroke(const QColor &Value);

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void Notify(const TNotifyEvent &Handler);

    QColor FFill{Qt::white};
    QColor FStroke{Qt::black};
    TClickTracker FClicks;
};
