// Every court filing under the law in force from 09.09.2024: each figure of
// both tables against its provision, the worked examples F1-F22 through the
// statement and refund rules, one rounding of a statement, relief at and over
// its threshold, what is not computed, the amount texts, and the words.

#include <QTest>

#include "app/ScreenRules.h"
#include "wording/DutyExplanation.h"
#include "wording/FilingExplanation.h"
#include "fees/AmountText.h"
#include "fees/FilingTable.h"
#include "fees/Refund.h"
#include "fees/Statement.h"

#include <cstring>
#include <vector>

// Runs data-driven Qt tests over the filing tables, the statement and refund rules, the amount
// reader and the Russian explanations built from their results. Most statement rows write their
// demands as short texts, which Ds turns into TDemand values; ComputeStatement then gives exact
// and rounded sums, and DescribeStatement turns the result into lines, a total and a sentence.
// Each pair of slots shares its columns by name and type, so a column and its QFETCH must change
// together. The metatype declarations let the project's own enums and the demand vector travel
// through those columns.
Q_DECLARE_METATYPE(TCourtKind)
Q_DECLARE_METATYPE(TPayerKind)
Q_DECLARE_METATYPE(TReliefKind)
Q_DECLARE_METATYPE(TFilingRule)
Q_DECLARE_METATYPE(TLawStatus)
Q_DECLARE_METATYPE(TDemandProblem)
Q_DECLARE_METATYPE(TRefundStage)
Q_DECLARE_METATYPE(TAmountError)
Q_DECLARE_METATYPE(std::vector<TDemand>)

