/*
 * Sets a label's visible text and, in the same call, an accessible name built from the caption and
 * that text.
 */
#include "controls/ValueLabel.h"

#include <QLabel>

#include <algorithm>

QString LabelValueName(const QString &caption, const QString &value, const QString &unit)
{
    QString shown = value.trimmed();
    // Only the spoken name gets plain spaces; the label's text keeps its no-break ones.
    shown.replace(QChar(0x00A0), QLatin1Char(' '));
    // With the unit «руб.», "11 500" is named "11 500 руб."; words without a digit are named as
    // they stand, without the unit.
    const bool figure = std::any_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.isDigit(); });
    if (!figure && (shown.isEmpty() || shown == QStringLiteral("—") || shown == QStringLiteral("-")))
        return caption + QStringLiteral(": не рассчитано");
    if (figure && !unit.isEmpty())
        shown += QLatin1Char(' ') + unit;
    return caption + QStringLiteral(": ") + shown;
}

namespace {

void SetName(QLabel *label, const QString &name)
{
    // Setting the same name again would tell an attentive reader of a change.
    if (label->accessibleName() != name)
        label->setAccessibleName(name);
}

} // namespace

void ShowLabelValue(QLabel *label, const QString &caption, const QString &value, const QString &unit)
{
    label->setText(value);
    SetName(label, LabelValueName(caption, value, unit));
}

void ShowLabelText(QLabel *label, const QString &caption, const QString &text)
{
    label->setText(text);
    // Line breaks and runs of spaces become single spaces in the name.
    const QString shown = text.simplified();
    SetName(label, shown.isEmpty() ? caption : caption + QStringLiteral(": ") + shown);
}
