/*
 * Edits a payment row's kind through a drop-down list. Each item carries the kind's number as its
 * data, and that number, not the shown name, travels to and from the model.
 */
#include "pricewindow/PaymentKindDelegate.h"

#include "pricewindow/PaymentsModel.h"

#include <QComboBox>

QWidget *TPaymentKindDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    combo->setAccessibleName(QStringLiteral("Что это за строка"));
    for (const TPaymentKind kind : {TPaymentKind::Payment, TPaymentKind::Addition, TPaymentKind::Charge})
        combo->addItem(PaymentKindName(kind), int(kind));
    return combo;
}

void TPaymentKindDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    // Looked up by number, so the items' order may change freely; an unknown number leaves nothing
    // selected.
    combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toInt()));
}

void TPaymentKindDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    model->setData(index, static_cast<QComboBox *>(editor)->currentData().toInt(), Qt::EditRole);
}