namespace {

constexpr auto G = TCourtKind::General;
constexpr auto A = TCourtKind::Arbitration;
constexpr auto Ind = TPayerKind::Individual;
constexpr auto Org = TPayerKind::Organisation;

// "item", "item=amount", "item:sub=amount", "alimony:both": the command line's forms.
TDemand D(const char *text)
{
    // Cuts the text from the right: first the amount, then the qualifier, and what is left is the
    // item. "bankruptcy-dispute:claim=2000000" gives Amount "2000000", then SubItem "claim", then
    // Item "bankruptcy-dispute". Nothing is validated here, so malformed demands reach the rules
    // unchanged.
    TDemand demand;
    std::string rest = text;
    // HasAmount is set even when nothing follows the sign. This keeps "claim=" (AmountEmpty) apart
    // from "claim" (AmountMissing), which invalidDemands relies on.
    if (const auto eq = rest.find('='); eq != std::string::npos) {
        demand.HasAmount = true;
        demand.Amount = rest.substr(eq + 1);
        rest.resize(eq);
    }
    // Runs after the amount has been cut off, so a colon is looked for only in the item part.
    if (const auto colon = rest.find(':'); colon != std::string::npos) {
        const std::string qualifier = rest.substr(colon + 1);
        rest.resize(colon);
        // The word "both" sets the flag for whatever item stands before it. That is how
        // "non-property:both" reaches the rules and is refused there with QualifierUnexpected.
        if (qualifier == "both")
            demand.Both = true;
        else
            demand.SubItem = qualifier;
    }
    demand.Item = rest;
    return demand;
}

// Keeps the order of the texts, because the problem index, the demand lines and the terms of the
// total are checked by position. Each text is copied into strings inside D, so a pointer from
// c_str() need only live through the call.
std::vector<TDemand> Ds(std::initializer_list<const char *> texts)
{
    std::vector<TDemand> demands;
    for (const char *text : texts)
        demands.push_back(D(text));
    return demands;
}

TStatement Compute(TCourtKind court, TPayerKind payer, TReliefKind relief, const std::vector<TDemand> &demands)
{
    return ComputeStatement({court, payer, relief, demands});
}

// Replaces only U+00A0, so expected texts can be typed with ordinary spaces. Any other special
// space in a produced text still makes the comparison fail. The parameter is taken by value
// because QString::replace changes the string in place.
QString Plain(QString text)
{
    return text.replace(QChar(0x00A0), QLatin1Char(' '));
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared. A
// slot with the suffix _data is not a test itself: it fills the table, and the slot without the
// suffix then runs once for each row.
class TestFilings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void figures_data();
    void figures();
    void instanceRowsUseTheEditionFees();
    void reliefRules_data();
    void reliefRules();
    void refundRules_data();
    void refundRules();
    void workedExamples_data();
    void workedExamples();
    void refunds_data();
    void refunds();
    void roundedOnceForTheWholeStatement();
    void reliefThreshold_data();
    void reliefThreshold();
    void sameFiguresAsTheScreens_data();
    void sameFiguresAsTheScreens();
    void notComputed_data();
    void notComputed();
    void invalidDemands_data();
    void invalidDemands();
    void hugeAmountsAreCapped_data();
    void hugeAmountsAreCapped();
    void amountTexts_data();
    void amountTexts();
    void howLines_data();
    void howLines();
    void problemsNameTheProvision();
    void listTexts_data();
    void listTexts();
};

void TestFilings::figures_data()
{
    // Qt checks at run time that each value streamed into a row has the type of its column. Plain
    // literals are accepted for QString columns, while qint64 columns need the LL suffix.
    QTest::addColumn<TCourtKind>("court");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("article");
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("subPoint");
    QTest::addColumn<TFilingRule>("rule");
    QTest::addColumn<qint64>("individual"); // NoSuchFiling: none for this payer
    QTest::addColumn<qint64>("organisation");
    QTest::addColumn<qint64>("both");
    // Shares are counted in ten-thousandths: 5000 is 50 % and 3000 is 30 %.
    QTest::addColumn<int>("share");
    QTest::addColumn<TLawStatus>("status");
    using R = TFilingRule;
    using S = TLawStatus;
    // Held as qint64 so that it matches the type of the money columns when streamed into a row.
    const qint64 none = NoSuchFiling;
    // Art. 333.19 p. 1.
    QTest::newRow("general claim") << G << "claim" << "333.19" << 1 << 1 << R::PropertyClaim << 0LL << 0LL << 0LL << 0 << S::Law;
    // Rules that depend on a price carry zeros in the money columns. These zeros are not
    // expectations, since figures() compares money only for the Flat, Alimony and Complaint rules.
    // The half taken for a court order is not kept in Share either, hence the 0 there.
    QTest::newRow("general order") << G << "order" << "333.19" << 1 << 2 << R::CourtOrder << 0LL << 0LL << 0LL << 0 << S::Law;
    QTest::newRow("general non-property") << G << "non-property" << "333.19" << 1 << 3 << R::Flat << 3000LL << 20000LL << 0LL << 0 << S::Law;
    // An organisation cannot file this one, so its column holds the NoSuchFiling marker and
    // ExistsFor must answer false for it.
    QTest::newRow("general divorce") << G << "divorce" << "333.19" << 1 << 5 << R::Flat << 5000LL << none << 0LL << 0 << S::Text;
    QTest::newRow("general special") << G << "special" << "333.19" << 1 << 8 << R::Flat << 3000LL << 3000LL << 0LL << 0 << S::Text;
    QTest::newRow("general set-aside-award") << G << "set-aside-award" << "333.19" << 1 << 11 << R::Scale << 0LL << 0LL << 0LL << 0 << S::Text;
    QTest::newRow("general duplicate-writ") << G << "duplicate-writ" << "333.19" << 1 << 12 << R::Flat << 1500LL << 1500LL << 0LL << 0 << S::TextOneQuotation;
    QTest::newRow("general new-circumstances") << G << "new-circumstances" << "333.19" << 1 << 14 << R::Flat << 10000LL << 10000LL << 0LL << 0 << S::TextOneQuotation;
    // The only rule with a third figure: 150 for one recipient and 300 when the Both flag is set.
    QTest::newRow("general alimony") << G << "alimony" << "333.19" << 1 << 16 << R::Alimony << 150LL << none << 300LL << 0 << S::Text;
    QTest::newRow("general appeal") << G << "appeal" << "333.19" << 1 << 19 << R::Complaint << 3000LL << 15000LL << 0LL << 0 << S::Law;
    QTest::newRow("general cassation") << G << "cassation" << "333.19" << 1 << 20 << R::Complaint << 5000LL << 20000LL << 0LL << 0 << S::Law;
    QTest::newRow("general supreme") << G << "supreme" << "333.19" << 1 << 21 << R::Complaint << 7000LL << 25000LL << 0LL << 0 << S::Law;
    // These ids are in the table, so FindFiling must return them, but no figure is given for them.
    // They share one list of sub-points in SubPointGroup, and SubPoint itself stays 0. addRow is
    // used because the row name is formatted from the id.
    for (const char *id : {"normative", "non-normative", "award-writ", "interim", "succession", "reasonable-time"})
        QTest::addRow("general %s", id) << G << id << "333.19" << 1 << 0 << R::NotEstablished << 0LL << 0LL << 0LL << 0 << S::NotEstablished;
    // Art. 333.21 p. 1.
    QTest::newRow("arbitration claim") << A << "claim" << "333.21" << 1 << 1 << R::PropertyClaim << 0LL << 0LL << 0LL << 0 << S::Law;
    QTest::newRow("arbitration contract") << A << "contract" << "333.21" << 1 << 2 << R::Flat << 15000LL << 50000LL << 0LL << 0 << S::Law;
    QTest::newRow("arbitration order") << A << "order" << "333.21" << 1 << 3 << R::CourtOrder << 0LL << 0LL << 0LL << 0 << S::Law;
    QTest::newRow("arbitration non-property") << A << "non-property" << "333.21" << 1 << 4 << R::Flat << 15000LL << 50000LL << 0LL << 0 << S::Law;
    QTest::newRow("arbitration ip-normative") << A << "ip-normative" << "333.21" << 1 << 5 << R::Flat << 10000LL << 60000LL << 0LL << 0 << S::Law;
    QTest::newRow("arbitration ip-explaining") << A << "ip-explaining" << "333.21" << 1 << 6 << R::Flat << 10000LL << 60000LL << 0LL << 0 << S::Law;
    QTest::newRow("arbitration non-normative") << A << "non-normative" << "333.21" << 1 << 7 << R::Flat << 10000LL << 50000LL << 0LL << 0 << S::Law;
    QTest::newRow("arbitration bankruptcy") << A << "bankruptcy" << "333.21" << 1 << 8 << R::Flat << 10000LL << 100000LL << 0LL << 0 << S::Law;
    // The share applies to the duty of another filing named as the sub-item. With "claim=2000000"
    // the scale gives 85 000 and half of it is 42 500, as in F9.
    QTest::newRow("arbitration bankruptcy-dispute") << A << "bankruptcy-dispute" << "333.21" << 1 << 9 << R::HalfOfFitting << 0LL << 0LL << 0LL << 5000 << S::Law;
    QTest::newRow("arbitration legal-fact") << A << "legal-fact" << "333.21" << 1 << 10 << R::Flat << 30000LL << 30000LL << 0LL << 0 << S::Law;
    // Has no figure of its own: with an amount it follows the claim scale, without one it takes
    // the non-property figure, 15 000 or 50 000 by payer.
    QTest::newRow("arbitration third-party") << A << "third-party" << "333.21" << 1 << 11 << R::ClaimOrNonProperty << 0LL << 0LL << 0LL << 0 << S::Law;
    QTest::newRow("arbitration succession") << A << "succession" << "333.21" << 1 << 12 << R::Flat << 5000LL << 25000LL << 0LL << 0 << S::Law;
    // Unlike a bankruptcy dispute, this share is taken straight from the claim scale, so the
    // demand needs an amount and no sub-item.
    QTest::newRow("arbitration award-writ") << A << "award-writ" << "333.21" << 1 << 13 << R::ShareOfScale << 0LL << 0LL << 0LL << 3000 << S::Law;
    QTest::newRow("arbitration set-aside-award") << A << "set-aside-award" << "333.21" << 1 << 14 << R::Scale << 0LL << 0LL << 0LL << 0 << S::Law;
    QTest::newRow("arbitration duplicate-writ") << A << "duplicate-writ" << "333.21" << 1 << 15 << R::Flat << 10000LL << 10000LL << 0LL << 0 << S::Law;
    QTest::newRow("arbitration new-circumstances") << A << "new-circumstances" << "333.21" << 1 << 16 << R::Flat << 30000LL << 30000LL << 0LL << 0 << S::Law;
    QTest::newRow("arbitration interim") << A << "interim" << "333.21" << 1 << 17 << R::Flat << 30000LL << 30000LL << 0LL << 0 << S::Law;
    QTest::newRow("arbitration reasonable-time") << A << "reasonable-time" << "333.21" << 1 << 18 << R::Flat << 300LL << 6000LL << 0LL << 0 << S::Law;
    QTest::newRow("arbitration appeal") << A << "appeal" << "333.21" << 1 << 19 << R::Complaint << 10000LL << 30000LL << 0LL << 0 << S::Law;
    QTest::newRow("arbitration cassation") << A << "cassation" << "333.21" << 1 << 20 << R::Complaint << 20000LL << 50000LL << 0LL << 0 << S::Law;
    QTest::newRow("arbitration supreme") << A << "supreme" << "333.21" << 1 << 21 << R::Complaint << 30000LL << 80000LL << 0LL << 0 << S::Law;
}

void TestFilings::figures()
{
    QFETCH(TCourtKind, court);
    QFETCH(QString, id);
    QFETCH(QString, article);
    QFETCH(int, point);
    QFETCH(int, subPoint);
    QFETCH(TFilingRule, rule);
    QFETCH(qint64, individual);
    QFETCH(qint64, organisation);
    QFETCH(qint64, both);
    QFETCH(int, share);
    QFETCH(TLawStatus, status);
    const TFiling *filing = FindFiling(court, id.toStdString());
    // A failed QVERIFY returns from the slot, so the lines below may dereference the pointer.
    QVERIFY(filing);
    QCOMPARE(QString::fromLatin1(filing->Provision.Article), article);
    QCOMPARE(filing->Provision.Point, point);
    QCOMPARE(filing->Provision.SubPoint, subPoint);
    QCOMPARE(filing->Rule, rule);
    QCOMPARE(filing->Status, status);
    QCOMPARE(filing->Share, share);
    // Ties the two notions together: a row is computed exactly when its status is something other
    // than NotEstablished.
    QCOMPARE(IsComputed(*filing), status != TLawStatus::NotEstablished);
    // FixedFigure is compared only for rules whose duty is a set sum. For the others the money
    // columns hold filler zeros.
    if (rule == TFilingRule::Flat || rule == TFilingRule::Alimony || rule == TFilingRule::Complaint) {
        QCOMPARE(qint64(FixedFigure(*filing, court, Ind)), individual);
        QCOMPARE(qint64(FixedFigure(*filing, court, Org)), organisation);
        // Existence is checked for organisations only, because the table has no filing that is
        // closed to individuals.
        QCOMPARE(ExistsFor(*filing, Org), organisation != NoSuchFiling);
    }
    // The fourth argument asks for the figure with both recipients. The calls above leave it out
    // and so check the single figure.
    if (rule == TFilingRule::Alimony)
        QCOMPARE(qint64(FixedFigure(*filing, court, Ind, true)), both);
    // The group text and a single sub-point exclude each other: only rows that are not established
    // name the group, and for every other row the pointer must be null.
    if (rule == TFilingRule::NotEstablished)
        QCOMPARE(QString::fromLatin1(filing->SubPointGroup), QStringLiteral("4, 6, 7, 9, 10, 13, 15, 17, 18"));
    else
        QVERIFY(!filing->SubPointGroup);
    // Ids are unique within a court.
    int same = 0;
    // Adds 1 for each match, so a duplicated id gives 2 and fails. The same id may stand in both
    // courts, as "claim" does, which is why the search stays within one court.
    for (const TFiling &other : FilingsOf(court))
        same += id == QLatin1String(other.Id);
    QCOMPARE(same, 1);
}

// The instance rows show the figures and provisions the screens take from the edition.
void TestFilings::instanceRowsUseTheEditionFees()
{
    // Walks the tables themselves instead of a list of rows, so a complaint filing added later is
    // covered without a change here.
    for (const TCourtKind court : {G, A})
        for (const TFiling &filing : FilingsOf(court)) {
            if (filing.Rule != TFilingRule::Complaint)
                continue;
            const TFlatFee &fee = ComplaintFee(filing, court);
            QCOMPARE(fee.Provision.SubPoint, filing.Provision.SubPoint);
            QCOMPARE(QString::fromLatin1(fee.Provision.Article), QString::fromLatin1(filing.Provision.Article));
            // Appeal and cassation share one instance kind in the screens' lists, while the
            // supervisory complaint has its own. The filing's finer kind is therefore mapped
            // before its fee is looked for.
            const auto instance = filing.Complaint == TComplaintKind::Supervisory ? TInstanceKind::Supervisory
                                                                                 : TInstanceKind::AppealOrCassation;
            bool found = false;
            // Compares addresses, not values. The filing must refer to the very fee object that
            // the edition lists, so two entries that merely hold equal figures do not pass.
            // ComplaintFee has to keep returning a reference into that table.
            for (const TFlatFee &shown : FlatFees(EditionFrom2024, court, instance))
                found = found || &shown == &fee;
            // The check runs in a loop without data rows, so the filing's id is passed as the
            // message to show which one failed.
            QVERIFY2(found, filing.Id);
        }
}

void TestFilings::reliefRules_data()
{
    QTest::addColumn<TReliefKind>("relief");
    QTest::addColumn<TCourtKind>("court");
    QTest::addColumn<qint64>("threshold");
    QTest::addColumn<QString>("exemption");
    QTest::addColumn<QString>("reduction");
    QTest::addColumn<TLawStatus>("status");
    QTest::newRow("consumer, general") << TReliefKind::Consumer << G << 1000000LL << "пп. 4 п. 2 ст. 333.36 НК РФ"
                                       << "п. 3 ст. 333.36 НК РФ" << TLawStatus::Law;
    // The general courts' disabled relief differs from the consumer one in its exemption provision
    // and status, while threshold and reduction provision are the same. The pair of consumer
    // relief and arbitration has no row, because reliefRules() expects no rule for it.
    QTest::newRow("disabled, general") << TReliefKind::Disabled << G << 1000000LL << "п. 2 ст. 333.36 НК РФ"
                                       << "п. 3 ст. 333.36 НК РФ" << TLawStatus::Reading;
    QTest::newRow("disabled, arbitration") << TReliefKind::Disabled << A << 1000000LL << "пп. 1 и 2 п. 2 ст. 333.37 НК РФ"
                                           << "п. 3 ст. 333.37 НК РФ" << TLawStatus::Law;
}

void TestFilings::reliefRules()
{
    QFETCH(TReliefKind, relief);
    QFETCH(TCourtKind, court);
    QFETCH(qint64, threshold);
    QFETCH(QString, exemption);
    QFETCH(QString, reduction);
    QFETCH(TLawStatus, status);
    const TReliefRule *rule = ReliefRuleFor(relief, court);
    QVERIFY(rule);
    QCOMPARE(qint64(rule->Threshold), threshold);
    QCOMPARE(rule->Status, status);
    QCOMPARE(Plain(ProvisionText(rule->Reduction, false)), reduction);
    // The exemption's words as a statement at the threshold cites them.
    const std::string claim = "claim=" + std::to_string(threshold);
    // The price equals the threshold exactly, so this also fixes that the exemption includes the
    // threshold itself. One rouble of strictness in the comparison would turn the line into a
    // reduction and cite another provision.
    const TStatementRequest request{court, Ind, relief, Ds({claim.c_str()})};
    const QString line = DescribeStatement(request, ComputeStatement(request)).Lines.front();
    // The colon and space are part of the expected start, so a longer citation that merely begins
    // with the same words is refused.
    QVERIFY2(Plain(line).startsWith(exemption + QStringLiteral(": ")), qPrintable(line));
    // A null rule is the signal that the relief does not exist in that court. ComputeStatement
    // reports the same case as ReliefNotInCourt, which problemsNameTheProvision checks.
    QVERIFY(!ReliefRuleFor(TReliefKind::Consumer, A));
    QVERIFY(!ReliefRuleFor(TReliefKind::None, court));
}

void TestFilings::refundRules_data()
{
    QTest::addColumn<TRefundStage>("stage");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("share");
    QTest::newRow("first instance") << TRefundStage::First << "first" << 7000;
    QTest::newRow("appeal") << TRefundStage::Appeal << "appeal" << 5000;
    QTest::newRow("cassation") << TRefundStage::Cassation << "cassation" << 3000;
}

void TestFilings::refundRules()
{
    QFETCH(TRefundStage, stage);
    QFETCH(QString, id);
    QFETCH(int, share);
    const TRefundRule &rule = RefundRuleFor(stage);
    // Guards the lookup: a table in the wrong order could otherwise return another stage's rule
    // whose fields agree with one another.
    QCOMPARE(rule.Stage, stage);
    QCOMPARE(QString::fromLatin1(rule.Id), id);
    QCOMPARE(rule.Share, share);
    // The three stages cite the same provision and differ only in share, so the text is fixed here
    // and is not a column.
    QCOMPARE(Plain(ProvisionText(rule.Provision, false)), QStringLiteral("пп. 3 п. 1 ст. 333.40 НК РФ"));
}

void TestFilings::workedExamples_data()
{
    QTest::addColumn<TCourtKind>("court");
    QTest::addColumn<TPayerKind>("payer");
    QTest::addColumn<TReliefKind>("relief");
    QTest::addColumn<std::vector<TDemand>>("demands");
    QTest::addColumn<QString>("exact");
    QTest::addColumn<qint64>("roubles");
    const auto no = TReliefKind::None;
    const auto disabled = TReliefKind::Disabled;
    // The exact sum is compared as text and the rounded one as a number, so a fault in rounding
    // shows apart from a fault in the rule.
    QTest::newRow("F1") << G << Ind << no << Ds({"non-property"}) << "3000" << 3000LL;
    QTest::newRow("F2") << G << Org << no << Ds({"non-property"}) << "20000" << 20000LL;
    // The claim gives 4 000 + 3 % × 150 000 = 8 500, and the flat 3 000 is added to it.
    QTest::newRow("F3") << G << Ind << no << Ds({"claim=250000", "non-property"}) << "11500" << 11500LL;
    QTest::newRow("F4") << G << Ind << no << Ds({"divorce", "claim=1200000"}) << "32000" << 32000LL;
    QTest::newRow("F5") << G << Ind << no << Ds({"alimony:both"}) << "300" << 300LL;
    // The scale gives 10 000 + 2,5 % × 33 304 = 10 832,6. Half of that is 5 416,3, which rounds
    // down to 5 416.
    QTest::newRow("F6") << G << Ind << no << Ds({"order=333304"}) << "5416.3" << 5416LL;
    // Half of 11 000 is 5 500, below the arbitration minimum for an order, so 8 000 is charged.
    QTest::newRow("F7") << A << Org << no << Ds({"order=120000"}) << "8000" << 8000LL;
    QTest::newRow("F8") << A << Org << no << Ds({"bankruptcy"}) << "100000" << 100000LL;
    QTest::newRow("F9") << A << Org << no << Ds({"bankruptcy-dispute:claim=2000000"}) << "42500" << 42500LL;
    // The scale gives 55 000 + 3 % × 234 567 = 62 037,01, and 30 % of it is 18 611,103. The third
    // decimal shows that the exact sum is not cut to kopecks on the way.
    QTest::newRow("F10") << A << Ind << no << Ds({"award-writ=1234567"}) << "18611.103" << 18611LL;
    QTest::newRow("F11") << A << Org << no << Ds({"claim=300000", "claim=700000"}) << "55000" << 55000LL;
    // Claims are joined into one price, but flat demands are charged one by one: 30 000 + 50 000 +
    // 50 000.
    QTest::newRow("F12") << A << Org << no << Ds({"claim=500000", "non-property", "non-property"}) << "130000" << 130000LL;
    QTest::newRow("F13") << G << Ind << disabled << Ds({"claim=800000"}) << "0" << 0LL;
    // The full duty of 30 000 is reduced by the 25 000 due at the threshold. The relief takes off
    // a duty and does not apply the scale to the 500 000 above the threshold.
    QTest::newRow("F14") << G << Ind << disabled << Ds({"claim=1500000"}) << "5000" << 5000LL;
    QTest::newRow("F15") << A << Ind << disabled << Ds({"claim=2500000"}) << "45000" << 45000LL;
    QTest::newRow("F16") << G << Ind << TReliefKind::Consumer << Ds({"claim=1234567,89"}) << "2345.6789" << 2346LL;
    QTest::newRow("F17") << A << Org << no << Ds({"claim=2100000000"}) << "10000000" << 10000000LL;
    QTest::newRow("F18") << G << Ind << no << Ds({"supreme"}) << "7000" << 7000LL;
    QTest::newRow("F19") << A << Ind << no << Ds({"reasonable-time"}) << "300" << 300LL;
    // Around them: the other forms of the same rules.
    QTest::newRow("alimony alone") << G << Ind << no << Ds({"alimony"}) << "150" << 150LL;
    QTest::newRow("third party, valued") << A << Org << no << Ds({"third-party=500000"}) << "30000" << 30000LL;
    QTest::newRow("third party, not valued") << A << Org << no << Ds({"third-party"}) << "50000" << 50000LL;
    // Only demands of the item "claim" are joined into one price. A third party's amount goes
    // through the scale separately, even though it uses the same scale.
    QTest::newRow("third party not summed with the claim") << A << Org << no << Ds({"claim=300000", "third-party=700000"})
                                                           << "60000" << 60000LL; // 20 000 + 40 000, not 55 000
    // The sub-item may be a flat filing as well: half of the organisation's 50 000. No amount is
    // given, and adding one would be an error.
    QTest::newRow("bankruptcy dispute on a contract") << A << Org << no << Ds({"bankruptcy-dispute:contract"}) << "25000" << 25000LL;
    // The fallback works inside the dispute too: without a price the individual's non-property
    // figure of 15 000 is taken and then halved.
    QTest::newRow("bankruptcy dispute, third party without price") << A << Ind << no
                                                                   << Ds({"bankruptcy-dispute:third-party"}) << "7500" << 7500LL;
    // Half of the lowest duty of 10 000 is 5 000. The 8 000 minimum belongs to the court order
    // rule and must not leak into other halved duties.
    QTest::newRow("bankruptcy dispute, order minimum not taken") << A << Org << no
                                                                 << Ds({"bankruptcy-dispute:claim=50000"}) << "5000" << 5000LL;
    QTest::newRow("general set-aside-award") << G << Org << no << Ds({"set-aside-award=450000"}) << "13750" << 13750LL;
    // Under relief the non-property demands cost nothing but stay in the statement. Only the claim
    // counts: 100 000 − 55 000 = 45 000.
    QTest::newRow("disabled, arbitration, non-property free") << A << Org << disabled
                                                              << Ds({"claim=2500000", "non-property", "contract"})
                                                              << "45000" << 45000LL;
    // The threshold is tested on the joined price. Each claim alone is below 1 000 000, but
    // together they make 1 500 000, so 1 % × 500 000 = 5 000 is due.
    QTest::newRow("consumer, mixed") << G << Ind << TReliefKind::Consumer << Ds({"claim=600000", "claim=900000", "non-property"})
                                     << "5000" << 5000LL;
}

void TestFilings::workedExamples()
{
    QFETCH(TCourtKind, court);
    QFETCH(TPayerKind, payer);
    QFETCH(TReliefKind, relief);
    QFETCH(std::vector<TDemand>, demands);
    QFETCH(QString, exact);
    QFETCH(qint64, roubles);
    const TStatement statement = Compute(court, payer, relief, demands);
    QVERIFY(statement.Computed());
    // Also fixes the form of ToString: a point as separator and no trailing zeros, so 5 416,3 is
    // "5416.3" and a whole sum has no decimals.
    QCOMPARE(QString::fromStdString(statement.Exact.ToString()), exact);
    QCOMPARE(qint64(statement.Roubles), roubles);
    const TStatementBlock block = DescribeStatement({court, payer, relief, demands}, statement);
    QVERIFY(block.Computed);
    QCOMPARE(Plain(block.Sum), Plain(GroupedRoubles(roubles)));
    // The sentence must repeat the very text of Sum, with the same spaces inside. At zero it
    // speaks of an exemption and names no sum, hence the second condition.
    QVERIFY2(block.Sentence.contains(block.Sum + QStringLiteral(" руб.")) || roubles == 0, qPrintable(block.Sentence));
    // DemandLines keeps one line for each demand, even where Lines merges them. F11 has two
    // demands and two demand lines, but a single line in howLines.
    QCOMPARE(int(block.DemandLines.size()), int(demands.size()));
    for (const QString &line : block.DemandLines)
        QVERIFY(line.contains(QStringLiteral(" НК РФ: ")));
}

void TestFilings::refunds_data()
{
    QTest::addColumn<TRefundStage>("stage");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("refund");
    QTest::addColumn<bool>("cut");
    QTest::newRow("F20") << TRefundStage::First << "12345" << "8641.50" << false;
    QTest::newRow("F21") << TRefundStage::Appeal << "15000" << "7500.00" << false;
    QTest::newRow("F22") << TRefundStage::Cassation << "8501" << "2550.30" << false;
    // The paid sum is given as a user may type it, with a space and a comma, since ComputeRefund
    // reads the text itself. 70 % of it is 8 641,969, and the last 9 is dropped, not rounded up.
    QTest::newRow("kopecks paid") << TRefundStage::First << "12 345,67" << "8641.96" << true; // 8 641,969
    // 30 % of a kopeck is 0,003, so nothing is left to return. Cut is true because a part was
    // dropped, which sets this row apart from "nothing paid", where the zero is exact.
    QTest::newRow("a kopeck paid") << TRefundStage::Cassation << "0.01" << "0.00" << true;
    QTest::newRow("nothing paid") << TRefundStage::Appeal << "0" << "0.00" << false;
    // Far more digits than a 64-bit integer or a double can hold. The row fails if any step of the
    // refund leaves exact decimals.
    QTest::newRow("many digits") << TRefundStage::Appeal << "123456789012345678901234567890.02"
                                 << "61728394506172839450617283945.01" << false;
}

void TestFilings::refunds()
{
    QFETCH(TRefundStage, stage);
    QFETCH(QString, paid);
    QFETCH(QString, refund);
    QFETCH(bool, cut);
    const TRefund result = ComputeRefund(stage, paid.toStdString());
    QCOMPARE(result.Error, TAmountError::None);
    QCOMPARE(QString::fromStdString(result.Kopecks.ToFixed(2)), refund);
    QCOMPARE(result.Cut, cut);
    // Written through < as "not less than": a refund may equal the sum paid, as at zero, but may
    // not exceed it.
    QVERIFY(!(TExactDecimal::FromDigits(result.PaidDigits) < result.Kopecks));
    // Together with Cut this fixes the direction of the cut: the kopeck sum is at or below the
    // exact one.
    QVERIFY(!(result.Exact < result.Kopecks));
    QCOMPARE(result.Rule->Provision.SubPoint, 3);
    QCOMPARE(QString::fromLatin1(result.Rule->Provision.Article), QStringLiteral("333.40"));
}

// Each demand's duty is kept exact; only the statement's sum is rounded.
void TestFilings::roundedOnceForTheWholeStatement()
{
    // 50 % × 5 500,90 = 2 750,45 each: 5 500,90 together → 5 501 (rounding each: 5 500).
    const TStatement two = Compute(G, Ind, TReliefKind::None, Ds({"order=150030", "order=150030"}));
    // The exact sum keeps its kopecks until the end. Only the number of roubles below is whole.
    QCOMPARE(QString::fromStdString(two.Exact.ToString()), QStringLiteral("5500.9"));
    QCOMPARE(two.Roubles, 5501);
    // 5 × 18 611,103 = 93 055,515 → 93 056.
    const TStatement three = Compute(A, Ind, TReliefKind::None, Ds({"award-writ=1234567", "award-writ=1234567",
                                                                    "award-writ=1234567", "award-writ=1234567",
                                                                    "award-writ=1234567"}));
    QCOMPARE(QString::fromStdString(three.Exact.ToString()), QStringLiteral("93055.515"));
    QCOMPARE(three.Roubles, 93056); // five rounded sums would give 93 055
    // The request is built again because the description needs the demands as well as the result.
    // Both must come from the same list, since the two are matched by position.
    const TStatementBlock block = DescribeStatement({A, Ind, TReliefKind::None, Ds({"award-writ=1234567", "award-writ=1234567",
                                                     "award-writ=1234567", "award-writ=1234567", "award-writ=1234567"})},
                                                    three);
    // Only the end of the total is checked: the exact sum, an arrow and the rounded one. The arrow
    // belongs here because the single terms are shown unrounded.
    QVERIFY2(Plain(block.Total).endsWith(QStringLiteral("= 93 055,515 → 93 056")), qPrintable(block.Total));
}

void TestFilings::reliefThreshold_data()
{
    QTest::addColumn<TCourtKind>("court");
    QTest::addColumn<TReliefKind>("relief");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("exact");
    const auto C = TReliefKind::Consumer;
    const auto Dis = TReliefKind::Disabled;
    QTest::newRow("consumer at the threshold") << G << C << "1000000" << "0";
    // One kopeck above the threshold is charged at 1 %, which gives 0,0001. The duty grows from
    // zero without a jump, because the amount taken off equals the duty at the threshold.
    QTest::newRow("consumer a kopeck over") << G << C << "1000000.01" << "0.0001";
    // The full duty of 87 000 less the 25 000 due at the threshold.
    QTest::newRow("consumer 10 000 000") << G << C << "10000000" << "62000";
    QTest::newRow("disabled general at the threshold") << G << Dis << "1000000" << "0";
    QTest::newRow("disabled general 5 000 000") << G << Dis << "5000000" << "34000";
    QTest::newRow("disabled arbitration at the threshold") << A << Dis << "1000000" << "0";
    // The same step as in the general courts, but at the 3 % rate that applies there: 0,01 × 3 % =
    // 0,0003.
    QTest::newRow("disabled arbitration a kopeck over") << A << Dis << "1000000.01" << "0.0003";
    // The deduction comes after the cap: 10 000 000 − 55 000 = 9 945 000. Capping after the
    // deduction would give a different figure.
    QTest::newRow("disabled arbitration at the cap") << A << Dis << "5000000000" << "9945000";
}

void TestFilings::reliefThreshold()
{
    QFETCH(TCourtKind, court);
    QFETCH(TReliefKind, relief);
    QFETCH(QString, price);
    QFETCH(QString, exact);
    const std::string claim = "claim=" + price.toStdString();
    const TStatement statement = Compute(court, Ind, relief, Ds({claim.c_str()}));
    QVERIFY(statement.Computed());
    QCOMPARE(QString::fromStdString(statement.Exact.ToString()), exact);
    // The amount taken off is the scale's own duty at the threshold.
    const TReliefRule &rule = *ReliefRuleFor(relief, court);
    // The deduction is worked out from the edition's own scale and not from a number written here.
    // If the scale changes, this check still shows whether the relief follows it.
    const TExactDecimal atThreshold =
        ApplyScale(EditionFrom2024.Court(court).Claim, TClaimPrice::Whole(rule.Threshold)).Duty;
    // Scale.Duty is the full duty before the relief. At the threshold the statement is exempt and
    // nothing is subtracted, so the identity is checked only above it.
    if (!statement.Property.Exempt)
        QCOMPARE(QString::fromStdString((statement.Property.Scale.Duty - atThreshold).ToString()), exact);
}

void TestFilings::sameFiguresAsTheScreens_data()
{
    QTest::addColumn<QString>("amount");
    // The amounts include zero, prices just over 100 000 and 1 000 000, fractional kopeck sums and
    // a number too large for 64 bits, so that the two paths are compared where steps, rounding and
    // range matter.
    for (const char *amount : {"0", "1", "100000", "100000.50", "150030", "333304", "1000000.01", "24000000",
                               "490666666.67", "1905000000", "99999999999999999999"})
        QTest::newRow(amount) << amount;
}

// The screens' current-law blocks and the statement rules give the same sums.
void TestFilings::sameFiguresAsTheScreens()
{
    QFETCH(QString, amount);
    // The screens' functions take a parsed price, while the statement takes the amount as text.
    // The comparison therefore covers the statement's reading of the amount as well.
    const TClaimPrice price = TClaimPrice::FromDigits(amount.toStdString());
    const std::string claim = "claim=" + amount.toStdString();
    const std::string order = "order=" + amount.toStdString();
    for (const TCourtKind court : {G, A}) {
        // The last argument of FirstInstanceDuty chooses between a claim (false) and a court order
        // (true). Both are compared for each court, so the arbitration minimum for orders is
        // covered too.
        QCOMPARE(Compute(court, Org, TReliefKind::None, Ds({claim.c_str()})).Roubles,
                 FirstInstanceDuty(EditionFrom2024, court, price, false).Roubles);
        QCOMPARE(Compute(court, Org, TReliefKind::None, Ds({order.c_str()})).Roubles,
                 FirstInstanceDuty(EditionFrom2024, court, price, true).Roubles);
    }
    // Compared for the general courts only, since consumer relief has no rule in arbitration.
    QCOMPARE(Compute(G, Ind, TReliefKind::Consumer, Ds({claim.c_str()})).Roubles,
             ConsumerDuty(EditionFrom2024, price).Roubles);
    const TStatement single = Compute(G, Ind, TReliefKind::None, Ds({claim.c_str()}));
    const TDutyBlock screen = DescribeCurrentDuty(amount, ChoiceFromIndices(0, 0, 0, false));
    // Compared without Plain, so the two texts must agree down to their no-break spaces.
    QCOMPARE(DescribeStatement({G, Ind, TReliefKind::None, Ds({claim.c_str()})}, single).Lines.front(), screen.How);
}

void TestFilings::notComputed_data()
{
    QTest::addColumn<TCourtKind>("court");
    QTest::addColumn<TPayerKind>("payer");
    QTest::addColumn<TReliefKind>("relief");
    QTest::addColumn<std::vector<TDemand>>("demands");
    QTest::addColumn<TDemandProblem>("problem");
    QTest::addColumn<int>("index");
    const auto no = TReliefKind::None;
    for (const char *id : {"normative", "non-normative", "award-writ", "interim", "succession", "reasonable-time"})
        QTest::addRow("general %s", id) << G << Ind << no << Ds({id}) << TDemandProblem::NotEstablished << 0;
    // NotEstablished is decided before the amount is looked at. Otherwise the user would be told
    // to correct an amount that could not lead to a result.
    QTest::newRow("not established, with an amount") << G << Ind << no << Ds({"award-writ=100000"})
                                                     << TDemandProblem::NotEstablished << 0;
    QTest::newRow("divorce of an organisation") << G << Org << no << Ds({"divorce"}) << TDemandProblem::NoSuchForPayer << 0;
    QTest::newRow("alimony of an organisation") << G << Org << no << Ds({"alimony:both"}) << TDemandProblem::NoSuchForPayer << 0;
    // The first demand is valid, so the reported index has to be 1. It also shows that one such
    // demand stops the whole statement.
    QTest::newRow("in a statement") << G << Org << no << Ds({"claim=100", "divorce"}) << TDemandProblem::NoSuchForPayer << 1;
    QTest::newRow("relief and an appeal") << G << Ind << TReliefKind::Disabled << Ds({"appeal"})
                                          << TDemandProblem::NotUnderRelief << 0;
    // A claim is accepted under the relief and an order is not, so the problem belongs to the
    // second demand.
    QTest::newRow("relief and a court order") << A << Ind << TReliefKind::Disabled << Ds({"claim=5", "order=5"})
                                              << TDemandProblem::NotUnderRelief << 1;
}

void TestFilings::notComputed()
{
    QFETCH(TCourtKind, court);
    QFETCH(TPayerKind, payer);
    QFETCH(TReliefKind, relief);
    QFETCH(std::vector<TDemand>, demands);
    QFETCH(TDemandProblem, problem);
    QFETCH(int, index);
    const TStatement statement = Compute(court, payer, relief, demands);
    QVERIFY(!statement.Computed());
    // The statement says only that some demand is at fault. Which one is in FirstProblem, and why
    // is in that demand's own Problem.
    QCOMPARE(statement.Problem, TStatementProblem::Demand);
    QCOMPARE(int(statement.FirstProblem), index);
    QCOMPARE(statement.Demands[index].Problem, problem);
    QVERIFY(IsNotComputed(problem));
    // No partial sum is offered: in the row "in a statement" the claim of 100 could be computed,
    // yet the result stays 0. Callers must ask Computed() first, because 0 is also the sum of an
    // exempt claim.
    QCOMPARE(statement.Roubles, 0);
    const TStatementBlock block = DescribeStatement({court, payer, relief, demands}, statement);
    QVERIFY(!block.Computed);
    QVERIFY(block.Sum.isEmpty());
    QVERIFY(block.Sentence.isEmpty());
    QVERIFY(!block.Problem.isEmpty());
    // The demand's line carries the same text as the block's problem, so a list of demands shows
    // the reason at the right place.
    QCOMPARE(block.DemandLines[index], block.Problem);
}

void TestFilings::invalidDemands_data()
{
    QTest::addColumn<TCourtKind>("court");
    QTest::addColumn<std::vector<TDemand>>("demands");
    QTest::addColumn<TDemandProblem>("problem");
    QTest::newRow("unknown") << G << Ds({"nothing"}) << TDemandProblem::UnknownItem;
    // The item exists in the arbitration table only. Ids are looked up within one court, so for a
    // general court it is simply unknown.
    QTest::newRow("arbitration only") << G << Ds({"bankruptcy"}) << TDemandProblem::UnknownItem;
    QTest::newRow("price missing") << G << Ds({"claim"}) << TDemandProblem::AmountMissing;
    QTest::newRow("order price missing") << A << Ds({"order"}) << TDemandProblem::AmountMissing;
    QTest::newRow("award price missing") << A << Ds({"award-writ"}) << TDemandProblem::AmountMissing;
    // An amount that plays no part in the duty is an error and is not ignored, so that a user does
    // not believe it was taken into account.
    QTest::newRow("amount on a flat fee") << G << Ds({"non-property=1000"}) << TDemandProblem::AmountUnexpected;
    QTest::newRow("amount on a complaint") << A << Ds({"appeal=1000"}) << TDemandProblem::AmountUnexpected;
    QTest::newRow("empty amount") << G << Ds({"claim="}) << TDemandProblem::AmountEmpty;
    QTest::newRow("negative amount") << G << Ds({"claim=-100"}) << TDemandProblem::AmountNegative;
    QTest::newRow("two separators") << G << Ds({"claim=1.000,5"}) << TDemandProblem::AmountBad;
    QTest::newRow("letters") << G << Ds({"claim=10k"}) << TDemandProblem::AmountBad;
    QTest::newRow("dispute without substance") << A << Ds({"bankruptcy-dispute"}) << TDemandProblem::SubItemMissing;
    // The sub-item has its own errors: an id that is not found differs from one that is found but
    // cannot be the substance of a dispute, such as an appeal in the next row.
    QTest::newRow("dispute of an unknown item") << A << Ds({"bankruptcy-dispute:nothing"}) << TDemandProblem::UnknownSubItem;
    QTest::newRow("dispute of an appeal") << A << Ds({"bankruptcy-dispute:appeal"}) << TDemandProblem::SubItemNotFitting;
    // The amount rules follow the sub-item: a claim needs a price and a contract refuses one,
    // although both stand under the same outer filing.
    QTest::newRow("dispute of a claim without price") << A << Ds({"bankruptcy-dispute:claim"}) << TDemandProblem::AmountMissing;
    QTest::newRow("dispute of a contract with price") << A << Ds({"bankruptcy-dispute:contract=5"})
                                                      << TDemandProblem::AmountUnexpected;
    QTest::newRow("both on a claim") << G << Ds({"non-property:both"}) << TDemandProblem::QualifierUnexpected;
    QTest::newRow("sub-item on alimony") << G << Ds({"alimony:children"}) << TDemandProblem::QualifierUnexpected;
}

void TestFilings::invalidDemands()
{
    QFETCH(TCourtKind, court);
    QFETCH(std::vector<TDemand>, demands);
    QFETCH(TDemandProblem, problem);
    const TStatement statement = Compute(court, Ind, TReliefKind::None, demands);
    QVERIFY(!statement.Computed());
    QCOMPARE(statement.Demands.front().Problem, problem);
    // Separates the two families of problems. These are input errors that the user can correct,
    // while the ones in notComputed concern filings for which no duty is given.
    QVERIFY(!IsNotComputed(problem));
    QVERIFY(!DemandProblemText({court, Ind, TReliefKind::None, demands}, statement, 0).isEmpty());
}

void TestFilings::hugeAmountsAreCapped_data()
{
    QTest::addColumn<TCourtKind>("court");
    QTest::addColumn<std::vector<TDemand>>("demands");
    QTest::addColumn<qint64>("roubles");
    // 400 nines exceed the range of a double as well as of any built-in integer, so the amount has
    // to stay text or exact decimal until the cap applies.
    static const std::string nines = "=" + std::string(400, '9');
    static const std::string claim = "claim" + nines, order = "order" + nines, award = "award-writ" + nines,
                             dispute = "bankruptcy-dispute:claim" + nines, third = "third-party" + nines;
    QTest::newRow("general claim") << G << Ds({claim.c_str()}) << 900000LL;
    // The cap belongs to the scale and comes before the half: 50 % × 900 000 = 450 000. The award
    // writ row follows the same order with 30 % × 10 000 000.
    QTest::newRow("general order") << G << Ds({order.c_str()}) << 450000LL;
    QTest::newRow("two general claims") << G << Ds({claim.c_str(), "claim=1"}) << 900000LL;
    QTest::newRow("arbitration award writ") << A << Ds({award.c_str()}) << 3000000LL;
    QTest::newRow("arbitration dispute") << A << Ds({dispute.c_str()}) << 5000000LL;
    QTest::newRow("arbitration third party") << A << Ds({third.c_str()}) << 10000000LL;
    // The two prices are joined into 2 000 000 000 before the scale is applied, so the cap limits
    // one duty and is not counted twice.
    QTest::newRow("summed past the cap") << A << Ds({"claim=1000000000", "claim=1000000000"}) << 10000000LL;
}

void TestFilings::hugeAmountsAreCapped()
{
    QFETCH(TCourtKind, court);
    QFETCH(std::vector<TDemand>, demands);
    QFETCH(qint64, roubles);
    const TStatement statement = Compute(court, Org, TReliefKind::None, demands);
    QVERIFY(statement.Computed());
    QCOMPARE(qint64(statement.Roubles), roubles);
    // The sentence must still be written for an amount of 400 digits, so the formatting has to
    // cope with that length too.
    QVERIFY(!DescribeStatement({court, Org, TReliefKind::None, demands}, statement).Sentence.isEmpty());
}

void TestFilings::amountTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TAmountError>("error");
    QTest::addColumn<QString>("digits");
    QTest::newRow("digits") << "250000" << TAmountError::None << "250000";
    // The reader returns one form whatever the input: grouping spaces are dropped and the
    // separator becomes a point. The price and refund code can then rely on digits with at most
    // one point.
    QTest::newRow("comma") << "1234567,89" << TAmountError::None << "1234567.89";
    QTest::newRow("point") << "1234567.89" << TAmountError::None << "1234567.89";
    QTest::newRow("spaces") << "1 234 567,5" << TAmountError::None << "1234567.5";
    QTest::newRow("no-break spaces") << QStringLiteral("1\u00a0234\u00a0567") << TAmountError::None << "1234567";
    QTest::newRow("narrow no-break spaces") << QStringLiteral("1\u202f234") << TAmountError::None << "1234";
    QTest::newRow("many decimals") << "0.000000000001" << TAmountError::None << "0.000000000001";
    // Leading zeros pass through unchanged. The result is a cleaned digit text, not a normalised
    // number, so two equal amounts may have different texts.
    QTest::newRow("leading zeros") << "000120" << TAmountError::None << "000120";
    QTest::newRow("empty") << "" << TAmountError::Empty << "";
    // Blank input counts as empty and not as bad, although a space before or after a number is
    // refused further down.
    QTest::newRow("blank") << "  " << TAmountError::Empty << "";
    QTest::newRow("minus") << "-5" << TAmountError::Negative << "";
    // U+2212, the typographic minus, is recognised like the hyphen, so a negative sum pasted from
    // a document gets the specific message.
    QTest::newRow("minus sign") << QStringLiteral("\u22125") << TAmountError::Negative << "";
    QTest::newRow("plus") << "+5" << TAmountError::Bad << "";
    QTest::newRow("two separators") << "1,000.50" << TAmountError::Bad << "";
    QTest::newRow("separator alone") << "," << TAmountError::Bad << "";
    // Digits are required on both sides of the separator. Neither ".5" nor "5." is completed with
    // a zero.
    QTest::newRow("separator first") << ".5" << TAmountError::Bad << "";
    QTest::newRow("separator last") << "5." << TAmountError::Bad << "";
    QTest::newRow("space before") << " 5" << TAmountError::Bad << "";
    QTest::newRow("space after") << "5 " << TAmountError::Bad << "";
    QTest::newRow("space in the decimals") << "5,1 2" << TAmountError::Bad << "";
    QTest::newRow("two spaces") << "5  000" << TAmountError::Bad << "";
    QTest::newRow("exponent") << "1e6" << TAmountError::Bad << "";
    QTest::newRow("thin spaces") << QStringLiteral("1\u2009234\u2009567,89") << TAmountError::None << "1234567.89";
    QTest::newRow("rouble sign") << QStringLiteral("100 ₽") << TAmountError::None << "100";
    QTest::newRow("rouble sign close") << QStringLiteral("250 000₽") << TAmountError::None << "250000";
    // A currency mark is accepted only after the number, with or without a space. The decimals
    // before it are kept as written, so "00" stays.
    QTest::newRow("руб.") << QStringLiteral("250 000,00 руб.") << TAmountError::None << "250000.00";
    QTest::newRow("руб") << QStringLiteral("250000 руб") << TAmountError::None << "250000";
    QTest::newRow("р.") << QStringLiteral("1 500 000,50 р.") << TAmountError::None << "1500000.50";
    QTest::newRow("Р after a no-break space") << QStringLiteral("30 000,00\u00a0Р") << TAmountError::None << "30000.00";
    QTest::newRow("rouble alone") << QStringLiteral("₽") << TAmountError::Bad << "";
    QTest::newRow("rouble before") << QStringLiteral("₽ 100") << TAmountError::Bad << "";
    // Kopecks written in words become the decimals: 100 and 50 give "100.50".
    QTest::newRow("kopecks in words") << QStringLiteral("100 руб. 50 коп.") << TAmountError::None << "100.50";
    // A single kopeck digit is padded on the left. 5 kopecks are 0,05, and appending the digit as
    // it stands would give 0,5.
    QTest::newRow("one kopeck digit") << QStringLiteral("250 000 р. 5 к.") << TAmountError::None << "250000.05";
    // Decimals and kopecks in words would state the same part twice, so the text is refused and
    // neither is preferred.
    QTest::newRow("kopecks twice") << QStringLiteral("100,50 руб. 50 коп.") << TAmountError::Bad << "";
    QTest::newRow("three kopeck digits") << QStringLiteral("100 руб. 500 коп.") << TAmountError::Bad << "";
    QTest::newRow("rouble and more") << QStringLiteral("100 руб. и ещё") << TAmountError::Bad << "";
    QTest::newRow("rouble word cut") << QStringLiteral("100 рубль") << TAmountError::Bad << "";
    QTest::newRow("other currency") << QStringLiteral("100 $") << TAmountError::Bad << "";
    // Groups after the first must have exactly three digits, and the first at most three once
    // there are groups. This stops a mistyped or doubled number such as "10 20" from being read as
    // 1020.
    QTest::newRow("group of two") << "10 20" << TAmountError::Bad << "";
    QTest::newRow("group of four") << "1 0000" << TAmountError::Bad << "";
    QTest::newRow("first group of four") << "1000 000" << TAmountError::Bad << "";
    QTest::newRow("decimals before a group") << "1,5 000" << TAmountError::Bad << "";
    // U+0663 is a decimal digit in Unicode but not in ASCII. A check based on the Unicode digit
    // class would let it through to code that expects 0 to 9.
    QTest::newRow("arabic-indic digit") << QStringLiteral("1\u0663") << TAmountError::Bad << "";
}

