/*
 * Binds a list of requisite fields to the window's own line edits and marks, and keeps one fault
 * list in step with their text. Text arrives by a key, through the textChanged handler, or by
 * Fill, which silences that handler and does the work once at the end. Both paths run Recheck,
 * which rebuilds the faults and the marks, and then announce Changed, so a listener finds Faults()
 * and Requisites() up to date. The rows are made in the constructor and never removed.
 */
#include "paywindow/RequisitesForm.h"

#include "controls/ErrorBox.h"
#include "controls/TintedLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

const QString Passed = QStringLiteral("✓");

QColor MarkColor(const QString &role)
{
    if (role == QStringLiteral("error"))
        return QColor(0xB0, 0x00, 0x20);
    if (role == QStringLiteral("warning"))
        return QColor(0x8A, 0x5A, 0x00);
    return QColor(0x1E, 0x7B, 0x34);
}

} // namespace

// The keys are parts of control names, so they have to match the names in the layout exactly.
QString RequisiteFieldKey(TRequisiteField field)
{
    switch (field) {
    case TRequisiteField::Name: return QStringLiteral("Name");
    case TRequisiteField::PersonalAcc: return QStringLiteral("PersonalAcc");
    case TRequisiteField::BankName: return QStringLiteral("BankName");
    case TRequisiteField::BIC: return QStringLiteral("BIC");
    case TRequisiteField::CorrespAcc: return QStringLiteral("CorrespAcc");
    case TRequisiteField::INN: return QStringLiteral("INN");
    case TRequisiteField::KPP: return QStringLiteral("KPP");
    case TRequisiteField::CBC: return QStringLiteral("CBC");
    case TRequisiteField::OKTMO: return QStringLiteral("OKTMO");
    case TRequisiteField::DrawerStatus: return QStringLiteral("DrawerStatus");
    case TRequisiteField::PaytReason: return QStringLiteral("PaytReason");
    case TRequisiteField::TaxPeriod: return QStringLiteral("TaxPeriod");
    case TRequisiteField::DocNo: return QStringLiteral("DocNo");
    case TRequisiteField::DocDate: return QStringLiteral("DocDate");
    case TRequisiteField::UIN: return QStringLiteral("UIN");
    case TRequisiteField::Address: return QStringLiteral("Address");
    }
    return QString();
}

TRequisitesForm::TRequisitesForm(TRequisitesKind kind, std::span<const TRequisiteField> fields, QWidget *owner,
                                 const QString &prefix)
    : QObject(owner), FKind(kind)
{
    for (const TRequisiteField field : fields) {
        const QString key = RequisiteFieldKey(field);
        auto *edit = owner->findChild<QLineEdit *>(QStringLiteral("edt") + prefix + key);
        auto *mark = owner->findChild<QLabel *>(QStringLiteral("lbl") + prefix + key + QStringLiteral("Mark"));
        // A field missing either control gets no row: Edit() and Mark() give null for it, and
        // Requisites() leaves it out.
        if (!edit || !mark)
            continue;
        FRows.push_back({field, edit, mark, QString()});
        // Captures the row's index, not its address: later push_backs may move the rows in memory.
        connect(edit, &QLineEdit::textChanged, this, Guarded(owner, [this, index = FRows.size() - 1](const QString &now) {
            if (FFilling)
                return;
            TRow &row = FRows[index];
            // Goes before Recheck, which would otherwise put the ambiguity back among the errors.
            FAmbiguous.remove(int(row.Field));
            Recheck();
            // The signal brings only the new text, so the old one is kept in the row: after Fill
            // set 7701, a key giving 77012 reports 7701 as before, and the next key starts from
            // 77012.
            const QString before = std::exchange(row.Filled, now);
            Q_EMIT Corrected(row.Field, before, now);
            Q_EMIT Changed();
        }));
    }
    Recheck();
}

QLineEdit *TRequisitesForm::Edit(TRequisiteField field) const
{
    for (const TRow &row : FRows)
        if (row.Field == field)
            return row.Edit;
    return nullptr;
}

QLabel *TRequisitesForm::Mark(TRequisiteField field) const
{
    for (const TRow &row : FRows)
        if (row.Field == field)
            return row.Mark;
    return nullptr;
}

