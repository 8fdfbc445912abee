// The claim-price window's inputs apart from the window: payments pasted as
// spreadsheets and bank statements copy them, the table's order and row
// checks, and what the settings file keeps of them, a damaged entry included.
#include "pricewindow/DateText.h"
#include "pricewindow/PastedPayments.h"
#include "pricewindow/PaymentsModel.h"
#include "pricewindow/PriceSettings.h"
#include "platform/MemIniFile.h"

#include <QSignalSpy>
#include <QtTest>

// Runs the paste reader, the payments table and the settings code on literal Russian input and
// compares what comes back. The reader splits pasted text into rows whose dates and sums are still
// plain text; the table model sorts such rows and holds a checked result beside each, worked out
// against the period it was given; the settings code turns the inputs into keys and values and
// back. A slot ending in _data fills a table that Qt Test feeds, row by row, to the slot of the
// same name. Each test builds its own model or temporary directory, so their order does not
// matter.
class TestPricePayments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pastedLine_data();
    void pastedLine();
    void linesWithoutADateAreCounted();
    void datesAsTyped_data();
    void datesAsTyped();
    void rowsKeepTheirOrderByDate();
    void eachRowIsChecked_data();
    void eachRowIsChecked();
    void checksFollowThePeriod();
    void housingRowsNameTheirMonthOrDueDate_data();
    void housingRowsNameTheirMonthOrDueDate();
    void aPaymentForAMonthFollowsItsCharge();
    void settingsRoundTrip();
    void damagedEntriesAreSkippedWithOneNote();
};

