#include "controls/ParentBackground.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

class TParentBackgroundFill : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *control = static_cast<QWidget *>(watched);
            // The nearest ancestor that paints a background is what shows behind.
            const QWidget *behind = control->parentWidget();
            while (behind && !behind->isWindow() && !behind->autoFillBackground()
                   && !behind->testAttribute(Qt::WA_StyledBackground))
                behind = behind->parentWidget();
            if (behind) {
                // Done before the control's own painter starts: one painter at a time.
                QPainter painter(control);
                painter.fillRect(static_cast<QPaintEvent *>(event)->rect(),
                                 behind->palette().color(behind->backgroundRole()));
            }
        }
        return false;
    }
};

} // namespace

void PaintOnParentBackground(QWidget *control)
{
    control->setAttribute(Qt::WA_OpaquePaintEvent);
    control->installEventFilter(new TParentBackgroundFill(control));
}

void RecountOpaqueChildren(QWidget *shown)
{
    // A change of the widget's own opacity is what makes its ancestors count anew.
    const bool fill = shown->autoFillBackground();
    shown->setAutoFillBackground(!fill);
    shown->setAutoFillBackground(fill);
}
