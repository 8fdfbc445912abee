// Requisites pasted from a court's page or a payer's letter: decoded, recognised
// in every label style, and checked, with each fault naming its field and
// quoting the value as written.
#include "payments/RequisiteChecks.h"
#include "payments/RequisiteLabels.h"
#include "payments/RequisitesRecognition.h"
#include "payments/TextDecoding.h"

#include <QFile>
#include <QTest>

namespace {

using F = TRequisiteField;
using K = TRequisitesKind;

// Returns the file's bytes undecoded, so the encoding is left for DecodeText to find out. A
// fixture that can't be opened ends the whole run through qFatal rather than failing one row,
// since an empty text would give misleading results further on.
QByteArray FixtureBytes(const QString &name)
{
    // TEST_SOURCE_DIR has to be a string literal supplied by the build: the preprocessor joins it
    // to the literal beside it before QStringLiteral sees them.
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/fixtures/requisites/") + name);
    // Opened without QIODevice::Text, so line ends reach the decoder as they stand in the file on
    // any platform.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(name));
    return file.readAll();
}

QString Fixture(const QString &name)
{
    return DecodeText(FixtureBytes(name)).Text;
}

// Indexed by the numeric value of TRequisiteField, so the order must follow the enum, and a field
// added there needs its name here: Dump counts up to RequisiteFieldCount, not to the end of this
// array.
const char *const FieldNames[] = {"Name", "PersonalAcc", "BankName", "BIC", "CorrespAcc", "INN", "KPP", "CBC",
                                  "OKTMO", "DrawerStatus", "PaytReason", "TaxPeriod", "DocNo", "DocDate",
                                  "UIN", "Address"};

// Flattens the filled fields to "name=value" lines in enum order, so one QCOMPARE catches a wrong,
// a missing and a surplus field alike. There is no newline after the last line: one field gives no
// newline and two give one, which everyLabelEverySeparator counts on.
QString Dump(const TRequisites &r)
{
    QStringList lines;
    // Value is the normalised form, so an account written in groups of digits dumps the same as
    // one written solid. The form as written is compared separately, through Written.
    for (std::size_t f = 0; f < RequisiteFieldCount; ++f)
        if (!r.Fields[f].Value.isEmpty())
            lines << QStringLiteral("%1=%2").arg(FieldNames[f], r.Fields[f].Value);
    return lines.join(u'\n');
}

// Used as the failure text of QVERIFY2, so that a failed row shows which faults were reported.
QString Messages(const TRequisiteFaults &faults)
{
    QStringList out;
    for (const TRequisiteFault &f : faults)
        out << f.Message;
    return out.join(u'\n');
}

// Leaves warnings out. The court's block gets a warning for its long bank name even when nothing
// is wrong with it, so the size of the list would not do as a count of errors.
qsizetype ErrorCount(const TRequisiteFaults &faults)
{
    return std::count_if(faults.begin(), faults.end(),
                         [](const TRequisiteFault &f) { return f.Severity == TFaultSeverity::Error; });
}

// The expected Dump of the payee fixtures, so its lines must keep the enum's order. It ends
// without a newline, and the row with indicators appends its further fields starting with one.
const QString CourtPayee = QStringLiteral(
    "Name=Казначейство России (ФНС России)\n"
    "PersonalAcc=03100643000000018500\n"
    "BankName=ОТДЕЛЕНИЕ ТУЛА БАНКА РОССИИ//УФК по Тульской области, г. Тула\n"
    "BIC=017003983\n"
    "CorrespAcc=40102810445370000059\n"
    "INN=7727406020\n"
    "KPP=770801001\n"
    "CBC=18210803010011050110\n"
    "OKTMO=45382000");

// A value of each field as a court's page or a payer's block writes it.
QString SampleValue(TRequisitesKind kind, TRequisiteField field)
{
    // Indexed by the field's numeric value, as FieldNames is, so a change to the enum's order must
    // be carried over here as well.
    const QString payee[] = {"Казначейство России (ФНС России)", "03100643000000018500",
                             "ОТДЕЛЕНИЕ ТУЛА БАНКА РОССИИ//УФК по Тульской области, г. Тула", "017003983",
                             "40102810445370000059", "7727406020", "770801001", "18210803010011050110",
                             "45382000", "01", "0", "МС.03.2026", "0", "0", "18209965144380684245", ""};
    // Stops at KPP, the seventh field. Asking for a later field of an organisation would read past
    // the end, so callers first ask Takes whether the kind has the field.
    const QString organisation[] = {"ООО «Ромашка»", "40702810938000000001", "ПАО Сбербанк, г. Москва",
                                    "044525225", "30101810400000000225", "7707083893", "773601001"};
    switch (kind) {
    case K::Payee: return payee[std::size_t(field)];
    case K::PayerOrganisation: return organisation[std::size_t(field)];
    // Whatever is neither the name nor the ИНН gets the address, so a new field for a person needs
    // its own branch here.
    case K::PayerPerson:
        return field == F::Name  ? QStringLiteral("Иванов Иван Иванович")
               : field == F::INN ? QStringLiteral("500100732259")
                                 : QStringLiteral("300041, г. Тула, ул. Ленина, д. 1, кв. 2");
    }
    return QString();
}

// Whether a block of this kind reads the label's field from its side.
bool Takes(TRequisitesKind kind, const TRequisiteLabel &label)
{
    // A label marked for the payee is refused to both payer kinds, and one marked for the payer is
    // refused to the payee. A label with any other side passes on to the check of its field.
    if ((label.Side == TLabelSide::Payee && kind != K::Payee) || (label.Side == TLabelSide::Payer && kind == K::Payee))
        return false;
    // The side alone is not enough: a label that names no side may still stand for a field that
    // this kind lacks.
    const auto fields = FieldsOf(kind);
    return std::find(fields.begin(), fields.end(), label.Field) != fields.end();
}

} // namespace

