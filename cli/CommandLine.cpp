/*
 * Turns the program's arguments into one TCommand, or puts a message in its Error. Two constant
 * tables drive this: a row of Options joins an option to the commands that take it and to the
 * reader of its value, a row of Commands joins a command to its final check. ReadCommandLine first
 * finds the command, because a name such as --court has one meaning in a batch and another
 * elsewhere, then reads the options into a TReading. Last it refuses options of other commands and
 * calls Finish, which tests what options need of each other and places the words.
 */
#include "cli/CommandLine.h"

#include "batch/DemandText.h"
#include "batch/OfficeWords.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Which commands take an option: a set of TCommandKind.
using TCommandSet = unsigned;

// One bit a command, so a single & tells whether a row takes it. The enumerator's value is the
// shift count, a kind of value 2 giving 4, and must stay below the width of unsigned.
constexpr TCommandSet Of(TCommandKind kind)
{
    return 1u << unsigned(kind);
}

// Works by recursion: Of(a, b, c) is Of(a) | Of(b, c), down to the form with one argument. Kinds
// of values 1 and 3 give 2 | 8 = 10.
template <class... Kinds>
constexpr TCommandSet Of(TCommandKind kind, Kinds... more)
{
    return Of(kind) | Of(more...);
}

// Value lets an empty text through to the reader: "--debt=" is stored as an empty sum. NonEmpty
// stops "--qr=" before its reader runs.
enum class TArgument {
    Flag,     // --name alone
    Value,    // --name VALUE or --name=VALUE
    NonEmpty, // the same, and an empty VALUE is a usage error
};

// What an option is about; the commands that do not take it say so in their
// own words. A line with several options its command does not take hears of
// the first of the first group here.
enum class TOptionGroup {
    CsvFile,   // how the CSV file is written
    Payment,   // a payee, and the payment orders: pay and a batch
    PayOnly,   // what pay takes and a batch reads from its columns
    Batch,     // a batch's files, the values of its missing columns, what it makes beside its output
    Refund,    // the stage of a refund
    Statement, // the court, the payer, the relief of a computed duty
    Own,       // nothing in common with others
};

// Payment and PayOnly are one for the order of refusals.
int RefusalRank(TOptionGroup group)
{
    // The other groups rank by their place in the enum, so moving an enumerator changes which
    // misplaced option is named. Without this merge `refund --purpose X --payee F` would name
    // --payee, though --purpose stands first on the line.
    return group == TOptionGroup::PayOnly ? int(TOptionGroup::Payment) : int(group);
}

// An option's value into the command; empty, or what is wrong with the value (UTF-8).
using TOptionReader = std::string (*)(std::string_view value, TCommand &command);

// TReading keeps pointers to these rows, which works because Options lives as long as the program.
// Name and Commands together pick a row; a text returned by Read ends the reading of the line.
struct TOption {
    std::string_view Name;
    TArgument Argument;
    TCommandSet Commands; // the commands that take it
    TOptionReader Read;
    // Own is the last enumerator, so an option left in it is named as misplaced after those of the
    // other groups.
    TOptionGroup Group = TOptionGroup::Own;
    const char *Twice = nullptr;     // given twice; by default «параметр NAME указан дважды»
    const char *Elsewhere = nullptr; // given to another command; by default «параметр NAME бывает только у …»
    // Without it a second --pay would be refused as a duplicate. The reader of a repeating option
    // must append, as ReadClaimList does, or the last value would replace the earlier ones.
    bool Repeats = false;            // may stand several times (a payment each)
};

// What the line gave, once every argument is read.
struct TReading {
    TCommand Command;
    std::vector<const TOption *> Given; // in the line's order
    std::vector<std::string> Words;     // demands, the amount paid, a file or a sum

    // Compares names, not rows: --court, --payer and --sheet have two rows each, and either one
    // counts as the option given. The duplicate test and the Finish functions rely on this.
    bool Has(std::string_view name) const
    {
        return std::any_of(Given.begin(), Given.end(), [name](const TOption *option) { return option->Name == name; });
    }
    bool HasGroup(TOptionGroup group) const
    {
        return std::any_of(Given.begin(), Given.end(), [group](const TOption *option) { return option->Group == group; });
    }
};

enum class TPlacement {
    FirstWord, // refund …: the line's first argument
    Anywhere,  // --list: a flag anywhere on the line
};

// Finish is called with no test for null, so each row must supply one; Refuses may stay null. The
// words reach Finish as they were typed, and it decides how many the command takes and where they
// go.
struct TCommandWord {
    TCommandKind Kind;
    std::string_view Word; // empty: the command of a line that names none
    TPlacement Placement;
    // Its words and what its options need of each other, once the line is read.
    std::string (*Finish)(TReading &reading);
    // What the command says of an option of `group` that it does not take;
    // null, or a null answer, leaves it to the option.
    std::string (*Refuses)(const TOption &option) = nullptr;
};

std::string Quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

// One of a few words, each standing for a value.
template <class T>
bool ReadWord(std::string_view text, std::initializer_list<std::pair<std::string_view, T>> words, T &value)
{
    for (const auto &[word, meaning] : words)
        if (text == word) {
            value = meaning;
            return true;
        }
    return false;
}

// The accepted words are the Ids of the refund rules, so a new rule is recognised without a change
// here. The message in ReadStageOption and the usage text spell the stages out and have to be
// changed by hand.
bool ReadStage(std::string_view text, TRefundStage &stage)
{
    for (const TRefundRule &rule : RefundRules())
        if (text == rule.Id) {
            stage = rule.Stage;
            return true;
        }
    return false;
}

bool ReadOrderNumber(std::string_view text, long long &number)
{
    // Fifteen digits at most, so the largest value, 999999999999999, fits long long and stoll
    // cannot throw. Leading zeros pass: "007" gives 7. Zero is turned down by the last line, after
    // number has been set.
    if (text.empty() || text.size() > 15
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    number = std::stoll(std::string(text));
    return number > 0;
}

bool IsCalendarDate(std::string_view text)
{
    // The format has ten characters, digits and dots of one byte each, hence the length in bytes.
    // QDate then refuses days that do not exist: 28.02.2025 passes, 31.02.2025 does not.
    return text.size() == 10
           && QDate::fromString(QString::fromUtf8(text.data(), qsizetype(text.size())), QStringLiteral("dd.MM.yyyy"))
                  .isValid();
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    // Only text is lowered, so the suffix must be given in lower case: "code.PNG" ends with
    // ".png". The size test comes first because otherwise the iterator could start before the text
    // does. Letters outside A–Z are compared as they are.
    return text.size() >= suffix.size()
           && std::equal(suffix.begin(), suffix.end(), text.end() - std::ptrdiff_t(suffix.size()),
                         [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : b); });
}

// The readers, one an option.

std::string ReadCourtOption(std::string_view value, TCommand &command)
{
    return ReadCourt(value, command.Statement.Court) ? std::string()
                                                     : "неизвестный суд " + Quoted(value) + ": general или arbitration";
}

