// Microseconds from a key press in an amount field of a five-demand statement
// in the filings window to the new sum in lblSum, and the same including the
// repaint the key schedules. Run under any platform plugin (offscreen or xcb).
// An optional argument sets the number of keys; under callgrind,
// --toggle-collect='*MeasuredKey*' counts only the measured part.
#include "app/uMain.h"
#include "filings/FilingsOpener.h"
#include "filings/StatementRow.h"
#include "filings/uFilings.h"
#include "Stats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void AddFirstMatch(TfrmFilings &filings, const QString &query, const QString &amount = QString())
{
    auto *search = filings.findChild<QLineEdit *>(QStringLiteral("edtSearch"));
    search->setText(query);
    QTest::keyClick(search, Qt::Key_Return);
    if (!amount.isEmpty())
        filings.Rows().last()->AmountField()->setText(amount);
}

struct TKeyTimes {
    double ToText;
    double ToPaint;
};

[[gnu::noinline]] TKeyTimes MeasuredKey(QLineEdit *field, char key)
{
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(field, key);
    const double textUs = double(timer.nsecsElapsed()) / 1000.0;
    QCoreApplication::processEvents();
    return {textUs, double(timer.nsecsElapsed()) / 1000.0};
}

} // namespace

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
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnFilings")), Qt::LeftButton);
    TfrmFilings *filings = OpenedFilingsWindow(&window);
    if (!filings || !QTest::qWaitForWindowExposed(filings))
        return 1;

    // Two property claims summed, two non-property demands, a divorce.
    AddFirstMatch(*filings, QStringLiteral("подлежащий оценке"), QStringLiteral("1200000"));
    AddFirstMatch(*filings, QStringLiteral("неимущественного"));
    AddFirstMatch(*filings, QStringLiteral("развод"));
    AddFirstMatch(*filings, QStringLiteral("неимущественного"));
    AddFirstMatch(*filings, QStringLiteral("подлежащий оценке"));
    if (filings->Rows().size() != 5)
        return 1;
    QLineEdit *field = filings->Rows().last()->AmountField();
    auto *sum = filings->findChild<QLabel *>(QStringLiteral("lblSum"));
    field->setFocus();
    QCoreApplication::processEvents();

    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    std::vector<double> toText, toPaint;
    const char keys[] = "1234567";
    for (int i = 0; i < rounds; ++i) {
        if (i % 7 == 0) {
            field->clear();
            QCoreApplication::processEvents();
        }
        const QString before = sum->text();
        const TKeyTimes times = MeasuredKey(field, keys[i % 7]);
        if (sum->text() == before)
            continue; // no new sum: not a sample of the path we measure
        toText.push_back(times.ToText);
        toPaint.push_back(times.ToPaint);
    }
    std::printf("platform %s, %zu samples, sum %s\n", qPrintable(QGuiApplication::platformName()), toText.size(),
                qPrintable(sum->text()));
    std::printf("key press -> sum text:           median %.1f us, p90 %.1f us\n", Median(toText),
                Percentile(toText, 0.9));
    std::printf("key press -> sum text + repaint: median %.1f us, p90 %.1f us\n", Median(toPaint),
                Percentile(toPaint, 0.9));
    return 0;
}
