/*
 * Reads the head of the chosen file, as a workbook or as CSV, with the batch's own readers, so the
 * preview agrees with a later run. Failure to open and the reader's fatal message both end up in
 * Fault, which stays empty on success.
 */
#include "batchwindow/BatchSource.h"

#include "batchrun/CsvBatch.h"
#include "batchrun/WorkbookBatch.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

TBatchSource ReadBatchSource(const QString &path, const QString &amountColumn, int rows)
{
    TBatchSource source;
    source.Path = path;
    // Decided by the extension in either case: «Book.XLSX» is a workbook, and any other name is
    // read as CSV.
    source.Workbook = QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0;
    TBatchOptions options;
    options.AmountColumn = amountColumn.toStdString();
    if (source.Workbook) {
        options.InputFile = QFile::encodeName(path).toStdString();
        source.Head = ReadWorkbookBatchHead(options, std::size_t(rows));
    } else {
        // Closes the file on every way out.
        std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(QFile::encodeName(path).constData(), "rb"),
                                                              &std::fclose);
        if (!file) {
            // The system's message comes in the local encoding, not necessarily UTF-8.
            source.Fault = QStringLiteral("файл не открывается: ") + QString::fromLocal8Bit(std::strerror(errno));
            return source;
        }
        source.Head = ReadCsvBatchHead(file.get(), {}, options, std::size_t(rows));
    }
    source.Fault = QString::fromStdString(source.Head.Fatal);
    return source;
}