std::string ReadPayerOption(std::string_view value, TCommand &command)
{
    return ReadPayer(value, command.Statement.Payer)
               ? std::string()
               : "неизвестный плательщик " + Quoted(value) + ": individual или organisation";
}

std::string ReadReliefOption(std::string_view value, TCommand &command)
{
    return ReadRelief(value, command.Statement.Relief)
               ? std::string()
               : "неизвестная льгота " + Quoted(value) + ": consumer или disabled";
}

std::string ReadStageOption(std::string_view value, TCommand &command)
{
    return ReadStage(value, command.Stage) ? std::string()
                                           : "неизвестная стадия " + Quoted(value) + ": first, appeal или cassation";
}

std::string ReadSeparatorOption(std::string_view value, TCommand &command)
{
    // Has no value until ReadCsvSeparator accepts the word, so it is copied into the command only
    // after the test. The encoding is read in the same way.
    char separator;
    if (!ReadCsvSeparator(value, separator))
        return "неизвестный разделитель " + Quoted(value) + ": \",\", \";\" или tab";
    command.Csv.Separator = separator;
    return {};
}

std::string ReadEncodingOption(std::string_view value, TCommand &command)
{
    TCsvEncoding encoding;
    if (!ReadCsvEncoding(value, encoding))
        return "неизвестная кодировка " + Quoted(value) + ": utf-8 или windows-1251";
    command.Csv.Encoding = encoding;
    return {};
}

// A text kept as given, into a member of the payment's options.
template <auto Member>
std::string ReadPaymentText(std::string_view value, TCommand &command)
{
    // The member pointer is a template argument and not a parameter, so each instance is a plain
    // function that fits TOptionReader and can stand in the table. The text is stored unexamined:
    // a file named here is not opened yet.
    command.Payment.*Member = std::string(value);
    return {};
}

std::string ReadQrOption(std::string_view value, TCommand &command)
{
    if (!EndsWithIgnoringCase(value, ".png") && !EndsWithIgnoringCase(value, ".svg"))
        return "файл QR-кода " + Quoted(value) + ": нужно имя с окончанием .png или .svg";
    command.Payment.QrFile = value;
    return {};
}

std::string ReadNumberOption(std::string_view value, TCommand &command)
{
    return ReadOrderNumber(value, command.Payment.FirstNumber)
               ? std::string()
               : "номер платёжного поручения " + Quoted(value) + ": нужно целое число от 1";
}

std::string ReadDateOption(std::string_view value, TCommand &command)
{
    // Checked as a day of the calendar but kept as text, so a date in the payment's options has
    // the spelling the person gave, ten characters long.
    if (!IsCalendarDate(value))
        return "дата " + Quoted(value) + ": нужна дата ДД.ММ.ГГГГ";
    command.Payment.Date = std::string(value);
    return {};
}

// The claim price's options, kept as written (cli/ClaimCommand reads them).
template <auto Member>
std::string ReadClaimText(std::string_view value, TCommand &command)
{
    // Sums, dates and rates are not examined, so `--to tomorrow` gets through ReadCommandLine
    // without an Error. Whoever takes the claim's options has to parse them and report what is
    // wrong.
    command.Claim.*Member = std::string(value);
    return {};
}

// The options of a batch.

template <auto Member>
std::string ReadBatchText(std::string_view value, TCommand &command)
{
    command.Batch.*Member = std::string(value);
    return {};
}

// Each occurrence adds an entry, so the list follows the line: --pay A --pay B gives A, then B. A
// row using this reader must set Repeats, or its second occurrence never gets here.
template <auto Member>
std::string ReadClaimList(std::string_view value, TCommand &command)
{
    (command.Claim.*Member).emplace_back(value);
    return {};
}

// The value has no name because it is empty by now: ReadCommandLine refuses `--order=yes` before
// it calls a reader.
template <auto Member>
std::string ReadClaimFlag(std::string_view, TCommand &command)
{
    command.Claim.*Member = true;
    return {};
}

// For rows whose option means the same to both claim commands. An option of one of them, such as
// --debt or --charge, names its command with Of instead.
constexpr TCommandSet Claims = Of(TCommandKind::Interest, TCommandKind::HousingPenalty);

// Extras is a struct inside Batch, so ReadBatchText, which applies its member pointer to Batch
// itself, cannot reach these fields.
template <auto Member>
std::string ReadExtrasText(std::string_view value, TCommand &command)
{
    command.Batch.Extras.*Member = std::string(value);
    return {};
}

std::string ReadFormatOption(std::string_view value, TCommand &command)
{
    if (value != "csv" && value != "xlsx")
        return "неизвестный формат " + Quoted(value) + ": csv или xlsx";
    // A format given in words settles the matter: CheckBatchOptions looks at the file names'
    // endings only without --format, so `--format csv --input a.xlsx` stays CSV.
    command.Batch.Workbook = value == "xlsx";
    return {};
}

std::string ReadBatchCourtOption(std::string_view value, TCommand &command)
{
    TCourtKind court;
    if (!ReadCourt(value, court))
        return "неизвестный суд " + Quoted(value) + "; пишут " + CourtWordsHint();
    // The batch's default, where ReadCourtOption would fill the statement's court. FindOption
    // chooses between the two readers by the command on the line.
    command.Batch.Defaults.Court = court;
    return {};
}

std::string ReadBatchPayerOption(std::string_view value, TCommand &command)
{
    TPayerKind payer;
    if (!ReadPayer(value, payer))
        return "неизвестный плательщик " + Quoted(value) + "; пишут " + PayerWordsHint();
    command.Batch.Defaults.Payer = payer;
    return {};
}

std::string ReadFilingOption(std::string_view value, TCommand &command)
{
    // A word passes if either court knows it, because --court may still follow on the line and
    // rows may name courts of their own. The word is stored as written, not as an id, so it must
    // be looked up again once a row's court is known.
    if (!FilingIdOfWord(TCourtKind::General, value) && !FilingIdOfWord(TCourtKind::Arbitration, value))
        return "неизвестное обращение " + Quoted(value) + ": " + FilingWordsHint();
    command.Batch.Defaults.Filing = value;
    return {};
}

std::string ReadRegisterColumnsOption(std::string_view value, TCommand &command)
{
    std::vector<std::string> &columns = command.Batch.Extras.RegisterColumns;
    // The condition is <= so that a trailing comma brings one more pass with an empty name, which
    // is refused. "A,B" gives A at 0 and B at 2, then at is 4 and the loop ends; "A," gives A at 0
    // and an empty name at 2.
    for (std::size_t at = 0; at <= value.size();) {
        std::size_t comma = value.find(',', at);
        if (comma == std::string_view::npos)
            comma = value.size();
        // Spaces around a name are dropped, so "A, B" reads like "A,B"; those inside it stay.
        // Cutting at the byte of a comma cannot split a letter, since UTF-8 never uses that byte
        // inside a longer character.
        const QString name = QString::fromUtf8(value.data() + at, qsizetype(comma - at)).trimmed();
        if (name.isEmpty())
            return "в --register-columns пустое имя столбца: имена пишутся через запятую, «Должник,Лицевой счёт»";
        columns.push_back(name.toStdString());
        at = comma + 1;
    }
    return {};
}

