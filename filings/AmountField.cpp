/*
 * Hooks a handler to a line edit that cuts away whatever lies outside the matched amount and
 * reports the text once it is settled.
 */
#include "filings/AmountField.h"

#include "amountinput/AmountFilter.h"
#include "amountinput/CommaKey.h"

#include <QLineEdit>

void MakeAmountField(QLineEdit *edit, std::function<void()> edited)
{
    MakeCommaEnterPoint(edit);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, edited = std::move(edited)] {
        const QString text = edit->text();
        const TAmountMatch match = FindAmount(text);
        if (match.Start == 0 && match.Length == text.size()) {
            edited();
            return;
        }
        // The rewrite notifies this handler again, with the kept text.
        const int caret = edit->cursorPosition();
        edit->setText(text.mid(match.Start, match.Length));
        // setText leaves the caret at the end, so it is put back: in "ab12.5" a caret at 5 moves
        // to 3.
        edit->setCursorPosition(int(qBound<qsizetype>(0, caret - match.Start, match.Length)));
    });
}
