#pragma once
// The head of a batch's file as the batch reads it, nothing written and
// nothing computed: the header's names, the columns found by them, and the
// first rows as text. A window shows it before the run, which reads the whole
// file again.

#include "batch/BatchColumns.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

struct TBatchHead {
    std::string Fatal;        // why the file is no batch at all (UTF-8); the rest is then empty
    std::vector<QString> Names;
    TBatchColumns Columns;    // by the names (and the amount's column, when one is named)
    std::vector<QStringList> Rows; // blank ones left out
    char Separator = ',';     // a CSV file's
    QString Encoding;         // a CSV file's: utf-8, windows-1251, or empty while only ASCII was seen
    QStringList Sheets;       // a workbook's, in its order
    QString Sheet;            // the one read
};
