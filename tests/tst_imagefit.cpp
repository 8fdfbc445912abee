/*
 * Checks that a picture too big for its box is shrunk with its proportions kept, and that one that
 * already fits keeps its size. The table pins down FitSize on bare sizes, and the resource test
 * then uses FitSize to work out the size expected from LoadFittedImage.
 */
#include "controls/ImageFit.h"

#include <QtTest>

class TestImageFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fitSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("logo in the panel") << QSize(1024, 1024) << QSize(200, 179) << QSize(179, 179);
        QTest::newRow("logo in the About box") << QSize(1024, 1024) << QSize(289, 257) << QSize(257, 257);
        QTest::newRow("pictogram in a button") << QSize(512, 512) << QSize(50, 60) << QSize(50, 50);
        // The width decides here: 100 * 50 / 400 is 12.5 and the expected height is 12, so the
        // fraction is dropped, not rounded up.
        QTest::newRow("wide picture") << QSize(400, 100) << QSize(50, 60) << QSize(50, 12);
        QTest::newRow("tall picture") << QSize(100, 400) << QSize(289, 257) << QSize(64, 257);
        QTest::newRow("smaller keeps its size") << QSize(4, 4) << QSize(50, 60) << QSize(4, 4);
        QTest::newRow("exact fit") << QSize(50, 60) << QSize(50, 60) << QSize(50, 60);
        QTest::newRow("one side too big") << QSize(60, 10) << QSize(50, 60) << QSize(50, 8);
        QTest::newRow("empty picture") << QSize(0, 0) << QSize(50, 60) << QSize(0, 0);
    }
    void fitSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, box);
        QFETCH(QSize, shown);
        QCOMPARE(FitSize(picture, box), shown);
    }

    void loadsFittedResource()
    {
        const QSize source = QImage(QStringLiteral(":/images/logo")).size();
        QVERIFY(!source.isEmpty());
        const QPixmap picture = LoadFittedImage(QStringLiteral("logo"), QSize(289, 257));
        // Compared in device-independent pixels, so the check does not depend on the pixmap's own
        // pixel ratio.
        QCOMPARE(picture.deviceIndependentSize().toSize(), FitSize(source, QSize(289, 257)));
    }

    void missingResourceRaises()
    {
        try {
            // Getting past this call means that nothing was thrown, which QFAIL reports.
            LoadFittedImage(QStringLiteral("nosuchpicture"), QSize(10, 10));
            QFAIL("no error for a missing picture");
        } catch (const EResNotFound &e) {
            QCOMPARE(e.Message, QStringLiteral("Resource nosuchpicture not found"));
        }
    }
};

QTEST_MAIN(TestImageFit)
#include "tst_imagefit.moc"
