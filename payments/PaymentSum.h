#pragma once
// A payment's sum: roubles as a person writes them («11500», «11 500,50»),
// kept as whole kopecks, written back with a point and two decimals as the
// bank-client exchange text wants («12354.00»).

#include <QString>

#include <optional>

// Roubles with at most two decimals, above zero; nullopt otherwise.
std::optional<qint64> ReadSumKopecks(const QString &text);
QString SumWithPoint(qint64 kopecks);