// A batch knows pay's own options (TOptionGroup::PayOnly) to say which
// columns it reads them from instead.
constexpr TCommandSet Payments = Of(TCommandKind::Pay, TCommandKind::Csv);

// Every option of the line. A new one is a row here and its reader above; the
// same name may stand in several rows for different commands, each with its
// own meaning, as long as all of them take a value or none does.
constexpr TOption Options[] = {
    {"--court", TArgument::Value, Of(TCommandKind::Compute, TCommandKind::List) | Claims, ReadCourtOption,
     TOptionGroup::Statement, "суд указан дважды"},
    {"--payer", TArgument::Value, Of(TCommandKind::Compute) | Claims, ReadPayerOption, TOptionGroup::Statement,
     "плательщик указан дважды"},
    {"--relief", TArgument::Value, Of(TCommandKind::Compute), ReadReliefOption, TOptionGroup::Statement,
     "льгота указана дважды"},
    {"--stage", TArgument::Value, Of(TCommandKind::Refund), ReadStageOption, TOptionGroup::Refund,
     "стадия указана дважды", "--stage бывает только у refund"},
    {"--csv-separator", TArgument::Value, Of(TCommandKind::Csv), ReadSeparatorOption, TOptionGroup::CsvFile,
     "разделитель указан дважды", "--csv-separator бывает только у --csv"},
    {"--csv-encoding", TArgument::Value, Of(TCommandKind::Csv), ReadEncodingOption, TOptionGroup::CsvFile,
     "кодировка указана дважды", "--csv-encoding бывает только у --csv"},
    {"--payee", TArgument::NonEmpty, Payments, ReadPaymentText<&TPaymentOptions::PayeeFile>, TOptionGroup::Payment},
    {"--payer-name", TArgument::NonEmpty, Payments, ReadPaymentText<&TPaymentOptions::PayerName>,
     TOptionGroup::PayOnly},
    {"--payer-inn", TArgument::NonEmpty, Payments, ReadPaymentText<&TPaymentOptions::PayerInn>, TOptionGroup::PayOnly},
    {"--payer-address", TArgument::NonEmpty, Payments, ReadPaymentText<&TPaymentOptions::PayerAddress>,
     TOptionGroup::PayOnly},
    {"--purpose", TArgument::NonEmpty, Payments, ReadPaymentText<&TPaymentOptions::Purpose>, TOptionGroup::PayOnly},
    {"--qr", TArgument::NonEmpty, Payments, ReadQrOption, TOptionGroup::PayOnly},
    {"--receipt", TArgument::NonEmpty, Payments, ReadPaymentText<&TPaymentOptions::ReceiptFile>,
     TOptionGroup::PayOnly},
    {"--payer-requisites", TArgument::NonEmpty, Payments, ReadPaymentText<&TPaymentOptions::PayerRequisitesFile>,
     TOptionGroup::Payment},
    {"--1c", TArgument::NonEmpty, Payments, ReadPaymentText<&TPaymentOptions::OrdersFile>, TOptionGroup::Payment},
    {"--number", TArgument::NonEmpty, Payments, ReadNumberOption, TOptionGroup::Payment},
    {"--date", TArgument::NonEmpty, Payments, ReadDateOption, TOptionGroup::PayOnly},
    {"--order", TArgument::Flag, Claims, ReadClaimFlag<&TClaimOptions::Order>},
    {"--debt", TArgument::Value, Of(TCommandKind::Interest), ReadClaimText<&TClaimOptions::Debt>, TOptionGroup::Own,
     "сумма долга указана дважды"},
    {"--due", TArgument::Value, Of(TCommandKind::Interest), ReadClaimText<&TClaimOptions::Due>, TOptionGroup::Own,
     "срок оплаты указан дважды"},
    {"--to", TArgument::Value, Claims, ReadClaimText<&TClaimOptions::To>, TOptionGroup::Own,
     "дата расчёта указана дважды"},
    {"--pay", TArgument::Value, Claims, ReadClaimList<&TClaimOptions::Payments>, TOptionGroup::Own, nullptr, nullptr,
     true},
    {"--add", TArgument::Value, Of(TCommandKind::Interest), ReadClaimList<&TClaimOptions::Additions>,
     TOptionGroup::Own, nullptr, nullptr, true},
    {"--charge", TArgument::Value, Of(TCommandKind::HousingPenalty), ReadClaimList<&TClaimOptions::Charges>,
     TOptionGroup::Own, nullptr, nullptr, true},
    {"--penalty", TArgument::Value, Of(TCommandKind::Interest), ReadClaimText<&TClaimOptions::Penalty>,
     TOptionGroup::Own, "неустойка указана дважды"},
    {"--cap", TArgument::Value, Of(TCommandKind::Interest), ReadClaimText<&TClaimOptions::Cap>, TOptionGroup::Own,
     "предел неустойки указан дважды"},
    {"--rate-on", TArgument::Value, Of(TCommandKind::Interest), ReadClaimText<&TClaimOptions::RateOn>,
     TOptionGroup::Own, "день ставки указан дважды"},
    {"--moratorium", TArgument::Value, Claims, ReadClaimText<&TClaimOptions::Moratorium>, TOptionGroup::Own,
     "мораторий указан дважды"},
    {"--rates", TArgument::NonEmpty, Claims | Of(TCommandKind::Csv), ReadClaimText<&TClaimOptions::RatesFile>,
     TOptionGroup::Own, "файл ставок указан дважды"},
    {"--rate-held-to", TArgument::Value, Claims | Of(TCommandKind::Csv), ReadClaimText<&TClaimOptions::RateHeldTo>,
     TOptionGroup::Own,
     "день, до которого действовала ставка, указан дважды"},
    {"--sheet", TArgument::NonEmpty, Claims, ReadClaimText<&TClaimOptions::SheetFile>, TOptionGroup::Own,
     "файл расчёта указан дважды"},
    {"--capital-repair", TArgument::Flag, Of(TCommandKind::HousingPenalty),
     ReadClaimFlag<&TClaimOptions::CapitalRepair>},
    {"--after-2026", TArgument::Value, Of(TCommandKind::HousingPenalty), ReadClaimText<&TClaimOptions::After2026>,
     TOptionGroup::Own, "правило после 2026 г. указано дважды"},
    // A batch's court and payer stand for the rows that lack them.
    {"--court", TArgument::Value, Of(TCommandKind::Csv), ReadBatchCourtOption, TOptionGroup::Batch, "суд указан дважды"},
    {"--payer", TArgument::Value, Of(TCommandKind::Csv), ReadBatchPayerOption, TOptionGroup::Batch,
     "плательщик указан дважды"},
    {"--input", TArgument::NonEmpty, Of(TCommandKind::Csv), ReadBatchText<&TBatchOptions::InputFile>, TOptionGroup::Batch},
    {"--output", TArgument::NonEmpty, Of(TCommandKind::Csv), ReadBatchText<&TBatchOptions::OutputFile>, TOptionGroup::Batch},
    {"--format", TArgument::NonEmpty, Of(TCommandKind::Csv), ReadFormatOption, TOptionGroup::Batch},
    {"--sheet", TArgument::NonEmpty, Of(TCommandKind::Csv), ReadBatchText<&TBatchOptions::Sheet>, TOptionGroup::Batch},
    {"--filing", TArgument::NonEmpty, Of(TCommandKind::Csv), ReadFilingOption, TOptionGroup::Batch},
    {"--amount-column", TArgument::NonEmpty, Of(TCommandKind::Csv), ReadBatchText<&TBatchOptions::AmountColumn>,
     TOptionGroup::Batch},
    {"--purpose-template", TArgument::NonEmpty, Of(TCommandKind::Csv), ReadBatchText<&TBatchOptions::PurposeTemplate>,
     TOptionGroup::Batch},
    {"--qr-dir", TArgument::NonEmpty, Of(TCommandKind::Csv), ReadExtrasText<&TBatchExtrasOptions::QrFolder>,
     TOptionGroup::Batch},
    {"--qr-name", TArgument::NonEmpty, Of(TCommandKind::Csv), ReadExtrasText<&TBatchExtrasOptions::QrNameColumn>,
     TOptionGroup::Batch},
    {"--register", TArgument::NonEmpty, Of(TCommandKind::Csv), ReadExtrasText<&TBatchExtrasOptions::RegisterFile>,
     TOptionGroup::Batch},
    {"--register-columns", TArgument::NonEmpty, Of(TCommandKind::Csv), ReadRegisterColumnsOption, TOptionGroup::Batch},
};

