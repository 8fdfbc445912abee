/*
 * Prints a payee's requisites as Key=Value lines. The text is built whole and written in one go
 * after loading succeeds, so a refused file puts nothing on standard output.
 */
#include "cli/RequisitesCommand.h"

#include "cli/RequisitesFile.h"

#include <cstdio>

int ListRequisites(const std::string &file)
{
    const std::optional<TRequisites> payee = LoadRequisites(file, TRequisitesKind::Payee);
    if (!payee)
        return 2;
    QByteArray out;
    auto line = [&](TRequisiteField field) {
        out += PayeeQrKey(field).toUtf8() + '=' + payee->Value(field).toUtf8() + '\n';
    };
    for (const TRequisiteField field : PayeeMandatoryFields())
        line(field);
    // Indicators may be absent, and an absent one gets no line rather than an empty value.
    for (const TRequisiteField field : BudgetIndicatorFields())
        if (payee->Has(field))
            line(field);
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    return 0;
}
