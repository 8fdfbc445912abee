// What the drop-down lists look like to the user: each list of the main
// window and of the settings dialog (opened with its button) is opened, an
// entry highlighted, and the pixels of the popup and of the arrow are read.
#include "MainWindowHarness.h"
#include "settingsdialog/uSettings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>


namespace {

// The text-selection colour 0x7F3D6FF7 laid over the list's white ground.
const QColor Highlight = [] {
    const QColor selection = QColor::fromRgba(0x7F3D6FF7);
    const double a = selection.alphaF();
    const auto over = [a](int c) { return qRound(c * a + 255 * (1 - a)); };
    return QColor(over(selection.red()), over(selection.green()), over(selection.blue()));
}();

bool near(QColor a, QColor b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

QString describe(QColor c)
{
    return c.name();
}

int darkPixels(const QImage &image, const QRect &area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 80)
                ++dark;
    return dark;
}

struct ListRows {
    QColor highlightedGround, otherGround;
    int highlightedDark = 0, otherDark = 0;
};

// Opens the list, highlights its last entry as the pointer does, and reads
// the ground and the dark (text) pixels of that entry and of the first one.
ListRows readOpenList(QComboBox *combo)
{
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    const QModelIndex first = combo->model()->index(0, 0);
    const QModelIndex last = combo->model()->index(combo->count() - 1, 0);
    view->setCurrentIndex(last);
    QWidget *popup = view->window();
    if (!QTest::qWaitForWindowExposed(popup))
        return {};
    const QImage image = popup->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    const auto rowArea = [&](const QModelIndex &index) {
        // An entry may be laid out wider than the list shows it.
        const QRect r = view->visualRect(index)
                            .intersected(view->viewport()->rect())
                            .translated(view->viewport()->mapTo(popup, QPoint()));
        return QRect((r.topLeft() * dpr), (r.size() * dpr)).adjusted(1, 1, -1, -1);
    };
    const QRect lastRow = rowArea(last), firstRow = rowArea(first);
    ListRows rows;
    // Past the end of the text, near the right end of the entry.
    rows.highlightedGround = image.pixelColor(lastRow.right() - 3, lastRow.center().y());
    rows.otherGround = image.pixelColor(firstRow.right() - 3, firstRow.center().y());
    rows.highlightedDark = darkPixels(image, lastRow);
    rows.otherDark = darkPixels(image, firstRow);
    combo->hidePopup();
    return rows;
}

} // namespace

class TestLook : public QObject, private TMainWindowHarness {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void mainWindowListsAreReadable_data();
    void mainWindowListsAreReadable();
    void settingsDialogListsAreReadable();
    void arrowIsDrawnCrisp();
};

void TestLook::initTestCase()
{
    QVERIFY(StartHarness());
}

void TestLook::init()
{
    OpenWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestLook::cleanup()
{
    const QString unexpected = CloseWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

void TestLook::mainWindowListsAreReadable_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("combo");
    for (const char *name : {"cmbCalc1Court", "cmbCalc1Instance", "cmbCalc1Drawee"})
        QTest::newRow(name) << 1 << QString::fromLatin1(name);
    for (const char *name : {"cmbCalc2Court", "cmbCalc2Instance", "cmbCalc2Drawee"})
        QTest::newRow(name) << 2 << QString::fromLatin1(name);
}

void TestLook::mainWindowListsAreReadable()
{
    QFETCH(int, page);
    QFETCH(QString, combo);
    window->LeftPanelButtonClick(page);
    const ListRows rows = readOpenList(window->findChild<QComboBox *>(combo));
    QVERIFY2(near(rows.highlightedGround, Highlight, 6),
             qPrintable(describe(rows.highlightedGround) + " instead of " + describe(Highlight)));
    QVERIFY2(near(rows.otherGround, Qt::white, 6), qPrintable(describe(rows.otherGround)));
    // Black text stands out on both grounds.
    QVERIFY2(rows.highlightedDark >= 15, qPrintable(QString::number(rows.highlightedDark)));
    QVERIFY2(rows.otherDark >= 15, qPrintable(QString::number(rows.otherDark)));
}

void TestLook::settingsDialogListsAreReadable()
{
    QList<ListRows> seen;
    QTimer::singleShot(0, [&seen] {
        auto *dialog = qobject_cast<TfrmSettings *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (const char *name : {"cmbCourt", "cmbInstance", "cmbDrawee"})
            seen << readOpenList(dialog->findChild<QComboBox *>(QString::fromLatin1(name)));
        dialog->reject();
    });
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnSettings")), Qt::LeftButton);
    QCOMPARE(seen.size(), 3);
    for (const ListRows &rows : std::as_const(seen)) {
        QVERIFY2(near(rows.highlightedGround, Highlight, 6), qPrintable(describe(rows.highlightedGround)));
        QVERIFY2(near(rows.otherGround, Qt::white, 6), qPrintable(describe(rows.otherGround)));
        QVERIFY(rows.highlightedDark >= 15);
        QVERIFY(rows.otherDark >= 15);
    }
}

// The arrow end of a closed box holds the picture drawn for the screen's
// scale pixel for pixel (white chevrons on the blue segment), not a picture
// scaled from another size. ctest runs this program at 1x and at 2x.
void TestLook::arrowIsDrawnCrisp()
{
    const qreal scale = window->devicePixelRatio();
    const QString picture = scale >= 2 ? QStringLiteral(":/style/popup-arrows@2x.png")
                                       : QStringLiteral(":/style/popup-arrows.png");
    auto *combo = window->findChild<QComboBox *>(QStringLiteral("cmbCalc1Court"));
    const QImage image = combo->grab().toImage();

    const QImage arrow = QImage(picture).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!arrow.isNull());
    QCOMPARE(arrow.size(), QSize(7, 10) * int(scale));
    // Where the picture is opaque white, so is the box; find it in the arrow end.
    const int segment = int(16 * scale);
    QPoint found(-1, -1);
    for (int y = 0; y + arrow.height() <= image.height() && found.x() < 0; ++y)
        for (int x = image.width() - segment; x + arrow.width() <= image.width() && found.x() < 0; ++x) {
            bool same = true;
            for (int ay = 0; ay < arrow.height() && same; ++ay)
                for (int ax = 0; ax < arrow.width() && same; ++ax) {
                    const QRgb p = arrow.pixel(ax, ay);
                    const QColor c = image.pixelColor(x + ax, y + ay);
                    if (qAlpha(p) == 255)
                        same = near(c, Qt::white, 8);
                    else if (qAlpha(p) == 0)
                        same = c.blue() > c.red() + 60; // the blue segment shows through
                }
            if (same)
                found = QPoint(x, y);
        }
    QVERIFY2(found.x() >= 0, "the chevrons drawn for this scale are not in the arrow end");
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
