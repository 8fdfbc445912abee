/*
 * Makes a batch's optional side output: a QR image for each row with QR text, and a register of
 * computed rows. Open prepares the folder and the register file, FindColumns must follow with the
 * header before any Row, and Finish closes the register. The register object is created in
 * FindColumns because its heading needs the column titles, and Finish uses its absence to tell
 * that no header came.
 */
#include "batchrun/BatchExtras.h"

#include "batch/OfficeWords.h"
#include "batchrun/OutputFile.h"
#include "paydocs/BatchRegister.h"

#include <QDate>
#include <QFileInfo>

namespace {

// Names are compared by WordKey, so letter case and extra spaces do not matter; the first match
// wins, and size_t(-1) means none.
std::size_t FindColumn(const std::vector<std::string> &names, const std::string &wanted)
{
    const QString key = WordKey(QString::fromStdString(wanted));
    for (std::size_t i = 0; i < names.size(); ++i)
        if (WordKey(QString::fromStdString(names[i])) == key)
            return i;
    return std::size_t(-1);
}

std::string HeaderList(const std::vector<std::string> &names)
{
    std::string list;
    for (const std::string &name : names)
        if (!name.empty())
            list += (list.empty() ? "«" : ", «") + name + "»";
    return list;
}

} // namespace

std::unique_ptr<TBatchExtras> TBatchExtras::Open(const TBatchExtrasOptions &options, std::string &error)
{
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<TBatchExtras> extras(new TBatchExtras);
    extras->Options = options;
    if (!options.QrFolder.empty()) {
        extras->Qr = std::make_unique<TQrFiles>(options.QrFolder);
        if (!extras->Qr->Open(error))
            return nullptr;
    }
    if (!options.RegisterFile.empty()) {
        extras->RegisterFile = std::make_unique<TOutputFile>(options.RegisterFile);
        if (!extras->RegisterFile->Open()) {
            error = extras->RegisterFile->Error();
            return nullptr;
        }
    }
    return extras;
}

// Defined here because the header only declares TBatchRegister and TOutputFile, and unique_ptr
// needs the full types to delete them. Register is declared after RegisterFile and so is destroyed
// before the file whose device it was given.
TBatchExtras::~TBatchExtras() = default;

// Call it once per batch: RegisterAt and Titles are appended to, not cleared.
bool TBatchExtras::FindColumns(const std::vector<std::string> &names, std::string &error)
{
    if (!Options.QrNameColumn.empty()) {
        QrNameAt = FindColumn(names, Options.QrNameColumn);
        if (QrNameAt == std::size_t(-1)) {
            error = "в заголовке нет столбца «" + Options.QrNameColumn + "» для имён QR-кодов (--qr-name); столбцы: "
                    + HeaderList(names);
            return false;
        }
    }
    if (!RegisterFile)
        return true;
    if (Options.RegisterColumns.empty()) {
        // A header with a single column gives a register with that one alone.
        for (std::size_t i = 0; i < names.size() && RegisterAt.size() < 2; ++i)
            RegisterAt.push_back(i);
    } else {
        for (const std::string &wanted : Options.RegisterColumns) {
            const std::size_t at = FindColumn(names, wanted);
            if (at == std::size_t(-1)) {
                error = "в заголовке нет столбца «" + wanted + "» для реестра (--register-columns); столбцы: " + HeaderList(names);
                return false;
            }
            RegisterAt.push_back(at);
        }
    }
    for (const std::size_t at : RegisterAt)
        Titles << QString::fromStdString(names[at]).trimmed();
    TRegisterHeading heading{Titles, QString::fromStdString(Options.Source), QDate::currentDate()};
    Register = std::make_unique<TBatchRegister>(RegisterFile->Device(), heading);
    return true;
}

std::string TBatchExtras::Row(long row, const std::vector<std::string_view> &cells, long long roubles,
                              const std::string &qr, long long order)
{
    // The image comes first: if it cannot be written, the row returns its error and never enters
    // the register.
    if (Qr && !qr.empty()) {
        // Without --qr-name QrNameAt is the largest size_t, so this test fails and the name stays
        // empty.
        const std::string name = QrNameAt < cells.size() ? std::string(cells[QrNameAt]) : std::string();
        if (std::string problem = Qr->Write(name, row, qr); !problem.empty())
            return problem;
    }
    if (Register) {
        QStringList chosen;
        // A missing cell becomes an empty string, which keeps later cells under their titles.
        for (const std::size_t at : RegisterAt)
            chosen << (at < cells.size() ? QString::fromUtf8(cells[at].data(), qsizetype(cells[at].size())) : QString());
        Register->Row(row, chosen, roubles, order);
    }
    return {};
}

// A column used for both the image name and the register is listed twice.
std::vector<std::size_t> TBatchExtras::ColumnsRead() const
{
    std::vector<std::size_t> columns = RegisterAt;
    if (QrNameAt != std::size_t(-1))
        columns.push_back(QrNameAt);
    return columns;
}

bool TBatchExtras::Finish(std::string &error)
{
    if (!RegisterFile)
        return true;
    if (!Register) {
        // The header never came: nothing to register, no file left behind.
        return true;
    }
    // The count must be handed over before the register is finished.
    Register->LeftOut(Errors);
    // If the register fails to finish, Commit is not called.
    if (!Register->Finish() || !RegisterFile->Commit()) {
        error = RegisterFile->Error();
        return false;
    }
    return true;
}