// Dates and sums are expected as text, because the reader finds the cells and leaves judging them
// to the table. In the "statement" row the first date is the payment's, and the later 01.02.2024,
// though it touches the sum, must not lend its 2024 to 50 000,00.
void TestPricePayments::pastedLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<bool>("month");
    QTest::addColumn<QString>("named"); // a payment's month, a charge's due date
    // Excel in a Russian locale copies the cells as it shows them, a tab between.
    QTest::newRow("excel, grouped") << QStringLiteral("15.03.2024\t50 000,00") << "15.03.2024" << "50 000,00" << false << "";
    // The no-break space stays in the sum, so whatever reads the sum later has to accept it as a
    // group separator.
    QTest::newRow("excel, no-break group") << QStringLiteral("15.03.2024\t50\u00a0000,00") << "15.03.2024" << QStringLiteral("50\u00a0000,00") << false << "";
    QTest::newRow("excel, currency format") << QStringLiteral("15.03.2024\t50 000,00 ₽") << "15.03.2024" << "50 000,00 ₽" << false << "";
    // The leading 1 could pass for a sum and "Оплата" for a cell of interest; the date is found by
    // its form and 12500 is taken from after it.
    QTest::newRow("excel, number column first") << QStringLiteral("1\t15.03.2024\tОплата\t12500") << "15.03.2024" << "12500" << false << "";
    // The quotes around the cell are dropped, unlike the currency sign and the spaces, which stay
    // in the text.
    QTest::newRow("excel, quoted text cell") << QStringLiteral("15.03.2024\t\"50 000,00\"") << "15.03.2024" << "50 000,00" << false << "";
    QTest::newRow("iso date") << QStringLiteral("2024-03-15\t50000.5") << "2024-03-15" << "50000.5" << false << "";
    // With tabs between the cells an unreadable sum still makes a row and is not counted as
    // skipped, so the user sees it in the table with a fault and can correct it.
    QTest::newRow("sum cell not a sum") << QStringLiteral("15.03.2024\tпятьдесят") << "15.03.2024" << "пятьдесят" << false << "";
    // The minus must survive the reading: the table's check rejects a negative sum by its sign,
    // and a lost minus would turn a debit into a valid payment.
    QTest::newRow("negative, as a statement's debit") << QStringLiteral("15.03.2024\t-5 000,00") << "15.03.2024" << "-5 000,00" << false << "";
    // A statement copied from a bank's page: the order's number and purpose between.
    QTest::newRow("statement") << QStringLiteral("15.03.2024 П/п № 123 Оплата по договору № 7 от 01.02.2024 50 000,00")
                               << "15.03.2024" << "50 000,00" << false << "";
    // The two-digit year is passed on as written, not widened to 2024, and the trailing "руб."
    // stays with the sum.
    QTest::newRow("statement, roubles") << QStringLiteral("15.03.24 поступление 10 000,00 руб.") << "15.03.24" << "10 000,00 руб." << false << "";
    // A month standing where the date belongs sets the month flag and goes in the date field; the
    // named field stays empty, since here it would hold a due date.
    QTest::newRow("month charge") << QStringLiteral("03.2024\t1 500,00") << "03.2024" << "1 500,00" << true << "";
    // The month a statement's line names, out of the words before the sum is taken.
    QTest::newRow("statement, month by name")
        << QStringLiteral("15.04.2024 Оплата ЖКУ за март 2024 г. л/с 1234 1 500,00") << "15.04.2024" << "1 500,00" << false << "03.2024";
    QTest::newRow("statement, month by figures")
        << QStringLiteral("15.04.2024 Оплата ЖКУ за 03.2024 1 500,00") << "15.04.2024" << "1 500,00" << false << "03.2024";
    // The hard case for cutting the month out first: 150 has three digits like a thousands group,
    // so "2024 150,00" left whole could pass for one grouped number. The sum must come out as
    // 150,00.
    QTest::newRow("statement, bare month next to the sum")
        << QStringLiteral("15.04.2024 Оплата 03.2024 150,00") << "15.04.2024" << "150,00" << false << "03.2024";
    // A slash in the month is accepted and comes back as a dot: 03/2024 gives 03.2024.
    QTest::newRow("excel, month cell") << QStringLiteral("15.04.2024\t03/2024\t1 500,00") << "15.04.2024" << "1 500,00" << false << "03.2024";
    QTest::newRow("a day in words is no month")
        << QStringLiteral("15.04.2024 Оплата по счёту от 15 марта 2024 1 500,00") << "15.04.2024" << "1 500,00" << false << "";
    // 01.03.2024 contains 03.2024 as its tail, so a month may be matched just where no day stands
    // before it.
    QTest::newRow("a full date is no month")
        << QStringLiteral("15.04.2024 Оплата по счёту от 01.03.2024 1 500,00") << "15.04.2024" << "1 500,00" << false << "";
    // With two candidates the reader does not choose: the row is kept with its whole sum and no
    // month, and pastedLine expects it to be counted in SeveralMonths.
    QTest::newRow("two months: none taken")
        << QStringLiteral("15.04.2024 Оплата за 02.2024 и 03.2024 3 000,00") << "15.04.2024" << "3 000,00" << false << "";
    // For a month's charge a date after the sum is its due date, so the sum here is the middle
    // cell and not the last one.
    QTest::newRow("month charge with its due date")
        << QStringLiteral("02.2026\t1 500,00\t16.03.2026") << "02.2026" << "1 500,00" << true << "16.03.2026";
}

void TestPricePayments::pastedLine()
{
    QFETCH(QString, line);
    // The line end added here must neither make a second row, nor count as a skipped line, nor
    // leave a carriage return on the last cell.
    const TPastedPayments read = ReadPastedPayments(line + QStringLiteral("\r\n"));
    // A failed QCOMPARE returns from the test, so Rows[0] below is not reached unless there is
    // exactly one row.
    QCOMPARE(read.Rows.size(), std::size_t(1));
    QTEST(read.Rows[0].Date, "date");
    QTEST(read.Rows[0].Sum, "sum");
    QTEST(read.Rows[0].Month, "month");
    QTEST(read.Rows[0].For, "named");
    QCOMPARE(read.Skipped, 0);
    // The expected count hangs on the data row's name. Renaming "two months: none taken" in one
    // place alone would make this comparison expect 0 and fail.
    QCOMPARE(read.SeveralMonths, QTest::currentDataTag() == QByteArray("two months: none taken") ? 1 : 0);
}

