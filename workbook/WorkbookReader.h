#pragma once
// A worksheet of an Excel workbook (.xlsx: Office Open XML, a zip of XML
// parts) read one row at a time: the first sheet or the one named, its shared
// and inline strings, numbers, dates by their number format, truth values and
// errors; a formula's last computed value. Memory holds the shared strings
// and one row, whatever the sheet's length.

#include "workbook/WorkbookCell.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TWorkbookReader {
public:
    TWorkbookReader();
    ~TWorkbookReader();
    TWorkbookReader(const TWorkbookReader &) = delete;
    TWorkbookReader &operator=(const TWorkbookReader &) = delete;

    // The workbook in the file, or in the bytes; `sheet` empty: the first one.
    // False with a Russian message in Error().
    bool Open(const QString &fileName, const QString &sheet = {});
    bool OpenBytes(const QByteArray &bytes, const QString &sheet = {});

    QStringList SheetNames() const; // in the workbook's order
    QString SheetName() const;      // the one being read
    bool Date1904() const;

    // The next row that has a cell, its cells by column from A (empty ones
    // between them, none after the last); false at the end or on a fault.
    bool Next(std::vector<TWorkbookCell> &cells);
    long RowNumber() const; // the row's number in the sheet, from 1
    bool Failed() const { return !Error().isEmpty(); }
    QString Error() const;

private:
    struct TState;
    bool Start(const QString &sheet);
    std::unique_ptr<TState> State;
};
