/*
 * Runs a whole batch: it reads the options that need files, opens the payment and extras helpers,
 * then hands the rows to the workbook or the CSV runner. The helpers are opened before the input
 * and output, so a bad rates or requisites file ends the command with no output begun. A CSV
 * answer going to a file passes through TCsvOutputFile, which replaces the target only on Commit.
 * Failures meet in one exit code, and the batch's fatal text is printed at the end.
 */
#include "cli/BatchCommand.h"

#include "batchrun/BatchExtras.h"
#include "batchrun/BatchPayment.h"
#include "batchrun/BatchWatcher.h"
#include "cli/ClaimCommand.h"
#include "batchrun/CsvBatch.h"
#include "cli/Diagnostics.h"
#include "cli/RequisitesFile.h"
#include "cli/OffscreenGui.h"
#include "batchrun/WorkbookBatch.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// The batch runners' ExitCode is compared with this value, so the number must stay the same as
// theirs.
enum { UsageError = 2 };

int Fail(const std::string &message)
{
    PrintError(message);
    return UsageError;
}

// A CSV answer written beside its place and renamed onto it once whole, so
// that a batch stopped halfway leaves the older file as it was.
class TCsvOutputFile {
public:
    explicit TCsvOutputFile(std::string name) : Name(std::move(name)) {}
    ~TCsvOutputFile()
    {
        if (File)
            std::fclose(File);
        // Temporary is still set if Commit was not reached or failed, so the unfinished file is
        // removed; after a successful Commit it is empty and the renamed answer stays.
        if (!Temporary.empty())
            std::remove(Temporary.c_str());
    }

    bool Open(std::string &error)
    {
        const QFileInfo target(QString::fromLocal8Bit(Name.c_str()));
        // The temporary file sits in the target's own folder, since rename() does not work across
        // file systems. For out.csv the pattern is .out.csv.XXXXXX.
        std::string pattern = QDir(target.absolutePath()).filePath(QStringLiteral(".") + target.fileName()).toLocal8Bit().toStdString()
                              + ".XXXXXX";
        // mkstemp writes the chosen name over the X's in pattern itself, which is why pattern is
        // what Temporary later keeps.
        const int fd = mkstemp(pattern.data());
        if (fd < 0 || !(File = fdopen(fd, "wb"))) {
            // The message is built before close(), which could change errno.
            error = "не удалось записать файл «" + Name + "»: " + std::strerror(errno);
            if (fd >= 0)
                close(fd);
            return false;
        }
        Temporary = pattern;
        return true;
    }
    std::FILE *Stream() const { return File; }

    bool Commit(std::string &error)
    {
        // The data is forced to disk before the rename, so the target's name does not come to
        // point at a file whose contents were still waiting to be written. Open must have
        // succeeded first, as File is used unchecked.
        const bool written = std::fflush(File) == 0 && fsync(fileno(File)) == 0;
        const bool closed = std::fclose(File) == 0;
        // Cleared even when fclose failed, because the stream may not be closed a second time by
        // the destructor.
        File = nullptr;
        if (!written || !closed || std::rename(Temporary.c_str(), Name.c_str()) != 0) {
            error = "не удалось записать файл «" + Name + "»: " + std::strerror(errno);
            return false;
        }
        Temporary.clear();
        return true;
    }

private:
    std::string Name;
    std::string Temporary;
    std::FILE *File = nullptr;
};

// A row's warning goes to standard error as the row is written, beside the
// output, as the single command's does; the rows themselves are not watched.
class TWarningPrinter : public TBatchRowWatcher {
public:
    void Warning(long line, const QString &warning) override
    {
        PrintWarning(QStringLiteral("строка ") + QString::number(line) + QStringLiteral(": ") + warning);
    }
    bool WatchesRows() const override { return false; }
};

// The court's requisites and the company's read from their files, each fault
// printed on standard error; null after one.
std::unique_ptr<TBatchPayment> OpenPayment(const TPaymentOptions &options)
{
    const std::optional<TRequisites> payee = LoadRequisites(options.PayeeFile, TRequisitesKind::Payee);
    if (!payee)
        return nullptr;
    std::optional<TRequisites> payer;
    // The payer's file is read only when payment orders are asked for; otherwise Make gets empty
    // requisites in its place.
    if (!options.OrdersFile.empty() && !(payer = LoadRequisites(options.PayerRequisitesFile, TRequisitesKind::PayerOrganisation)))
        return nullptr;
    std::string error;
    std::unique_ptr<TBatchPayment> payment =
        TBatchPayment::Make(*payee, payer.value_or(TRequisites()), options.OrdersFile, options.FirstNumber, error);
    if (!payment)
        PrintError(error);
    return payment;
}

} // namespace

int RunBatchCommand(const TCommand &command)
{
    const TBatchOptions &batch = command.Batch;
    // A copy, because the rates read from the claim options are added to it while command stays
    // const.
    TCsvOptions csv = command.Csv;
    if (!ReadClaimRates(command.Claim, csv.GivenRates, csv.RateHeldTo))
        return UsageError;
    std::unique_ptr<TBatchPayment> payment;
    if (!command.Payment.PayeeFile.empty() && !(payment = OpenPayment(command.Payment)))
        return UsageError;
    std::unique_ptr<TBatchExtras> extras;
    if (!batch.Extras.QrFolder.empty() || !batch.Extras.RegisterFile.empty()) {
        std::string error;
        if (!(extras = TBatchExtras::Open(batch.Extras, error)))
            return Fail(error);
    }
    // The register is drawn with Qt's fonts, which want a GUI application.
    std::optional<TOffscreenGui> gui;
    // Created only for a register, so other batches run without a GUI application. It is declared
    // out here to stay alive while the rows are processed.
    if (!batch.Extras.RegisterFile.empty())
        gui.emplace();

    TBatchResult result;
    if (batch.Workbook) {
        result = RunWorkbookBatch(batch, command.Csv, payment.get(), extras.get());
    } else {
        std::FILE *input = stdin;
        // Kept apart from input so that only a file opened here is closed, not standard input.
        std::FILE *opened = nullptr;
        if (!batch.InputFile.empty() && batch.InputFile != "-") {
            if (!(opened = std::fopen(batch.InputFile.c_str(), "rb")))
                return Fail("не удалось открыть файл «" + batch.InputFile + "»: " + std::strerror(errno));
            input = opened;
        }
        std::optional<TCsvOutputFile> output;
        if (!batch.OutputFile.empty() && batch.OutputFile != "-") {
            // Since the rows go to a temporary file, an output path equal to the input path does
            // not truncate the input while it is being read.
            output.emplace(batch.OutputFile);
            if (std::string error; !output->Open(error)) {
                if (opened)
                    std::fclose(opened);
                return Fail(error);
            }
        }
        TWarningPrinter warnings;
        result = RunCsvBatch(input, output ? output->Stream() : stdout, csv, payment.get(), batch, extras.get(),
                             &warnings);
        if (opened)
            std::fclose(opened);
        // Any exit code but UsageError still commits the answer. After UsageError the destructor
        // drops the temporary file and the older answer remains. A failed commit is turned into
        // the batch's own fatal error, so the return below reports it.
        if (result.ExitCode != UsageError && output)
            if (std::string error; !output->Commit(error)) {
                result.ExitCode = UsageError;
                result.Fatal = error;
            }
    }
    // The notes are printed before the exit code is looked at, so they appear after a failed run
    // as well.
    if (payment)
        for (const QString &note : payment->Notes())
            PrintWarning(note);
    if (result.ExitCode == UsageError)
        return Fail(result.Fatal);
    return result.ExitCode;
}
