/*
 * Turns a computed court statement into the text for the screen, the copied sentence and the
 * messages about faulty input. DescribeStatement is the main path: a statement with a problem
 * yields only problem texts, while a computed one is split into parts, each a provision with its
 * arithmetic, which are then joined into lines, a total and a sentence. Demands that share one
 * property price form a single part. The duty figures come ready in the statement, so the words
 * must follow the same rule and court that produced them. Separate functions describe a filing's
 * fee without a statement and the arithmetic of a refund.
 */
#define QT_USE_QSTRINGBUILDER
#include "wording/FilingExplanation.h"

#include "wording/ExplanationText.h"

#include <array>

namespace {

QString Latin(const char *text)
{
    return QString::fromLatin1(text);
}

QString Utf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A filing's provision with the one whose rule it takes: "пп. 11 и 1 п. 1 ст. 333.21 НК РФ".
QString ProvisionsText(const TProvision &own, const TProvision &borrowed)
{
    // The filing's own provision goes first and so supplies the article and point for both; the
    // borrowed one contributes only its sub-point.
    const std::array<TProvision, 2> units = {own, borrowed};
    return ComposeProvisionText(units, false);
}

// All scales cited in these texts come from the edition in force from 2024. The reference points
// into that table, so nothing is copied.
const TDutyScale &ClaimScale(TCourtKind court)
{
    return EditionFrom2024.Court(court).Claim;
}

QString ReliefExemption(const TReliefRule &rule)
{
    // The first character of the second article tells whether a second provision exists, so
    // Article must point to a string even when there is none.
    if (*rule.ExemptionAlso.Article)
        return ProvisionsText(rule.Exemption, rule.ExemptionAlso);
    return ProvisionText(rule.Exemption, false);
}

QString ShownFigure(std::int64_t roubles)
{
    return GroupedRoubles(roubles);
}

// The property claims of a statement, summed into one price.
TExplained ExplainPropertyPart(const TStatement &statement)
{
    // There are three outcomes: the plain scale without a relief, an exemption when the price is
    // within the threshold, and otherwise the scale duty less the duty at the threshold. Each may
    // be preceded by the summing of the prices.
    const TPropertyPart &part = statement.Property;
    const QString price = ShownAmount(Utf8(part.PriceDigits));
    QString sum;
    // The addition is spelled out only for several demands: prices of 100 and 200 give "цена иска
    // 100 + 200 = 300 (…); ". For one demand sum stays empty, and the texts below begin directly
    // with the duty.
    if (part.Demands.size() > 1) {
        QStringList prices;
        for (const std::size_t index : part.Demands)
            prices << ShownAmount(Utf8(statement.Demands[index].AmountDigits));
        sum = QStringLiteral("цена иска ") + prices.join(QStringLiteral(" + ")) + QStringLiteral(" = ") + price
              + QStringLiteral(" (") + ProvisionText(StatementRulesFor(statement.Court).SummedPrice, false)
              + QStringLiteral("); ");
    }
    const TDutyScale &scale = ClaimScale(statement.Court);
    if (!part.Relief)
        return {ProvisionText(scale.Provision, false), sum + ScaleArithmetic(scale, part.Scale, part.Price, price)};
    // The exemption is tested before the reduction because an exempt price has no subtraction to
    // show, only the comparison with the threshold.
    if (part.Exempt)
        return {ReliefExemption(*part.Relief),
                sum + QStringLiteral("цена иска ") + price + QStringLiteral(" не превышает ")
                    + GroupedRoubles(part.Relief->Threshold) + QStringLiteral(", пошлина не уплачивается")};
    // The price at which the relief ends is not printed; the reader sees the duty at that
    // threshold being taken from the duty on the full price.
    return {ProvisionText(part.Relief->Reduction, false),
            sum + ScaleOperand(part.Scale, part.Price, price) + Minus + ShownDecimal(part.AtThreshold)
                + QStringLiteral(" = ") + ShownDecimal(part.Exact)};
}

// The arithmetic of a filing's duty on its own: the part after "пп. …: ".
QString OwnArithmetic(const TFiling &filing, const TDemandDuty &duty, TCourtKind court, const TExactDecimal &exact)
{
    // Computed for every rule, but only the rules based on a price use it; fixed fees print
    // duty.Figure alone.
    const QString amount = ShownAmount(Utf8(duty.AmountDigits));
    switch (filing.Rule) {
    case TFilingRule::PropertyClaim:
    case TFilingRule::Scale: return ScaleArithmetic(ClaimScale(court), duty.Scale, duty.Price, amount);
    case TFilingRule::ClaimOrNonProperty:
        // The same filing may come with or without a price. Without one it costs a fixed figure,
        // and the words say so to explain why no scale is shown.
        if (duty.NonPropertyForm)
            return QStringLiteral("требование без цены — ") + ShownFigure(duty.Figure);
        return ScaleArithmetic(ClaimScale(court), duty.Scale, duty.Price, amount);
    case TFilingRule::ShareOfScale:
        // The share multiplies the scale duty after its limits, because ScaleOperand shows the
        // figure that stood. exact must already be the product.
        return ShownRate(filing.Share) + Times + ScaleOperand(duty.Scale, duty.Price, amount) + QStringLiteral(" = ")
               + ShownDecimal(exact);
    case TFilingRule::Alimony:
        // Which alimony fee applied is recognised by comparing the figure with filing.Both; only
        // the fee for children and claimant together gets explanatory words.
        if (duty.Figure == filing.Both)
            return QStringLiteral("алименты на детей и на истца — ") + ShownFigure(duty.Figure);
        return ShownFigure(duty.Figure);
    // Covers the rules with a ready figure, such as flat fees and complaints. Court orders and the
    // half-of-fitting rule do not reach this function, as ExplainDemand handles them first.
    default: return ShownFigure(duty.Figure);
    }
}

// The provision of a filing's duty on its own.
QString OwnProvision(const TFiling &filing, const TDemandDuty &duty, TCourtKind court)
{
    switch (filing.Rule) {
    // These filings borrow the claim scale, so the citation names both the filing's sub-point and
    // the scale's.
    case TFilingRule::Scale:
    case TFilingRule::ShareOfScale: return ProvisionsText(filing.Provision, ClaimScale(court).Provision);
    case TFilingRule::ClaimOrNonProperty:
        // Follows the same NonPropertyForm flag as OwnArithmetic, so citation and arithmetic stay
        // in step. The court's list must contain a "non-property" filing, as the result of
        // FindFiling is dereferenced directly.
        return ProvisionsText(filing.Provision, duty.NonPropertyForm ? FindFiling(court, "non-property")->Provision
                                                                      : ClaimScale(court).Provision);
    // The provision of a complaint is looked up through ComplaintFee for the court, not read from
    // the filing.
    case TFilingRule::Complaint: return ProvisionText(ComplaintFee(filing, court).Provision, false);
    default: return ProvisionText(filing.Provision, false);
    }
}

// The order of the checks matters: an exemption overrides the filing's rule, then come the two
// rules with arithmetic of their own, and the rest share OwnProvision and OwnArithmetic.
// duty.Filing must be set.
TExplained ExplainDemand(const TStatement &statement, const TDemandDuty &duty)
{
    const TFiling &filing = *duty.Filing;
    const TCourtKind court = statement.Court;
    // Expects a relief rule to exist for this relief and court whenever Exempt is set, since the
    // result is dereferenced at once.
    if (duty.Exempt) {
        const TReliefRule &rule = *ReliefRuleFor(statement.Relief, court);
        return {ReliefExemption(rule), QStringLiteral("требование неимущественного характера, пошлина не уплачивается")};
    }
    // Rebuilds a first-instance duty from the stored fields so that an order reads the same here
    // as in DescribeCurrentDuty. Roubles is not filled in because ExplainFirstInstance does not
    // read it.
    if (filing.Rule == TFilingRule::CourtOrder) {
        TFirstInstanceDuty order;
        order.Claim = duty.Scale;
        order.Order = true;
        order.OrderMinimum = duty.MinimumStood;
        order.Exact = duty.Exact;
        return ExplainFirstInstance(EditionFrom2024, court, duty.Price, ShownAmount(Utf8(duty.AmountDigits)), order,
                                    false);
    }
    // duty.Fitting must be set for this rule: it is the filing on the substance of the dispute,
    // whose duty is then multiplied by the share.
    if (filing.Rule == TFilingRule::HalfOfFitting) {
        const TFiling &fitting = *duty.Fitting;
        QString operand;
        // A fixed duty is shown as a figure and a scale duty as its formula. Testing for Flat as
        // well keeps a flat fee of zero from being shown as a scale formula.
        if (duty.Figure > 0 || fitting.Rule == TFilingRule::Flat)
            operand = ShownFigure(duty.Figure);
        else
            operand = ScaleOperand(duty.Scale, duty.Price, ShownAmount(Utf8(duty.AmountDigits)));
        // Cited: the provision whose rule gave the substance's duty.
        const TProvision &substance = duty.NonPropertyForm            ? FindFiling(court, "non-property")->Provision
                                      : fitting.Rule == TFilingRule::Flat ? fitting.Provision
                                                                          : ClaimScale(court).Provision;
        return {ProvisionsText(filing.Provision, substance),
                ShownRate(filing.Share) + Times + operand + QStringLiteral(" = ") + ShownDecimal(duty.Exact)};
    }
    return {OwnProvision(filing, duty, court), OwnArithmetic(filing, duty, court, duty.Exact)};
}

// Every court other than the general one gets the arbitration wording, so a third kind of court
// would need its own case here.
QString CourtWords(TCourtKind court)
{
    return court == TCourtKind::General ? QStringLiteral("в суде общей юрисдикции")
                                        : QStringLiteral("в арбитражном суде");
}

// Each non-empty result has to begin with the word "льгота", because UnderRelief cuts that word
// off by its length.
QString ReliefName(TReliefKind relief, TProblemNames names)
{
    const bool ids = names == TProblemNames::Ids;
    switch (relief) {
    case TReliefKind::Consumer:
        return ids ? QStringLiteral("льгота consumer") : QStringLiteral("льгота по искам о защите прав потребителей");
    case TReliefKind::Disabled:
        return ids ? QStringLiteral("льгота disabled") : QStringLiteral("льгота инвалидов I и II группы");
    case TReliefKind::None: break;
    }
    return {};
}

// «при льготе …»: the same words in the prepositional case.
QString UnderRelief(TReliefKind relief, TProblemNames names)
{
    QString words = ReliefName(relief, names);
    // Only the first word changes its case: "льгота consumer" becomes "при льготе consumer". The
    // space after "льготе" comes from the remaining text.
    return QStringLiteral("при льготе") + words.mid(int(QStringLiteral("льгота").size()));
}

// A filing as a problem names it: its id for the console, its words for a window.
QString FilingName(const TFiling *filing, const std::string &id, TProblemNames names)
{
    // A filing that was not found has no description, so its id is shown even when words are asked
    // for; the message then repeats what the request contained.
    if (names == TProblemNames::Words && filing)
        return QStringLiteral("«") + QString::fromUtf8(filing->Description) + QStringLiteral("»");
    return QStringLiteral("«") + Utf8(id) + QStringLiteral("»");
}

QString Quoted(const QString &text)
{
    return QStringLiteral("«") + text + QStringLiteral("»");
}

} // namespace

