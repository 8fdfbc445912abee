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
    void settingsRoundTrip();
    void damagedEntriesAreSkippedWithOneNote();
};

void TestPricePayments::pastedLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<bool>("month");
    // Excel in a Russian locale copies the cells as it shows them, a tab between.
    QTest::newRow("excel, grouped") << QStringLiteral("15.03.2024\t50 000,00") << "15.03.2024" << "50 000,00" << false;
    QTest::newRow("excel, no-break group") << QStringLiteral("15.03.2024\t50\u00a0000,00") << "15.03.2024" << QStringLiteral("50\u00a0000,00") << false;
    QTest::newRow("excel, currency format") << QStringLiteral("15.03.2024\t50 000,00 ₽") << "15.03.2024" << "50 000,00 ₽" << false;
    QTest::newRow("excel, number column first") << QStringLiteral("1\t15.03.2024\tОплата\t12500") << "15.03.2024" << "12500" << false;
    QTest::newRow("excel, quoted text cell") << QStringLiteral("15.03.2024\t\"50 000,00\"") << "15.03.2024" << "50 000,00" << false;
    QTest::newRow("iso date") << QStringLiteral("2024-03-15\t50000.5") << "2024-03-15" << "50000.5" << false;
    QTest::newRow("sum cell not a sum") << QStringLiteral("15.03.2024\tпятьдесят") << "15.03.2024" << "пятьдесят" << false;
    QTest::newRow("negative, as a statement's debit") << QStringLiteral("15.03.2024\t-5 000,00") << "15.03.2024" << "-5 000,00" << false;
    // A statement copied from a bank's page: the order's number and purpose between.
    QTest::newRow("statement") << QStringLiteral("15.03.2024 П/п № 123 Оплата по договору № 7 от 01.02.2024 50 000,00")
                               << "15.03.2024" << "50 000,00" << false;
    QTest::newRow("statement, roubles") << QStringLiteral("15.03.24 поступление 10 000,00 руб.") << "15.03.24" << "10 000,00 руб." << false;
    QTest::newRow("month charge") << QStringLiteral("03.2024\t1 500,00") << "03.2024" << "1 500,00" << true;
}

void TestPricePayments::pastedLine()
{
    QFETCH(QString, line);
    const TPastedPayments read = ReadPastedPayments(line + QStringLiteral("\r\n"));
    QCOMPARE(read.Rows.size(), std::size_t(1));
    QTEST(read.Rows[0].Date, "date");
    QTEST(read.Rows[0].Sum, "sum");
    QTEST(read.Rows[0].Month, "month");
    QCOMPARE(read.Skipped, 0);
}

