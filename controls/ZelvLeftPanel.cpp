/*
 * Builds a column of coloured rectangles that act as buttons and keeps their fills in step with
 * the pointer and the selection. The constructor lays out the logo, the buttons and the link from
 * the top down, TopOffset moving past each button. The rectangles' callbacks lead to the
 * LeftButton handlers, which repaint the whole column through SetButtonSelected; a click also
 * moves SelectedIndex and then calls FEvent. No list of buttons is kept: they are found again
 * among the children of rectClient.
 */
#include "controls/ZelvLeftPanel.h"

#include "BuildSettings.h"
#include "controls/ImageFit.h"
#include "controls/TintedLabel.h"
#include "controls/URLLabel.h"
#include "controls/ZelvRectangle.h"

#include <QLabel>
#include <QVariant>

namespace {
constexpr int PanelWidth = 200;
constexpr int ButtonHeight = 60;
constexpr int FirstButtonTop = 180;
// A height of 179 covers rows 0 to 178, so the logo ends just above the first button at 180.
constexpr QSize LogoBox(200, 179);
constexpr int IconLeft = 3;
constexpr int IconWidth = 50;
constexpr int LinkGap = 15;
constexpr int LinkHeight = 20;

// The icon and caption of a button must not take the pointer from it.
template <class Label>
Label *NewDecoration(QWidget *Button, const QRect &Geometry)
{
    auto *label = new Label(Button);
    label->setGeometry(Geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
} // namespace

TZelvLeftPanel::TZelvLeftPanel(QWidget *AOwner) : QWidget(AOwner)
{
    // AddLeftButton places each button at TopOffset, so this comes before the first call.
    TopOffset = FirstButtonTop;

    rectClient = new TZelvRectangle(this);
    rectClient->setObjectName(QStringLiteral("rectClient"));
    rectClient->SetFill(QColor::fromRgba(NormalColor));
    rectClient->SetStroke(Qt::black);

    auto *logo = new QLabel(rectClient);
    logo->setGeometry(QRect(QPoint(0, 0), LogoBox));
    logo->setAlignment(Qt::AlignCenter);
    logo->setPixmap(LoadFittedImage(QStringLiteral("logo"), LogoBox));

    // The first button starts out selected without a report, since FEvent cannot be set until the
    // constructor has ended.
    SelectedIndex = 1;
    AddLeftButton(QStringLiteral("Расчёт госпошлины"), 1);
    AddLeftButton(QStringLiteral("Доплата госпошлины"), 2);
    AddLeftButton(QStringLiteral("Права потребителей"), 3);
    AddLeftButton(QStringLiteral("Налоговый кодекс"), 4);
    SetButtonSelected(1, QColor::fromRgba(SelectedColor));

    auto *link = new TURLLabel(rectClient);
    link->SetURL(QStringLiteral(GOSPOSHLINA_PUBLISHER_SITE));
    link->setText(QStringLiteral(GOSPOSHLINA_PUBLISHER_SITE));
    link->setAlignment(Qt::AlignCenter);
    // Four buttons bring TopOffset to 180 + 4 * 60 = 420, which puts the link at 435. The position
    // is taken once, so the buttons have to be added first.
    link->setGeometry(0, TopOffset + LinkGap, PanelWidth, LinkHeight);
    // FitToPanel dereferences Link, so it is set before that call.
    Link = link;
    FitToPanel();
}

void TZelvLeftPanel::SetEvent(TZelvLeftPanelButtonClickEvent Value)
{
    FEvent = std::move(Value);
}

void TZelvLeftPanel::AddLeftButton(const QString &Caption, int Number)
{
    auto *button = new TZelvRectangle(rectClient);
    button->setGeometry(0, TopOffset, PanelWidth, ButtonHeight);
    // Alpha 0 means no outline; a new rectangle would otherwise have a black one.
    button->SetStroke(QColor::fromRgba(0x00000000));
    button->SetFill(QColor::fromRgba(NormalColor));
    button->setProperty("Tag", Number + TagBase);
    button->OnClick = [this](QObject *Sender) { LeftButtonClick(Sender); };
    button->OnMouseEnter = [this](QObject *Sender) { LeftButtonMouseEnter(Sender); };
    button->OnMouseLeave = [this](QObject *Sender) { LeftButtonMouseLeave(Sender); };
    TopOffset += ButtonHeight;

    auto *icon = NewDecoration<QLabel>(button, QRect(IconLeft, 0, IconWidth, ButtonHeight));
    // The number also picks the picture: button 2 needs an image named "btn2", and LoadFittedImage
    // throws if there is none.
    icon->setPixmap(LoadFittedImage(QStringLiteral("btn") + QString::number(Number),
                                    QSize(IconWidth, ButtonHeight)));

    // The caption starts at 50 + 3 + 4 = 57 and gets the remaining 143 pixels.
    const int captionLeft = IconWidth + IconLeft + 4;
    auto *caption =
        NewDecoration<TTintedLabel>(button, QRect(captionLeft, 0, PanelWidth - captionLeft, ButtonHeight));
    caption->setWordWrap(true);
    caption->setText(Caption);
    // Only the family is the caption's own; size and style follow the application font.
    QFont family;
    family.setFamily(QStringLiteral("Lucida Grande"));
    caption->setFont(family);
    caption->SetTextColor(QColor::fromRgba(CaptionColor));
}

void TZelvLeftPanel::SetButtonSelected(int Number, const QColor &Color)
{
    for (QObject *child : rectClient->children()) {
        // The logo and the link are children of the background too; the cast passes over them.
        auto *button = qobject_cast<TZelvRectangle *>(child);
        if (!button)
            continue;
        const int number = ButtonNumber(button);
        // With button 1 selected and the pointer on 3, button 3 gets the hover colour, 1 the
        // selected one, 2 and 4 the normal one.
        if (number == Number)
            button->SetFill(Color);
        else if (number == SelectedIndex)
            button->SetFill(QColor::fromRgba(SelectedColor));
        else
            button->SetFill(QColor::fromRgba(NormalColor));
    }
}

void TZelvLeftPanel::LeftButtonClick(QObject *Sender)
{
    const int number = ButtonNumber(Sender);
    // Changed before the repaint: otherwise the previous button would still match SelectedIndex
    // and keep the selected colour.
    SelectedIndex = number;
    SetButtonSelected(number, QColor::fromRgba(SelectedColor));
    // Called last, so a handler that asks for the selected index gets the new number. A click on
    // the button already selected is reported as well.
    if (FEvent)
        FEvent(number);
}

void TZelvLeftPanel::LeftButtonMouseEnter(QObject *Sender)
{
    SetButtonSelected(ButtonNumber(Sender), QColor::fromRgba(HoverColor));
}

void TZelvLeftPanel::LeftButtonMouseLeave(QObject *)
{
    // Whichever button was tinted, painting for the selected number puts it back to its proper
    // colour.
    SetButtonSelected(SelectedIndex, QColor::fromRgba(SelectedColor));
}

void TZelvLeftPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FitToPanel();
}

void TZelvLeftPanel::FitToPanel()
{
    // The background fills the panel; the link spans the background's width.
    rectClient->setGeometry(rect());
    Link->setGeometry(0, Link->y(), rectClient->width(), Link->height());
}

int TZelvLeftPanel::ButtonNumber(QObject *Button)
{
    // Button 3 carries Tag 103. An object without the property would give 0 - 100 = -100, the
    // number of none of the four buttons.
    return Button->property("Tag").toInt() - TagBase;
}
