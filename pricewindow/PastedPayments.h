#pragma once
// Payments pasted from a spreadsheet or a bank statement: a date and a sum on
// each line. A spreadsheet copies its cells with tabs between them and the
// figures as it shows them («50 000,00», «50 000,00 ₽», «2024-03-15»); a
// statement copied from a bank's page or PDF has words between the two (the
// order's number, the purpose) and the sum last; one month named among them
// («за март 2024», «03.2024») is the month the payment pays. A line that
// starts with a month and a sum («03.2024\t1 500,00») is a month's charge, a
// day on it the charge's own due date. Lines with no date, a header among
// them, are left out and counted; a line with a date whose sum does not read
// keeps the text, so that its row can say what is wrong with it.

#include <QString>

#include <vector>

struct TPastedPayment {
    QString Date; // as written on the line
    QString Sum;  // the cell or the words taken as the sum; may not be a sum
    bool Month = false; // a month («03.2024») in place of a day: a month's charge
    QString For;        // a payment: the month it names («03.2024»); a charge: its due date as written
};

struct TPastedPayments {
    std::vector<TPastedPayment> Rows;
    int Skipped = 0; // non-empty lines without a date
    int SeveralMonths = 0; // payments naming more than one month: none is taken
};

TPastedPayments ReadPastedPayments(const QString &text);