void TestPricePayments::linesWithoutADateAreCounted()
{
    // Six lines with mixed ends: the heading and "Итого" hold text but no date and count as
    // skipped, the empty line and the line of spaces do not, and the last row needs no line end.
    // That gives 2 rows and 2 skipped.
    const TPastedPayments read = ReadPastedPayments(
        QStringLiteral("Дата\tСумма\n15.03.2024\t1 000\n\n   \nИтого\t1 000\r\n16.03.2024\t2 000"));
    QCOMPARE(read.Rows.size(), std::size_t(2));
    QCOMPARE(read.Skipped, 2);
}

void TestPricePayments::datesAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("dotted") << "31.12.2023" << QDate(2023, 12, 31);
    // The day comes first: 1.2.2024 is 1 February, not 2 January.
    QTest::newRow("short") << "1.2.2024" << QDate(2024, 2, 1);
    // The year 24 is taken as 2024, a leap year, so 29 February exists; the "not leap" row has the
    // same day in 2023 and fails.
    QTest::newRow("two-digit year") << "29.02.24" << QDate(2024, 2, 29);
    QTest::newRow("slashes") << "31/12/2023" << QDate(2023, 12, 31);
    QTest::newRow("iso") << " 2023-12-31 " << QDate(2023, 12, 31);
    // A date that cannot be read comes back as a null QDate, which compares equal to QDate(). The
    // day is not moved on to 1 March.
    QTest::newRow("no such day") << "30.02.2024" << QDate();
    QTest::newRow("not leap") << "29.02.2023" << QDate();
    QTest::newRow("words") << "вчера" << QDate();
    // A bare month is refused here and not read as its first day; the table accepts months
    // separately, for charges.
    QTest::newRow("a month only") << "03.2024" << QDate();
}

void TestPricePayments::datesAsTyped()
{
    QFETCH(QString, text);
    QTEST(ReadDateText(text), "date");
}

void TestPricePayments::rowsKeepTheirOrderByDate()
{
    TPaymentsModel model;
    // Due date, computation day, and whether this is a housing calculation. The checks need the
    // period, though the order of the rows does not.
    model.SetPeriod(QDate(2023, 12, 31), QDate(2024, 12, 31), false);
    QSignalSpy changed(&model, &TPaymentsModel::Changed);
    // Paste returns the number of rows it took: four lines go in, the one without a date is left
    // out, and the rest are sorted although they were pasted out of order.
    QCOMPARE(model.Paste(QStringLiteral("20.05.2024\t3 000\n10.02.2024\t1 000\nнет даты\n15.03.2024\t2 000"),
                         TPaymentKind::Payment),
             3);
    // A lower bound, so the model is free to signal once for the whole paste or more often.
    QVERIFY(changed.count() >= 1);
    // Reads the rows afresh at each call, so the same lambda shows the order after each edit
    // below.
    const auto dates = [&] {
        QStringList d;
        for (const TPaymentRow &row : model.Rows())
            d << row.Date;
        return d;
    };
    QCOMPARE(dates(), (QStringList{"10.02.2024", "15.03.2024", "20.05.2024"}));
    // A row being typed stays at the end until it has a date.
    const int typed = model.AddEmpty(TPaymentKind::Payment);
    QCOMPARE(typed, 3);
    // The sum is typed while the row has no date, and the row must stay last; the next line looks
    // for it there.
    QVERIFY(model.setData(model.index(typed, TPaymentsModel::SumColumn), QStringLiteral("500"), Qt::EditRole));
    QCOMPARE(model.Rows().back().Sum, QStringLiteral("500"));
    // Its date moves it into place, and a view's current cell moves with it.
    QPersistentModelIndex current(model.index(typed, TPaymentsModel::DateColumn));
    QVERIFY(model.setData(current, QStringLiteral("01.03.2024"), Qt::EditRole));
    QCOMPARE(dates(), (QStringList{"10.02.2024", "01.03.2024", "15.03.2024", "20.05.2024"}));
    // The row went from 3 to 1. A persistent index follows when the model announces the move; a
    // plain QModelIndex would still say 3, and a view would be left editing another payment.
    QCOMPARE(current.row(), 1);
    // Checked() runs parallel to Rows(), so after the move the result for 500 has to be at index 1
    // as well.
    QCOMPARE(model.Checked()[1].Digits, QStringLiteral("500"));
    // A kind chosen in its cell.
    QVERIFY(model.setData(model.index(1, TPaymentsModel::KindColumn), int(TPaymentKind::Addition), Qt::EditRole));
    QCOMPARE(model.Rows()[1].Kind, TPaymentKind::Addition);
    // The cell is set with the enum's number but shows words, so what a view edits and what it
    // displays differ in this column.
    QCOMPARE(model.data(model.index(1, TPaymentsModel::KindColumn), Qt::DisplayRole).toString(), QStringLiteral("увеличение долга"));
    model.RemoveRow(0);
    QCOMPARE(dates(), (QStringList{"01.03.2024", "15.03.2024", "20.05.2024"}));
}

