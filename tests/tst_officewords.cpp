// The words of an office's register: courts, payers, relief, filings and
// да/нет as accountants write them, in any case, beside the console's ids;
// the header's columns in English and Russian; the purpose template checked
// against the header and the QR code's limit.

#include "batch/BatchColumns.h"
#include "batch/OfficeWords.h"
#include "batch/PurposeTemplate.h"

#include <QTest>

// Feeds words, headers and templates to the batch readers and compares what comes back; Qt Test
// runs each private slot, once per row where a matching _data slot supplies rows. In the word
// tests the output variable starts at a wrong value when the word should be read, and at the row's
// value when it should be refused, so a missing write and an unwanted write both fail. The three
// enums are declared as metatypes because addColumn and QFETCH carry them through Qt's type
// system. No state passes from one slot to the next, so they can run in any order.
Q_DECLARE_METATYPE(TCourtKind)
Q_DECLARE_METATYPE(TPayerKind)
Q_DECLARE_METATYPE(TReliefKind)

class TestOfficeWords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void courts_data();
    void courts();
    void payers_data();
    void payers();
    void reliefs_data();
    void reliefs();
    void yesNo();
    void filings_data();
    void filings();
    void everyRussianWordNamesAFilingOfSomeCourt();
    void hintsOfferWhatIsRead();
    void columns_data();
    void columns();
    void amountColumnNamed();
    void purposeTemplate();
    void purposeTemplateFaults_data();
    void purposeTemplateFaults();
    void purposeLimit();
};

// The third column has two uses: for a word that is read it is the court expected, and for a
// refused word it is the value the output already holds and must keep.
void TestOfficeWords::courts_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("read");
    QTest::addColumn<TCourtKind>("court");
    QTest::newRow("id") << "general" << true << TCourtKind::General;
    QTest::newRow("id arbitration") << "arbitration" << true << TCourtKind::Arbitration;
    QTest::newRow("мировой") << "мировой" << true << TCourtKind::General;
    QTest::newRow("Мировой судья") << "Мировой судья" << true << TCourtKind::General;
    // Capitals and a doubled space must give the same court as the plain spelling, so the reader
    // has to level both before it compares.
    QTest::newRow("капслок, два пробела") << "МИРОВОЙ  СУДЬЯ" << true << TCourtKind::General;
    QTest::newRow("общей юрисдикции") << "общей юрисдикции" << true << TCourtKind::General;
    QTest::newRow("районный суд") << "Районный суд" << true << TCourtKind::General;
    QTest::newRow("арбитражный") << "Арбитражный" << true << TCourtKind::Arbitration;
    QTest::newRow("арбитражный суд") << "арбитражный суд" << true << TCourtKind::Arbitration;
    // Ids are matched in their exact case, unlike the Russian words: "general" is read and
    // "General" is refused.
    QTest::newRow("id in capitals is a word") << "General" << false << TCourtKind::General;
    QTest::newRow("typo") << "мирвой" << false << TCourtKind::General;
    QTest::newRow("empty") << "" << false << TCourtKind::General;
}

void TestOfficeWords::courts()
{
    QFETCH(QString, word);
    QFETCH(bool, read);
    QFETCH(TCourtKind, court);
    // The row for "general" expects General, so got starts as Arbitration and passes only if the
    // reader writes to it. For "мирвой" nothing may be written, so got starts as General and must
    // still be General at the end.
    TCourtKind got = read ? (court == TCourtKind::General ? TCourtKind::Arbitration : TCourtKind::General) : court;
    QCOMPARE(ReadCourtWord(word.toStdString(), got), read);
    QCOMPARE(got, court);
}

