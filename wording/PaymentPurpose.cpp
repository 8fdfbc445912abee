/*
 * Builds the payment purpose line for a court duty from an instance, a complaint, a consumer claim
 * or a set of filings. The lines start with Duty, and CourtWords supplies the kind of court.
 * PurposeNamingCourt works afterwards on a finished line and swaps those general words for a
 * court's own title, so it depends on the exact phrasing the other functions produce.
 */
#include "wording/PaymentPurpose.h"

#include <cstring>

namespace {

const QString Duty = QStringLiteral("Государственная пошлина");

// Any kind but Arbitration reads as the general court. The same form fits after «в» and after a
// comma, and PurposeNamingCourt searches for these very words.
QString CourtWords(TCourtKind court)
{
    return court == TCourtKind::Arbitration ? QStringLiteral("арбитражный суд") : QStringLiteral("суд общей юрисдикции");
}

QString FiledInCourt(const QString &paper, TCourtKind court)
{
    return Duty + QStringLiteral(" за подачу ") + paper + QStringLiteral(" в ") + CourtWords(court);
}

// What is filed, in the genitive after «за подачу»; empty when a filing's
// own description says it better.
QString PaperOf(const TFiling &filing)
{
    const auto is = [&](const char *id) { return std::strcmp(filing.Id, id) == 0; };
    if (is("claim") || is("non-property") || is("divorce") || is("alimony") || is("contract"))
        return QStringLiteral("искового заявления");
    if (is("order"))
        return QStringLiteral("заявления о вынесении судебного приказа");
    if (is("appeal"))
        return QStringLiteral("апелляционной жалобы");
    if (is("cassation"))
        return QStringLiteral("кассационной жалобы");
    return QString();
}

} // namespace

QString PaymentPurposeOf(const TDutyChoice &choice, bool topUp)
{
    const QString duty = topUp ? Duty + QStringLiteral(" (доплата)") : Duty;
    QString paper;
    switch (choice.Instance) {
    case TInstanceKind::First:
        paper = choice.Order ? QStringLiteral("заявления о вынесении судебного приказа") : QStringLiteral("искового заявления");
        break;
    case TInstanceKind::AppealOrCassation: paper = QStringLiteral("апелляционной (кассационной) жалобы"); break;
    case TInstanceKind::Supervisory: paper = QStringLiteral("надзорной жалобы"); break;
    // With no instance there is no paper to name, so the line ends early: «Государственная
    // пошлина, арбитражный суд», with « (доплата)» before the comma for a top-up.
    case TInstanceKind::None: return duty + QStringLiteral(", ") + CourtWords(choice.Court);
    }
    return duty + QStringLiteral(" за подачу ") + paper + QStringLiteral(" в ") + CourtWords(choice.Court);
}

QString ComplaintPaymentPurpose(TCourtKind court, TComplaintKind kind)
{
    switch (kind) {
    case TComplaintKind::Appeal: return FiledInCourt(QStringLiteral("апелляционной жалобы"), court);
    case TComplaintKind::Cassation: return FiledInCourt(QStringLiteral("кассационной жалобы"), court);
    case TComplaintKind::AppealOrCassation:
        return FiledInCourt(QStringLiteral("апелляционной (кассационной) жалобы"), court);
    case TComplaintKind::Supervisory: return FiledInCourt(QStringLiteral("надзорной жалобы"), court);
    }
    return Duty;
}

QString ConsumerPaymentPurpose()
{
    return FiledInCourt(QStringLiteral("искового заявления о защите прав потребителей"), TCourtKind::General);
}

QString FilingsPaymentPurpose(TCourtKind court, std::span<const TFiling *const> filings)
{
    if (filings.empty())
        return Duty + QStringLiteral(", ") + CourtWords(court);
    const QString paper = PaperOf(*filings.front());
    // An empty paper must rule out the short form at the start, or several filings without a paper
    // would compare equal and pass. A claim and a divorce share «искового заявления» and get one
    // phrase; a claim and an order get the list of descriptions.
    bool onePaper = !paper.isEmpty();
    for (const TFiling *filing : filings)
        onePaper = onePaper && PaperOf(*filing) == paper;
    if (onePaper)
        return FiledInCourt(paper, court);
    QString what;
    for (const TFiling *filing : filings) {
        if (!what.isEmpty())
            what += QStringLiteral("; ");
        what += QString::fromUtf8(filing->Description);
    }
    return Duty + QStringLiteral(" за обращение в ") + CourtWords(court) + QStringLiteral(": ") + what;
}

QString DefaultPaymentPurpose()
{
    return Duty;
}

// A blank title, or a purpose without the court words, returns the purpose unchanged. Otherwise
// the title, its spaces tidied, replaces the words and keeps their «в» or comma: «… искового
// заявления в суд общей юрисдикции» with « Районный  суд » gives «… искового заявления в Районный
// суд».
QString PurposeNamingCourt(const QString &purpose, const QString &court)
{
    const QString title = court.simplified();
    if (title.isEmpty())
        return purpose;
    for (const TCourtKind kind : {TCourtKind::Arbitration, TCourtKind::General})
        for (const QString &tail : {QStringLiteral(" в ") + CourtWords(kind), QStringLiteral(", ") + CourtWords(kind)}) {
            const qsizetype at = purpose.indexOf(tail);
            // The court's words end the purpose or stand before a colon and its list of filings.
            if (at < 0 || (at + tail.size() != purpose.size() && purpose.mid(at + tail.size(), 1) != u":"))
                continue;
            const QString joined = tail.startsWith(u',') ? QStringLiteral(", ") : QStringLiteral(" в ");
            return purpose.left(at) + joined + title + purpose.mid(at + tail.size());
        }
    return purpose;
}