void TestPricePayments::eachRowIsChecked_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("fault"); // a part of it; empty: the row goes in
    QTest::newRow("good") << "15.03.2024" << "50 000,00 руб." << "";
    // The period is open at its start and closed at its end: with a due date of 31.12.2023 and a
    // computation day of 31.12.2024, payments from 01.01.2024 to 31.12.2024 go in. This row and
    // the next two stand on those edges.
    QTest::newRow("last day counts") << "31.12.2024" << "1" << "";
    QTest::newRow("on the due date") << "31.12.2023" << "1" << "не позже срока оплаты";
    QTest::newRow("after the computation day") << "01.01.2025" << "1" << "после даты расчёта";
    // Text that is no date and an empty cell get different faults, as the next row shows; the sums
    // make the same distinction below.
    QTest::newRow("no such day") << "31.02.2024" << "1" << "не дата";
    QTest::newRow("no date") << "" << "1" << "нет даты";
    QTest::newRow("not a sum") << "15.03.2024" << "50 тысяч" << "не читается как сумма";
    QTest::newRow("negative") << "15.03.2024" << "-500" << "со знаком минус";
    QTest::newRow("zero") << "15.03.2024" << "0,00" << "равна нулю";
    // A sum of spaces alone counts as not given, rather than as unreadable.
    QTest::newRow("no sum") << "15.03.2024" << " " << "нет суммы";
}

void TestPricePayments::eachRowIsChecked()
{
    QFETCH(QString, date);
    QFETCH(QString, sum);
    QFETCH(QString, fault);
    TPaymentsModel model;
    model.SetPeriod(QDate(2023, 12, 31), QDate(2024, 12, 31), false);
    model.SetRows({{TPaymentKind::Payment, date, sum}});
    const TCheckedPayment &checked = model.Checked().front();
    const QModelIndex check = model.index(0, TPaymentsModel::CheckColumn);
    // The accessible text carries the column's name before the verdict, since a screen reader's
    // user hears the cell without seeing its heading.
    const QString spoken = model.data(check, Qt::AccessibleTextRole).toString();
    if (fault.isEmpty()) {
        QVERIFY2(checked.Fault.isEmpty(), qPrintable(checked.Fault));
        QVERIFY(!checked.Digits.isEmpty());
        QCOMPARE(spoken, QStringLiteral("Проверка: верно"));
        QCOMPARE(model.Faults(), 0);
    } else {
        // The fault is matched by a part of it, so its wording may grow around that part without
        // breaking the test.
        QVERIFY2(checked.Fault.contains(fault), qPrintable(checked.Fault));
        // The row says so on screen, in its tooltip and to a screen reader.
        QCOMPARE(model.data(check, Qt::DisplayRole).toString(), checked.Fault);
        QCOMPARE(model.data(check, Qt::ToolTipRole).toString(), checked.Fault);
        QVERIFY2(spoken.startsWith(QStringLiteral("Проверка: ")) && spoken.contains(fault), qPrintable(spoken));
        QCOMPARE(model.Faults(), 1);
    }
}