void TestOfficeWords::payers_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("read");
    QTest::addColumn<TPayerKind>("payer");
    QTest::newRow("id") << "organisation" << true << TPayerKind::Organisation;
    QTest::newRow("физическое лицо") << "Физическое лицо" << true << TPayerKind::Individual;
    QTest::newRow("физлицо") << "физлицо" << true << TPayerKind::Individual;
    // The dotted form with a space must give the same kind as the joined word in the row above;
    // the organisation rows below repeat the pair.
    QTest::newRow("физ. лицо") << "физ. лицо" << true << TPayerKind::Individual;
    QTest::newRow("ИП pays as a person") << "ИП" << true << TPayerKind::Individual;
    QTest::newRow("ип") << "ип" << true << TPayerKind::Individual;
    QTest::newRow("организация") << "Организация" << true << TPayerKind::Organisation;
    QTest::newRow("юрлицо") << "юрлицо" << true << TPayerKind::Organisation;
    QTest::newRow("юр. лицо") << "Юр. лицо" << true << TPayerKind::Organisation;
    QTest::newRow("юридическое лицо") << "юридическое лицо" << true << TPayerKind::Organisation;
    QTest::newRow("ООО is a name, not a kind") << "ООО" << false << TPayerKind::Individual;
}

void TestOfficeWords::payers()
{
    QFETCH(QString, word);
    QFETCH(bool, read);
    QFETCH(TPayerKind, payer);
    // For «ИП» the expected kind is Individual, so got starts as Organisation; a reader that
    // returned true without setting the kind would fail the last comparison.
    TPayerKind got = read ? (payer == TPayerKind::Individual ? TPayerKind::Organisation : TPayerKind::Individual) : payer;
    QCOMPARE(ReadPayerWord(word.toStdString(), got), read);
    QCOMPARE(got, payer);
}

void TestOfficeWords::reliefs_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("read");
    QTest::addColumn<TReliefKind>("relief");
    QTest::newRow("id") << "consumer" << true << TReliefKind::Consumer;
    QTest::newRow("потребитель") << "Потребитель" << true << TReliefKind::Consumer;
    QTest::newRow("защита прав потребителей") << "защита прав потребителей" << true << TReliefKind::Consumer;
    QTest::newRow("инвалид") << "инвалид" << true << TReliefKind::Disabled;
    // The group after the word does not stop the match and is not reported: the result is the same
    // Disabled as for the bare word.
    QTest::newRow("инвалид II группы") << "Инвалид II группы" << true << TReliefKind::Disabled;
    // «нет» is a successful reading with the value None. That keeps a cell that says there is no
    // relief apart from an unknown word, for which the reader returns false.
    QTest::newRow("нет") << "нет" << true << TReliefKind::None;
    QTest::newRow("без льготы") << "Без льготы" << true << TReliefKind::None;
    // Consumer is not a reading of this word; it is the start value that must survive the refusal.
    QTest::newRow("ветеран is not held") << "ветеран" << false << TReliefKind::Consumer;
}

void TestOfficeWords::reliefs()
{
    QFETCH(QString, word);
    QFETCH(bool, read);
    QFETCH(TReliefKind, relief);
    // There are more than two reliefs, so the wrong start value is picked by number: a relief
    // numbered 0 starts from 1, and another one starts from 0. Either way it differs from the one
    // expected.
    TReliefKind got = read ? TReliefKind(int(relief) == 0 ? 1 : 0) : relief;
    QCOMPARE(ReadReliefWord(word.toStdString(), got), read);
    QCOMPARE(got, relief);
}

void TestOfficeWords::yesNo()
{
    const std::pair<const char *, bool> words[] = {{"да", true}, {"Да", true}, {"НЕТ", false}, {"yes", true},
                                                   {"no", false}, {"ИСТИНА", true}, {"ЛОЖЬ", false}, {"1", true},
                                                   {"0", false}};
    for (const auto &[word, expected] : words) {
        // Starting from the opposite answer shows that the word was written to the output: for "0"
        // the variable begins as true and must become false.
        bool yes = !expected;
        // The loop has no row names, so the word itself is the failure message.
        QVERIFY2(ReadYesNoWord(word, yes), word);
        QCOMPARE(yes, expected);
    }
    bool yes = false;
    // An answer that is neither yes nor no and an empty cell are both refused; these two checks
    // look at the return value and not at yes.
    QVERIFY(!ReadYesNoWord("может быть", yes));
    QVERIFY(!ReadYesNoWord("", yes));
}