// Compares each pair of rows at compile time. Value and NonEmpty may share a name, as both swallow
// the next argument; a Flag beside either of them stops the build.
constexpr bool OneArgumentKindPerName()
{
    for (const TOption &a : Options)
        for (const TOption &b : Options)
            if (a.Name == b.Name && (a.Argument == TArgument::Flag) != (b.Argument == TArgument::Flag))
                return false;
    return true;
}
static_assert(OneArgumentKindPerName(), "the line is cut into options and values before the command is known");

// The option of this name for `kind`; when no row of that name takes `kind`,
// the first of the name, to read its value and then say where it belongs.
const TOption *FindOption(std::string_view name, TCommandKind kind)
{
    // For --court, interest gets the first row and --csv the later one. For pay neither fits and
    // the first is returned, so an unknown court is reported before the option is refused as
    // misplaced. Null means that no row has the name.
    const TOption *first = nullptr;
    for (const TOption &option : Options)
        if (option.Name == name) {
            if (option.Commands & Of(kind))
                return &option;
            if (!first)
                first = &option;
        }
    return first;
}

// What pay and a batch need of their payment options, those given in `given`.
std::string CheckPaymentOptions(const TReading &reading, bool pay)
{
    const TPaymentOptions &options = reading.Command.Payment;
    if (pay && !reading.Has("--payee"))
        return "у pay нужны реквизиты получателя: --payee FILE";
    // The --payee row is in the Payment group as well, but this loop runs only when --payee is
    // absent, so the message cannot name it.
    if (!pay && !reading.Has("--payee"))
        for (const TOption *option : reading.Given)
            if (option->Group == TOptionGroup::Payment)
                return "у --csv параметр " + std::string(option->Name) + " бывает только вместе с --payee";
    // Applies to a batch even when --input names a file, since InputFile is not looked at here.
    if (!pay && (options.PayeeFile == "-" || options.PayerRequisitesFile == "-"))
        return "у --csv стандартный ввод занят файлом CSV: реквизиты указываются файлом, не «-»";
    // Comparing the two answers catches one option without the other: both given or both absent
    // pass.
    if (reading.Has("--payer-requisites") != reading.Has("--1c"))
        return "--payer-requisites и --1c указываются вместе: платёжные поручения пишутся с реквизитами плательщика";
    // In a batch --date does not get this far, because FinishCsv has already refused it among
    // pay's own options; there the loop concerns --number.
    for (const std::string_view option : {"--number", "--date"})
        if (reading.Has(option) && !reading.Has("--1c"))
            return "параметр " + std::string(option) + " бывает только вместе с --1c";
    return {};
}

bool EndsWithXlsx(const std::string &name)
{
    return EndsWithIgnoringCase(name, ".xlsx");
}

// What a batch's own options need of each other and of the payment's.
std::string CheckBatchOptions(TReading &reading)
{
    TBatchOptions &batch = reading.Command.Batch;
    // These first tests ask only which options stand together. The tests on CSV options and on
    // --sheet need Workbook and so must stay below the block that settles it.
    for (const std::string_view option : {"--purpose-template", "--qr-dir"})
        if (reading.Has(option) && !reading.Has("--payee"))
            return "параметр " + std::string(option) + " бывает только вместе с --payee: назначение и QR-код строятся по реквизитам получателя";
    if (reading.Has("--qr-name") && !reading.Has("--qr-dir"))
        return "параметр --qr-name бывает только вместе с --qr-dir";
    if (reading.Has("--register-columns") && !reading.Has("--register"))
        return "параметр --register-columns бывает только вместе с --register";
    // One file name is enough: `--input a.xlsx` alone makes Workbook true. With two names the
    // endings must agree, and "-" counts as a name without .xlsx, so `--input - --output b.xlsx`
    // is refused until --format is given.
    if (!reading.Has("--format")) {
        const bool in = EndsWithXlsx(batch.InputFile), out = EndsWithXlsx(batch.OutputFile);
        if (!batch.InputFile.empty() && !batch.OutputFile.empty() && in != out)
            return "--input и --output одного вида: обе книги .xlsx или оба CSV (или --format)";
        batch.Workbook = in || out;
    }
    if (batch.Workbook)
        for (const std::string_view option : {"--csv-separator", "--csv-encoding"})
            if (reading.Has(option))
                return "у книги Excel нет параметра " + std::string(option) + ": он только для CSV";
    if (reading.Has("--sheet") && !batch.Workbook)
        return "--sheet бывает только у книги Excel (.xlsx или --format xlsx)";
    // Empty names are skipped because an option that was not given is empty too and would compare
    // equal. "-" is a stream and not a file on disk. The names are compared as written, without
    // resolving paths.
    for (const std::string *file : {&batch.InputFile, &batch.OutputFile})
        if (!file->empty() && *file != "-" && (*file == batch.Extras.RegisterFile || *file == reading.Command.Payment.OrdersFile))
            return "файл " + Quoted(*file) + " указан и для пакета, и для реестра или поручений";
    // The last part of the path: in/july.csv gives july.csv. It is empty for the standard input,
    // whether --input is "-" or left out.
    batch.Extras.Source = batch.InputFile == "-" ? std::string() : QString::fromStdString(batch.InputFile).section(u'/', -1).toStdString();
    return {};
}

// The commands: what each needs once its options are read.

