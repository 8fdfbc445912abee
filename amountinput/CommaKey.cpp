/*
 * Turns a typed comma into a point before the line edit sees it, through an event filter that
 * swallows the key and sends another in its place.
 */
#include "amountinput/CommaKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class TCommaKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit || edit->isReadOnly() || key->text() != QLatin1String(","))
            return false;
        QString kept = edit->text();
        if (edit->hasSelectedText())
            kept.remove(edit->selectionStart(), edit->selectedText().size());
        if (kept.contains(QLatin1Char('.')))
            return false;
        // The field handles it as a typed point: undo, caret and notifications as usual.
        QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, key->modifiers(), QStringLiteral("."),
                        key->isAutoRepeat(), key->count());
        // The new key passes this filter too and is let through, because its text is not a comma.
        QCoreApplication::sendEvent(edit, &point);
        return true;
    }
};

} // namespace

void MakeCommaEnterPoint(QLineEdit *edit)
{
    // The edit is the filter's parent, so the filter is deleted with it.
    edit->installEventFilter(new TCommaKey(edit));
}
