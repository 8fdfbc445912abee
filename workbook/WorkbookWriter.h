#pragma once
// A workbook of one worksheet written row by row: texts as inline strings,
// numbers as numbers, dates as Excel's serials under a date format, truth
// values and errors as themselves, so that a sheet read by TWorkbookReader
// comes out with the same values. Formats, widths and formulas of the sheet
// read are not carried: its cells are copied as values.

#include "workbook/WorkbookCell.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TWorkbookWriter {
public:
    // `date1904`: the serials of dates count from 1904, as in the workbook they came from.
    explicit TWorkbookWriter(const QString &sheetName, bool date1904 = false);
    ~TWorkbookWriter();
    TWorkbookWriter(const TWorkbookWriter &) = delete;
    TWorkbookWriter &operator=(const TWorkbookWriter &) = delete;

    void BeginRow();
    void Cell(const TWorkbookCell &cell); // the next column; an empty cell leaves a gap
    void Text(const QString &text) { Cell(TWorkbookCell::Text(text)); }
    void Number(qint64 value);
    void EndRow();

    // The workbook's bytes; false with Error() when the zip could not be made.
    bool Finish(QByteArray &bytes);
    QString Error() const;

private:
    struct TState;
    void Spill();
    std::unique_ptr<TState> State;
};