std::string FinishCompute(TReading &reading)
{
    if (reading.Words.empty())
        return "не указано ни одного требования (справка: --help)";
    // One demand a word, in the line's order. What ParseDemand made of a word is not tested, so a
    // word that names no demand sets no Error at this point.
    for (const std::string &word : reading.Words)
        reading.Command.Statement.Demands.push_back(ParseDemand(word));
    return {};
}

// Fills the row's Finish. ReadCommandLine returns on --help before it would call this, so words
// and options beside --help need no check here.
std::string FinishHelp(TReading &)
{
    return {};
}

constexpr const char *RefundTakes = "у refund есть только --stage и сумма уплаченной пошлины";

std::string FinishRefund(TReading &reading)
{
    // --stage is the only option of the Refund group, so asking for the group asks for it. Stage
    // itself could not tell, as it holds some value either way.
    if (!reading.HasGroup(TOptionGroup::Refund))
        return "у refund нужна стадия: --stage first|appeal|cassation";
    if (reading.Words.size() != 1)
        return reading.Words.empty() ? "у refund нужна сумма уплаченной пошлины" : "у refund одна сумма";
    // Goes on as text: whether it is an amount is not tested here.
    reading.Command.Paid = reading.Words.front();
    return {};
}

std::string RefundRefuses(const TOption &option)
{
    // An empty answer sends ReadCommandLine on to the row's Elsewhere or to OnlyWith: `refund
    // --payee F` hears that --payee belongs to pay and --csv.
    return option.Group == TOptionGroup::Statement ? RefundTakes : std::string();
}

constexpr const char *ListTakes = "у --list есть только --court";

std::string FinishList(TReading &reading)
{
    return reading.Words.empty() ? std::string() : ListTakes;
}

std::string ListRefuses(const TOption &option)
{
    // --court is in the same group but does not get here, because its row takes --list; --payer
    // and --relief do.
    return option.Group == TOptionGroup::Statement ? ListTakes : std::string();
}

constexpr const char *CsvTakes = "у --csv нет слов и параметра --relief: требования и льгота берутся из столбцов, "
                                 "суд и плательщик — из столбцов или --court и --payer";

std::string FinishCsv(TReading &reading)
{
    if (!reading.Words.empty())
        return CsvTakes;
    // Comes before CheckPaymentOptions so that `--csv --date D` is refused as an option of pay and
    // not for lacking --1c.
    for (const TOption *option : reading.Given)
        if (option->Group == TOptionGroup::PayOnly)
            return "у --csv нет параметра " + std::string(option->Name)
                   + ": назначение и плательщик берутся из столбцов purpose, payer_name, payer_inn, payer_address"
                   + (option->Name == "--purpose" ? " или из --purpose-template" : "");
    if (std::string problem = CheckPaymentOptions(reading, false); !problem.empty())
        return problem;
    // Runs last because, besides testing, it writes to the command: Extras.Source and, without
    // --format, Workbook. It also compares file names with the orders file of the payment options.
    return CheckBatchOptions(reading);
}

std::string CsvRefuses(const TOption &option)
{
    // Of that group --relief alone gets here: with --csv, --court and --payer are found in the
    // batch's own rows.
    return option.Group == TOptionGroup::Statement ? CsvTakes : std::string();
}

constexpr const char *RequisitesTakes = "у requisites есть только имя файла с реквизитами («-» или ничего: стандартный ввод)";

std::string FinishRequisites(TReading &reading)
{
    if (reading.Words.size() > 1)
        return RequisitesTakes;
    // Without a word RequisitesFile keeps its initial value. A "-" arrives as a word, since
    // ReadCommandLine does not take a lone dash for an option.
    if (!reading.Words.empty())
        reading.Command.RequisitesFile = reading.Words.front();
    return {};
}

std::string RequisitesRefuses(const TOption &option)
{
    // The row of --stage has an Elsewhere text, but a command's own refusal is asked for first, so
    // requisites answers with its sentence. PayRefuses treats --stage in the same way.
    return option.Group == TOptionGroup::Statement || option.Group == TOptionGroup::Refund ? RequisitesTakes
                                                                                           : std::string();
}

std::string FinishPay(TReading &reading)
{
    // The options come before the sum, so a bare `pay` is told of --payee first and of the missing
    // sum only after that.
    if (std::string problem = CheckPaymentOptions(reading, true); !problem.empty())
        return problem;
    if (reading.Words.size() != 1)
        return reading.Words.empty() ? "у pay нужна сумма к уплате в рублях" : "у pay одна сумма";
    reading.Command.Payment.Sum = reading.Words.front();
    return {};
}

std::string PayRefuses(const TOption &option)
{
    return option.Group == TOptionGroup::Statement || option.Group == TOptionGroup::Refund
               ? "у pay нет параметров --court, --payer, --relief и --stage: указывается сумма к уплате"
               : std::string();
}

std::string FinishInterest(TReading &reading)
{
    if (!reading.Words.empty())
        return "у interest нет слов без параметра: " + Quoted(reading.Words.front());
    // Names the first one missing: with --debt alone the message ends in --due. Has asks whether
    // the option stands on the line, so "--debt=" with nothing after it passes.
    for (const std::string_view option : {"--debt", "--due", "--to"})
        if (!reading.Has(option))
            return "у interest нужны --debt СУММА, --due ДД.ММ.ГГГГ и --to ДД.ММ.ГГГГ: нет " + std::string(option);
    // --penalty may stand after these two: the test runs once the whole line has been read, so the
    // order of options does not matter.
    for (const std::string_view option : {"--cap", "--rate-on"})
        if (reading.Has(option) && !reading.Has("--penalty"))
            return "параметр " + std::string(option) + " бывает только вместе с --penalty";
    return {};
}

std::string FinishHousingPenalty(TReading &reading)
{
    if (!reading.Words.empty())
        return "у housing-penalty нет слов без параметра: " + Quoted(reading.Words.front());
    // Past this test Claim.Charges has at least one entry, since each --charge appends one. The
    // form of an entry, month, sum and date, is not examined.
    if (!reading.Has("--charge"))
        return "у housing-penalty нужно хотя бы одно начисление: --charge ММ.ГГГГ=СУММА[@ДД.ММ.ГГГГ]";
    if (!reading.Has("--to"))
        return "у housing-penalty нужна дата расчёта: --to ДД.ММ.ГГГГ";
    return {};
}

// Every command of the line. A new one is a row here with its Finish, and the
// options it takes name it in theirs. --help wins over any other.
constexpr TCommandWord Commands[] = {
    {TCommandKind::Compute, {}, TPlacement::FirstWord, FinishCompute},
    {TCommandKind::Help, "--help", TPlacement::Anywhere, FinishHelp},
    {TCommandKind::Help, "-h", TPlacement::Anywhere, FinishHelp},
    {TCommandKind::Refund, "refund", TPlacement::FirstWord, FinishRefund, RefundRefuses},
    {TCommandKind::List, "--list", TPlacement::Anywhere, FinishList, ListRefuses},
    {TCommandKind::Csv, "--csv", TPlacement::Anywhere, FinishCsv, CsvRefuses},
    {TCommandKind::Requisites, "requisites", TPlacement::FirstWord, FinishRequisites, RequisitesRefuses},
    {TCommandKind::Pay, "pay", TPlacement::FirstWord, FinishPay, PayRefuses},
    {TCommandKind::Interest, "interest", TPlacement::FirstWord, FinishInterest},
    {TCommandKind::HousingPenalty, "housing-penalty", TPlacement::FirstWord, FinishHousingPenalty},
};