// Lets addColumn and QFETCH carry these enums inside a QVariant. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace, and before the class that uses the
// types.
Q_DECLARE_METATYPE(TRequisitesKind)
Q_DECLARE_METATYPE(TRequisiteField)
Q_DECLARE_METATYPE(TFaultSeverity)

class TestRequisites : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a slot once for each row filled in by the slot of the same name ending in
    // _data. The encoding travels as an int, so TTextEncoding needs no metatype declaration.
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        const QString word = QStringLiteral("Счёт №1");
        QTest::newRow("utf-8") << word.toUtf8() << word << int(TTextEncoding::Utf8);
        // The mark is reported through the encoding but must not stay in the text: the expected
        // text is the bare word.
        QTest::newRow("utf-8 with BOM") << QByteArray("\xEF\xBB\xBF") + word.toUtf8() << word
                                        << int(TTextEncoding::Utf8WithBom);
        // The literal is split before the 1 because a hex escape takes as many hex digits as
        // follow: "\xB91" would be read as one escape, not as the byte B9 and the digit 1.
        QTest::newRow("windows-1251") << QByteArray("\xD1\xF7\xB8\xF2 \xB9" "1") << word
                                      << int(TTextEncoding::Windows1251);
        // Plain ASCII has the same bytes in both encodings, so the answer is a convention: it is
        // reported as UTF-8.
        QTest::newRow("ascii") << QByteArray("BIK 017003983") << QStringLiteral("BIK 017003983")
                               << int(TTextEncoding::Utf8);
        // «ИНН» in windows-1251: three bytes that could never start UTF-8 sequences in a row.
        QTest::newRow("windows-1251 capitals") << QByteArray("\xC8\xCD\xCD") << QStringLiteral("ИНН")
                                               << int(TTextEncoding::Windows1251);
    }
    void decoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, encoding);
        const TDecodedText decoded = DecodeText(bytes);
        QCOMPARE(decoded.Text, text);
        QCOMPARE(int(decoded.Encoding), encoding);
    }

    void encodingBack()
    {
        QString lost;
        // Characters that windows-1251 has beyond the Cyrillic letters must survive too: № is B9,
        // the quotes are AB and BB, the long dash is 97.
        QCOMPARE(EncodeWindows1251(u"Счёт №1 «да» — ok", &lost),
                 QByteArray("\xD1\xF7\xB8\xF2 \xB9" "1 \xAB\xE4\xE0\xBB \x97 ok"));
        QVERIFY(lost.isEmpty());
        // Each character that can't be encoded becomes one question mark, even U+1F600, which
        // takes two UTF-16 units in a QString. The list of lost characters names each once, in
        // order of first appearance: U+4E2D occurs twice here and is listed once.
        QCOMPARE(EncodeWindows1251(u"a\u4E2Db\U0001F600c\u4E2D", &lost), QByteArray("a?b?c?"));
        QCOMPARE(lost, QStringLiteral("\u4E2D\U0001F600"));
    }

    // The payee fixtures differ in layout, labels and encoding but share one expected result, so a
    // layout that changes what is read shows up as a difference from CourtPayee.
    void recognise_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<TRequisitesKind>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("court's block") << "court-block.txt" << K::Payee << CourtPayee;
        QTest::newRow("ИНН/КПП, р/с, к/с, windows-1251") << "slash-cp1251.txt" << K::Payee << CourtPayee;
        QTest::newRow("one line, «№», «;»") << "one-line.txt" << K::Payee << CourtPayee;
        QTest::newRow("tabs, no-break spaces, grouped digits") << "grouped-tabs-cp1251.txt" << K::Payee << CourtPayee;
        QTest::newRow("no labels, BOM") << "unlabelled-bom.txt" << K::Payee << CourtPayee;
        // A written "0" is a value, not an absence, so PaytReason, TaxPeriod and UIN appear in the
        // dump. The added lines follow OKTMO because the dump goes in enum order.
        QTest::newRow("official labels, values below, indicators")
            << "official-labels.txt" << K::Payee
            << CourtPayee + QStringLiteral("\nDrawerStatus=01\nPaytReason=0\nTaxPeriod=0\nUIN=0");
        // A label's last word («платежа», «средств») is never the start of its value.
        QTest::newRow("«Наименование получателя платежа», a table copied with tabs")
            << "table-tabs.txt" << K::Payee << CourtPayee;
        QTest::newRow("«Получатель платежа», «Банк получателя платежа»")
            << "payee-of-payment.txt" << K::Payee << CourtPayee;
        QTest::newRow("«Наименование получателя средств», dashes")
            << "payee-of-funds-dashes.txt" << K::Payee << CourtPayee;
        QTest::newRow("«Наименование банка получателя платежа», values below")
            << "labels-above-values.txt" << K::Payee << CourtPayee;
        QTest::newRow("person") << "payer-person.txt" << K::PayerPerson
                                << QStringLiteral("Name=Иванов Иван Иванович\nINN=500100732259\n"
                                                  "Address=300041, г. Тула, ул. Ленина, д. 1, кв. 2");
        // With no labels to go by, the parts have to be told apart by their content: the name, the
        // number and the address each land in their own field.
        QTest::newRow("person, no labels, windows-1251")
            << "payer-person-unlabelled-cp1251.txt" << K::PayerPerson
            << QStringLiteral("Name=Петров Пётр Петрович\nINN=500100732259\n"
                              "Address=123456, г. Москва, ул. Тверская, д. 7");
        QTest::newRow("organisation") << "payer-organisation.txt" << K::PayerOrganisation
                                      << QStringLiteral("Name=ООО «Ромашка»\nPersonalAcc=40702810938000000001\n"
                                                        "BankName=ПАО Сбербанк, г. Москва\nBIC=044525225\n"
                                                        "CorrespAcc=30101810400000000225\nINN=7707083893\n"
                                                        "KPP=773601001");
    }
    void recognise()
    {
        QFETCH(QString, fixture);
        QFETCH(TRequisitesKind, kind);
        QFETCH(QString, expected);
        const TRecognisedRequisites r = RecogniseRequisites(Fixture(fixture), kind);
        QCOMPARE(Dump(r.Requisites), expected);
        // A fixture states each field without contradiction, so a second candidate for a field
        // here would mean that some text was taken for what it is not.
        QVERIFY(r.Ambiguities.empty());
        // The check runs on the recogniser's own result, and only errors fail the row, because the
        // 61-character bank name in CourtPayee draws a warning.
        const TRequisiteFaults faults = CheckRequisites(r);
        QVERIFY2(!HasErrors(faults), qPrintable(Messages(faults)));
    }

    // Every label of the table, written in every way pages part a label from
    // its value, gives exactly the value written: no word of the label gets
    // into it and nothing of the value is lost.
    void everyLabelEverySeparator_data()
    {
        // Builds the rows from the recogniser's own label table, crossed with the kinds and the
        // separators, so a label added to the table is tested without a change here.
        QTest::addColumn<QString>("text");
        QTest::addColumn<TRequisitesKind>("kind");
        QTest::addColumn<TRequisiteField>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("kpp"); // the КПП after an «ИНН/КПП» label's slash
        const std::pair<const char *, QString> separators[] = {
            {"colon", QStringLiteral(": ")}, {"tab", QStringLiteral("\t")}, {"spaces", QStringLiteral("   ")},
            {"dash", QStringLiteral(" — ")}, {"line break", QStringLiteral("\n")}};
        for (const TRequisiteLabel &label : RequisiteLabels()) {
            // fromUtf16 is given no length, so a pattern must end in a zero, and it must not be
            // empty, since its first letter is then capitalised as at the start of a line on a
            // page.
            QString written = QString::fromUtf16(label.Pattern);
            written[0] = written[0].toUpper();
            for (K kind : {K::Payee, K::PayerOrganisation, K::PayerPerson}) {
                if (!Takes(kind, label))
                    continue;
                const QString value = SampleValue(kind, label.Field);
                // A combined label carries two values for a payee or an organisation but one for a
                // person, who has no КПП. For a payee's ИНН the text after the separator is
                // "7727406020/770801001".
                const QString kpp = label.InnKpp && kind != K::PayerPerson ? SampleValue(kind, F::KPP) : QString();
                const QString full = kpp.isEmpty() ? value : value + u'/' + kpp;
                for (const auto &[name, separator] : separators) {
                    // A common word («банк», «счёт») is a label only before a colon,
                    // or a name's word at the start of a line.
                    const bool nameWord = label.Field == F::Name && !label.InnKpp;
                    // A weak label therefore gets one row of the five, with the colon, unless it
                    // is a name's word. These rows are left out because such a word there may be
                    // ordinary text.
                    if (label.Weak && separator != u": " && !nameWord)
                        continue;
                    // The tag includes the kind because a label that names no side is tried for
                    // several kinds, and their rows would otherwise share a name.
                    QTest::addRow("%s, %s, kind %d", qPrintable(written), name, int(kind))
                        << written + separator + full << kind << label.Field << value << kpp;
                }
            }
        }
    }
    void everyLabelEverySeparator()
    {
        QFETCH(QString, text);
        QFETCH(TRequisitesKind, kind);
        QFETCH(TRequisiteField, field);
        QFETCH(QString, value);
        QFETCH(QString, kpp);
        const TRecognisedRequisites r = RecogniseRequisites(text, kind);
        // Written must equal the sample to the character, which shows both a label's word drawn
        // into the value and a piece cut off it. Value is compared with the normaliser's output,
        // so the two forms can't drift apart.
        QCOMPARE(r.Requisites[field].Written, value);
        QCOMPARE(r.Requisites[field].Value, NormaliseRequisite(field, value));
        if (!kpp.isEmpty())
            QCOMPARE(r.Requisites[F::KPP].Written, kpp);
        QVERIFY(r.Ambiguities.empty());
        // No piece of the text may be left over either: a label read only in part would leave its
        // remaining words here.
        QVERIFY(r.Unrecognised.isEmpty());
        // Nothing else is read from the label's words.
        QCOMPARE(Dump(r.Requisites).count(u'\n'), kpp.isEmpty() ? 0 : 1);
    }

    // What follows a phone, a sum or an ОГРН is read as no field, however it is parted.
    void ignoredLabels_data()
    {
        QTest::addColumn<QString>("text");
        for (const TIgnoredLabel &label : IgnoredLabels())
            for (QStringView separator : {u": ", u"\t", u"   ", u" — ", u"\n"}) {
                // As with the field labels, a weak word is tried only with a colon, but here there
                // is no exception for a name.
                if (label.Weak && separator != u": ")
                    continue;
                // The number is the court payee's own ИНН, so it is a plausible field value: if
                // the label did not claim it, it could surface as INN in the dump or among the
                // unrecognised pieces.
                const QString text = QString::fromUtf16(label.Pattern) + separator.toString() + QStringLiteral("7727406020");
                QTest::newRow(qPrintable(text)) << text;
            }
    }
    void ignoredLabels()
    {
        QFETCH(QString, text);
        const TRecognisedRequisites r = RecogniseRequisites(text, K::Payee);
        QCOMPARE(Dump(r.Requisites), QString());
        // An ignored number is recognised as such, so it is not reported as something the program
        // failed to understand.
        QVERIFY(r.Unrecognised.isEmpty());
    }

    // Messages quote what the person wrote, spaces and all.
    void keepsWritten()
    {
        // The same fixture dumps as CourtPayee in recognise, so the spaces seen here are in
        // Written while Value is without them. The БИК keeps its no-break spaces as they are, not
        // turned into plain ones.
        const TRequisites r = RecogniseRequisites(Fixture("grouped-tabs-cp1251.txt"), K::Payee).Requisites;
        QCOMPARE(r[F::PersonalAcc].Written, QStringLiteral("0310 0643 0000 0001 8500"));
        QCOMPARE(r[F::BIC].Written, QStringLiteral("017\u00A0003\u00A0983"));
        QCOMPARE(r[F::CBC].Written, QStringLiteral("182 1 08 03010 01 1050 110"));
    }

    // Each row makes one edit to a fixture that recognise has shown to be free of errors, so the
    // single error expected comes from that edit.
    void faults_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<TRequisitesKind>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<TRequisiteField>("field");
        QTest::addColumn<QString>("quoted");
        const QString court = QStringLiteral("court-block.txt");
        // The tenth digit checks the first nine: weighted by 2, 4, 10, 3, 5, 9, 4, 6, 8 they sum
        // to 143, which leaves 0 modulo 11, so the number must end in 0 and not in 1.
        QTest::newRow("ИНН, one digit") << court << K::Payee << "7727406020" << "7727406021" << F::INN
                                        << "«7727406021»";
        // The check covers a zero, the БИК's fifth and sixth digits and the account, weighted 7,
        // 1, 3 in turn, and the sum must end in 0. With 017003983 the right account gives 220 and
        // this one 219.
        QTest::newRow("ЕКС, one digit") << court << K::Payee << "40102810445370000059" << "40102810445370000058"
                                        << F::CorrespAcc << "«40102810445370000058»";
        // The account is untouched, but the new БИК brings 2 and 5 in place of 0 and 3, so the sum
        // goes from 220 to 228. The error is laid on the account and quotes the БИК it was checked
        // against.
        QTest::newRow("БИК that does not go with the ЕКС")
            << court << K::Payee << "БИК 017003983" << "БИК 004525988" << F::CorrespAcc << "БИК 004525988";
        QTest::newRow("treasury account, a digit dropped")
            << court << K::Payee << "03100643000000018500" << "0310064300000001850" << F::PersonalAcc
            << "«0310064300000001850»";
        // For an account held in a bank the БИК's last three digits go in front: 225 and the right
        // account give 170, the altered one 171.
        QTest::newRow("payer's account, one digit")
            << "payer-organisation.txt" << K::PayerOrganisation << "40702810938000000001"
            << "40702810938000000002" << F::PersonalAcc << "«40702810938000000002»";
        QTest::newRow("КБК of 19 digits") << court << K::Payee << "18210803010011050110" << "1821080301001105011"
                                          << F::CBC << "«1821080301001105011»";
        QTest::newRow("ОКТМО of 9 digits") << court << K::Payee << "ОКТМО 45382000" << "ОКТМО 453820001"
                                           << F::OKTMO << "«453820001»";
        // The label goes together with the value, so there is nothing to quote and the message
        // says that the field is absent.
        QTest::newRow("КБК missing") << court << K::Payee << "КБК 18210803010011050110" << "" << F::CBC
                                     << "КБК: нет в реквизитах";
        // Two different values for one field make one error that quotes both, each as written: the
        // first solid, the second in groups.
        QTest::newRow("two treasury accounts")
            << court << K::Payee << "ОКТМО 45382000" << "ОКТМО 45382000\nр/с 0310 0643 0000 0001 8501"
            << F::PersonalAcc << "«03100643000000018500» и «0310 0643 0000 0001 8501»";
        // The letters must not make the recogniser drop or cut the value: it stays with its field
        // and is quoted whole.
        QTest::newRow("letter O in the ЕКС") << court << K::Payee << "40102810445370000059"
                                              << "4010281044537000OO59" << F::CorrespAcc << "«4010281044537000OO59»";
        QTest::newRow("accounts swapped")
            << court << K::Payee << "казначейского счёта: 03100643000000018500"
            << "казначейского счёта: 40102810445370000059\nр/с 03100643000000018500" << F::PersonalAcc
            << "«40102810445370000059» и «03100643000000018500»";
        QTest::newRow("КПП of 8") << court << K::Payee << "КПП 770801001" << "КПП 77080100" << F::KPP
                                  << "«77080100»";
        // The number is a valid ИНН, but an organisation's: the length is judged by the kind of
        // block, and a person's has 12 digits.
        QTest::newRow("person's ИНН of 10 digits") << "payer-person.txt" << K::PayerPerson << "500100732259"
                                                    << "7727406020" << F::INN << "«7727406020»";
    }
    void faults()
    {
        QFETCH(QString, fixture);
        QFETCH(TRequisitesKind, kind);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(TRequisiteField, field);
        QFETCH(QString, quoted);
        QString text = Fixture(fixture);
        // Without this a changed fixture would leave the replacement with nothing to do, and the
        // row would fail later for an unclear reason.
        QVERIFY(text.contains(from));
        text.replace(from, to);
        const TRequisiteFaults faults = CheckRequisites(RecogniseRequisites(text, kind));
        // Exactly one, so that a single mistake is not reported again under related fields.
        // QCOMPARE leaves the test on a mismatch, so the search below is sure to find an error to
        // look at.
        QCOMPARE(ErrorCount(faults), 1);
        const auto error = std::find_if(faults.begin(), faults.end(), [](const TRequisiteFault &f) {
            return f.Severity == TFaultSeverity::Error;
        });
        QCOMPARE(error->Field, field);
        // The title depends on the kind as well as the field, and it comes first, so the reader
        // sees at once which field is meant.
        QVERIFY2(error->Message.startsWith(FieldTitle(kind, field)), qPrintable(error->Message));
        QVERIFY2(error->Message.contains(quoted), qPrintable(error->Message));
    }

    void warnings_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<TRequisiteField>("field");
        QTest::addColumn<QString>("quoted");
        // The code still has 20 digits; only the fifth and sixth change, from 08 to 16. That makes
        // it unexpected for a duty but not malformed, hence a warning.
        QTest::newRow("КБК outside the duty group") << "КБК 18210803010011050110" << "КБК 18211603010011050110"
                                                    << F::CBC << "«18211603010011050110»";
        // The format of a КПП allows capital Latin letters in the fifth and sixth places, so this
        // one is unusual but possible.
        QTest::newRow("КПП with letters") << "КПП 770801001" << "КПП 7708AB001" << F::KPP << "«7708AB001»";
        QTest::newRow("bank name over the QR code's 45") << "" << "" << F::BankName
                                                         << "«ОТДЕЛЕНИЕ ТУЛА БАНКА РОССИИ//УФК по Тульской области, г. Тула»: 61 знак, "
                                                            "а поле QR-кода вмещает не больше 45 знаков: в коде текст будет сокращён по слову.";
    }
    void warnings()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(TRequisiteField, field);
        QFETCH(QString, quoted);
        QString text = Fixture("court-block.txt");
        // A row with an empty from checks the fixture as it stands.
        if (!from.isEmpty()) {
            QVERIFY(text.contains(from));
            text.replace(from, to);
        }
        const TRequisiteFaults faults = CheckRequisites(RecogniseRequisites(text, K::Payee));
        QVERIFY2(!HasErrors(faults), qPrintable(Messages(faults)));
        // Looks for the expected warning among the others instead of counting, since the bank
        // name's warning accompanies the rows about other fields.
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const TRequisiteFault &f) {
            return f.Field == field && f.Severity == TFaultSeverity::Warning && f.Message.contains(quoted);
        });
        QVERIFY2(found, qPrintable(Messages(faults)));
    }

    // A field typed by hand is checked alone, as the payment window does on each key.
    void oneField_data()
    {
        QTest::addColumn<TRequisitesKind>("kind");
        QTest::addColumn<TRequisiteField>("field");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("bic");
        QTest::addColumn<QString>("expected"); // "" or the start of the one message
        QTest::newRow("ЕКС grouped, with the БИК") << K::Payee << F::CorrespAcc << "4010 2810 4453 7000 0059"
                                                   << "017 003 983" << "";
        // The check digit can't be worked out without the БИК, so a wrong account passes for now;
        // the next row gives the same account its БИК and gets the error.
        QTest::newRow("ЕКS without a БИК yet") << K::Payee << F::CorrespAcc << "40102810445370000058" << ""
                                               << "";
        QTest::newRow("ЕКС with a БИК") << K::Payee << F::CorrespAcc << "40102810445370000058" << "017003983"
                                        << "Счёт банка получателя (ЕКС) «40102810445370000058»: контрольный разряд";
        // A БИК still being typed counts as none; otherwise the account would be blamed for the
        // digits not yet entered.
        QTest::newRow("half a БИК is not used") << K::Payee << F::CorrespAcc << "40102810445370000058" << "0170"
                                                << "";
        // The number itself is sound and fits the БИК; it is refused because it belongs in the
        // other account field.
        QTest::newRow("ЕКС where the treasury account goes")
            << K::Payee << F::PersonalAcc << "40102810445370000059" << "017003983"
            << "Счёт получателя «40102810445370000059»: это единый казначейский счёт";
        QTest::newRow("empty") << K::Payee << F::INN << "" << "" << "";
        // An unfinished number is reported at once, and the message counts the digits so far.
        QTest::newRow("ИНН typed so far") << K::Payee << F::INN << "77274" << ""
                                          << "ИНН получателя «77274»: в ИНН организации 10 цифр, в ИНН человека 12, а здесь 5 цифр.";
        QTest::newRow("БИК with a letter") << K::Payee << F::BIC << "O17003983" << ""
                                           << "БИК банка получателя «O17003983»: здесь должны быть только цифры";
        QTest::newRow("УИН none") << K::Payee << F::UIN << "0" << "" << "";
        // The last digit checks the nineteen before it: weighted by 1 to 10 and then 1 to 9 they
        // sum to 445, which leaves 5 modulo 11, so the number ends in 5 and not in 6.
        QTest::newRow("УИН, one digit") << K::Payee << F::UIN << "18209965144380684246" << ""
                                        << "УИН «18209965144380684246»: не сходится контрольная цифра";
        QTest::newRow("ОКТМО of zeros") << K::Payee << F::OKTMO << "00000000" << ""
                                        << "ОКТМО «00000000»: ОКТМО не может состоять из одних нулей.";
        // A code has 8 or 11 digits, so this passes while the 9 digits in faults_data do not.
        QTest::newRow("ОКТМО of 11") << K::Payee << F::OKTMO << "45382000001" << "" << "";
        QTest::newRow("КБК of zeros") << K::Payee << F::CBC << "00000000000000000000" << ""
                                      << "КБК «00000000000000000000»: КБК не может";
        QTest::newRow("КПП starting 00") << K::Payee << F::KPP << "000801001" << ""
                                         << "КПП получателя «000801001»: КПП не может начинаться с двух нулей.";
        // The check digit fails here too, since the weighted sum is 101 and leaves 2 modulo 11,
        // yet one message is expected: the leading zeros are reported alone.
        QTest::newRow("ИНН starting 00") << K::Payee << F::INN << "0027406020" << ""
                                         << "ИНН получателя «0027406020»: ИНН не может начинаться с двух нулей.";
        // Well formed as a date, but February has no 31st day, so the calendar is checked and not
        // just the pattern.
        QTest::newRow("date of a document") << K::Payee << F::DocDate << "31.02.2026" << ""
                                            << "Дата документа (поле 109) «31.02.2026»";
        QTest::newRow("status of 3 digits") << K::Payee << F::DrawerStatus << "010" << ""
                                            << "Статус плательщика (поле 101) «010»";
        QTest::newRow("payer's account with its bank") << K::PayerOrganisation << F::PersonalAcc
                                                       << "40702810938000000001" << "044525225" << "";
    }
    void oneField()
    {
        QFETCH(TRequisitesKind, kind);
        QFETCH(TRequisiteField, field);
        QFETCH(QString, written);
        QFETCH(QString, bic);
        QFETCH(QString, expected);
        const TRequisiteFaults faults = CheckRequisiteField(kind, field, written, bic);
        // An empty expectation means no faults at all, warnings included. The return keeps the
        // checks below from indexing an empty list.
        if (expected.isEmpty()) {
            QVERIFY2(faults.empty(), qPrintable(Messages(faults)));
            return;
        }
        // The size is checked before the first element is used, and it is cast because QCOMPARE
        // wants both sides of one type.
        QCOMPARE(faults.size(), std::size_t(1));
        QCOMPARE(faults[0].Field, field);
        QCOMPARE(faults[0].Severity, TFaultSeverity::Error);
        QVERIFY2(faults[0].Message.startsWith(expected), qPrintable(faults[0].Message));
    }

    // Every mandatory field of a payee is named when missing; nothing is guessed.
    void emptyText()
    {
        const TRequisiteFaults faults = CheckRequisites(RecogniseRequisites(QStringLiteral("Реквизиты:\n\n"), K::Payee));
        // A heading with no values must give one error for each mandatory field, and the loop
        // below also fixes their order: that of PayeeMandatoryFields.
        QCOMPARE(ErrorCount(faults), qsizetype(PayeeMandatoryFields().size()));
        for (std::size_t i = 0; i < faults.size(); ++i)
            QCOMPARE(faults[i].Field, PayeeMandatoryFields()[i]);
    }

    // The payer's own ИНН in a court's text is not the payee's.
    void otherSideIgnored()
    {
        // The added number is a person's valid ИНН under a label that names the payer. Read as the
        // payee's, it would replace the value or stand as a second candidate, and the two checks
        // below cover both outcomes.
        const QString text = Fixture("court-block.txt") + QStringLiteral("\nИНН плательщика 500100732259\n");
        const TRecognisedRequisites r = RecogniseRequisites(text, K::Payee);
        QCOMPARE(r.Requisites.Value(F::INN), QStringLiteral("7727406020"));
        QVERIFY(r.Ambiguities.empty());
    }
};

// Provides main with a QCoreApplication, so the tests run without a display. The .moc include
// after it is needed because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestRequisites)
#include "tst_requisites.moc"
