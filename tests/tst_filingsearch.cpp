// The search rule of the filings window, by a table: words, provisions, case,
// «ё», endings; over the real tables of both courts; and the table of everyday
// words as data: each phrase finds the filings it points at, in each court.

#include "filings/EverydayWords.h"
#include "filings/FilingSearch.h"
#include "filings/FilingsCatalog.h"

#include <QtTest>

// Tests the filing search at three levels: against descriptions made up in the test, against the
// catalogs of both courts, and against the table of everyday phrases. The first two are driven by
// tables: Qt Test calls a slot once for each row that its _data partner adds, and QFETCH reads the
// row's columns. The path is the same in all three: ParseFilingQuery turns the typed text into a
// query, and FilingMatches tests it against a searchable filing. The tests share no state, and the
// catalogs are asked for with an individual as payer.
class TestFilingSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matches_data();
    void matches();
    void findsInTheCourtsTables_data();
    void findsInTheCourtsTables();
    void everydayPhrasesFindTheirFilings();
};

// Fills the table for matches(). A row gives only the sub-point or the group, because matches()
// puts article 333.19, point 1 into the filing itself; so "п. 1" must match and "п. 2" must not.
void TestFilingSearch::matches_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("subPoint");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("match");
    const QString divorce = QStringLiteral("иск о расторжении брака");
    const QString interim = QStringLiteral("Обеспечительные меры, их замена или отмена");
    QTest::newRow("empty query") << "" << divorce << 5 << "" << true;
    // A query of nothing but spaces and points leaves nothing to look for, so it must behave like
    // the empty one and match.
    QTest::newRow("only spaces and points") << " . " << divorce << 5 << "" << true;
    QTest::newRow("word start") << "растор" << divorce << 5 << "" << true;
    // The letters do occur inside «расторжении», so a plain substring search would wrongly pass
    // this row.
    QTest::newRow("not a word start") << "торж" << divorce << 5 << "" << false;
    QTest::newRow("upper case") << "БРАКА" << divorce << 5 << "" << true;
    QTest::newRow("mixed case") << "Расторжении Брака" << divorce << 5 << "" << true;
    QTest::newRow("every word must match") << "брака алименты" << divorce << 5 << "" << false;
    QTest::newRow("ё in the query") << "расчёт" << "расчет пошлины" << 1 << "" << true;
    QTest::newRow("ё in the text") << "расчет" << "Расчёт пошлины" << 1 << "" << true;
    QTest::newRow("Ё capital") << "ЁЛКА" << "елка" << 1 << "" << true;
    // «обеспечение» shares its first 7 of 11 letters with «обеспечительные» and differs in the
    // last 4, which still counts as an ending. In the next row 5 letters are shared and 10 differ,
    // which does not.
    QTest::newRow("ending of four letters") << "обеспечение" << interim << 17 << "" << true;
    QTest::newRow("ending too different") << "обеспокоенность" << interim << 17 << "" << false;
    QTest::newRow("short words need their start") << "мера" << interim << 17 << "" << false;
    // Here 5 letters are shared and only 3 differ, so a short ending alone is not enough: the
    // shared stem must be longer than five.
    QTest::newRow("a stem of five is another word") << "проценты" << "процессуальное правопреемство" << 0 << "" << false;
    QTest::newRow("sub-point") << "пп. 17" << interim << 17 << "" << true;
    QTest::newRow("sub-point, another") << "пп. 17" << divorce << 5 << "" << false;
    QTest::newRow("sub-point without space") << "пп.17" << interim << 17 << "" << true;
    QTest::newRow("sub-point, no point") << "пп 17" << interim << 17 << "" << true;
    // Sub-points compare as whole numbers, although 1 begins 17. Articles are different: "333.1"
    // below must match 333.19 while it is still being typed.
    QTest::newRow("sub-point 1 is not 17") << "пп. 1" << interim << 17 << "" << false;
    // Sub-point 0 goes with a group: the numbers to match then come from the group's text.
    QTest::newRow("sub-point in a group") << "пп. 17" << interim << 0 << "4, 6, 7, 17, 18" << true;
    QTest::newRow("sub-point not in the group") << "пп. 5" << interim << 0 << "4, 6, 7, 17, 18" << false;
    QTest::newRow("point") << "п. 1" << divorce << 5 << "" << true;
    QTest::newRow("point, another") << "п. 2" << divorce << 5 << "" << false;
    QTest::newRow("full citation") << "пп. 5 п. 1 ст. 333.19 НК РФ" << divorce << 5 << "" << true;
    QTest::newRow("full citation, other article") << "пп. 5 п. 1 ст. 333.21" << divorce << 5 << "" << false;
    QTest::newRow("article alone") << "333.19" << divorce << 5 << "" << true;
    QTest::newRow("article being typed") << "333.1" << divorce << 5 << "" << true;
    QTest::newRow("article with a comma") << "333,19" << divorce << 5 << "" << true;
    QTest::newRow("other article") << "333.21" << divorce << 5 << "" << false;
    QTest::newRow("bare number: sub-point") << "5" << divorce << 5 << "" << true;
    QTest::newRow("bare number: article start") << "333" << divorce << 5 << "" << true;
    QTest::newRow("bare number: neither") << "7" << divorce << 5 << "" << false;
    QTest::newRow("word and provision") << "брака пп. 5" << divorce << 5 << "" << true;
    QTest::newRow("word and wrong provision") << "брака пп. 6" << divorce << 5 << "" << false;
    QTest::newRow("no-break space") << QStringLiteral("пп.\u00a05") << divorce << 5 << "" << true;
}

