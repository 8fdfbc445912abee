// Milliseconds from a press of the main window's «Другие заявления и жалобы…»
// to the filings window's first paint: the window is built on that press.
#include "filings/FilingsOpener.h"
#include "filings/uFilings.h"
#include "WindowOpenBench.h"

int main(int argc, char *argv[])
{
    return RunWindowOpenBench<TfrmFilings>(argc, argv, QStringLiteral("btnFilings"),
                                           [](QWidget *w) { return OpenedFilingsWindow(w) != nullptr; });
}
