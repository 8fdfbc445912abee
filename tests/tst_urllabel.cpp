/*
 * Clicks a real label widget and checks two effects: which program calls a click causes, and which
 * sender the label's handler receives. Tests that open a URL create an OpenerRecorder first, build
 * a shown label, set its URL, click, then compare the recorded argument lists. Error boxes raised
 * meanwhile are collected in a shared list that is emptied before each test and must still be
 * empty after it. The opener program and the application font are process-wide, so the tests that
 * change them put the old value back.
 */
#include "OpenerRecorder.h"
#include "controls/URLLabel.h"
#include "controls/ErrorBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QtTest>

class TestURLLabel : public QObject {
    Q_OBJECT

    // A shown label, 300 x 20, inside a host window.
    struct Shown {
        // Members are built in declaration order, so Host has to stay above Label, which takes it
        // as parent. Host then deletes the label, and Label is only a borrowed pointer.
        QWidget Host;
        TURLLabel *Label = new TURLLabel(&Host);
        Shown()
        {
            Host.resize(320, 40);
            Label->setGeometry(10, 10, 300, 20);
            Host.show();
        }
        // A null point, which in Qt also means (0, 0), is replaced by (5, 10) near the left edge;
        // QTest would otherwise click the centre. The exact top left corner therefore cannot be
        // asked for.
        void Click(QPoint at = {}) { QTest::mouseClick(Label, Qt::LeftButton, {}, at.isNull() ? QPoint(5, 10) : at); }
    };

    QStringList boxes;

private Q_SLOTS:
    void init()
    {
        boxes.clear();
        // The sink captures this test object and turns each box into a list entry, so nothing
        // waits for a person to close it.
        SetErrorBoxSink([this](const QString &text) { boxes << text; });
    }
    void cleanup()
    {
        // The sink is removed before the check, because a failing QVERIFY2 returns at once and
        // would leave it installed.
        SetErrorBoxSink({});
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
    }

    void defaults()
    {
        TURLLabel label;
        QVERIFY(label.AutoOpen());
        QVERIFY(label.URL().isEmpty());
        QVERIFY(!label.OnOpenURL());
        QCOMPARE(label.focusPolicy(), Qt::NoFocus);
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    }

    void clickPassesUrlAsOneArgument_data()
    {
        // The rows hold text that would arrive changed, split or executed if the URL passed
        // through a shell or were cut at blanks. The empty row still expects one call with one
        // empty argument, not a skipped call.
        QTest::addColumn<QString>("url");
        QTest::newRow("plain") << "https://example.org/";
        QTest::newRow("spaces") << "https://example.org/a b  c";
        QTest::newRow("quotes") << R"(https://example.org/?q="x"&r='y')";
        QTest::newRow("semicolon") << "https://example.org/;echo hi";
        QTest::newRow("command substitution") << "https://example.org/$(touch PWNED)`touch PWNED`";
        QTest::newRow("leading dash") << "--help";
        QTest::newRow("cyrillic") << "https://пример.рф/страница";
        QTest::newRow("newline") << "https://example.org/\nsecond";
        QTest::newRow("empty") << "";
    }
    void clickPassesUrlAsOneArgument()
    {
        QFETCH(QString, url);
        OpenerRecorder opener;
        QVERIFY(opener.IsReady());
        Shown shown;
        shown.Label->setText(QStringLiteral("link"));
        shown.Label->SetURL(url);
        QList<QObject *> senders;
        // A failing QCOMPARE in here returns only from the lambda, before the sender is stored, so
        // the comparison of senders below fails as well.
        shown.Label->SetOnOpenURL([&](QObject *sender) {
            // The opener has finished by the time the handler runs.
            QCOMPARE(opener.Calls().size(), 1);
            senders << sender;
        });

        shown.Click();

        QCOMPARE(opener.Calls(), QList<QStringList>{QStringList{url}});
        QCOMPARE(senders, QList<QObject *>{shown.Label});
        // Had the command substitution row been expanded, touch would have left this file in its
        // working directory, so both likely places are looked at.
        QVERIFY(!QFileInfo::exists(QDir::current().filePath("PWNED")));
        QVERIFY(!QFileInfo::exists(opener.DirPath() + "/PWNED"));
    }

    void autoOpenOffRunsNothingButNotifies()
    {
        OpenerRecorder opener;
        Shown shown;
        shown.Label->SetURL(QStringLiteral("https://example.org/"));
        shown.Label->SetAutoOpen(false);
        int notified = 0;
        shown.Label->SetOnOpenURL([&](QObject *sender) {
            QCOMPARE(sender, shown.Label);
            ++notified;
        });
        shown.Click();
        shown.Click();
        // One notification for each of the two clicks, while the recorder stays empty.
        QCOMPARE(notified, 2);
        QVERIFY(opener.Calls().isEmpty());
    }

    void unassignedHandlerOnlyOpens()
    {
        OpenerRecorder opener;
        Shown shown;
        shown.Label->SetURL(QStringLiteral("https://example.org/"));
        shown.Click();
        QCOMPARE(opener.Calls().size(), 1);
    }

