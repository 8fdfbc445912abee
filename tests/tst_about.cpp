/*
 * Checks the about dialog from outside: its fixed layout, its logo and link, the style it takes
 * from its owner, and the result code each way of closing gives. Controls are looked up by object
 * name or type, so renaming one in the dialog makes a lookup here return null. Layout and link
 * clicks are tested on a dialog opened with show(); the tests that close it go through ExecWith,
 * which queues the input before it enters the modal loop. HOME points at a temporary directory
 * before the first dialog exists, and the test object holds that directory until the run ends.
 */
#include "BuildSettings.h"
#include "OpenerRecorder.h"
#include "about/uAbout.h"
#include "app/uMain.h"
#include "controls/ImageFit.h"
#include "controls/URLLabel.h"

#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {
// Runs Action on the dialog once its modal loop runs, then runs the loop.
int ExecWith(TfrmAbout &dialog, std::function<void()> Action)
{
    // The timer has to be set before exec(), which returns only when the dialog has closed. Having
    // the dialog as context cancels the call if the dialog is destroyed first. If the window is
    // never exposed, Action is skipped and the dialog ends with -1, which is neither Accepted (1)
    // nor Rejected (0), so a caller comparing the result fails.
    QTimer::singleShot(0, &dialog, [&dialog, Action] {
        if (QTest::qWaitForWindowExposed(&dialog))
            Action();
        // A dialog that stays open would hang the test; end it visibly as failed.
        if (dialog.isVisible())
            dialog.done(-1);
    });
    return dialog.exec();
}
} // namespace

class TestAbout : public QObject {
    Q_OBJECT

