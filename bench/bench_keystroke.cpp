// Microseconds from a key press in edtCalc1Amount to the new text in
// lblCalc1Fee, with the window shown; also the same including the repaint the
// key press schedules. The yardstick, measured in the same run and in turns
// with ours: a bare window of the same size whose line edit writes its text
// into a fixed-size label. Run under any platform plugin (offscreen or xcb).
// Usage: bench_keystroke [keys per window, default 2000]
#include "app/uMain.h"
#include "Stats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct TSamples {
    std::vector<double> toText, toPaint;
};

// One turn of keys into `field`; a sample counts when `label` shows a new
// text, or when the key was one that does not change the figure.
Q_NEVER_INLINE void TypeKeys(QWidget *window, QLineEdit *field, QLabel *label, int keys, TSamples &samples)
{
    window->activateWindow();
    field->setFocus();
    QCoreApplication::processEvents();
    const char digits[] = "1234567";
    QElapsedTimer timer;
    for (int i = 0; i < keys; ++i) {
        if (i % 7 == 0) {
            field->clear();
            QCoreApplication::processEvents();
        }
        const QString before = label->text();
        timer.start();
        QTest::keyClick(field, digits[i % 7]);
        const double textUs = double(timer.nsecsElapsed()) / 1000.0;
        // Let the repaint the key press scheduled happen, as the event loop would.
        QCoreApplication::processEvents();
        const double paintUs = double(timer.nsecsElapsed()) / 1000.0;
        if (label->text() == before && i % 7 > 3)
            continue; // no new text: not a sample of the path we measure
        samples.toText.push_back(textUs);
        samples.toPaint.push_back(paintUs);
    }
}

void Print(const char *name, const TSamples &s)
{
    std::printf("%s, %zu samples\n", name, s.toText.size());
    std::printf("  key press -> label text:           median %7.1f us, p90 %7.1f us\n", Median(s.toText),
                Percentile(s.toText, 0.9));
    std::printf("  key press -> label text + repaint: median %7.1f us, p90 %7.1f us\n", Median(s.toPaint),
                Percentile(s.toPaint, 0.9));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("HOME", "/tmp/gosposhlina-bench-home");
    QApplication app(argc, argv);
    const int keys = argc > 1 ? std::atoi(argv[1]) : 2000;
    InitApplication(app);

    TfrmMain window;
    frmMain = &window;
    window.show();
    auto *field = window.findChild<QLineEdit *>(QStringLiteral("edtCalc1Amount"));
    auto *fee = window.findChild<QLabel *>(QStringLiteral("lblCalc1Fee"));

    // The yardstick: the line edit and the label where ours are, the text copied on every change.
    QWidget bare;
    bare.setFixedSize(window.size());
    bare.move(window.pos());
    QLineEdit bareField(&bare);
    bareField.setGeometry(field->mapTo(&window, QPoint(0, 0)).x(), field->mapTo(&window, QPoint(0, 0)).y(),
                          field->width(), field->height());
    QLabel bareLabel(&bare);
    bareLabel.setGeometry(QRect(fee->mapTo(&window, QPoint(0, 0)), fee->size()));
    bareLabel.setFixedSize(fee->size());
    QObject::connect(&bareField, &QLineEdit::textChanged, &bareLabel, &QLabel::setText);
    bare.show();
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowExposed(&bare))
        return 1;

    // In turns, so that a change in the machine's load falls on both alike.
    TSamples ours, yardstick;
    const int turns = 4;
    for (int turn = 0; turn < turns; ++turn) {
        TypeKeys(&window, field, fee, keys / turns, ours);
        TypeKeys(&bare, &bareField, &bareLabel, keys / turns, yardstick);
    }
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    Print("main window, edtCalc1Amount -> lblCalc1Fee", ours);
    Print("bare window, line edit -> fixed-size label", yardstick);
    std::printf("ratio with repaint, ours / bare: %.2f\n", Median(ours.toPaint) / Median(yardstick.toPaint));
    return 0;
}
