#pragma once
// Where the batch window finds the requisites its payments need: the courts
// saved in the payment window and the organisation it remembers as the payer.
// The program hands them in (the payment window is a room of its own); the
// batch window never holds a payee's requisites of its own.

#include "payments/Requisites.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct TBatchRequisites {
    std::function<QStringList()> CourtTitles;
    std::function<std::optional<TRequisites>(const QString &title)> Court;
    std::function<std::optional<TRequisites>()> OrganisationPayer;
};