// Statement demands, DemandLines and DemandWarnings share one index, so a caller can place each
// text beside its demand. Lines, by contrast, has one entry per part and may be shorter.
TStatementBlock DescribeStatement(const TStatementRequest &request, const TStatement &statement)
{
    TStatementBlock block;
    block.DemandLines.resize(statement.Demands.size());
    // On a problem, lines appear only beside the demands that have one; the others stay empty.
    // Neither Sum nor Sentence is filled, and DemandWarnings is left without entries, so it must
    // not be indexed then.
    if (!statement.Computed()) {
        block.Problem = StatementProblemText(request, statement);
        for (std::size_t i = 0; i < statement.Demands.size(); ++i)
            if (statement.Demands[i].Problem != TDemandProblem::None)
                block.DemandLines[i] = DemandProblemText(request, statement, i);
        return block;
    }
    block.Computed = true;
    block.Sum = GroupedRoubles(statement.Roubles);
    block.DemandWarnings.resize(statement.Demands.size());
    for (std::size_t i = 0; i < statement.Demands.size(); ++i) {
        const TDemandDuty &duty = statement.Demands[i];
        // Warnings do not stop the computation. DemandWarnings keeps a place for each demand,
        // while Warnings collects only the texts that are not empty.
        if (duty.Filing && duty.Filing->Rule == TFilingRule::CourtOrder) {
            block.DemandWarnings[i] =
                CourtOrderLimitNote(statement.Court, duty.Price, ShownAmount(Utf8(duty.AmountDigits)));
            if (!block.DemandWarnings[i].isEmpty())
                block.Warnings << block.DemandWarnings[i];
        }
    }
    std::vector<TExplained> parts;
    // Runs parallel to parts: entry i is the exact value of part i. The pointers lead into
    // statement, which outlives this function's use of them.
    std::vector<const TExactDecimal *> exacts;
    QString propertyLine;
    for (std::size_t i = 0; i < statement.Demands.size(); ++i) {
        const TDemandDuty &duty = statement.Demands[i];
        if (duty.InPropertyPrice) {
            // The first demand of the property group adds the part for the whole group, and the
            // others add nothing. Adding one for each would count the joint duty several times
            // among the terms.
            if (i == statement.Property.Demands.front()) {
                parts.push_back(ExplainPropertyPart(statement));
                exacts.push_back(&statement.Property.Exact);
                propertyLine = parts.back().How();
            }
            continue;
        }
        parts.push_back(ExplainDemand(statement, duty));
        exacts.push_back(&duty.Exact);
        block.DemandLines[i] = parts.back().How();
    }
    // A second pass gives every property demand the shared line, wherever in the list the one that
    // produced it stands.
    for (std::size_t i = 0; i < statement.Demands.size(); ++i)
        if (statement.Demands[i].InPropertyPrice)
            block.DemandLines[i] = propertyLine;

    // Both values have to be zero, so a small duty that merely ended as zero roubles is not
    // announced as an exemption.
    const bool exempt = statement.Roubles == 0 && statement.Exact == TExactDecimal();
    // One part may still stand for several demands when all of them share the property price; no
    // total is needed then.
    if (parts.size() == 1) {
        TExplained &only = parts.front();
        only.Arithmetic = WithRounding(only.Arithmetic, statement.Exact, statement.Roubles);
        block.Lines << only.How();
        // A zero duty without a relief is worded as an ordinary calculation, since no provision
        // exempts the claimant.
        if (exempt && statement.Relief != TReliefKind::None)
            block.Sentence = QStringLiteral("Истец освобожден от уплаты государственной пошлины по ") + only.Provision
                             + QStringLiteral(": ") + only.Arithmetic + QLatin1Char('.');
        else
            block.Sentence = CalculatedSentence(block.Sum, only);
        // The lines stored earlier lack the rounding arrow, which was added to the part only
        // afterwards, so they are all replaced.
        for (QString &line : block.DemandLines)
            line = only.How();
        return block;
    }
    // The terms are exact values in the order of the parts. Rounding each one could give a sum
    // that differs from the rounded total: 100,5 + 100,5 = 201, while two terms rounded up would
    // make 202.
    QStringList terms;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        block.Lines << parts[i].How();
        terms << ShownDecimal(*exacts[i]);
    }
    // Each part paid on its own, the sum rounded once.
    const QString total = QStringLiteral("(") + ProvisionText(StatementRulesFor(statement.Court).SeveralDemands, false)
                          + QStringLiteral("): ") + terms.join(QStringLiteral(" + ")) + QStringLiteral(" = ")
                          + WithRounding(ShownDecimal(statement.Exact), statement.Exact, statement.Roubles);
    // total is kept without its first word because Total starts with a capital "Итого" and the
    // sentence continues with a small "итого".
    block.Total = QStringLiteral("Итого ") + total;
    // With several parts each may rest on a different provision, so the sentence lists all lines
    // instead of citing one.
    if (exempt && statement.Relief != TReliefKind::None) {
        block.Sentence = QStringLiteral("Истец освобожден от уплаты государственной пошлины: ")
                         + block.Lines.join(QStringLiteral("; ")) + QLatin1Char('.');
        return block;
    }
    block.Sentence = QStringLiteral("Государственная пошлина в размере ") + block.Sum
                     + QStringLiteral(" руб. рассчитана по требованиям: ") + block.Lines.join(QStringLiteral("; "))
                     + QStringLiteral("; итого ") + total + QLatin1Char('.');
    return block;
}