void TestPricePayments::linesWithoutADateAreCounted()
{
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
    QTest::newRow("short") << "1.2.2024" << QDate(2024, 2, 1);
    QTest::newRow("two-digit year") << "29.02.24" << QDate(2024, 2, 29);
    QTest::newRow("slashes") << "31/12/2023" << QDate(2023, 12, 31);
    QTest::newRow("iso") << " 2023-12-31 " << QDate(2023, 12, 31);
    QTest::newRow("no such day") << "30.02.2024" << QDate();
    QTest::newRow("not leap") << "29.02.2023" << QDate();
    QTest::newRow("words") << "вчера" << QDate();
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
    model.SetPeriod(QDate(2023, 12, 31), QDate(2024, 12, 31), false);
    QSignalSpy changed(&model, &TPaymentsModel::Changed);
    QCOMPARE(model.Paste(QStringLiteral("20.05.2024\t3 000\n10.02.2024\t1 000\nнет даты\n15.03.2024\t2 000"),
                         TPaymentKind::Payment),
             3);
    QVERIFY(changed.count() >= 1);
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
    QVERIFY(model.setData(model.index(typed, TPaymentsModel::SumColumn), QStringLiteral("500"), Qt::EditRole));
    QCOMPARE(model.Rows().back().Sum, QStringLiteral("500"));
    // Its date moves it into place, and a view's current cell moves with it.
    QPersistentModelIndex current(model.index(typed, TPaymentsModel::DateColumn));
    QVERIFY(model.setData(current, QStringLiteral("01.03.2024"), Qt::EditRole));
    QCOMPARE(dates(), (QStringList{"10.02.2024", "01.03.2024", "15.03.2024", "20.05.2024"}));
    QCOMPARE(current.row(), 1);
    QCOMPARE(model.Checked()[1].Digits, QStringLiteral("500"));
    // A kind chosen in its cell.
    QVERIFY(model.setData(model.index(1, TPaymentsModel::KindColumn), int(TPaymentKind::Addition), Qt::EditRole));
    QCOMPARE(model.Rows()[1].Kind, TPaymentKind::Addition);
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
    QTest::newRow("last day counts") << "31.12.2024" << "1" << "";
    QTest::newRow("on the due date") << "31.12.2023" << "1" << "не позже срока оплаты";
    QTest::newRow("after the computation day") << "01.01.2025" << "1" << "после даты расчёта";
    QTest::newRow("no such day") << "31.02.2024" << "1" << "не дата";
    QTest::newRow("no date") << "" << "1" << "нет даты";
    QTest::newRow("not a sum") << "15.03.2024" << "50 тысяч" << "не читается как сумма";
    QTest::newRow("negative") << "15.03.2024" << "-500" << "со знаком минус";
    QTest::newRow("zero") << "15.03.2024" << "0,00" << "равна нулю";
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
    const QString spoken = model.data(check, Qt::AccessibleTextRole).toString();
    if (fault.isEmpty()) {
        QVERIFY2(checked.Fault.isEmpty(), qPrintable(checked.Fault));
        QVERIFY(!checked.Digits.isEmpty());
        QCOMPARE(spoken, QStringLiteral("Проверка: верно"));
        QCOMPARE(model.Faults(), 0);
    } else {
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
    model.SetRows({{TPaymentKind::Payment, QStringLiteral("15.03.2025"), QStringLiteral("100")},
                   {TPaymentKind::Charge, QStringLiteral("03.2024"), QStringLiteral("100")}});
    model.SetPeriod(QDate(2023, 12, 31), QDate(2024, 12, 31), false);
    // In order of date: the month's charge, then the payment.
    QVERIFY(model.Checked()[0].Fault.contains(QStringLiteral("только в расчёте пеней ЖКУ")));
    QVERIFY(model.Checked()[1].Fault.contains(QStringLiteral("после даты расчёта")));
    // The computation day moved on, and housing: the month charge goes in.
    model.SetPeriod(QDate(), QDate(2025, 12, 31), true);
    QCOMPARE(model.Faults(), 0);
    QCOMPARE(model.Checked()[0].Date, QDate(2024, 3, 1));
    QCOMPARE(model.Checked()[1].Date, QDate(2025, 3, 15));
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
    in.RateHeldTo = QStringLiteral("15.01.2027");
    in.Rates = QStringLiteral("01.11.2026\t14,00\n15.12.2026\t13,50");
    in.Payments = {{TPaymentKind::Payment, QStringLiteral("15.03.2024"), QStringLiteral("50 000|00")},
                   {TPaymentKind::Addition, QStringLiteral("01.04.2024"), QStringLiteral("10 000")}};
    in.Claimant = QStringLiteral("ООО «Ромашка»");
    {
        TMemIniFile file(path);
        for (const auto &[key, value] : PriceSettings::Values(in, 5))
            file.WriteString(PriceSettings::Section, key, value);
        file.UpdateFile();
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
    QCOMPARE(out.Rates, in.Rates);
    QCOMPARE(out.Claimant, in.Claimant);
    QCOMPARE(out.Payments.size(), std::size_t(2)); // the emptied third to fifth are not read
    QCOMPARE(out.Payments[0].Sum, QStringLiteral("50 000/00")); // a bar would tear the entry
    QCOMPARE(out.Payments[1].Kind, TPaymentKind::Addition);
}

void TestPricePayments::damagedEntriesAreSkippedWithOneNote()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[ClaimPrice]\nDebt=100000\nKind=loan\nMoratorium2020=maybe\nPayments=3\n"
               "Payment1=payment|15.03.2024|1000\nPayment2=refund|16.03.2024|5\nPayment3=torn\n[Other]\nx=1\n");
    file.close();
    const TStoredPrice stored = PriceSettings::Read(TMemIniFile(path));
    QCOMPARE(stored.Inputs.Debt, QStringLiteral("100000"));
    QCOMPARE(stored.Inputs.Kind, TPriceKind::Interest);
    QCOMPARE(stored.Inputs.Payments.size(), std::size_t(1));
    for (const char *key : {"Kind", "Moratorium2020", "Payment2", "Payment3"})
        QVERIFY2(stored.Damaged.contains(QLatin1String(key)), qPrintable(stored.Damaged));
    QVERIFY(!stored.Damaged.contains(QStringLiteral("Payment1")));
    QCOMPARE(stored.Damaged.count(QStringLiteral("Из файла настроек")), 1);
}

QTEST_MAIN(TestPricePayments)
#include "tst_pricepayments.moc"