void TestFilings::amountTexts()
{
    QFETCH(QString, text);
    QFETCH(TAmountError, error);
    QFETCH(QString, digits);
    std::string read;
    // The text goes in as UTF-8, so the special spaces, the rouble sign and the Cyrillic letters
    // arrive as several bytes each.
    QCOMPARE(ReadAmountText(text.toStdString(), read), error);
    // The output string is compared only on success. The digits column of the failing rows is
    // filler and promises nothing about what the reader leaves behind.
    if (error == TAmountError::None)
        QCOMPARE(QString::fromStdString(read), digits);
}

void TestFilings::howLines_data()
{
    QTest::addColumn<TCourtKind>("court");
    QTest::addColumn<TPayerKind>("payer");
    QTest::addColumn<TReliefKind>("relief");
    QTest::addColumn<std::vector<TDemand>>("demands");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("total");
    // An empty sentence means "not checked" for the row, whereas an empty total is a real
    // expectation: no total is written when there is only one line.
    QTest::addColumn<QString>("sentence");
    const auto no = TReliefKind::None;
    // With two lines the total cites its own provision for adding the duties. The sentence joins
    // the lines with semicolons, starts the total in lower case and ends with one full stop.
    QTest::newRow("F3") << G << Ind << no << Ds({"claim=250000", "non-property"})
                        << QStringList{"пп. 1 п. 1 ст. 333.19 НК РФ: 4 000 + 3 % × (250 000 − 100 000) = 8 500",
                                       "пп. 3 п. 1 ст. 333.19 НК РФ: 3 000"}
                        << "Итого (пп. 1 п. 1 ст. 333.20 НК РФ): 8 500 + 3 000 = 11 500"
                        << "Государственная пошлина в размере 11 500 руб. рассчитана по требованиям: "
                           "пп. 1 п. 1 ст. 333.19 НК РФ: 4 000 + 3 % × (250 000 − 100 000) = 8 500; "
                           "пп. 3 п. 1 ст. 333.19 НК РФ: 3 000; итого (пп. 1 п. 1 ст. 333.20 НК РФ): 8 500 + 3 000 = 11 500.";
    // Two claims become a single line that first shows how the price was added up and then the
    // formula, so no total follows.
    QTest::newRow("F11") << A << Org << no << Ds({"claim=300000", "claim=700000"})
                         << QStringList{"пп. 1 п. 1 ст. 333.21 НК РФ: цена иска 300 000 + 700 000 = 1 000 000 (пп. 3 п. 1 ст. 333.22 НК РФ); "
                                        "10 000 + 5 % × (1 000 000 − 100 000) = 55 000"}
                         << ""
                         << "Государственная пошлина в размере 55 000 руб. рассчитана по пп. 1 п. 1 ст. 333.21 НК РФ: "
                            "цена иска 300 000 + 700 000 = 1 000 000 (пп. 3 п. 1 ст. 333.22 НК РФ); 10 000 + 5 % × (1 000 000 − 100 000) = 55 000.";
    QTest::newRow("F9") << A << Org << no << Ds({"bankruptcy-dispute:claim=2000000"})
                        << QStringList{"пп. 9 и 1 п. 1 ст. 333.21 НК РФ: 50 % × (55 000 + 3 % × (2 000 000 − 1 000 000)) = 42 500"}
                        << "" << "";
    // With a single line there is no total to carry the rounding, so the arrow with the whole
    // roubles stands on the line itself.
    QTest::newRow("F10") << A << Ind << no << Ds({"award-writ=1234567"})
                         << QStringList{"пп. 13 и 1 п. 1 ст. 333.21 НК РФ: 30 % × (55 000 + 3 % × (1 234 567 − 1 000 000)) "
                                        "= 18 611,103 → 18 611"}
                         << "" << "";
    QTest::newRow("F5") << G << Ind << no << Ds({"alimony:both"})
                        << QStringList{"пп. 16 п. 1 ст. 333.19 НК РФ: алименты на детей и на истца — 300"} << "" << "";
    QTest::newRow("F13") << G << Ind << TReliefKind::Disabled << Ds({"claim=800000"})
                         << QStringList{"п. 2 ст. 333.36 НК РФ: цена иска 800 000 не превышает 1 000 000, пошлина не уплачивается"}
                         << ""
                         << "Истец освобожден от уплаты государственной пошлины по п. 2 ст. 333.36 НК РФ: "
                            "цена иска 800 000 не превышает 1 000 000, пошлина не уплачивается.";
    QTest::newRow("F14") << G << Ind << TReliefKind::Disabled << Ds({"claim=1500000"})
                         << QStringList{"п. 3 ст. 333.36 НК РФ: (25 000 + 1 % × (1 500 000 − 1 000 000)) − 25 000 = 5 000"}
                         << "" << "";
    // A demand that costs nothing still has its line and appears in the total as 0, so the number
    // of terms matches the number of lines.
    QTest::newRow("F15 with a free non-property demand") << A << Ind << TReliefKind::Disabled << Ds({"claim=2500000", "non-property"})
                         << QStringList{"п. 3 ст. 333.37 НК РФ: (55 000 + 3 % × (2 500 000 − 1 000 000)) − 55 000 = 45 000",
                                        "пп. 1 и 2 п. 2 ст. 333.37 НК РФ: требование неимущественного характера, "
                                        "пошлина не уплачивается"}
                         << "Итого (пп. 1 п. 1 ст. 333.22 НК РФ): 45 000 + 0 = 45 000" << "";
    QTest::newRow("F16") << G << Ind << TReliefKind::Consumer << Ds({"claim=1234567,89"})
                         << QStringList{"п. 3 ст. 333.36 НК РФ: (25 000 + 1 % × (1 234 567,89 − 1 000 000)) − 25 000 "
                                        "= 2 345,6789 → 2 346"}
                         << "" << "";
    // The formula is shown with its own result of 5 500 and the minimum is added after it, so a
    // reader can see why 8 000 is charged.
    QTest::newRow("F7") << A << Org << no << Ds({"order=120000"})
                        << QStringList{"пп. 3 п. 1 ст. 333.21 НК РФ: 50 % × (10 000 + 5 % × (120 000 − 100 000)) = 5 500, "
                                       "но не менее 8 000"}
                        << "" << "";
    QTest::newRow("third party without price") << A << Org << no << Ds({"third-party"})
                                               << QStringList{"пп. 11 и 4 п. 1 ст. 333.21 НК РФ: требование без цены — 50 000"}
                                               << "" << "";
    // The line ends at 5 416,3 without an arrow because another line follows. Rounding appears
    // once, in the total: 12 416,3 → 12 416.
    QTest::newRow("rounding on the total only") << G << Ind << no << Ds({"order=333304", "supreme"})
                                                << QStringList{"пп. 2 п. 1 ст. 333.19 НК РФ: 50 % × (10 000 + 2,5 % × "
                                                               "(333 304 − 300 000)) = 5 416,3",
                                                               "пп. 21 п. 1 ст. 333.19 НК РФ: 7 000"}
                                                << "Итого (пп. 1 п. 1 ст. 333.20 НК РФ): 5 416,3 + 7 000 = 12 416,3 → 12 416" << "";
}

