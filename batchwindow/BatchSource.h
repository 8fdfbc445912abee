#pragma once
// A batch file as the window first sees it: a CSV file or an Excel workbook,
// its header, its first rows as text, and which columns the batch recognised
// by their names. Read from the head of the file alone, as the batch reads
// it, so that opening a register of a million rows is instant; the run reads
// the whole file again on its own thread.

#include "batchrun/BatchHead.h"

#include <QString>

struct TBatchSource {
    QString Path;
    bool Workbook = false; // .xlsx
    QString Fault;         // why the file is not a batch; empty when it is
    TBatchHead Head;

    bool Readable() const { return !Path.isEmpty() && Fault.isEmpty(); }
    int ColumnCount() const { return int(Head.Names.size()); }
    QString Name(int column) const { return Head.Names[std::size_t(column)]; }
};

// At most `rows` data rows; `amountColumn`, when given, is the amount's column
// whatever the names say.
TBatchSource ReadBatchSource(const QString &path, const QString &amountColumn = {}, int rows = 20);
