// Microseconds from a key press in edtCalc1Amount to the new text in
// lblCalc1Fee, with the window shown; also the same including the repaint the
// key press schedules. Run under any platform plugin (offscreen or xcb).
#include "app/uMain.h"
#include "Stats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    qputenv("HOME", "/tmp/gosposhlina-bench-home");
    QApplication app(argc, argv);
    InitApplication(app);
    TfrmMain window;
    frmMain = &window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto *field = window.findChild<QLineEdit *>(QStringLiteral("edtCalc1Amount"));
    auto *fee = window.findChild<QLabel *>(QStringLiteral("lblCalc1Fee"));
    field->setFocus();
    QCoreApplication::processEvents();

    const int rounds = 2000;
    std::vector<double> toText, toPaint;
    const char keys[] = "1234567";
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        if (i % 7 == 0) {
            field->clear();
            QCoreApplication::processEvents();
        }
        const QString before = fee->text();
        timer.start();
        QTest::keyClick(field, keys[i % 7]);
        const double textUs = double(timer.nsecsElapsed()) / 1000.0;
        // Let the repaint the key press scheduled happen, as the event loop would.
        QCoreApplication::processEvents();
        const double paintUs = double(timer.nsecsElapsed()) / 1000.0;
        if (fee->text() == before && i % 7 > 3)
            continue; // no new text: not a sample of the path we measure
        toText.push_back(textUs);
        toPaint.push_back(paintUs);
    }
    std::printf("platform %s, %zu samples\n", qPrintable(QGuiApplication::platformName()), toText.size());
    std::printf("key press -> label text:          median %.1f us, p90 %.1f us\n", Median(toText),
                Percentile(toText, 0.9));
    std::printf("key press -> label text + repaint: median %.1f us, p90 %.1f us\n", Median(toPaint),
                Percentile(toPaint, 0.9));
    return 0;
}