void TestFilings::howLines()
{
    QFETCH(TCourtKind, court);
    QFETCH(TPayerKind, payer);
    QFETCH(TReliefKind, relief);
    QFETCH(std::vector<TDemand>, demands);
    QFETCH(QStringList, lines);
    QFETCH(QString, total);
    QFETCH(QString, sentence);
    const TStatementRequest request{court, payer, relief, demands};
    const TStatementBlock block = DescribeStatement(request, ComputeStatement(request));
    QStringList plain;
    for (const QString &line : block.Lines)
        plain << Plain(line);
    // The whole list is compared, so a missing, additional or reordered line fails as well as a
    // changed word.
    QCOMPARE(plain, lines);
    QCOMPARE(Plain(block.Total), total);
    if (!sentence.isEmpty())
        QCOMPARE(Plain(block.Sentence), sentence);
}

void TestFilings::problemsNameTheProvision()
{
    const TStatementRequest interim{G, Ind, TReliefKind::None, Ds({"interim"})};
    // Without a naming argument the text quotes the item's id, as typed on a command line. It also
    // says that the duty is still payable, so that the lack of a figure is not taken for an
    // exemption.
    QCOMPARE(Plain(StatementProblemText(interim, ComputeStatement(interim))),
             QStringLiteral("пошлина за «interim» программой не рассчитывается: её размер в действующей редакции не "
                            "удалось сверить с текстом закона. Пошлина уплачивается — уточните размер по ст. 333.19 НК РФ"));
    // A window names the filing by its words.
    QVERIFY(Plain(StatementProblemText(interim, ComputeStatement(interim), TProblemNames::Words))
                .startsWith(QStringLiteral("пошлина за «обеспечительные меры» программой не рассчитывается")));
    const TStatementRequest divorce{G, Org, TReliefKind::None, Ds({"divorce"})};
    // For a filing that the payer cannot make, the text must name the provision of that filing, so
    // only this part of the wording is fixed.
    QVERIFY(Plain(StatementProblemText(divorce, ComputeStatement(divorce))).contains(QStringLiteral("пп. 5 п. 1 ст. 333.19 НК РФ")));
    const TStatementRequest consumer{A, Ind, TReliefKind::Consumer, Ds({"claim=5"})};
    const TStatement refused = ComputeStatement(consumer);
    // The refusal concerns the relief and the court, not a demand: "claim=5" is valid in itself.
    // The text must therefore be built without relying on a demand's problem.
    QCOMPARE(refused.Problem, TStatementProblem::ReliefNotInCourt);
    QVERIFY(!StatementProblemText(consumer, refused).isEmpty());
    const TRefund refund = ComputeRefund(TRefundStage::First, "12345");
    // The exact product is 8 641,5, but money is shown with two decimals in a refund, unlike the
    // duties, which drop trailing zeros.
    QCOMPARE(Plain(RefundHow(refund)), QStringLiteral("пп. 3 п. 1 ст. 333.40 НК РФ: 70 % × 12 345 = 8 641,50"));
    const TRefund cut = ComputeRefund(TRefundStage::First, "12345.67");
    // When a part of a kopeck is dropped, the text shows both the exact product and the sum to be
    // returned, so the difference is explained.
    QCOMPARE(Plain(RefundHow(cut)),
             QStringLiteral("пп. 3 п. 1 ст. 333.40 НК РФ: 70 % × 12 345,67 = 8 641,969, к возврату до копейки 8 641,96"));
}