// The command that `arg`, the line's argument `index`, names, if any.
const TCommandWord *FindCommand(std::string_view arg, std::size_t index)
{
    // The nameless row of the computed duty is skipped, or an empty argument would match it. A
    // FirstWord command counts at index 0 alone, so in `claim pay` the second word is a demand,
    // while --csv counts anywhere.
    for (const TCommandWord &command : Commands)
        if (!command.Word.empty() && arg == command.Word
            && (command.Placement == TPlacement::Anywhere || index == 0))
            return &command;
    return nullptr;
}

// "--list, --csv, refund, requisites и pay": the flags first, then the words.
std::string CommandNames()
{
    std::vector<std::string_view> names;
    // Two passes put the flags first and keep the table's order within each placement. Both
    // spellings of help are left out, as help may stand beside the other commands.
    for (const TPlacement placement : {TPlacement::Anywhere, TPlacement::FirstWord})
        for (const TCommandWord &command : Commands)
            if (command.Kind != TCommandKind::Help && !command.Word.empty() && command.Placement == placement)
                names.push_back(command.Word);
    std::string text;
    // The joint depends on the place: nothing before the first name, " и " before the last, a
    // comma before the others. Three names give "a, b и c", two give "a и b".
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " и " : ", ") + std::string(names[i]);
    return text;
}

// The commands that take the name in any of its rows, each with its own meaning.
std::string OnlyWith(const TOption &option)
{
    // Gathered over all rows of the name, because the row at hand may list only part of the
    // commands: --sheet has one row for interest and housing-penalty and another for --csv, and
    // the sentence names the three.
    TCommandSet takers = 0;
    for (const TOption &row : Options)
        if (row.Name == option.Name)
            takers |= row.Commands;
    std::vector<std::string_view> names;
    for (const TPlacement placement : {TPlacement::FirstWord, TPlacement::Anywhere})
        for (const TCommandWord &command : Commands)
            if ((takers & Of(command.Kind)) && !command.Word.empty() && command.Placement == placement)
                names.push_back(command.Word);
    std::string text = "параметр " + std::string(option.Name) + " бывает только у ";
    // This command has no word to print, so it is described, and the joint depends on how many
    // names follow: none needs nothing, one takes " и ", several take a comma. For --relief the
    // sentence ends here.
    if (takers & Of(TCommandKind::Compute))
        text += "расчёта пошлины" + std::string(names.empty() ? "" : names.size() == 1 ? " и " : ", ");
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " и " : ", ") + std::string(names[i]);
    return text;
}

// An argument cut into its option and value: "--court=general", or "--court" with the next argument.
struct TArgumentText {
    // Name and Value are views into the argument passed to Cut, not copies, so that argument must
    // outlive them.
    std::string_view Name;
    std::string_view Value;
    bool HasValue = false; // after "="
};

TArgumentText Cut(std::string_view arg)
{
    TArgumentText text{arg, {}, false};
    // Only an argument that starts with "--" is cut, so the demand claim=1000 stays whole. The
    // first "=" is the one that counts: --pay=01.02.2025=500 gives --pay and the value
    // 01.02.2025=500.
    if (arg.substr(0, 2) == "--")
        if (const std::size_t equals = arg.find('='); equals != std::string_view::npos)
            text = {arg.substr(0, equals), arg.substr(equals + 1), true};
    return text;
}

bool TakesValue(std::string_view name)
{
    // The command is not known yet, so Compute stands in for it. The static_assert on Options
    // makes the answer the same for each row of a name.
    const TOption *option = FindOption(name, TCommandKind::Compute);
    return option && option->Argument != TArgument::Flag;
}

// The command the line names, looked for before its options are read, so
// that an option read for it takes its meaning there. Several: the first,
// and the line is refused once read.
TCommandKind NamedCommand(const std::vector<std::string> &arguments)
{
    // Steps over values so that none is taken for a command: in `--purpose --csv` the second
    // argument is the purpose. ReadCommandLine steps in the same way, and the two must stay alike,
    // or options would be read for a command the line does not name.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const TArgumentText text = Cut(arguments[i]);
        // --help is passed over, so in `--help --csv --court X` the court is still read as the
        // batch's. "--csv=1" names no command because it carries a value; ReadCommandLine refuses
        // it later.
        if (const TCommandWord *command = text.HasValue ? nullptr : FindCommand(text.Name, i);
            command && command->Kind != TCommandKind::Help)
            return command->Kind;
        if (!text.HasValue && TakesValue(text.Name))
            ++i;
    }
    return TCommandKind::Compute;
}

} // namespace

// The readers of --court for a statement and for a batch both go through here and so accept the
// same words. --payer is shared between its two readers in the same way.
bool ReadCourt(std::string_view text, TCourtKind &court)
{
    return ReadCourtWord(text, court);
}

bool ReadPayer(std::string_view text, TPayerKind &payer)
{
    return ReadPayerWord(text, payer);
}

bool ReadRelief(std::string_view text, TReliefKind &relief)
{
    return ReadReliefWord(text, relief);
}

