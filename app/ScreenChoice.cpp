/*
 * Builds the control names from the screen number, collects the positions selected in them and
 * leaves their meaning to ChoiceFromIndices.
 */
#include "app/ScreenChoice.h"

#include "app/ScreenRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QString>
#include <QWidget>

TDutyChoice ScreenChoice(QWidget *main, int screen)
{
    const QString prefix = QStringLiteral("Calc") + QString::number(screen);
    auto *court = main->findChild<QComboBox *>(QStringLiteral("cmb") + prefix + QStringLiteral("Court"));
    auto *instance = main->findChild<QComboBox *>(QStringLiteral("cmb") + prefix + QStringLiteral("Instance"));
    auto *payer = main->findChild<QComboBox *>(QStringLiteral("cmb") + prefix + QStringLiteral("Drawee"));
    auto *order = main->findChild<QCheckBox *>(QStringLiteral("chk") + prefix + QStringLiteral("Order"));
    // A combo box with nothing selected also reports -1, so a missing list and an unselected one
    // end in the same choice.
    return ChoiceFromIndices(court ? court->currentIndex() : -1, instance ? instance->currentIndex() : -1,
                             payer ? payer->currentIndex() : -1, order && order->isChecked());
}
