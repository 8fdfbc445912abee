/*
 * Checks TZelvLeftPanel from the outside: a background rectangle holding a logo, four tagged
 * buttons and a link, with one button selected and a handler that hears of clicks. Buttons() finds
 * the button rectangles and Fills() turns their colours into four letters, which the tests compare
 * after an event along with GetSelectedIndex(). Tests that need the window to route the pointer
 * use ShownPanel; the others work on a bare panel and send events straight to its buttons. The
 * handler reports 1 to 4, the numbers that the expected values use too.
 */
#include "OpenerRecorder.h"
#include "BuildSettings.h"
#include "controls/ImageFit.h"
#include "controls/TintedLabel.h"
#include "controls/URLLabel.h"
#include "controls/ZelvLeftPanel.h"
#include "controls/ZelvRectangle.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

namespace {
// The four button rectangles, by number.
QList<TZelvRectangle *> Buttons(const TZelvLeftPanel &panel)
{
    // Takes direct children alone: the logo and the link drop out at the cast, and the labels
    // inside a button are not visited.
    QList<TZelvRectangle *> buttons;
    for (QObject *child : panel.GetRectClient()->children())
        if (auto *button = qobject_cast<TZelvRectangle *>(child))
            buttons << button;
    // Sorting by the Tag property makes index i mean button i + 1, whatever order the children are
    // in. A rectangle without the property would read as 0 and come first.
    std::sort(buttons.begin(), buttons.end(), [](QObject *a, QObject *b) {
        return a->property("Tag").toInt() < b->property("Tag").toInt();
    });
    return buttons;
}

// One letter per button: S selected, H hover, N normal colour.
QString Fills(const TZelvLeftPanel &panel)
{
    QString fills;
    for (TZelvRectangle *button : Buttons(panel)) {
        const QRgb fill = button->Fill().rgba();
        // A colour that is none of the three becomes '?', so a failed comparison shows which
        // button went wrong instead of hiding it. For a fresh panel the result is "SNNN".
        fills += fill == TZelvLeftPanel::SelectedColor ? 'S'
                 : fill == TZelvLeftPanel::HoverColor  ? 'H'
                 : fill == TZelvLeftPanel::NormalColor ? 'N'
                                                       : '?';
    }
    return fills;
}

// A panel in a window of the main window's left column size.
struct ShownPanel {
    // Window has to be declared before Panel, whose initialiser passes its address as the parent.
    // The window owns the panel and deletes it, so there is no delete here.
    QWidget Window;
    TZelvLeftPanel *Panel = new TZelvLeftPanel(&Window);
    QList<int> Reported;
    ShownPanel()
    {
        Window.resize(200, 471);
        Panel->setGeometry(0, 0, 200, 471);
        // The handler keeps a pointer to this struct. That stays valid because the QWidget member
        // makes the struct impossible to copy or move.
        Panel->SetEvent([this](int tag) { Reported << tag; });
        Window.show();
    }
    // Where a point of a widget lies in the window, for pointer events that
    // the window routes as the platform would.
    QPoint At(QWidget *widget, QPoint pos) const { return widget->mapTo(&Window, pos); }
    // Sent to the window handle, not to the widget, so that Qt itself picks the receiver and
    // produces the enter and leave events. The handle exists only once the native window does,
    // which show() in the constructor sees to.
    void Move(QWidget *widget, QPoint pos) { QTest::mouseMove(Window.windowHandle(), At(widget, pos)); }
    void Click(QWidget *widget, QPoint pos)
    {
        QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, {}, At(widget, pos));
    }
};
} // namespace

class TestZelvLeftPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void construction()
    {
        TZelvLeftPanel panel(nullptr);
        QCOMPARE(panel.GetSelectedIndex(), 1);
        QCOMPARE(panel.GetTopOffset(), 420);
        QCOMPARE(Fills(panel), QStringLiteral("SNNN"));
        QVERIFY(!panel.OnPanelButtonClick());

        // Logo, buttons 1 to 4, link: the order the selection colouring walks.
        const QObjectList parts = panel.GetRectClient()->children();
        QCOMPARE(parts.size(), 6);
        // The second cast rules out a link label sitting in the logo's place, which the cast to
        // QLabel might let through.
        QVERIFY(qobject_cast<QLabel *>(parts[0]) && !qobject_cast<TURLLabel *>(parts[0]));
        // The Tag property runs from 101 to 104, while the handler and GetSelectedIndex() count
        // from 1 to 4.
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(parts[i]->property("Tag").toInt(), 100 + i);
        QVERIFY(qobject_cast<TURLLabel *>(parts[5]));
    }

    void geometry()
    {
        // The window must be visible here: Qt holds back the resize event of a hidden widget, and
        // the end of this test checks the layout right after resize().
        ShownPanel shown;
        TZelvLeftPanel &panel = *shown.Panel;
        QCOMPARE(panel.GetRectClient()->geometry(), QRect(0, 0, 200, 471));
        QCOMPARE(panel.GetRectClient()->Fill().rgba(), TZelvLeftPanel::NormalColor);
        QCOMPARE(panel.GetRectClient()->Stroke().rgba(), 0xFF000000u);

        auto *logo = qobject_cast<QLabel *>(panel.GetRectClient()->children().first());
        QCOMPARE(logo->geometry(), QRect(0, 0, 200, 179));
        QCOMPARE(logo->alignment(), Qt::AlignCenter);
        const QSize logoSource = QImage(QStringLiteral(":/images/logo")).size();
        // Sizes are compared in device independent pixels, so a scaled screen gives the same
        // result. The expected value is worked out from the image itself and the 200 by 179 box.
        QCOMPARE(logo->pixmap().deviceIndependentSize().toSize(), FitSize(logoSource, QSize(200, 179)));

        const QStringList captions{"Расчёт госпошлины", "Доплата госпошлины", "Права потребителей",
                                   "Налоговый кодекс"};
        const QList<TZelvRectangle *> buttons = Buttons(panel);
        QCOMPARE(buttons.size(), 4);
        for (int i = 0; i < 4; ++i) {
            TZelvRectangle *button = buttons[i];
            // The buttons stack without gaps: number 3 starts at 180 + 60 * 2 = 300, and the
            // fourth ends where y reaches 420, the value construction() expects from
            // GetTopOffset().
            QCOMPARE(button->geometry(), QRect(0, 180 + 60 * i, 200, 60));
            QCOMPARE(button->Stroke().alpha(), 0);

            // Relies on the child order: the icon comes first and the caption second.
            const QList<QLabel *> parts = button->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
            QCOMPARE(parts.size(), 2);
            QLabel *icon = parts[0];
            auto *caption = qobject_cast<TTintedLabel *>(parts[1]);
            QVERIFY(caption);

            QCOMPARE(icon->geometry(), QRect(3, 0, 50, 60));
            QCOMPARE(icon->alignment(), Qt::AlignCenter);
            const QSize iconSource = QImage(QStringLiteral(":/images/btn%1").arg(i + 1)).size();
            // An image missing from the resources loads as a null image of size zero. This check
            // stops the next comparison from passing on two empty sizes.
            QVERIFY(!iconSource.isEmpty());
            QCOMPARE(icon->pixmap().deviceIndependentSize().toSize(), FitSize(iconSource, QSize(50, 60)));

            // The caption runs from x 57 to the right edge (57 + 143 = 200). The icon ends at x
            // 52, which leaves a strip of bare button between them that other tests aim at.
            QCOMPARE(caption->geometry(), QRect(57, 0, 143, 60));
            QCOMPARE(caption->text(), captions[i]);
            QCOMPARE(caption->alignment(), Qt::AlignCenter);
            QVERIFY(caption->wordWrap());
            QCOMPARE(caption->font().family(), QStringLiteral("Lucida Grande"));
            QCOMPARE(caption->font().pointSizeF(), QApplication::font().pointSizeF());
            QCOMPARE(caption->TextColor().rgba(), TZelvLeftPanel::CaptionColor);
            // Without this attribute a press on the icon or caption would go to the label first
            // and not to the button rectangle.
            for (QLabel *part : parts)
                QVERIFY(part->testAttribute(Qt::WA_TransparentForMouseEvents));
        }

        auto *link = panel.findChild<TURLLabel *>();
        QCOMPARE(link->geometry(), QRect(0, 435, 200, 20));
        QCOMPARE(link->text(), QStringLiteral(GOSPOSHLINA_PUBLISHER_SITE));
        QCOMPARE(link->URL(), QStringLiteral(GOSPOSHLINA_PUBLISHER_SITE));
        QCOMPARE(link->alignment(), Qt::AlignCenter);

        // A wider panel stretches the background and the link, not the buttons.
        panel.resize(260, 500);
        QCOMPARE(panel.GetRectClient()->geometry(), QRect(0, 0, 260, 500));
        QCOMPARE(link->geometry(), QRect(0, 435, 260, 20));
        QCOMPARE(buttons[0]->width(), 200);
    }

    void painting()
    {
        ShownPanel shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.Window));
        // pixel() counts image pixels, which match panel coordinates at a device pixel ratio of 1.
        const QImage image = shown.Panel->grab().toImage();
        QCOMPARE(image.pixel(100, 465), TZelvLeftPanel::NormalColor); // below the link
        // The outline lies inside the panel: x 199 is the last column of 200 and y 470 the last
        // row of 471.
        QCOMPARE(image.pixel(199, 465), 0xFF000000u);                 // outline
        QCOMPARE(image.pixel(0, 465), 0xFF000000u);
        QCOMPARE(image.pixel(100, 470), 0xFF000000u);
        QCOMPARE(image.pixel(55, 185), TZelvLeftPanel::SelectedColor); // button 1, between icon and caption
        QCOMPARE(image.pixel(55, 245), TZelvLeftPanel::NormalColor);   // button 2
        // The same column is black at row 465. Here the button covers the panel's outline and,
        // having none of its own, shows its fill right to the edge.
        QCOMPARE(image.pixel(0, 245), TZelvLeftPanel::NormalColor);    // no button outline
    }

    // Steps "e<k>" enter, "l<k>" leave, "c<k>" click, each followed by the
    // fills and SelectedIndex expected right after it.
    void pointerSequences_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("hover another button") << QStringList{"e2 SHNN 1", "l2 SNNN 1"};
        QTest::newRow("hover the selected button") << QStringList{"e1 HNNN 1", "l1 SNNN 1"};
        // A click shows the selected colour at once, with the pointer still on the button. The
        // hover colour returns only after a leave and a new enter.
        QTest::newRow("click shows selected under the pointer")
            << QStringList{"e3 SNHN 1", "c3 NNSN 3", "l3 NNSN 3", "e3 NNHN 3", "l3 NNSN 3"};
        QTest::newRow("straight onto the next button")
            << QStringList{"e2 SHNN 1", "l2 SNNN 1", "e3 SNHN 1", "l3 SNNN 1", "e4 SNNH 1"};
        QTest::newRow("selected button keeps its colour while another is hovered")
            << QStringList{"e4 SNNH 1", "c4 NNNS 4", "l4 NNNS 4", "e1 HNNS 4", "l1 NNNS 4", "e2 NHNS 4"};
        // The second click changes nothing on the panel but still has to be reported, since the
        // test compares the full list of clicks at the end.
        QTest::newRow("click the selected button again")
            << QStringList{"e1 HNNN 1", "c1 SNNN 1", "c1 SNNN 1", "l1 SNNN 1"};
        QTest::newRow("every button in turn")
            << QStringList{"e2 SHNN 1", "c2 NSNN 2", "l2 NSNN 2", "e3 NSHN 2", "c3 NNSN 3",
                           "l3 NNSN 3", "e4 NNSH 3", "c4 NNNS 4", "l4 NNNS 4", "e1 HNNS 4",
                           "c1 SNNN 1", "l1 SNNN 1"};
    }
    void pointerSequences()
    {
        QFETCH(QStringList, steps);
        TZelvLeftPanel panel(nullptr); // not shown: only the events sent here reach it
        QList<int> reported;
        // A failed QCOMPARE returns from the lambda before the tag is stored, so the list
        // comparison at the end fails as well.
        panel.SetEvent([&](int tag) {
            // The colours are already set when the owner hears of the click.
            QCOMPARE(panel.GetSelectedIndex(), tag);
            reported << tag;
        });
        const QList<TZelvRectangle *> buttons = Buttons(panel);
        QList<int> clicked;
        for (const QString &step : steps) {
            // "e2 SHNN 1" splits into "e2", "SHNN" and "1": enter button 2, then expect button 1
            // selected, button 2 hovered and index 1.
            const QStringList parts = step.split(' ');
            const QChar action = parts[0][0];
            const int number = parts[0].mid(1).toInt();
            TZelvRectangle *button = buttons[number - 1];
            if (action == 'e') {
                QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
                // sendEvent() delivers the event before it returns, so the colours can be checked
                // without running an event loop.
                QApplication::sendEvent(button, &enter);
            } else if (action == 'l') {
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(button, &leave);
            } else {
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(100, 30));
                clicked << number;
            }
            QCOMPARE(Fills(panel), parts[1]);
            QCOMPARE(panel.GetSelectedIndex(), parts[2].toInt());
        }
        // Compares order and repeats too, so a click reported twice or a hover reported as a click
        // would fail.
        QCOMPARE(reported, clicked);
    }

    void nothingReportedWithoutHandler()
    {
        TZelvLeftPanel panel(nullptr);
        // Index 2 is button 3. With no handler set, the click must still move the selection and
        // must not call an empty function.
        QTest::mouseClick(Buttons(panel)[2], Qt::LeftButton);
        QCOMPARE(panel.GetSelectedIndex(), 3);
        QCOMPARE(Fills(panel), QStringLiteral("NNSN"));
    }

    // Real pointer traffic, routed by the window to whatever lies under it.
    void iconAndCaptionBelongToTheirButton()
    {
        ShownPanel shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.Window));
        const QList<TZelvRectangle *> buttons = Buttons(*shown.Panel);
        QLabel *icon2 = buttons[1]->findChildren<QLabel *>()[0];
        QLabel *caption2 = buttons[1]->findChildren<QLabel *>()[1];
        QLabel *icon3 = buttons[2]->findChildren<QLabel *>()[0];

        // x 55 hits the bare strip between icon and caption, so the hover starts on the rectangle
        // itself. The next two moves then show that crossing its labels does not end it.
        shown.Move(buttons[1], QPoint(55, 2));
        QCOMPARE(Fills(*shown.Panel), QStringLiteral("SHNN"));
        shown.Move(caption2, QPoint(70, 30));
        QCOMPARE(Fills(*shown.Panel), QStringLiteral("SHNN"));
        shown.Move(icon2, QPoint(25, 30));
        QCOMPARE(Fills(*shown.Panel), QStringLiteral("SHNN"));

        shown.Click(caption2, QPoint(70, 30));
        QCOMPARE(shown.Reported, QList<int>{2});
        QCOMPARE(Fills(*shown.Panel), QStringLiteral("NSNN"));

        // Straight from button 2 onto button 3: the leave comes first.
        shown.Move(icon3, QPoint(25, 30));
        // Button 2 keeps the selected colour after the leave because the click made it the current
        // one, while button 3 shows hover.
        QCOMPARE(Fills(*shown.Panel), QStringLiteral("NSHN"));
        shown.Click(icon3, QPoint(25, 30));
        QCOMPARE(shown.Reported, (QList<int>{2, 3}));
        QCOMPARE(shown.Panel->GetSelectedIndex(), 3);
    }

    void linkClickLeavesSelectionAlone()
    {
        // Declared before the window, so it is in place before the link is clicked and is
        // destroyed after the window.
        OpenerRecorder opener;
        ShownPanel shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.Window));
        // Selecting button 2 first makes a reset to the initial button 1 visible; with the default
        // selection it would go unnoticed.
        shown.Click(Buttons(*shown.Panel)[1], QPoint(100, 30));
        auto *link = shown.Panel->findChild<TURLLabel *>();
        shown.Move(link, QPoint(100, 10));
        QCOMPARE(Fills(*shown.Panel), QStringLiteral("NSNN"));
        shown.Click(link, QPoint(100, 10));
        // Expects a single call with a single argument, the site text.
        QCOMPARE(opener.Calls(), QList<QStringList>{QStringList{GOSPOSHLINA_PUBLISHER_SITE}});
        QCOMPARE(shown.Panel->GetSelectedIndex(), 2);
        QCOMPARE(Fills(*shown.Panel), QStringLiteral("NSNN"));
        QCOMPARE(shown.Reported, QList<int>{2});
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestZelvLeftPanel)
#include "tst_zelvleftpanel.moc"
