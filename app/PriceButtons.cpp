/*
 * Gives each claim amount a button that opens the claim-price window on it. The button's callback
 * reads the field's text and the screen's choices when it runs, and hands over the field itself
 * too, as the place for the computed price. In the filings window the field and choice arrive with
 * the request instead.
 */
#include "app/PriceButtons.h"

#include "app/ScreenChoice.h"
#include "filings/FilingsOpener.h"
#include "pricewindow/PriceOpener.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int Gap = 8;
constexpr int Height = 33;

template <class T> T *Control(QWidget *main, const QString &name)
{
    return main->findChild<T *>(name);
}

// The field of each screen whose amount is the claim's price: on screen 2 the changed claim.
const char *AmountFieldOf(int screen)
{
    // The caller admits only screens 1 to 3, so the default stands for screen 3.
    switch (screen) {
    case 1:
        return "edtCalc1Amount";
    case 2:
        return "edtCalc2Amount2";
    default:
        return "edtCalc3Amount";
    }
}

} // namespace

void AttachScreenPriceButton(QWidget *mainWindow, QWidget *page)
{
    const QString name = page->objectName(); // tbiCalc1 … tbiCalc3
    const int screen = name.right(1).toInt();
    if (!name.startsWith(QLatin1String("tbiCalc")) || screen < 1 || screen > 3)
        return;
    auto *field = Control<QLineEdit>(mainWindow, QString::fromLatin1(AmountFieldOf(screen)));
    if (!field)
        return;
    QWidget *parent = field->parentWidget();
    // Centred on the field's height: for a field 25 high the button starts (33 - 25) / 2 = 4
    // pixels above it.
    QRect geometry(field->geometry().right() + 1 + Gap, field->y() - (Height - field->height()) / 2, 200, Height);
    QWidget *after = field;
    // Screen 1 has the filings window's button right of its field: under it, the same width.
    if (auto *filings = Control<QWidget>(mainWindow, QStringLiteral("btnFilings")); filings && screen == 1) {
        geometry = QRect(filings->x(), filings->geometry().bottom() + 1 + 6, filings->width(), filings->height());
        after = filings;
    }
    QPushButton *button = AttachPriceButton(mainWindow, parent, geometry, after, page, [mainWindow, screen, field] {
        return TPriceStart{field->text(), ScreenChoice(mainWindow, screen), screen == 3, field};
    });
    // Gives names such as btnCalc2Price, by which the button can be looked up like the layout's
    // own controls.
    button->setObjectName(QStringLiteral("btnCalc") + QString::number(screen) + QStringLiteral("Price"));
}

void ConnectFilingsPrice(QWidget *mainWindow, TfrmFilings *filings)
{
    OnFilingsPriceRequested(filings, [mainWindow](QLineEdit *amount, const TDutyChoice &choice) {
        OpenPriceWindow(mainWindow, {amount->text(), choice, false, amount});
    });
}