void TestPricePayments::checksFollowThePeriod()
{
    TPaymentsModel model;
    // The rows go in before any period is set, so the faults below appear only if SetPeriod checks
    // the rows already in the table again.
    model.SetRows({{TPaymentKind::Payment, QStringLiteral("15.03.2025"), QStringLiteral("100")},
                   {TPaymentKind::Charge, QStringLiteral("03.2024"), QStringLiteral("100")}});
    model.SetPeriod(QDate(2023, 12, 31), QDate(2024, 12, 31), false);
    // In order of date: the month's charge, then the payment.
    QVERIFY(model.Checked()[0].Fault.contains(QStringLiteral("только в расчёте пеней ЖКУ")));
    QVERIFY(model.Checked()[1].Fault.contains(QStringLiteral("после даты расчёта")));
    // The computation day moved on, and housing: the month charge goes in.
    model.SetPeriod(QDate(), QDate(2025, 12, 31), true);
    QCOMPARE(model.Faults(), 0);
    // A month's charge is placed on the first of its month: 03.2024 becomes 01.03.2024. That is
    // also why it sorts ahead of the payment.
    QCOMPARE(model.Checked()[0].Date, QDate(2024, 3, 1));
    QCOMPARE(model.Checked()[1].Date, QDate(2025, 3, 15));
}

void TestPricePayments::housingRowsNameTheirMonthOrDueDate_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QDate>("month"); // what the payment's check took
    QTest::addColumn<QDate>("due");   // what the charge's check took
    QTest::addColumn<QString>("fault");
    // The kind travels through the data table as an int, a type Qt's meta-type system already
    // knows, and is cast back when the row is built.
    const int payment = int(TPaymentKind::Payment), charge = int(TPaymentKind::Charge);
    // The table also holds a charge for 03.2024.
    QTest::newRow("payment, none named") << payment << "" << QDate() << QDate() << "";
    QTest::newRow("payment, figures") << payment << "03.2024" << QDate(2024, 3, 1) << QDate() << "";
    QTest::newRow("payment, as a statement says it") << payment << "за март 2024 г." << QDate(2024, 3, 1) << QDate() << "";
    QTest::newRow("payment, a day in place of the month") << payment << "15.03.2024" << QDate() << QDate() << "не месяц";
    // The month is recognised and kept in the result even though the row is at fault; the fault is
    // that no charge in the table has that month.
    QTest::newRow("payment, a month with no charge") << payment << "04.2024" << QDate(2024, 4, 1) << QDate() << "нет начисления в таблице";
    QTest::newRow("charge, its due date") << charge << "20.04.2024" << QDate() << QDate(2024, 4, 20) << "";
    QTest::newRow("charge, «срок» before it") << charge << "срок 20.04.2024" << QDate() << QDate(2024, 4, 20) << "";
    // The same column means a month for a payment and a day for a charge, so each kind must refuse
    // the other's form.
    QTest::newRow("charge, a month in place of the day") << charge << "04.2024" << QDate() << QDate() << "не дата";
}

void TestPricePayments::housingRowsNameTheirMonthOrDueDate()
{
    QFETCH(int, kind);
    QFETCH(QString, named);
    QFETCH(QString, fault);
    TPaymentsModel model;
    model.SetPeriod(QDate(), QDate(2024, 12, 31), true);
    // The row under test is dated after the charge, so it is the second.
    model.SetRows({{TPaymentKind::Charge, QStringLiteral("03.2024"), QStringLiteral("1 500")},
                   {TPaymentKind(kind), kind == int(TPaymentKind::Charge) ? QStringLiteral("04.2024") : QStringLiteral("15.04.2024"),
                    QStringLiteral("1 500"), named}});
    const TCheckedPayment &checked = model.Checked()[1];
    // The column keeps and shows the words as typed, such as "за март 2024 г."; the month read
    // from them lives in the checked result.
    QCOMPARE(model.Rows()[1].For, named);
    QCOMPARE(model.data(model.index(1, TPaymentsModel::ForColumn), Qt::DisplayRole).toString(), named);
    QTEST(checked.Month, "month");
    QTEST(checked.Due, "due");
    if (fault.isEmpty())
        QVERIFY2(checked.Fault.isEmpty(), qPrintable(checked.Fault));
    else
        QVERIFY2(checked.Fault.contains(fault), qPrintable(checked.Fault));
    // Outside housing the column means nothing: the row is checked as if it were empty.
    model.SetPeriod(QDate(2023, 12, 31), QDate(2024, 12, 31), false);
    // The row is compared with a twin whose column is cleared, not with an empty fault, because a
    // month's charge has a fault of its own outside housing. The copy leaves the first model's
    // rows untouched.
    std::vector<TPaymentRow> bare = model.Rows();
    bare[1].For.clear();
    TPaymentsModel without;
    without.SetPeriod(QDate(2023, 12, 31), QDate(2024, 12, 31), false);
    without.SetRows(bare);
    QCOMPARE(model.Checked()[1].Fault, without.Checked()[1].Fault);
    QVERIFY(!model.Checked()[1].Month.isValid() && !model.Checked()[1].Due.isValid());
}

