// A batch row read from an office's cells: the words beside the ids, a plain
// amount with its filing from the command line or its own column, the amount
// as spreadsheets write it; a cell not read named with its row, its column as
// the header writes it and what it may hold; a zero or empty amount refused.

#include "batch/BatchRow.h"

#include <QTest>

namespace {

struct TCase {
    std::vector<QString> Header;
    TBatchDefaults Defaults;
};

// The duty of a row, or its message.
QString DutyOf(const TBatchRowReader &reader, const TBatchRowCells &cells, long row = 7)
{
    // Folds three outcomes into one string: the reader's message when the row cannot be read, the
    // duty in roubles, or «not computed» when the row is read but the statement has no result. The
    // default row of 7 is the number that the expected messages name.
    TStatementRequest request;
    const std::string problem = reader.Read(cells, row, request);
    if (!problem.empty())
        return QString::fromStdString(problem);
    const TStatement statement = ComputeStatement(request);
    return statement.Computed() ? QString::number(statement.Roubles) : QStringLiteral("not computed");
}

} // namespace

class TestBatchRow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void amountRows_data();
    void amountRows();
    void demandsInRussian();
    void headerProblems_data();
    void headerProblems();
};

void TestBatchRow::amountRows_data()
{
    QTest::addColumn<QString>("court");
    QTest::addColumn<QString>("payer");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("filing");
    QTest::addColumn<QString>("expected"); // the duty, or a piece of the message
    // A magistrate's court order: half the claim's duty (law-filings F6).
    QTest::newRow("order, F6") << "мировой судья" << "организация" << "333 304" << "приказ" << "5416";
    // An empty filing cell takes the default that amountRows sets, a court order, so this row
    // gives the same 2000 as an order written out.
    QTest::newRow("currency cell") << "Мировой" << "Юрлицо" << "45 000,00 ₽" << "" << "2000";
    QTest::newRow("р. written close") << "мировой" << "ИП" << "45000р." << "" << "2000";
    QTest::newRow("no-break spaces and руб.") << "районный" << "физлицо" << "250\u00A0000,00 руб." << "иск" << "8500";
    QTest::newRow("number cell as a workbook gives it") << "общей юрисдикции" << "физическое лицо" << "1234.56" << "иск" << "4000";
    QTest::newRow("arbitration order has its minimum") << "Арбитражный" << "организация" << "120000" << "судебный приказ" << "8000";
    // The amount may be empty because this filing is not reckoned from a sum; «empty is refused»
    // below has the same empty cell with a filing that needs one.
    QTest::newRow("a filing without a sum") << "мировой" << "организация" << "" << "неимущественное" << "20000";
    QTest::newRow("empty cells take the defaults") << "" << "" << "100000" << "" << "2000";
    QTest::newRow("zero is refused") << "мировой" << "организация" << "0,00" << "" << "строка 7, столбец «Сумма долга»: сумма «0,00» равна нулю";
    QTest::newRow("empty is refused") << "мировой" << "организация" << "" << "" << "строка 7, столбец «Сумма долга»: пусто";
    QTest::newRow("bad amount") << "мировой" << "организация" << "сорок тысяч" << "" << "не прочитана сумма «сорок тысяч»; пишут 45000";
    QTest::newRow("negative") << "мировой" << "организация" << "-5000" << "" << "меньше нуля";
    QTest::newRow("unknown court") << "мирвой" << "организация" << "100" << "" << "строка 7, столбец «Суд»: неизвестный суд «мирвой»; пишут «общей юрисдикции», «мировой судья»";
    QTest::newRow("unknown payer") << "мировой" << "ООО" << "100" << "" << "строка 7, столбец «Плательщик»: неизвестный плательщик «ООО»; пишут «физическое лицо»";
    QTest::newRow("unknown filing") << "мировой" << "ИП" << "100" << "заявка" << "строка 7, столбец «Обращение»: обращения «заявка» нет в суде общей юрисдикции; пишут «иск», «приказ»";
    // The filing is a known word, but the row's court decides which filings it may name, so the
    // message speaks of the court and not of the spelling.
    QTest::newRow("filing of the other court") << "мировой" << "ИП" << "100" << "банкротство" << "обращения «банкротство» нет в суде общей юрисдикции";
    QTest::newRow("an amount where none is taken") << "мировой" << "ИП" << "100" << "развод" << "у обращения «развод» суммы не бывает";
}

void TestBatchRow::amountRows()
{
    QFETCH(QString, court);
    QFETCH(QString, payer);
    QFETCH(QString, amount);
    QFETCH(QString, filing);
    QFETCH(QString, expected);
    // «Сумма долга» is taken as the amount column although it is more than the bare word «сумма»,
    // and «Должник» is a column without a role. The messages quote these spellings, so a change
    // here changes the expected texts.
    const std::vector<QString> header{QStringLiteral("Должник"), QStringLiteral("Суд"), QStringLiteral("Плательщик"),
                                      QStringLiteral("Сумма долга"), QStringLiteral("Обращение")};
    TBatchDefaults defaults;
    defaults.Filing = "order";
    const TBatchRowReader reader(FindBatchColumns(header), header, defaults);
    QCOMPARE(QString::fromStdString(reader.HeaderProblem()), QString());
    QVERIFY(reader.ByAmount());
    const std::string c = court.toStdString(), p = payer.toStdString(), a = amount.toStdString(), f = filing.toStdString();
    // The cells go by position: court, payer, relief, demands, amount, filing. The two empty ones
    // are the relief and the demands, which this header has no columns for.
    const QString got = DutyOf(reader, {c, p, {}, {}, a, f});
    bool number = false;
    expected.toLongLong(&number);
    // A duty is compared whole, since «2000» is also found inside «20000»; a message is matched by
    // any piece of it.
    if (number)
        QCOMPARE(got, expected);
    else
        QVERIFY2(got.contains(expected), qPrintable(got + QStringLiteral(" / ") + expected));
}