void TRequisitesForm::Fill(const TRecognisedRequisites &recognised)
{
    // Without the flag each setText would run the key handler, check a half-filled block and
    // report the filled values as corrections.
    FFilling = true;
    FAmbiguous.clear();
    for (TRow &row : FRows) {
        row.Filled = recognised.Requisites[row.Field].Written.trimmed();
        row.Edit->setText(row.Filled);
        row.Edit->setCursorPosition(0); // a long name read from its start
    }
    FFilling = false;
    // The faults of the text that the block alone does not have: its ambiguities.
    const TRequisiteFaults own = CheckRequisites(recognised.Requisites);
    for (const TRequisiteFault &fault : CheckRequisites(recognised)) {
        const bool blocks = std::any_of(own.cbegin(), own.cend(), [&](const TRequisiteFault &f) {
            return f.Field == fault.Field && f.Message == fault.Message;
        });
        // Of several ambiguities in one field the first message is kept.
        if (!blocks && !FAmbiguous.contains(int(fault.Field)))
            FAmbiguous.insert(int(fault.Field), fault.Message);
    }
    Recheck();
    Q_EMIT Changed();
}

void TRequisitesForm::Fill(const TRequisites &requisites)
{
    TRecognisedRequisites block;
    block.Requisites = requisites;
    // The form's kind wins over the block's, so a default TRequisites() can be passed to empty
    // every field.
    block.Requisites.Kind = FKind;
    Fill(block);
}

TRequisites TRequisitesForm::Requisites() const
{
    TRequisites requisites;
    requisites.Kind = FKind;
    for (const TRow &row : FRows)
        requisites.Set(row.Field, row.Edit->text());
    return requisites;
}

// Goes by rows first, since FFaults has an order of its own. The pointer is into FFaults and is
// good only until the next Recheck. An error in a field without a row is not found here, though
// Passes() counts it.
const TRequisiteFault *TRequisitesForm::FirstError() const
{
    for (const TRow &row : FRows)
        for (const TRequisiteFault &fault : FFaults)
            if (fault.Field == row.Field && fault.Severity == TFaultSeverity::Error)
                return &fault;
    return nullptr;
}

void TRequisitesForm::SetOptional(bool optional)
{
    FOptional = optional;
    Recheck();
}

void TRequisitesForm::Recheck()
{
    const TRequisites requisites = Requisites();
    FFaults = CheckRequisites(requisites);
    // Also drops faults in fields the form has no row for, which matters where a form shows only
    // part of its kind, as the indicators form does with the payee's.
    if (FOptional)
        std::erase_if(FFaults, [&](const TRequisiteFault &fault) {
            return !Edit(fault.Field) || !requisites.Has(fault.Field);
        });
    // A field that two values fitted is not missing: it waits for the person's choice.
    std::erase_if(FFaults, [this](const TRequisiteFault &fault) { return FAmbiguous.contains(int(fault.Field)); });
    // Added after the optional filter, so an ambiguity holds back an optional form too.
    for (auto it = FAmbiguous.cbegin(); it != FAmbiguous.cend(); ++it)
        FFaults.push_back({TRequisiteField(it.key()), TFaultSeverity::Error, it.value()});
    // Before anything is pasted or typed, no field is marked missing.
    const bool untouched = FAmbiguous.isEmpty()
                           && std::all_of(FRows.cbegin(), FRows.cend(), [](const TRow &row) { return row.Edit->text().isEmpty(); });
    for (const TRow &row : FRows) {
        // Only the marks are cleared; the faults stay, so Passes() can be false while no mark
        // shows anything.
        if (untouched) {
            ShowMark(row, nullptr);
            continue;
        }
        const TRequisiteFault *shown = nullptr;
        // An error displaces a warning, and among equals the first stays: for a warning followed
        // by two errors, the first error is shown.
        for (const TRequisiteFault &fault : FFaults)
            if (fault.Field == row.Field && (!shown || (shown->Severity == TFaultSeverity::Warning
                                                        && fault.Severity == TFaultSeverity::Error)))
                shown = &fault;
        ShowMark(row, shown);
    }
}

void TRequisitesForm::ShowMark(const TRow &row, const TRequisiteFault *fault)
{
    const QString caption = row.Edit->accessibleName();
    QString text;
    QString role;
    if (fault) {
        text = fault->Message;
        role = fault->Severity == TFaultSeverity::Error ? QStringLiteral("error") : QStringLiteral("warning");
    } else if (!row.Edit->text().trimmed().isEmpty()) {
        text = Passed;
        role = QStringLiteral("passed");
    }
    if (row.Mark->text() != text) {
        row.Mark->setText(text);
        row.Mark->setAccessibleName(text.isEmpty() ? caption
                                                   : caption + QStringLiteral(": ") + (text == Passed ? QStringLiteral("верно") : text));
    }
    // The colour is the mark's own: a key never re-polishes it with a style sheet.
    if (auto *tinted = qobject_cast<TTintedLabel *>(row.Mark))
        tinted->SetTextColor(MarkColor(role));
    // The field itself tells a screen reader what is wrong with it.
    const QString description = fault ? fault->Message : QString();
    if (row.Edit->accessibleDescription() != description)
        row.Edit->setAccessibleDescription(description);
}
