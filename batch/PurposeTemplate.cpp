/*
 * Splits a purpose template into runs of text and column names, ties the names to the header's
 * columns, then builds each row's purpose from its cells. The order is Parse, Bind, Fill: before
 * Bind each placeholder still points at column 0, so Fill would put the first cell everywhere.
 * Lengths are measured on simplified text, as Fill returns it, first for the fixed words in Parse
 * and then for a whole purpose in PurposeTooLong.
 */
#include "batch/PurposeTemplate.h"

#include "batch/OfficeWords.h"
#include "payments/PaymentQrText.h"

// After a failure Parts may hold what came before the fault, so go by the result, not by Empty().
bool TPurposeTemplate::Parse(const QString &text, QString &error)
{
    Parts.clear();
    QString run;
    qsizetype fixed = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Doubled braces must be tested first, or «{{» would open a placeholder. «{{a}}» gives the
        // plain text «{a}».
        if ((c == u'{' || c == u'}') && i + 1 < text.size() && text[i + 1] == c) {
            run += c;
            ++i;
            continue;
        }
        if (c == u'}') {
            error = QStringLiteral("в шаблоне назначения «}» без «{» (знак %1); скобки в тексте пишутся «{{» и «}}»").arg(i + 1);
            return false;
        }
        if (c != u'{') {
            run += c;
            continue;
        }
        const qsizetype close = text.indexOf(u'}', i + 1);
        // Another «{» before the «}» means the first was never closed, so the message points at
        // the first, counting characters from 1.
        const qsizetype nested = text.indexOf(u'{', i + 1);
        if (close < 0 || (nested >= 0 && nested < close)) {
            error = QStringLiteral("в шаблоне назначения «{» без «}» (знак %1)").arg(i + 1);
            return false;
        }
        const QString name = text.mid(i + 1, close - i - 1).trimmed();
        if (name.isEmpty()) {
            error = QStringLiteral("в шаблоне назначения пустые скобки «{}» (знак %1): в них пишется имя столбца").arg(i + 1);
            return false;
        }
        if (!run.isEmpty()) {
            fixed += run.size();
            Parts.push_back({run});
            run.clear();
        }
        Parts.push_back({name, true});
        // The loop's own step then moves past the closing brace.
        i = close;
    }
    if (!run.isEmpty()) {
        fixed += run.size();
        Parts.push_back({run});
    }
    if (Parts.empty()) {
        error = QStringLiteral("шаблон назначения пуст");
        return false;
    }
    // With each placeholder empty this is the shortest purpose a row could have; if it is over the
    // limit, no row can fit.
    QString constant;
    for (const TPart &part : Parts)
        if (!part.Placeholder)
            constant += part.Text;
    if (constant.simplified().size() > PurposeLimit()) {
        error = QStringLiteral("шаблон назначения без столбцов уже длиннее %1 знаков, которые вмещает QR-код (%2)")
                    .arg(PurposeLimit()).arg(constant.simplified().size());
        return false;
    }
    return true;
}

bool TPurposeTemplate::Bind(const std::vector<QString> &header, QString &error)
{
    QStringList missing;
    for (TPart &part : Parts) {
        if (!part.Placeholder)
            continue;
        const QString key = WordKey(part.Text);
        bool found = false;
        // When two columns share a name, the leftmost is taken.
        for (std::size_t i = 0; i < header.size() && !found; ++i)
            if (WordKey(header[i]) == key) {
                part.Column = i;
                found = true;
            }
        if (!found && !missing.contains(part.Text))
            missing << QStringLiteral("«%1»").arg(part.Text);
    }
    if (missing.isEmpty())
        return true;
    QStringList names;
    for (const QString &name : header)
        if (!name.trimmed().isEmpty())
            names << QStringLiteral("«%1»").arg(name.trimmed());
    error = QStringLiteral("в заголовке нет %1 %2 из шаблона назначения; столбцы: %3")
                .arg(missing.size() == 1 ? QStringLiteral("столбца") : QStringLiteral("столбцов"),
                     missing.join(QStringLiteral(", ")), names.join(QStringLiteral(", ")));
    return false;
}

QString TPurposeTemplate::Fill(const std::vector<QString> &cells) const
{
    QString purpose;
    // A row shorter than the header gives an empty string instead of reading past its end. The
    // last simplified() closes the gap: «Долг {A} за май» with A empty gives «Долг за май».
    for (const TPart &part : Parts)
        purpose += !part.Placeholder ? part.Text : part.Column < cells.size() ? cells[part.Column].simplified() : QString();
    return purpose.simplified();
}

// In template order; a column named twice appears twice.
std::vector<std::size_t> TPurposeTemplate::Columns() const
{
    std::vector<std::size_t> columns;
    for (const TPart &part : Parts)
        if (part.Placeholder)
            columns.push_back(part.Column);
    return columns;
}

int PurposeLimit()
{
    return PaymentQrMaxLength(QStringLiteral("Purpose"));
}

// A purpose of exactly the limit still fits.
QString PurposeTooLong(const QString &purpose)
{
    const qsizetype length = purpose.simplified().size();
    if (length <= PurposeLimit())
        return {};
    return QStringLiteral("назначение платежа длиннее %1 знаков, которые вмещает QR-код (%2): сократите шаблон или ячейки")
        .arg(PurposeLimit()).arg(length);
}