    void missingOpenerRaisesNothing()
    {
        // The program is a static setting that outlives the label. It is restored right after the
        // click, ahead of the comparison that may return early; otherwise openerIsReplaceable()
        // would find this path instead of the platform's default.
        const QString previous = TURLLabel::SetOpenerProgram(QStringLiteral("/nonexistent/opener-program"));
        Shown shown;
        shown.Label->SetURL(QStringLiteral("https://example.org/"));
        // Starts null, so matching the label later proves that the handler ran although the
        // program could not be started.
        QPointer<QObject> sender;
        shown.Label->SetOnOpenURL([&](QObject *s) { sender = s; });
        shown.Click();
        TURLLabel::SetOpenerProgram(previous);
        QCOMPARE(sender.data(), static_cast<QObject *>(shown.Label));
        // cleanup() checks that no error box was shown.
    }

    void openerIsReplaceable()
    {
        const QString original = TURLLabel::OpenerProgram();
#ifdef Q_OS_MACOS
        QCOMPARE(original, QStringLiteral("open"));
#else
        QCOMPARE(original, QStringLiteral("xdg-open"));
#endif
        // The setter returns the value it replaces: the first call gives back the default, the
        // second gives back "other" and restores the default.
        QCOMPARE(TURLLabel::SetOpenerProgram(QStringLiteral("other")), original);
        QCOMPARE(TURLLabel::SetOpenerProgram(original), QStringLiteral("other"));
    }

    void textAndUrlAreIndependent()
    {
        OpenerRecorder opener;
        Shown shown;
        shown.Label->setText(QStringLiteral("Сайт издателя"));
        shown.Label->SetURL(QStringLiteral("https://example.org/"));
        QCOMPARE(shown.Label->text(), QStringLiteral("Сайт издателя"));
        shown.Label->setText(QStringLiteral("<b>other</b>"));
        QCOMPARE(shown.Label->URL(), QStringLiteral("https://example.org/"));
        shown.Label->SetURL(QStringLiteral("https://example.net/"));
        QCOMPARE(shown.Label->text(), QStringLiteral("<b>other</b>"));
        // Shown literally, never as markup.
        QCOMPARE(shown.Label->textFormat(), Qt::PlainText);
        shown.Click();
        QCOMPARE(opener.Calls(), QList<QStringList>{QStringList{"https://example.net/"}});
    }

    void wholeAreaTakesTheClick()
    {
        OpenerRecorder opener;
        Shown shown;
        shown.Label->setText(QStringLiteral("ab"));
        shown.Label->SetURL(QStringLiteral("https://example.org/"));
        // The label is 300 x 20, so this point lies 5 pixels from the right edge and 2 from the
        // bottom.
        shown.Click(QPoint(295, 18)); // far right of the two letters
        QCOMPARE(opener.Calls().size(), 1);
        QTest::mouseClick(shown.Label, Qt::RightButton, {}, QPoint(5, 10));
        QCOMPARE(opener.Calls().size(), 1);
    }

    void ownColourAndUnderlineOutliveAStyleSheet()
    {
        OpenerRecorder opener;
        Shown shown;
        // Full blocks fill their cells, which gives solid areas of the text colour rather than
        // mostly smoothed edges.
        shown.Label->setText(QStringLiteral("██████"));
        shown.Label->SetURL(QStringLiteral("https://example.org/"));
        shown.Host.setStyleSheet(QStringLiteral("QLabel { color: black; font-style: italic; }"));
        QVERIFY(QTest::qWaitForWindowExposed(&shown.Host));

        const QImage image = shown.Label->grab().toImage();
        int blue = 0, dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Pure blue (0, 0, 255) counts as blue and black (0, 0, 0) as dark. A smoothed
                // edge such as (128, 128, 255) counts as neither, so it cannot spoil the zero
                // expected for dark.
                if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
                    ++blue;
                if (c.blue() < 60 && c.red() < 60 && c.green() < 60)
                    ++dark;
            }
        QVERIFY2(blue > 20, "the text is not drawn in blue");
        QCOMPARE(dark, 0);
        QVERIFY(shown.Label->font().underline());

        // Re-styled, it still reacts.
        shown.Click();
        QCOMPARE(opener.Calls().size(), 1);
    }

    void familyAndSizeFollowTheApplicationFont()
    {
        const QFont saved = QApplication::font();
        TURLLabel label;
        QFont big = saved;
        big.setPointSize(saved.pointSize() + 7);
        big.setFamily(QStringLiteral("DejaVu Serif"));
        QApplication::setFont(big);
        // Polls while events are processed, so the label may take up the new font a little later
        // than the call.
        QTRY_COMPARE(label.font().pointSize(), big.pointSize());
        // QFont::family() gives the family asked for, not the one the system found, so the font
        // need not be installed.
        QCOMPARE(label.font().family(), big.family());
        QVERIFY(label.font().underline());
        QCOMPARE(label.TextColor(), QColor::fromRgba(0xFF0000FF));
        QApplication::setFont(saved);
        QTRY_COMPARE(label.font().pointSize(), saved.pointSize());
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestURLLabel)
#include "tst_urllabel.moc"