void TestFilingSearch::matches()
{
    QFETCH(QString, query);
    QFETCH(QString, description);
    QFETCH(int, subPoint);
    QFETCH(QString, group);
    QFETCH(bool, match);
    // Kept in a named variable because constData() points into it; the pointer then stays valid
    // until the comparison below is done.
    const QByteArray groupText = group.toLatin1();
    const TSearchableFiling filing = SearchableFiling(description, TProvision{"333.19", 1, subPoint},
                                                      group.isEmpty() ? nullptr : groupText.constData());
    QCOMPARE(FilingMatches(filing, ParseFilingQuery(query)), match);
}

// Fills the table for findsInTheCourtsTables(). The ids stand in catalog order and are complete,
// because the lists are compared whole.
void TestFilingSearch::findsInTheCourtsTables_data()
{
    QTest::addColumn<int>("court");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("ids");
    // The court travels as an int column and is cast back to TCourtKind in the test.
    const int general = int(TCourtKind::General), arbitration = int(TCourtKind::Arbitration);
    QTest::newRow("развод") << general << "развод" << QStringList{"divorce"};
    QTest::newRow("алименты") << general << "алименты" << QStringList{"alimony"};
    QTest::newRow("обеспечение, general") << general << "обеспечение" << QStringList{"interim"};
    QTest::newRow("обеспечение, arbitration") << arbitration << "обеспечение" << QStringList{"interim"};
    QTest::newRow("пп. 17, arbitration") << arbitration << "пп. 17" << QStringList{"interim"};
    QTest::newRow("пп. 8, arbitration") << arbitration << "пп. 8" << QStringList{"bankruptcy"};
    QTest::newRow("пп. 21, general") << general << "пп. 21" << QStringList{"supreme"};
    QTest::newRow("банкрот") << arbitration << "банкрот" << QStringList{"bankruptcy", "bankruptcy-dispute"};
    QTest::newRow("333.21 in general courts") << general << "333.21" << QStringList{};
    // As people type them.
    QTest::newRow("раздел имущества") << general << "раздел имущества" << QStringList{"claim"};
    QTest::newRow("долг") << general << "долг" << QStringList{"claim", "order"};
    QTest::newRow("неустойка") << arbitration << "неустойка" << QStringList{"claim"};
    QTest::newRow("проценты") << general << "проценты" << QStringList{"claim"};
    QTest::newRow("моральный вред") << general << "моральный вред" << QStringList{"non-property"};
    QTest::newRow("наследство") << general << "наследство" << QStringList{"claim", "special"};
    QTest::newRow("жильё") << general << "жильё" << QStringList{"claim", "non-property"};
    QTest::newRow("зарплата") << general << "зарплата" << QStringList{"claim", "order"};
    QTest::newRow("расторжение брака") << general << "Расторжение брака" << QStringList{"divorce"};
}

void TestFilingSearch::findsInTheCourtsTables()
{
    QFETCH(int, court);
    QFETCH(QString, query);
    QFETCH(QStringList, ids);
    QStringList found;
    const TFilingQuery parsed = ParseFilingQuery(query);
    for (const TCatalogEntry &entry : CatalogOf(TCourtKind(court), TPayerKind::Individual))
        if (FilingMatches(entry.Search, parsed))
            found << QString::fromLatin1(entry.Filing->Id);
    // Fails on a missing filing, on an extra one, and on the right filings in another order.
    QCOMPARE(found, ids);
}

// Looks one way only: a phrase must find the filings it lists, but may find others too.
void TestFilingSearch::everydayPhrasesFindTheirFilings()
{
    for (const TEverydayWords &phrase : EverydayWords()) {
        const QString query = QString::fromUtf8(phrase.Phrase);
        // Ids holds the filings' ids in one string, separated by single spaces.
        const QStringList ids = QString::fromLatin1(phrase.Ids).split(QLatin1Char(' '));
        QStringList known;
        for (const TCourtKind court : {TCourtKind::General, TCourtKind::Arbitration}) {
            QStringList found, present;
            for (const TCatalogEntry &entry : CatalogOf(court, TPayerKind::Individual)) {
                const QString id = QString::fromLatin1(entry.Filing->Id);
                present << id;
                if (FilingMatches(entry.Search, ParseFilingQuery(query)))
                    found << id;
            }
            // A filing that this court does not have is passed over here; the check after both
            // courts catches an id that neither has.
            for (const QString &id : ids)
                if (present.contains(id)) {
                    known << id;
                    QVERIFY2(found.contains(id), qPrintable(query + QStringLiteral(" → ") + id));
                }
        }
        // No phrase points at a filing that no court has.
        for (const QString &id : ids)
            QVERIFY2(known.contains(id), qPrintable(query + QStringLiteral(": no filing ") + id));
    }
}

// Supplies main(). The .moc file is included below because a class with Q_OBJECT is defined in
// this .cpp; without it the class's meta-object code would be missing at link time.
QTEST_MAIN(TestFilingSearch)
#include "tst_filingsearch.moc"