void TestBatchRow::demandsInRussian()
{
    const std::vector<QString> header{QStringLiteral("суд"), QStringLiteral("плательщик"), QStringLiteral("требования")};
    const TBatchRowReader reader(FindBatchColumns(header), header, {});
    // With a demands column the reader takes a list of demands from one cell. Spaces part the
    // demands and also group the digits, so «развод иск=1 200 000,00 руб.» has to come out as two
    // demands and not five.
    QVERIFY(!reader.ByAmount());
    // law-filings F3, F4 and F12 with the office's words.
    QCOMPARE(DutyOf(reader, {"общей юрисдикции", "физлицо", {}, "иск=250 000 неимущественное"}), QStringLiteral("11500"));
    QCOMPARE(DutyOf(reader, {"районный", "физлицо", {}, "развод иск=1 200 000,00 руб."}), QStringLiteral("32000"));
    // The Russian word and the id name the same filing, and each occurrence is charged: 130000 is
    // 30000 for the claim and twice 50000.
    QCOMPARE(DutyOf(reader, {"арбитражный", "юрлицо", {}, "иск=500000 неимущественное non-property"}), QStringLiteral("130000"));
    QCOMPARE(DutyOf(reader, {"арбитражный", "организация", {}, "bankruptcy-dispute:иск=2000000"}), QStringLiteral("42500"));
    QCOMPARE(DutyOf(reader, {"мировой", "ИП", {}, "приказ=45 000 ₽"}), QStringLiteral("2000"));
    // «0» is a computed duty for the consumer who is exempt; a failure would read «not computed»
    // or give a message.
    QCOMPARE(DutyOf(reader, {"мировой", "ИП", "потребитель", "иск=800000"}), QStringLiteral("0"));
    // A zero sum in a demand is the row's error, not the scale's least figure.
    QCOMPARE(DutyOf(reader, {"общей юрисдикции", "организация", {}, "order=0"}, 4),
             QStringLiteral("строка 4, столбец «требования»: сумма «0» для «order» равна нулю: пошлина с неё не считается, "
                            "и минимум вместо неё не ставится"));
    // The second demand is the one at fault, and the message names it by its id, order, though the
    // cell says приказ.
    QVERIFY(DutyOf(reader, {"арбитражный", "организация", {}, "иск=1000 приказ=0,00"}).contains(QStringLiteral("«0,00» для «order»")));
    // An unknown word is the rules' to name, as an id would be.
    TStatementRequest request;
    // Read() hands the unknown word on unchanged as the demand's Item, and it is ComputeStatement
    // that has no result for it. An empty message from Read() is therefore not enough: Computed()
    // has to be asked as well.
    QVERIFY(reader.Read({"мировой", "ИП", {}, "жалоба"}, 3, request).empty());
    QCOMPARE(request.Demands.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(request.Demands[0].Item), QStringLiteral("жалоба"));
    QVERIFY(!ComputeStatement(request).Computed());
}

void TestBatchRow::headerProblems_data()
{
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QString>("court");
    QTest::addColumn<QString>("filing");
    QTest::addColumn<QString>("problem");
    QTest::newRow("demands, as ever") << QStringList{"court", "payer", "demands"} << "" << "" << "";
    QTest::newRow("amount with --filing") << QStringList{"суд", "плательщик", "сумма"} << "" << "order" << "";
    QTest::newRow("court from the command line") << QStringList{"плательщик", "сумма", "обращение"} << "мировой" << "" << "";
    QTest::newRow("nothing to compute") << QStringList{"суд", "плательщик", "Должник"} << "" << ""
                                        << "в заголовке нет столбцов: demands (требования) или amount (сумма)";
    QTest::newRow("no court") << QStringList{"плательщик", "сумма", "обращение"} << "" << ""
                              << "в заголовке нет столбцов: court (суд)";
    QTest::newRow("amount without its filing") << QStringList{"суд", "плательщик", "Сумма долга"} << "" << ""
                                               << "у столбца суммы «Сумма долга» нужно обращение: --filing order|claim";
    QTest::newRow("unknown --filing") << QStringList{"суд", "плательщик", "сумма"} << "" << "заявка"
                                      << "неизвестное обращение «заявка»: «иск», «приказ»";
    // A filing from the command line has nothing to apply to when the sums are inside the demands;
    // it is reported instead of being ignored.
    QTest::newRow("--filing with demands") << QStringList{"суд", "плательщик", "требования"} << "" << "order"
                                           << "--filing задаёт обращение для столбца суммы, а в заголовке столбец требований";
}

void TestBatchRow::headerProblems()
{
    QFETCH(QStringList, header);
    QFETCH(QString, court);
    QFETCH(QString, filing);
    QFETCH(QString, problem);
    TBatchDefaults defaults;
    // The word in the table only switches the default on: it is not parsed, and the court is the
    // general one whatever is written there.
    if (!court.isEmpty())
        defaults.Court = TCourtKind::General;
    defaults.Filing = filing.toStdString();
    const std::vector<QString> names(header.begin(), header.end());
    const TBatchRowReader reader(FindBatchColumns(names), names, defaults);
    const QString got = QString::fromStdString(reader.HeaderProblem());
    // An empty prefix fits any text, so a header without a problem has to be compared exactly; a
    // message may go on after the part expected here.
    if (problem.isEmpty())
        QCOMPARE(got, QString());
    else
        QVERIFY2(got.startsWith(problem), qPrintable(got));
}

QTEST_GUILESS_MAIN(TestBatchRow)
#include "tst_batchrow.moc"