TCommand ReadCommandLine(const std::vector<std::string> &arguments)
{
    TReading reading;
    // Returns a copy of the command with Error set; what was read before the fault is still in it,
    // so the caller must look at Error before using anything else.
    auto fail = [&reading](std::string message) {
        reading.Command.Error = std::move(message);
        return reading.Command;
    };
    const TCommandKind named = NamedCommand(arguments);
    std::vector<const TCommandWord *> commands; // as the line names them, --help too
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        TArgumentText text = Cut(arguments[i]);
        const std::string_view arg = text.Name;
        const TOption *option = FindOption(arg, named);
        const bool takesValue = option && option->Argument != TArgument::Flag;
        // The next argument is taken whatever it looks like: `--payee --qr` makes "--qr" the file
        // name. The ++i below keeps the loop from reading it again.
        if (takesValue && !text.HasValue) {
            if (i + 1 >= arguments.size())
                return fail("у параметра " + std::string(arg) + " нет значения");
            text.Value = arguments[++i];
        } else if (!takesValue && text.HasValue) {
            // Meets flags and command words alike: `--order=yes` and `--csv=1` both end here.
            return fail("параметр " + std::string(arg) + " не принимает значения");
        }
        if (option) {
            // Must come before the row joins Given, or the option would find itself there. A
            // repeat is refused even with the same value.
            if (!option->Repeats && reading.Has(option->Name))
                return fail(option->Twice ? option->Twice : "параметр " + std::string(arg) + " указан дважды");
            reading.Given.push_back(option);
            if (option->Argument == TArgument::NonEmpty && text.Value.empty())
                return fail("у параметра " + std::string(arg) + " пустое значение");
            // Runs before it is known whether the command takes the option, so a bad value is
            // reported ahead of a misplaced option.
            if (std::string problem = option->Read(text.Value, reading.Command); !problem.empty())
                return fail(std::move(problem));
        } else if (const TCommandWord *command = FindCommand(arg, i)) {
            commands.push_back(command);
        } else if (arg.size() > 1 && arg.front() == '-' && !(arg[1] >= '0' && arg[1] <= '9')) {
            // A lone "-" and a dash followed by a digit do not get here. Both are kept as words:
            // the first can name the standard input, and -100 is left to the code that reads the
            // sum.
            return fail("неизвестный параметр " + Quoted(arg));
        } else {
            reading.Words.emplace_back(arg);
        }
    }
    // Comes after the whole line has been read, so a fault met on the way still wins over --help.
    // Past it no option is tested for its place and no Finish runs, so `pay --help` needs no
    // --payee.
    if (std::any_of(commands.begin(), commands.end(), [](const TCommandWord *c) { return c->Kind == TCommandKind::Help; })) {
        reading.Command.Kind = TCommandKind::Help;
        return reading.Command;
    }
    // The row of the computed duty must stay first in Commands: it is the command of a line that
    // names none, and in the loop below it means that none has been met so far.
    const TCommandWord *command = &Commands[0];
    for (const TCommandWord *named : commands) {
        // The same command twice passes, as in `--list --list`; two different ones, as in `pay
        // --csv`, do not. The help rows cannot be among them here.
        if (command->Kind != TCommandKind::Compute && named->Kind != command->Kind)
            return fail(CommandNames() + " не сочетаются");
        command = named;
    }
    reading.Command.Kind = command->Kind;
    const TOption *misplaced = nullptr;
    // Keeps the option of the lowest rank, and the strict < keeps the earlier one on a tie. In
    // `requisites --court general --payee F` the one named is --payee, because Payment ranks
    // before Statement.
    for (const TOption *option : reading.Given)
        if (!(option->Commands & Of(command->Kind))
            && (!misplaced || RefusalRank(option->Group) < RefusalRank(misplaced->Group)))
            misplaced = option;
    if (misplaced) {
        // The most particular answer wins: the command's own sentence, then the text of the
        // option's row, then a sentence put together from the tables.
        std::string refusal = command->Refuses ? command->Refuses(*misplaced) : std::string();
        if (refusal.empty())
            refusal = misplaced->Elsewhere ? misplaced->Elsewhere : OnlyWith(*misplaced);
        return fail(std::move(refusal));
    }
    // Must follow the test above: Finish can then count on each option in Given being one that its
    // command takes, and need not ask for which command a value was read.
    if (std::string problem = command->Finish(reading); !problem.empty())
        return fail(std::move(problem));
    return reading.Command;
}