void TestPricePayments::aPaymentForAMonthFollowsItsCharge()
{
    TPaymentsModel model;
    model.SetPeriod(QDate(), QDate(2024, 12, 31), true);
    model.SetRows({{TPaymentKind::Payment, QStringLiteral("15.05.2024"), QStringLiteral("1 500"), QStringLiteral("04.2024")}});
    QVERIFY(model.Checked()[0].Fault.contains(QStringLiteral("нет начисления")));
    // The charge typed in: the payment goes in; its month retyped wrong, the charge's row says so and the payment again.
    const int row = model.AddEmpty(TPaymentKind::Charge);
    // The sum is entered before the date because the date moves the row: from index 1 it goes to
    // 0, as 04.2024 sorts before 15.05.2024, and the index kept in row would then point at the
    // payment.
    QVERIFY(model.setData(model.index(row, TPaymentsModel::SumColumn), QStringLiteral("1 500"), Qt::EditRole));
    QVERIFY(model.setData(model.index(row, TPaymentsModel::DateColumn), QStringLiteral("04.2024"), Qt::EditRole));
    QCOMPARE(model.Rows()[0].Kind, TPaymentKind::Charge);
    QCOMPARE(model.Faults(), 0);
    // A letter stands in for the zero. The charge can no longer be placed by date and drops to the
    // end, where the next edit finds it at index 1, and the payment has lost its month: two faults
    // from one typing error.
    QVERIFY(model.setData(model.index(0, TPaymentsModel::DateColumn), QStringLiteral("4.2o24"), Qt::EditRole));
    QCOMPARE(model.Faults(), 2);
    QVERIFY(model.setData(model.index(1, TPaymentsModel::DateColumn), QStringLiteral("04.2024"), Qt::EditRole));
    QCOMPARE(model.Faults(), 0);
    // The charge taken out: the payment has nothing to pay.
    model.RemoveRow(0);
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(model.Checked()[0].Fault.contains(QStringLiteral("нет начисления")));
}