    QTemporaryDir home;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
    }

    void windowAndControls()
    {
        TfrmAbout about(nullptr);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));

        QCOMPARE(about.windowTitle(), QStringLiteral("О программе"));
        // Equal size, minimum and maximum together mean that the user cannot resize the window, so
        // the fixed child geometries below hold for as long as it is open.
        QCOMPARE(about.size(), QSize(322, 442));
        QCOMPARE(about.minimumSize(), QSize(322, 442));
        QCOMPARE(about.maximumSize(), QSize(322, 442));
        const Qt::WindowFlags flags = about.windowFlags();
        // The mask strips the button hints, leaving the bare window type; the hints are then
        // tested one at a time.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        const QRect desktop = about.screen()->availableGeometry();
        // Centred up to the window frame, which the platform adds around it.
        QVERIFY2((about.geometry().center() - desktop.center()).manhattanLength() <= 8,
                 qPrintable(QString("centre %1,%2").arg(about.geometry().center().x()).arg(about.geometry().center().y())));

        auto *label1 = about.findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(label1);
        // The label runs to x = 16 + 401 = 417, well past the window's width of 322; only its left
        // part can be seen.
        QCOMPARE(label1->geometry(), QRect(16, 16, 401, 49));
        QCOMPARE(label1->text(), QStringLiteral("Расчёт госпошлины"));
        QCOMPARE(label1->font().pixelSize(), 32);
        QCOMPARE(label1->font().family(), QApplication::font().family());
        QCOMPARE(label1->alignment(), Qt::AlignLeft | Qt::AlignVCenter);

        auto *image = about.findChild<QLabel *>(QStringLiteral("Image"));
        QVERIFY(image);
        QCOMPARE(image->geometry(), QRect(16, 72, 289, 257));
        QCOMPARE(image->alignment(), Qt::AlignCenter);

        auto *panel = about.findChild<QWidget *>(QStringLiteral("pnlURLLabel"));
        QVERIFY(panel);
        QCOMPARE(panel->geometry(), QRect(0, 352, 329, 40));
        auto *link = panel->findChild<TURLLabel *>();
        QVERIFY(link);
        // Docked into the panel right of a margin of 10: its centre lies
        // 8.5 right of the window's centre line.
        QCOMPARE(link->geometry(), QRect(10, 0, 319, 40));
        QCOMPARE(link->text(), QStringLiteral(GOSPOSHLINA_PUBLISHER_NAME));
        QCOMPARE(link->URL(), QStringLiteral(GOSPOSHLINA_PUBLISHER_SITE));
        QCOMPARE(link->alignment(), Qt::AlignCenter);

        auto *ok = about.findChild<QPushButton *>(QStringLiteral("btnOK"));
        QVERIFY(ok);
        QCOMPARE(ok->geometry(), QRect(16, 408, 80, 22));
        QCOMPARE(ok->text(), QStringLiteral("Закрыть"));
        QVERIFY(ok->isDefault());

        // Collects focusable widgets at every depth, so the link inside the panel is covered too.
        // Only the button may take the focus, which also means that Tab has nowhere else to go.
        QList<QWidget *> focusable;
        for (QWidget *w : about.findChildren<QWidget *>())
            if (w->focusPolicy() != Qt::NoFocus)
                focusable << w;
        QCOMPARE(focusable, QList<QWidget *>{ok});
    }

    void logoKeepsItsProportions()
    {
        TfrmAbout about(nullptr);
        auto *image = about.findChild<QLabel *>(QStringLiteral("Image"));
        const QSize source = QImage(QStringLiteral(":/images/logo")).size();
        QVERIFY(!source.isEmpty());
        // On a high-density screen the pixmap holds more pixels than it occupies, so its size is
        // divided by the device pixel ratio before it is compared with the label's 289 by 257 box.
        const QSize shown = image->pixmap().deviceIndependentSize().toSize();
        QCOMPARE(shown, FitSize(source, QSize(289, 257)));
        QVERIFY(shown.width() <= 289 && shown.height() <= 257);
        // The logo is square; so must its picture be, whatever the box.
        QCOMPARE(shown.width() * source.height(), shown.height() * source.width());
    }

    void takesTheMainWindowStyle()
    {
        // Without an owner there is nothing to take a style from, so the sheet must be empty. The
        // tests that pass nullptr therefore see the dialog unstyled.
        QCOMPARE(TfrmAbout(nullptr).styleSheet(), QString());
        // Through its owner: the global main-window reference stays unset.
        QVERIFY(!frmMain);
        TfrmMain main;
        QVERIFY(!main.StyleBook.isEmpty());
        TfrmAbout about(&main);
        QCOMPARE(about.styleSheet(), main.StyleBook);
    }

    // The panel's border is drawn beneath the link, which keeps the whole
    // panel right of its margin: a click on the outermost pixels opens it.
    void linkFillsItsPanel_data()
    {
        // The link covers x 10 to 328 and y 0 to 39 of the panel, so the rows probe its corners
        // and edge. x = 9 is one pixel outside it and must open nothing.
        QTest::addColumn<QPoint>("at"); // in the panel
        QTest::addColumn<bool>("opens");
        QTest::newRow("top left pixel") << QPoint(10, 0) << true;
        // The panel reaches past the window's right edge; 321 is the last column shown.
        QTest::newRow("top row, last column shown") << QPoint(321, 0) << true;
        QTest::newRow("bottom left pixel") << QPoint(10, 39) << true;
        QTest::newRow("bottom row, middle") << QPoint(160, 39) << true;
        QTest::newRow("left margin") << QPoint(9, 20) << false;
    }
    void linkFillsItsPanel()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, opens);
        // The recorder is set up before the click, so that the link's request to open its address
        // ends up in Calls(), one argument list per call.
        OpenerRecorder opener;
        QVERIFY(opener.IsReady());
        TfrmMain main;
        TfrmAbout about(&main);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        auto *panel = about.findChild<QWidget *>(QStringLiteral("pnlURLLabel"));
        auto *link = panel->findChild<TURLLabel *>();
        QVERIFY(link);
        // The geometry is checked again here because windowAndControls runs without an owner and
        // so without a style sheet, while a sheet with borders could shift the docked link.
        QVERIFY(!about.styleSheet().isEmpty());
        QCOMPARE(link->geometry(), QRect(10, 0, 319, 40));
        // Through the window, so that the click lands on whatever lies there.
        QTest::mouseClick(about.windowHandle(), Qt::LeftButton, {}, panel->mapTo(&about, at));
        QCOMPARE(opener.Calls().size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(opener.Calls().first(), QStringList{link->URL()});
    }

    void closing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        // The keys and the button all give Accepted, Escape included, although a plain QDialog
        // answers Escape with Rejected. Only closing the window as the title bar does gives
        // Rejected.
        QTest::newRow("Return") << "return" << int(QDialog::Accepted);
        QTest::newRow("Enter") << "enter" << int(QDialog::Accepted);
        QTest::newRow("Escape") << "escape" << int(QDialog::Accepted);
        QTest::newRow("Закрыть") << "button" << int(QDialog::Accepted);
        QTest::newRow("title bar") << "close" << int(QDialog::Rejected);
    }
    void closing()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        TfrmAbout about(nullptr);
        auto *ok = about.findChild<QPushButton *>(QStringLiteral("btnOK"));
        // Capturing by reference works because ExecWith returns only after the dialog has closed,
        // while how, about and ok are still alive.
        const int got = ExecWith(about, [&] {
            if (how == "return")
                QTest::keyClick(&about, Qt::Key_Return);
            else if (how == "enter")
                QTest::keyClick(&about, Qt::Key_Enter);
            else if (how == "escape")
                QTest::keyClick(&about, Qt::Key_Escape);
            else if (how == "button")
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                about.close();
        });
        QCOMPARE(got, result);
        QVERIFY(!about.isVisible());
    }

    // Opens, closes and deletes the dialog twice under one owner, to show that the second opening
    // finds the same logo and link text and that nothing is left behind by the first.
    void twoOpeningsInARow()
    {
        QWidget owner;
        QList<QSize> logos;
        QList<QString> links;
        for (int i = 0; i < 2; ++i) {
            auto *about = new TfrmAbout(&owner);
            QPointer<TfrmAbout> alive(about);
            QCOMPARE(owner.findChildren<TfrmAbout *>().size(), 1);
            logos << about->findChild<QLabel *>(QStringLiteral("Image"))->pixmap().size();
            links << about->findChild<TURLLabel *>()->text();
            QCOMPARE(ExecWith(*about, [about] { QTest::keyClick(about, Qt::Key_Escape); }),
                     int(QDialog::Accepted));
            // Closing only hides the dialog, and the owner would keep it until its own end. The
            // delete must empty the QPointer and take the dialog off the owner's child list, or
            // the next pass would count two.
            delete about;
            QVERIFY(alive.isNull());
            QVERIFY(owner.findChildren<TfrmAbout *>().isEmpty());
        }
        QCOMPARE(logos[0], logos[1]);
        QVERIFY(!logos[0].isEmpty());
        QCOMPARE(links[0], links[1]);
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