// The long text is written by hand and is not built from Options or Commands, so a new option or
// command needs its lines here too. The lists of ITEM at the end do come from a table.
std::string UsageText()
{
    std::string text =
        "Использование:\n"
        "  gosposhlina-duty [--court general|arbitration] [--payer individual|organisation]\n"
        "                   [--relief consumer|disabled] DEMAND [DEMAND...]\n"
        "  gosposhlina-duty refund --stage first|appeal|cassation PAID\n"
        "  gosposhlina-duty --list [--court general|arbitration]\n"
        "  gosposhlina-duty --csv [--csv-separator ,|;|tab] [--csv-encoding utf-8|windows-1251]\n"
        "                   [--input FILE] [--output FILE] [--format csv|xlsx] [--sheet NAME]\n"
        "                   [--court COURT] [--payer PAYER] [--filing FILING] [--amount-column NAME]\n"
        "                   [--payee FILE [--purpose-template TEXT] [--qr-dir DIR [--qr-name COLUMN]]\n"
        "                    [--payer-requisites FILE --1c OUT [--number N]]]\n"
        "                   [--register OUT.pdf [--register-columns A,B]]\n"
        "                   [--rates FILE] [--rate-held-to DD.MM.YYYY] < in.csv > out.csv\n"
        "  gosposhlina-duty requisites [FILE]\n"
        "  gosposhlina-duty pay --payee FILE [--payer-name NAME] [--payer-inn INN] [--payer-address TEXT]\n"
        "                   [--purpose TEXT] [--qr OUT.png|OUT.svg] [--receipt OUT.pdf]\n"
        "                   [--payer-requisites FILE --1c OUT [--number N] [--date DD.MM.YYYY]] SUM\n"
        "  gosposhlina-duty interest [--court C] [--payer P] [--order] --debt SUM --due DD.MM.YYYY\n"
        "                   --to DD.MM.YYYY [--pay DD.MM.YYYY=SUM]... [--add DD.MM.YYYY=SUM]...\n"
        "                   [--penalty RATE [--cap SUM|N%] [--rate-on DD.MM.YYYY]] [--moratorium auto|off|2020]\n"
        "                   [--rates FILE] [--rate-held-to DD.MM.YYYY] [--sheet OUT.pdf]\n"
        "  gosposhlina-duty housing-penalty [--court C] [--payer P] [--order]\n"
        "                   --charge MM.YYYY=SUM[@DD.MM.YYYY]... [--pay DD.MM.YYYY=SUM[@MM.YYYY]]...\n"
        "                   --to DD.MM.YYYY [--capital-repair] [--moratorium auto|off]\n"
        "                   [--after-2026 general|special] [--rates FILE] [--rate-held-to DD.MM.YYYY]\n"
        "                   [--sheet OUT.pdf]\n"
        "\n"
        "DEMAND: ITEM, ITEM=СУММА, bankruptcy-dispute:ITEM[=СУММА], alimony:both;\n"
        "сумма: цифры, не более одного разделителя «.» или «,», пробелы между разрядами,\n"
        "после суммы можно «руб.», «р.» или «₽».\n"
        "По умолчанию: --court general, --payer individual, без льготы.\n"
        "Первая строка вывода: сумма к уплате в целых рублях; затем как она рассчитана.\n"
        "Коды выхода: 0 рассчитано; 1 в --csv есть строки с ошибкой; 2 ошибка в параметрах,\n"
        "сумме или файле CSV; 3 такая пошлина здесь не рассчитывается.\n"
        "\n"
        "--csv: заявления из файла CSV, по одному в строке. Столбцы в строке заголовка,\n"
        "в любом порядке и регистре: court или суд, payer или плательщик,\n"
        "demands или требования и, если нужно, relief или льгота. В них те же слова,\n"
        "что в параметрах; DEMAND в одной ячейке разделяются пробелами. Прочие столбцы\n"
        "переходят в вывод как есть, к ним добавляются duty и error (пошлина и ошибка,\n"
        "если хоть один столбец назван по-русски). Строки из одних разделителей\n"
        "пропускаются.\n"
        "Файл читается таким, каким его сохраняет табличный редактор:\n"
        "  разделитель «,», «;» или табуляция, по строке заголовка;\n"
        "  кодировка UTF-8 (с меткой BOM или без) или windows-1251, если байты не UTF-8;\n"
        "  концы строк CRLF или LF.\n"
        "Вывод пишется так же: тот же разделитель, кодировка, метка и концы строк.\n"
        "В файле из одной латиницы сообщения пишутся в windows-1251, если разделитель\n"
        "«;» или табуляция и концы строк CRLF (так сохраняет Excel в России), иначе в UTF-8.\n"
        "  --csv-separator ,|;|tab            разделитель вместо найденного по заголовку\n"
        "  --csv-encoding utf-8|windows-1251  кодировка вместо определённой по байтам\n"
        "Файл не в этих формах (разные разделители в заголовке, байты не в кодировке)\n"
        "даёт код 2: замеченный в начале файла, без вывода; глубже в файле вывод\n"
        "обрывается на целой строке перед ошибкой.\n"
        "В ячейках годятся и слова конторы, в любом регистре: «мировой судья»,\n"
        "«районный», «арбитражный»; «физлицо», «ИП», «организация», «юрлицо»;\n"
        "«потребитель», «инвалид»; «иск», «приказ», «неимущественное», «развод»…\n"
        "Вместо требований — столбец суммы amount, сумма или «сумма долга» (другое имя:\n"
        "--amount-column) с обращением всего пакета в --filing order|claim (приказ, иск)\n"
        "или в столбце filing (обращение). Пустая или нулевая сумма — ошибка строки.\n"
        "--court и --payer задают суд и плательщика строк без них.\n"
        "  --input FILE, --output FILE  файлы вместо стандартных ввода и вывода\n"
        "  --format csv|xlsx            книга Excel; без него — по окончанию .xlsx\n"
        "  --sheet NAME                 лист книги (по умолчанию первый)\n"
        "  --purpose-template TEXT      назначение с ячейками строки: {Должник}\n"
        "  --qr-dir DIR [--qr-name COLUMN]  QR-код каждой строки файлом PNG\n"
        "  --register OUT.pdf [--register-columns A,B]  реестр для подписи\n"
        "\n"
        "Оплата. Реквизиты суда в программу не встроены: их копируют со страницы суда\n"
        "в файл (UTF-8 или windows-1251; FILE «-» — стандартный ввод).\n"
        "requisites распознаёт и проверяет их и печатает по строке Ключ=Значение\n"
        "(ключи QR-кода); при ошибке — код 2 и по строке на каждую ошибку.\n"
        "pay печатает первой строкой текст QR-кода для оплаты суммы SUM (рубли, не более\n"
        "двух знаков копеек) и пишет QR-код (--qr), квитанцию на бланке для банка\n"
        "(--receipt) и платёжное поручение для клиента банка (--1c, windows-1251;\n"
        "реквизиты организации-плательщика в --payer-requisites).\n"
        "--csv с --payee добавляет столбец qr; столбцы oktmo (октмо), kbk (кбк),\n"
        "purpose (назначение), payer_name (плательщик_фио), payer_inn (плательщик_инн)\n"
        "и payer_address (плательщик_адрес) задают их для своей строки. С --1c каждая строка\n"
        "с пошлиной больше нуля становится платёжным поручением, номера с --number\n"
        "(по умолчанию 1).\n"
        "Поля 101 и 106–109 по правилам с 01.04.2026 здесь не установлены: сверяйте их.\n"
        "\n"
        "Цена денежного иска. interest считает проценты по ст. 395 ГК РФ по ключевой ставке\n"
        "(известна по 31.10.2026) или, с --penalty, неустойку: RATE 0,1% (в день), 36%/year\n"
        "(годовых) или 1/300 (доля ключевой ставки в день; --rate-on: одна ставка этого дня),\n"
        "--cap СУММА или N% долга. --pay ДАТА=СУММА уменьшает долг со следующего дня,\n"
        "--add ДАТА=СУММА добавляет сумму со сроком ДАТА. --moratorium auto (мораторий 2022 г.\n"
        "на суммы со сроком до 01.04.2022), off (должник отказался) или 2020 (и мораторий\n"
        "2020 г. для должника из перечня). housing-penalty считает пени по ч. 14 ст. 155 ЖК РФ\n"
        "(--capital-repair: ч. 14.1) по начислениям --charge ММ.ГГГГ=СУММА[@СРОК] и оплатам\n"
        "--pay ДАТА=СУММА[@ММ.ГГГГ]; --after-2026 general|special: правило для дней после\n"
        "31.12.2026, которое программе не известно. --rates FILE: ставки, вставленные со страницы\n"
        "Банка России; --rate-held-to ДАТА: последняя известная ставка действовала до ДАТА.\n"
        "Вывод: начисление и цена иска (рубли с точкой, 2 знака), строка на период через\n"
        "табуляцию (с, по, дней, долг, ставка, дней в году, сумма, примечание), пошлина с цены\n"
        "иска, фраза для иска и примечания; --sheet OUT.pdf пишет расчёт для суда. Код 3: нет\n"
        "ставки или правила на день (он назван, и что можно указать).\n"
        "--csv со столбцами debt (долг), due (срок), to (дата_расчёта) и, если нужно, paid\n"
        "(оплаты: ДАТА=СУММА через «;»), penalty (неустойка), moratorium (мораторий), order\n"
        "(приказ: да) добавляет столбцы interest (проценты) и claim_price (цена_иска);\n"
        "--rates и --rate-held-to действуют на все строки.\n";
    // The ids are taken from FilingsOf, so a filing added for a court shows up in its list without
    // a change here.
    for (const TCourtKind court : {TCourtKind::General, TCourtKind::Arbitration}) {
        text += court == TCourtKind::General ? "\nITEM в суде общей юрисдикции (general):\n "
                                             : "\nITEM в арбитражном суде (arbitration):\n ";
        // The characters already on the line: one, for the space that follows the line break.
        std::size_t column = 1;
        for (const TFiling &filing : FilingsOf(court)) {
            // The id, and the one word an office writes for it where it has one
            // («claim (иск)»): a DEMAND is a word, so words of several are for --filing.
            std::string item = filing.Id;
            if (const char *word = RussianWordOfFiling(filing.Id); word && std::string_view(word).find(' ') == std::string_view::npos)
                item += std::string(" (") + word + ")";
            // Counted in QString's units and not in bytes, since a Cyrillic letter takes two bytes
            // in UTF-8 and one column on the screen. "claim (иск)" has 11 characters, 12 with the
            // space before it; its bytes would give 15.
            const std::size_t length = std::size_t(QString::fromStdString(item).size()) + 1;
            // Items are not split: one that would end past column 78 opens a new line. At column
            // 66 a length of 12 still fits, making 78; at 67 it makes 79 and moves down.
            if (column + length > 78) {
                text += "\n ";
                column = 1;
            }
            text += ' ';
            text += item;
            column += length;
        }
        text += '\n';
    }
    return text;
}