// A null id in the last column means that the court has no filing under that word. The lookup
// depends on the court: «развод» gives "divorce" under General and nothing under Arbitration.
void TestOfficeWords::filings_data()
{
    QTest::addColumn<TCourtKind>("court");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("id");
    QTest::newRow("id") << TCourtKind::General << "order" << "order";
    QTest::newRow("иск") << TCourtKind::General << "иск" << "claim";
    QTest::newRow("Исковое заявление") << TCourtKind::General << "Исковое заявление" << "claim";
    QTest::newRow("приказ") << TCourtKind::General << "приказ" << "order";
    QTest::newRow("Судебный приказ") << TCourtKind::General << "Судебный приказ" << "order";
    QTest::newRow("о выдаче") << TCourtKind::General << "заявление о выдаче судебного приказа" << "order";
    QTest::newRow("неимущественное") << TCourtKind::General << "Неимущественное" << "non-property";
    QTest::newRow("развод") << TCourtKind::General << "развод" << "divorce";
    QTest::newRow("апелляция in arbitration") << TCourtKind::Arbitration << "апелляция" << "appeal";
    QTest::newRow("банкротство") << TCourtKind::Arbitration << "банкротство" << "bankruptcy";
    QTest::newRow("the description --list prints") << TCourtKind::General << "Заявление о вынесении судебного приказа" << "order";
    QTest::newRow("no divorce in arbitration") << TCourtKind::Arbitration << "развод" << QString();
    QTest::newRow("no bankruptcy in general courts") << TCourtKind::General << "банкротство" << QString();
    QTest::newRow("unknown") << TCourtKind::General << "жалоба на соседа" << QString();
}

void TestOfficeWords::filings()
{
    QFETCH(TCourtKind, court);
    QFETCH(QString, word);
    QFETCH(QString, id);
    const char *found = FilingIdOfWord(court, word.toStdString());
    // Rows that expect no filing end here, with the id found by mistake as the message; without
    // the return they would go on to the check that demands an id.
    if (id.isEmpty()) {
        QVERIFY2(!found, found);
        return;
    }
    QVERIFY2(found, qPrintable(word));
    QCOMPARE(QString::fromLatin1(found), id);
}

void TestOfficeWords::everyRussianWordNamesAFilingOfSomeCourt()
{
    // Each filing of either court with a Russian word is found by it, and every
    // description --list prints names its own filing.
    for (const TCourtKind court : {TCourtKind::General, TCourtKind::Arbitration})
        for (const TFiling &filing : FilingsOf(court)) {
            // The description is looked up as if a user had typed it, so two filings of one court
            // whose descriptions read alike would fail here for one of them.
            QCOMPARE(QString::fromLatin1(FilingIdOfWord(court, filing.Description)), QString::fromLatin1(filing.Id));
            // A filing may have no Russian word, in which case the function gives null and the
            // lookup is skipped.
            if (const char *word = RussianWordOfFiling(filing.Id))
                QCOMPARE(QString::fromLatin1(FilingIdOfWord(court, word)), QString::fromLatin1(filing.Id));
        }
    // One known word is pinned down, because the loop above would also pass if no filing had a
    // Russian word at all.
    QCOMPARE(QString::fromUtf8(RussianWordOfFiling("order")), QStringLiteral("приказ"));
}