void TestPricePayments::settingsRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings"));
    TPriceInputs in;
    in.Debt = QStringLiteral("250 000 руб.");
    in.Due = QStringLiteral("31.12.2023");
    in.Kind = TPriceKind::Penalty;
    in.PenaltyRate = QStringLiteral("1/300");
    in.PenaltyUnit = TPenaltyUnit::KeyRateShare;
    in.Cap = QStringLiteral("10");
    in.CapIsShare = true;
    in.MoratoriumOptOut = true;
    in.After2026 = THousingRuleAfter2026::General;
    in.RateHeldTo = QStringLiteral("15.01.2027");
    // The rates are one text with a tab and a line break inside, yet must come back unchanged from
    // a file that keeps each value on one line.
    in.Rates = QStringLiteral("01.11.2026\t14,00\n15.12.2026\t13,50");
    in.Payments = {{TPaymentKind::Payment, QStringLiteral("15.03.2024"), QStringLiteral("50 000|00")},
                   {TPaymentKind::Addition, QStringLiteral("01.04.2024"), QStringLiteral("10 000")},
                   {TPaymentKind::Payment, QStringLiteral("02.04.2024"), QStringLiteral("1 000"), QStringLiteral("за март 2024")}};
    in.Claimant = QStringLiteral("ООО «Ромашка»");
    {
        TMemIniFile file(path);
        for (const auto &[key, value] : PriceSettings::Values(in, 5))
            file.WriteString(PriceSettings::Section, key, value);
        // TMemIniFile holds its changes in memory until UpdateFile, and both the raw read and
        // PriceSettings::Read below open the file from disk.
        file.UpdateFile();
    }
    {
        // A row naming nothing is written as before, so that an older program still reads it.
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray text = raw.readAll();
        // The entry ends right after the sum, with no bar for the empty last field. The file is
        // opened without text conversion, so the line end is compared as written.
        QVERIFY2(text.contains("Payment2=addition|01.04.2024|10 000\n"), text.constData());
    }
    const TStoredPrice stored = PriceSettings::Read(TMemIniFile(path));
    QCOMPARE(stored.Damaged, QString());
    const TPriceInputs &out = stored.Inputs;
    QCOMPARE(out.Debt, in.Debt);
    QCOMPARE(out.Kind, TPriceKind::Penalty);
    QCOMPARE(out.PenaltyUnit, TPenaltyUnit::KeyRateShare);
    QCOMPARE(out.Cap, in.Cap);
    QVERIFY(out.CapIsShare && out.MoratoriumOptOut && !out.Moratorium2020);
    QCOMPARE(out.RateHeldTo, in.RateHeldTo);
    QCOMPARE(out.After2026, THousingRuleAfter2026::General);
    QCOMPARE(out.Rates, in.Rates);
    QCOMPARE(out.Claimant, in.Claimant);
    QCOMPARE(out.Payments.size(), std::size_t(3)); // the emptied fourth and fifth are not read
    QCOMPARE(out.Payments[0].Sum, QStringLiteral("50 000/00")); // a bar would tear the entry
    QCOMPARE(out.Payments[1].Kind, TPaymentKind::Addition);
    QCOMPARE(out.Payments[1].For, QString());
    QCOMPARE(out.Payments[2].For, QStringLiteral("за март 2024"));
}

void TestPricePayments::damagedEntriesAreSkippedWithOneNote()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Three settings have values outside their choices, Payment2 has an unknown kind, Payment3
    // lacks its separators, and a foreign section follows. Debt and Payment1 are sound and must
    // survive their neighbours.
    file.write("[ClaimPrice]\nDebt=100000\nKind=loan\nMoratorium2020=maybe\nHousingAfter2026=guess\nPayments=3\n"
               "Payment1=payment|15.03.2024|1000\nPayment2=refund|16.03.2024|5\nPayment3=torn\n[Other]\nx=1\n");
    file.close();
    const TStoredPrice stored = PriceSettings::Read(TMemIniFile(path));
    QCOMPARE(stored.Inputs.Debt, QStringLiteral("100000"));
    // An unknown word falls back to the default kind instead of stopping the read, just as
    // After2026 falls back to NotGiven below.
    QCOMPARE(stored.Inputs.Kind, TPriceKind::Interest);
    QCOMPARE(stored.Inputs.Payments.size(), std::size_t(1));
    QCOMPARE(stored.Inputs.After2026, THousingRuleAfter2026::NotGiven);
    for (const char *key : {"Kind", "Moratorium2020", "HousingAfter2026", "Payment2", "Payment3"})
        QVERIFY2(stored.Damaged.contains(QLatin1String(key)), qPrintable(stored.Damaged));
    QVERIFY(!stored.Damaged.contains(QStringLiteral("Payment1")));
    // The opening words occur once although five keys are named, so the user gets one message
    // listing them all.
    QCOMPARE(stored.Damaged.count(QStringLiteral("Из файла настроек")), 1);
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here as
// well, after the class.
QTEST_MAIN(TestPricePayments)
#include "tst_pricepayments.moc"
