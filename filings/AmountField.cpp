/*
 * Keeps a line edit's text to a plain amount while it is typed: whatever the filter would change
 * is written back, and the caller hears only of text that needed no rewriting.
 */
#include "filings/AmountField.h"

#include "amountinput/AmountFilter.h"
#include "amountinput/CommaKey.h"
#include "controls/ErrorBox.h"

#include <QLineEdit>

void MakeAmountField(QLineEdit *edit, std::function<void()> edited)
{
    MakeCommaEnterPoint(edit);
    QObject::connect(edit, &QLineEdit::textChanged, edit, Guarded(edit, [edit, edited = std::move(edited)] {
                         const QString text = edit->text();
                         const TKeptAmount kept = KeepAmount(text, edit->cursorPosition());
                         if (kept.Text == text) {
                             edited();
                             return;
                         }
                         // The rewrite notifies this handler again, with the kept text.
                         edit->setText(kept.Text);
                         // setText() moves the cursor to the end, so the filtered position is
                         // restored last.
                         edit->setCursorPosition(int(kept.Caret));
                     }));
}