void TestOfficeWords::hintsOfferWhatIsRead()
{
    // Pairs each hint with the reader it advertises. The unary plus turns each lambda into a plain
    // function pointer, which gives the four pairs one type so that they can stand in one braced
    // list. The value read is thrown away, since here it matters only that the word is accepted.
    for (const auto &[hint, read] :
         {std::pair{CourtWordsHint(), +[](std::string_view w) { TCourtKind c; return ReadCourtWord(w, c); }},
          std::pair{PayerWordsHint(), +[](std::string_view w) { TPayerKind p; return ReadPayerWord(w, p); }},
          std::pair{ReliefWordsHint(), +[](std::string_view w) { TReliefKind r; return ReadReliefWord(w, r); }},
          std::pair{YesNoWordsHint(), +[](std::string_view w) { bool y; return ReadYesNoWord(w, y); }}}) {
        // The hint is UTF-8, where a quote mark takes two bytes; as a QString each mark is one
        // position, which the index arithmetic below relies on.
        const QString text = QString::fromStdString(hint);
        qsizetype at = 0, offered = 0;
        while ((at = text.indexOf(u'«', at)) >= 0) {
            const qsizetype end = text.indexOf(u'»', at);
            // Takes the text between the marks: with « at 3 and » at 6, mid(4, 2) is the
            // two-letter word inside. The search then resumes from the closing mark, so the same
            // word is not found twice.
            QVERIFY2(read(text.mid(at + 1, end - at - 1).toStdString()), qPrintable(text));
            at = end;
            ++offered;
        }
        // A hint that lost its quote marks would leave the loop without a single check, so at
        // least two quoted words are demanded.
        QVERIFY2(offered >= 2, qPrintable(text));
    }
}

void TestOfficeWords::columns_data()
{
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QString>("found");
    QTest::addColumn<bool>("russian");
    QTest::newRow("English") << QStringList{"court", "payer", "demands", "purpose"} << "court=0 payer=1 demands=2 purpose=3" << false;
    // «№» is not a known column and gives no entry, but it still takes position 0, so «Суд» is at
    // 1.
    QTest::newRow("Russian, any case") << QStringList{"№", "Суд", "ПЛАТЕЛЬЩИК", "Сумма долга", "Обращение", "Назначение"}
                                      << "court=1 payer=2 amount=3 filing=4 purpose=5" << true;
    QTest::newRow("payment columns") << QStringList{"октмо", "КБК", "плательщик_фио", "Плательщик_ИНН", "плательщик_адрес"}
                                    << "oktmo=0 kbk=1 payer_name=2 payer_inn=3 payer_address=4" << true;
    // Both names mean the amount. The left one is taken, and the column count stays at one.
    QTest::newRow("the first of two") << QStringList{"сумма", "amount"} << "amount=0" << true;
    // The Russian flag follows the names that were recognised, not the alphabet: a Russian header
    // with no known name leaves it false.
    QTest::newRow("unknown names") << QStringList{"Должник", "Лицевой счёт"} << "" << false;
}

void TestOfficeWords::columns()
{
    QFETCH(QStringList, header);
    QFETCH(QString, found);
    QFETCH(bool, russian);
    const TBatchColumns columns = FindBatchColumns(std::vector<QString>(header.begin(), header.end()));
    QStringList shown;
    // Lists the columns found in the order of the enum, not of the header, with their English
    // names; the expected strings have to be written in that same order.
    for (std::size_t c = 0; c < BatchColumnCount; ++c)
        if (columns.At[c] != TBatchColumns::None)
            shown << QStringLiteral("%1=%2").arg(QLatin1String(BatchColumnName(TBatchColumn(c), false))).arg(columns.At[c]);
    QCOMPARE(shown.join(u' '), found);
    QCOMPARE(columns.Russian, russian);
}

void TestOfficeWords::amountColumnNamed()
{
    const std::vector<QString> header{QStringLiteral("Сумма"), QStringLiteral("Задолженность, руб.")};
    QCOMPARE(FindBatchColumns(header)[TBatchColumn::Amount], std::size_t(0));
    // The name given wins over the usual one, in any case and without its dots.
    QCOMPARE(FindBatchColumns(header, QStringLiteral("задолженность, руб"))[TBatchColumn::Amount], std::size_t(1));
    // A name that is given but not in the header leaves the amount absent; there is no falling
    // back to «Сумма», although that column is there.
    QVERIFY(!FindBatchColumns(header, QStringLiteral("Итого")).Has(TBatchColumn::Amount));
}

