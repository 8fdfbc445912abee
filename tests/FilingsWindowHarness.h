#pragma once
// The filings window opened from the real main window (TMainWindowHarness),
// with the steps its tests share: typing any text (Cyrillic included) as key
// presses, searching, and adding a filing with Enter as a user does.

#include "MainWindowHarness.h"

#include "filings/FilingsOpener.h"
#include "filings/StatementRow.h"
#include "filings/uFilings.h"

#include <QLineEdit>

class TFilingsWindowHarness : public TMainWindowHarness {
protected:
    // Presses the main window's button; the window that came, or nullptr.
    TfrmFilings *OpenFilings()
    {
        QTest::mouseClick(find<QPushButton>("btnFilings"), Qt::LeftButton);
        filings = OpenedFilingsWindow(window.get());
        // A dialog counts as active with its owner before the system has
        // activated it; the focus moves only then.
        if (filings && !QTest::qWaitFor([this] { return QApplication::activeWindow() == filings; }))
            qWarning("the filings window did not become active");
        return filings;
    }

    template <class T = QWidget> T *in(const char *name)
    {
        T *control = filings->findChild<T *>(QString::fromLatin1(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }

    // One key press per character; QTest's own typing takes ASCII only.
    static void Type(QWidget *widget, const QString &text)
    {
        for (const QChar c : text) {
            const auto key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
        }
    }

    void Search(const QString &query)
    {
        auto *field = in<QLineEdit>("edtSearch");
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        Type(field, query);
    }

    // Enter in the search adds the first match; the amount is typed into the new row.
    TStatementRow *Add(const QString &query, const QString &amount = QString())
    {
        Search(query);
        const qsizetype before = filings->Rows().size();
        QTest::keyClick(in<QLineEdit>("edtSearch"), Qt::Key_Return);
        if (filings->Rows().size() != before + 1)
            return nullptr;
        TStatementRow *row = filings->Rows().last();
        if (!amount.isEmpty())
            Type(row->AmountField(), amount);
        return row;
    }

    TfrmFilings *filings = nullptr;
};