// Returns fragments in lower case without a full stop, ready to be placed in a longer message. A
// statement without a problem gives an empty string.
QString StatementProblemText(const TStatementRequest &request, const TStatement &statement, TProblemNames names)
{
    switch (statement.Problem) {
    case TStatementProblem::None: return {};
    case TStatementProblem::NoDemands: return QStringLiteral("не указано ни одного требования");
    case TStatementProblem::ReliefNotInCourt:
        return ReliefName(request.Relief, names) + QStringLiteral(" не применяется ") + CourtWords(request.Court);
    // FirstProblem is an index into the demands and is meaningful only for this kind of problem.
    case TStatementProblem::Demand: return DemandProblemText(request, statement, statement.FirstProblem, names);
    }
    return {};
}

// The request supplies what was typed and the statement what was recognised; both are read at the
// same index, so their demand lists must run in parallel.
QString DemandProblemText(const TStatementRequest &request, const TStatement &statement, std::size_t index,
                          TProblemNames names)
{
    const TDemand &demand = request.Demands[index];
    const TDemandDuty &duty = statement.Demands[index];
    const QString item = FilingName(duty.Filing, demand.Item, names);
    // For a demand without a second filing this is just an empty pair of quotes; only the cases
    // about the sub-item use it.
    const QString sub = FilingName(duty.Fitting, demand.SubItem, names);
    const QString amount = Utf8(demand.Amount);
    const bool ids = names == TProblemNames::Ids;
    switch (duty.Problem) {
    case TDemandProblem::None: return {};
    case TDemandProblem::UnknownItem:
        // The hint about --list is for the console, so it appears only when filings are named by
        // id.
        return QStringLiteral("нет обращения ") + item + QStringLiteral(" ") + CourtWords(request.Court)
               + (ids ? QStringLiteral(" (список: --list)") : QString());
    case TDemandProblem::UnknownSubItem:
        return QStringLiteral("нет обращения ") + sub + QStringLiteral(" ") + CourtWords(request.Court);
    case TDemandProblem::SubItemNotFitting: {
        // The suggestions come from the court's own filings, so the message offers only those that
        // can be entered for that court, as ids or descriptions to match the rest of the text.
        QStringList fitting;
        for (const TFiling &filing : FilingsOf(request.Court))
            if (filing.FitsBankruptcyDispute)
                fitting << (ids ? Latin(filing.Id) : QString::fromUtf8(filing.Description));
        return sub + QStringLiteral(" не может быть существом спора в деле о банкротстве (подходят: ")
               + fitting.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // With ids the message ends in the form to type, item, colon and ITEM; the missing-amount case
    // does the same with "=СУММА".
    case TDemandProblem::SubItemMissing:
        return QStringLiteral("для ") + item + QStringLiteral(" укажите обращение по существу спора")
               + (ids ? QStringLiteral(": ") + Utf8(demand.Item) + QStringLiteral(":ITEM") : QString());
    case TDemandProblem::QualifierUnexpected:
        return QStringLiteral("у обращения ") + item + QStringLiteral(" нет уточнения после двоеточия");
    case TDemandProblem::AmountMissing:
        return QStringLiteral("для ") + item + QStringLiteral(" нужна сумма")
               + (ids ? QStringLiteral(": ") + Utf8(demand.Item) + QStringLiteral("=СУММА") : QString());
    case TDemandProblem::AmountUnexpected:
        return QStringLiteral("обращение ") + item + QStringLiteral(" не принимает сумму");
    case TDemandProblem::AmountEmpty:
        return AmountProblemText(TAmountError::Empty, amount, QStringLiteral("для ") + item);
    case TDemandProblem::AmountNegative:
        return AmountProblemText(TAmountError::Negative, amount, QStringLiteral("для ") + item);
    case TDemandProblem::AmountBad: return AmountProblemText(TAmountError::Bad, amount, QStringLiteral("для ") + item);
    // From here on the cases dereference duty.Filing, so these problems may be set only for a
    // filing that was recognised.
    case TDemandProblem::NotEstablished:
        return QStringLiteral("пошлина за ") + item + QStringLiteral(" ") + NotComputedFilingText(*duty.Filing);
    case TDemandProblem::NoSuchForPayer:
        return QStringLiteral("обращения ") + item + QStringLiteral(" (") + FilingProvisionText(*duty.Filing)
               + QStringLiteral(") у организации не бывает: пошлина не рассчитывается");
    case TDemandProblem::NotUnderRelief:
        return UnderRelief(request.Relief, names) + QStringLiteral(" пошлина за ") + item
               + QStringLiteral(" (") + FilingProvisionText(*duty.Filing)
               + QStringLiteral(") здесь не рассчитывается: льгота говорит об исках");
    }
    return {};
}

// whose is a ready phrase such as "для «…»" that follows the noun. The text is quoted exactly as
// given, and left out when it is empty, as there is nothing to quote.
QString AmountProblemText(TAmountError error, const QString &text, const QString &whose)
{
    switch (error) {
    case TAmountError::None: return {};
    case TAmountError::Empty: return QStringLiteral("пустая сумма ") + whose;
    case TAmountError::Negative: return QStringLiteral("отрицательная сумма ") + whose + QStringLiteral(": ") + Quoted(text);
    case TAmountError::Bad:
        return QStringLiteral("неверная сумма ") + whose + QStringLiteral(": ") + Quoted(text)
               + QStringLiteral(" — нужны цифры, не более одного разделителя «.» или «,», "
                                 "разряды по три цифры через пробел");
    }
    return {};
}

// When the exact sub-point is not known or there is none, only the article is cited; otherwise the
// words come from ProvisionText and its cache.
QString FilingProvisionText(const TFiling &filing)
{
    // A group of sub-points is where the filing may be, not its provision.
    if (filing.SubPointGroup || filing.Provision.SubPoint == 0)
        return QStringLiteral("ст.") + NoBreak + Latin(filing.Provision.Article) + QStringLiteral(" НК РФ");
    return ProvisionText(filing.Provision, false);
}

// Starts in the middle of a sentence: DemandProblemText puts "пошлина за …" before it, and the
// feminine forms agree with that noun.
QString NotComputedFilingText(const TFiling &filing)
{
    return QStringLiteral("программой не рассчитывается: её размер в действующей редакции не удалось сверить с "
                          "текстом закона. Пошлина уплачивается — уточните размер по ")
           + FilingProvisionText(filing);
}

// Describes the fee in general, before any price is known, so rules based on a scale give a
// reference to it instead of a sum. Figures are plain digits without grouping, unlike those in the
// explanations.
QString FilingFigureText(const TFiling &filing, TCourtKind court, TPayerKind payer)
{
    const QString scale = QStringLiteral("пп. ") + QString::number(ClaimScale(court).Provision.SubPoint);
    switch (filing.Rule) {
    case TFilingRule::NotEstablished:
        return QStringLiteral("не рассчитывается, уточните размер по ") + FilingProvisionText(filing);
    case TFilingRule::PropertyClaim:
    case TFilingRule::Scale: return QStringLiteral("по шкале ") + scale;
    case TFilingRule::CourtOrder: {
        const TOrderRule &order = EditionFrom2024.Court(court).Order;
        QString text = ShownRate(5'000) + QStringLiteral(" пошлины по ") + scale;
        // A minimum of zero means the court has none, so no lower bound is mentioned.
        if (order.Minimum > 0)
            text += QStringLiteral(", не менее ") + QString::number(order.Minimum);
        return text;
    }
    case TFilingRule::ShareOfScale: return ShownRate(filing.Share) + QStringLiteral(" пошлины по ") + scale;
    case TFilingRule::HalfOfFitting:
        return ShownRate(filing.Share) + QStringLiteral(" пошлины за обращение по существу спора");
    case TFilingRule::ClaimOrNonProperty:
        // Both forms of the filing are named, since which one applies depends on whether a price
        // is given; the fixed figure is taken from the court's "non-property" filing for this
        // payer.
        return QStringLiteral("по шкале ") + scale + QStringLiteral(" на оспариваемую сумму; без цены ")
               + QString::number(FixedFigure(*FindFiling(court, "non-property"), court, payer));
    case TFilingRule::Alimony:
        // Asked before the figures are read, because a filing that this kind of payer cannot make
        // has no fee to show.
        if (!ExistsFor(filing, payer))
            return QStringLiteral("не бывает");
        return QString::number(filing.Individual) + QStringLiteral("; на детей и на истца ")
               + QString::number(filing.Both);
    case TFilingRule::Flat:
    case TFilingRule::Complaint:
        if (!ExistsFor(filing, payer))
            return QStringLiteral("не бывает");
        return QString::number(FixedFigure(filing, court, payer));
    }
    return {};
}

// refund.Rule must be set. The share is applied to the amount paid, shown as it was given and
// grouped.
QString RefundHow(const TRefund &refund)
{
    QString text = ProvisionText(refund.Rule->Provision, false) + QStringLiteral(": ") + ShownRate(refund.Rule->Share)
                   + Times + ShownAmount(Utf8(refund.PaidDigits)) + QStringLiteral(" = ");
    // When the exact product has more than whole kopecks, both values are shown: 100,005 is
    // followed by "к возврату до копейки 100,00". Otherwise the kopeck figure is the result
    // itself.
    if (refund.Cut)
        return text + ShownDecimal(refund.Exact) + QStringLiteral(", к возврату до копейки ")
               + ShownAmount(Utf8(refund.Kopecks.ToFixed(2)));
    // ToFixed(2) keeps two decimals even for whole roubles, so 350 reads "350,00".
    return text + ShownAmount(Utf8(refund.Kopecks.ToFixed(2)));
}