void TestOfficeWords::purposeTemplate()
{
    TPurposeTemplate purpose;
    QString error;
    // A name in single braces is a place for a cell, and doubled braces stand for a brace in the
    // text, so {{копия}} comes out as {копия}.
    QVERIFY2(purpose.Parse(QStringLiteral("Госпошлина за заявление о выдаче судебного приказа о взыскании "
                                          "задолженности с {Должник}, л/с {Лицевой счет} {{копия}}"),
                           error),
             qPrintable(error));
    const std::vector<QString> header{QStringLiteral("№"), QStringLiteral("ДОЛЖНИК"), QStringLiteral("Лицевой счёт")};
    // Binding turns names into header positions. «Должник» finds «ДОЛЖНИК» and «Лицевой счет»
    // finds «Лицевой счёт», so neither case nor ё against е matters, and the positions are 1 and
    // 2.
    QVERIFY2(purpose.Bind(header, error), qPrintable(error));
    QCOMPARE(purpose.Columns(), (std::vector<std::size_t>{1, 2}));
    // Cells are tidied as they go in: the outer spaces are dropped and the line break inside the
    // name becomes one space. The account keeps its leading zeros because it is handled as text.
    QCOMPARE(purpose.Fill({QStringLiteral("1"), QStringLiteral("  Иванова\nМария Петровна "), QStringLiteral("0012345")}),
             QStringLiteral("Госпошлина за заявление о выдаче судебного приказа о взыскании задолженности с Иванова "
                            "Мария Петровна, л/с 0012345 {копия}"));
    // A short row leaves its missing cells empty.
    QCOMPARE(purpose.Fill({QStringLiteral("2")}),
             QStringLiteral("Госпошлина за заявление о выдаче судебного приказа о взыскании задолженности с , л/с {копия}"));

    TPurposeTemplate other;
    // Parsing succeeds because column names are not compared with a header until Bind. Bind then
    // names all the missing columns in one message, followed by the columns there are; «Должник»
    // is found and so is not among the missing.
    QVERIFY(other.Parse(QStringLiteral("{Должник} {Адрес} {Договор}"), error));
    QVERIFY(!other.Bind(header, error));
    QCOMPARE(error, QStringLiteral("в заголовке нет столбцов «Адрес», «Договор» из шаблона назначения; столбцы: «№», «ДОЛЖНИК», «Лицевой счёт»"));
}

void TestOfficeWords::purposeTemplateFaults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("open brace") << "с {Должник" << "«{» без «}»";
    QTest::newRow("close brace") << "с Должник}" << "«}» без «{»";
    // A second opening brace before the first is closed counts as a brace left open, so
    // placeholders do not nest.
    QTest::newRow("nested") << "с {Долж{ник}}" << "«{» без «}»";
    QTest::newRow("empty braces") << "с {}" << "пустые скобки";
    QTest::newRow("empty") << "" << "пуст";
    // The fixed text alone has 211 characters against a limit of 210, so the template is refused
    // before any cell is known.
    QTest::newRow("too long already") << QString(211, u'я') + QStringLiteral("{Должник}") << "уже длиннее 210";
}

void TestOfficeWords::purposeTemplateFaults()
{
    QFETCH(QString, text);
    QFETCH(QString, mentions);
    TPurposeTemplate purpose;
    QString error;
    QVERIFY(!purpose.Parse(text, error));
    QVERIFY2(error.contains(mentions), qPrintable(error));
}

void TestOfficeWords::purposeLimit()
{
    QCOMPARE(PurposeLimit(), 210);
    // An empty answer means the purpose fits. The limit counts characters and not bytes, since 210
    // Cyrillic letters pass. The next text is 229 characters long but counts as 200 + 1 + 9 = 210.
    QVERIFY(PurposeTooLong(QString(210, u'я')).isEmpty());
    // Runs of spaces count once, as the QR text carries them.
    QVERIFY(PurposeTooLong(QString(200, u'я') + QString(20, u' ') + QString(9, u'я')).isEmpty());
    QCOMPARE(PurposeTooLong(QString(211, u'я')),
             QStringLiteral("назначение платежа длиннее 210 знаков, которые вмещает QR-код (211): сократите шаблон или ячейки"));
}

// The readers need no windows, so the test runs with a core application and no display.
QTEST_GUILESS_MAIN(TestOfficeWords)
#include "tst_officewords.moc"