void TestFilings::listTexts_data()
{
    QTest::addColumn<TCourtKind>("court");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("individual");
    QTest::addColumn<QString>("organisation");
    // Figures in the list are written without grouping, "3000" and not "3 000" as in the
    // explanations. The two formats are separate and must not be merged by accident.
    QTest::newRow("general non-property") << G << "non-property" << "3000" << "20000";
    QTest::newRow("general divorce") << G << "divorce" << "5000" << "не бывает";
    // The list gives both alimony figures in one cell for individuals, while an organisation gets
    // the words for a filing that does not occur.
    QTest::newRow("general alimony") << G << "alimony" << "150; на детей и на истца 300" << "не бывает";
    QTest::newRow("general appeal") << G << "appeal" << "3000" << "15000";
    QTest::newRow("general interim") << G << "interim" << "не рассчитывается, уточните размер по ст. 333.19 НК РФ"
                                     << "не рассчитывается, уточните размер по ст. 333.19 НК РФ";
    QTest::newRow("general order") << G << "order" << "50 % пошлины по пп. 1" << "50 % пошлины по пп. 1";
    // Price rules are described in words, the same for both payers. The minimum is named for
    // arbitration only, because the general courts have none for an order.
    QTest::newRow("arbitration order") << A << "order" << "50 % пошлины по пп. 1, не менее 8000"
                                       << "50 % пошлины по пп. 1, не менее 8000";
    // The scale part is the same for both payers, but the figure used without a price differs, so
    // this price rule still depends on the payer.
    QTest::newRow("arbitration third-party") << A << "third-party" << "по шкале пп. 1 на оспариваемую сумму; без цены 15000"
                                             << "по шкале пп. 1 на оспариваемую сумму; без цены 50000";
    QTest::newRow("arbitration supreme") << A << "supreme" << "30000" << "80000";
}

void TestFilings::listTexts()
{
    QFETCH(TCourtKind, court);
    QFETCH(QString, id);
    QFETCH(QString, individual);
    QFETCH(QString, organisation);
    const TFiling &filing = *FindFiling(court, id.toStdString());
    QCOMPARE(Plain(FilingFigureText(filing, court, Ind)), individual);
    QCOMPARE(Plain(FilingFigureText(filing, court, Org)), organisation);
}

// The guiless main creates a QCoreApplication, so the tests run without a display. Because the
// Q_OBJECT class is defined in a .cpp, its generated moc code has to be included after it.
QTEST_GUILESS_MAIN(TestFilings)
#include "tst_filings.moc"
