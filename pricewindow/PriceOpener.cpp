/*
 * Keeps one claim-price window for an owner and gives the ways to reach it. A small QObject, a
 * child of the owner and found by its object name, holds the window; the button and the shortcut
 * both go through OpenPriceWindow to it. A caller that just wants to look passes make as false and
 * may get null.
 */
#include "pricewindow/PriceOpener.h"

#include "pricewindow/uPrice.h"
#include "controls/ErrorBox.h"
#include "controls/WindowOpener.h"
#include "controls/PriceShortcut.h"

#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace {

const QString OpenerName = QStringLiteral("PriceOpener");

class TPriceOpener : public QObject {
public:
    explicit TPriceOpener(QWidget *owner) : QObject(owner), Owner(owner) { setObjectName(OpenerName); }

    TfrmPrice *Open(const TPriceStart &start)
    {
        if (!Window)
            Window = new TfrmPrice(Owner);
        Window->Start(start);
        BringToFront(Window);
        return Window;
    }

    QWidget *Owner;
    // Turns null by itself when the window is destroyed, so Open then builds a new one and
    // OpenedPriceWindow answers nullptr.
    QPointer<TfrmPrice> Window;
};

TPriceOpener *OpenerOf(QWidget *owner, bool make)
{
    return FindOpener<TPriceOpener>(owner, OpenerName, make);
}

} // namespace

QPushButton *AttachPriceButton(QWidget *owner, QWidget *parent, const QRect &geometry, QWidget *tabAfter,
                               QWidget *shortcutScope, std::function<TPriceStart()> start)
{
    auto *button = new QPushButton(PriceButtonText(), parent);
    // The name comes from the parent's: pnlDebt gives btnDebtPrice.
    button->setObjectName(parent->objectName().replace(QLatin1String("pnl"), QLatin1String("btn"))
                          + QStringLiteral("Price"));
    button->setAccessibleName(QStringLiteral("Рассчитать цену иска"));
    button->setToolTip(PriceButtonToolTip());
    button->setAutoDefault(false);
    button->setGeometry(geometry);
    if (tabAfter)
        QWidget::setTabOrder(tabAfter, button);
    // A child added to a parent already on screen stays hidden until it is shown.
    button->show();
    const auto open = [owner, button, start] {
        RunGuarded(button, [&] { OpenPriceWindow(owner, start()); });
    };
    QObject::connect(button, &QPushButton::clicked, button, open);
    if (shortcutScope) {
        auto *shortcut = new QShortcut(PriceShortcut(), shortcutScope);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, open);
    }
    return button;
}

TfrmPrice *OpenPriceWindow(QWidget *owner, const TPriceStart &start)
{
    return OpenerOf(owner, true)->Open(start);
}

TfrmPrice *OpenedPriceWindow(QWidget *owner)
{
    TPriceOpener *opener = OpenerOf(owner, false);
    return opener ? opener->Window.data() : nullptr;
}
