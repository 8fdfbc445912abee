#pragma once
// A form of requisites fields in a window: for each field a line edit and a
// mark beside it (found by name: edt<Prefix><Key>, lbl<Prefix><Key>Mark). A
// pasted block fills it as recognised; every key in a field checks the block
// again, and each mark says «✓» or the message of what is wrong, quoting the
// value. A field that two values fitted says so until it is typed in.

#include "payments/RequisiteChecks.h"
#include "payments/RequisitesRecognition.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <span>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

class TRequisitesForm : public QObject {
    Q_OBJECT
public:
    TRequisitesForm(TRequisitesKind kind, std::span<const TRequisiteField> fields, QWidget *owner,
                    const QString &prefix);

    // Every field set from the text's recognised block; fields it lacks are emptied.
    void Fill(const TRecognisedRequisites &recognised);
    // Every field set from a block (a saved court): no ambiguity left.
    void Fill(const TRequisites &requisites);

    TRequisites Requisites() const;
    // The faults of the block as it stands, ambiguities included: what the marks show.
    const TRequisiteFaults &Faults() const { return FFaults; }
    bool Passes() const { return !HasErrors(FFaults); }
    // The first error in the form's reading order, or null.
    const TRequisiteFault *FirstError() const;

    QLineEdit *Edit(TRequisiteField field) const;
    QLabel *Mark(TRequisiteField field) const;

    // An optional block (a person paying, the indicators) checks only the
    // fields that are filled in: nothing is missing from it.
    void SetOptional(bool optional);

    // Checks the block and rewrites the marks.
    void Recheck();

Q_SIGNALS:
    // A field changed by a key or by Fill, after the marks were rewritten.
    void Changed();
    // A key changed a field from `before` (what Fill set, or the previous key left).
    void Corrected(TRequisiteField field, const QString &before, const QString &now);

private:
    struct TRow {
        TRequisiteField Field;
        QLineEdit *Edit;
        QLabel *Mark;
        QString Filled; // as the last Fill, or the last correction, left it
    };
    void ShowMark(const TRow &row, const TRequisiteFault *fault);

    TRequisitesKind FKind;
    std::vector<TRow> FRows;
    QHash<int, QString> FAmbiguous; // field → the message, until it is typed in
    TRequisiteFaults FFaults;
    bool FFilling = false;
    bool FOptional = false;
};

// The part of a control's name that stands for a field: "Name", "PersonalAcc", "INN", …
QString RequisiteFieldKey(TRequisiteField field);
