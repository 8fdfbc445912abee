#include "cli/CommandLine.h"

#include "cli/DemandText.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

bool ReadStage(std::string_view text, TRefundStage &stage)
{
    for (const TRefundRule &rule : RefundRules())
        if (text == rule.Id) {
            stage = rule.Stage;
            return true;
        }
    return false;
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

std::string Quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

bool ReadOrderNumber(std::string_view text, long long &number)
{
    if (text.empty() || text.size() > 15
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    number = std::stoll(std::string(text));
    return number > 0;
}

bool IsCalendarDate(std::string_view text)
{
    return text.size() == 10
           && QDate::fromString(QString::fromUtf8(text.data(), qsizetype(text.size())), QStringLiteral("dd.MM.yyyy"))
                  .isValid();
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size()
           && std::equal(suffix.begin(), suffix.end(), text.end() - std::ptrdiff_t(suffix.size()),
                         [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : b); });
}

// The options of a payment; each may be given once.
constexpr std::string_view PaymentValueOptions[] = {
    "--payee", "--payer-name", "--payer-inn", "--payer-address", "--purpose", "--qr", "--receipt",
    "--payer-requisites", "--1c", "--number", "--date"};

bool IsPaymentOption(std::string_view arg)
{
    return std::find(std::begin(PaymentValueOptions), std::end(PaymentValueOptions), arg) != std::end(PaymentValueOptions);
}

std::string ReadPaymentOption(std::string_view arg, std::string_view value, TPaymentOptions &options)
{
    if (value.empty())
        return "у параметра " + std::string(arg) + " пустое значение";
    if (arg == "--payee") {
        options.PayeeFile = value;
    } else if (arg == "--payer-name") {
        options.PayerName = std::string(value);
    } else if (arg == "--payer-inn") {
        options.PayerInn = std::string(value);
    } else if (arg == "--payer-address") {
        options.PayerAddress = std::string(value);
    } else if (arg == "--purpose") {
        options.Purpose = std::string(value);
    } else if (arg == "--qr") {
        if (!EndsWithIgnoringCase(value, ".png") && !EndsWithIgnoringCase(value, ".svg"))
            return "файл QR-кода " + Quoted(value) + ": нужно имя с окончанием .png или .svg";
        options.QrFile = value;
    } else if (arg == "--receipt") {
        options.ReceiptFile = value;
    } else if (arg == "--payer-requisites") {
        options.PayerRequisitesFile = value;
    } else if (arg == "--1c") {
        options.OrdersFile = value;
    } else if (arg == "--number") {
        if (!ReadOrderNumber(value, options.FirstNumber))
            return "номер платёжного поручения " + Quoted(value) + ": нужно целое число от 1";
    } else if (arg == "--date") {
        if (!IsCalendarDate(value))
            return "дата " + Quoted(value) + ": нужна дата ДД.ММ.ГГГГ";
        options.Date = std::string(value);
    }
    return {};
}

// What a payment's options need of each other, and which belong to the command.
std::string CheckPaymentOptions(const std::vector<std::string_view> &given, const TPaymentOptions &options, bool pay)
{
    const bool stdinFiles[] = {options.PayeeFile == "-", options.PayerRequisitesFile == "-"};
    auto has = [&given](std::string_view option) { return std::find(given.begin(), given.end(), option) != given.end(); };
    if (!pay)
        for (const std::string_view option : given)
            if (option == "--payer-name" || option == "--payer-inn" || option == "--payer-address" || option == "--purpose"
                || option == "--qr" || option == "--receipt" || option == "--date")
                return "у --csv нет параметра " + std::string(option)
                       + ": назначение и плательщик берутся из столбцов purpose, payer_name, payer_inn, payer_address";
    if (pay && !has("--payee"))
        return "у pay нужны реквизиты получателя: --payee FILE";
    if (!pay && !has("--payee") && !given.empty())
        return "у --csv параметр " + std::string(given.front()) + " бывает только вместе с --payee";
    if (!pay && (stdinFiles[0] || stdinFiles[1]))
        return "у --csv стандартный ввод занят файлом CSV: реквизиты указываются файлом, не «-»";
    if (has("--payer-requisites") != has("--1c"))
        return "--payer-requisites и --1c указываются вместе: платёжные поручения пишутся с реквизитами плательщика";
    for (const std::string_view option : {"--number", "--date"})
        if (has(option) && !has("--1c"))
            return "параметр " + std::string(option) + " бывает только вместе с --1c";
    return {};
}

} // namespace

bool ReadCourt(std::string_view text, TCourtKind &court)
{
    return ReadWord<TCourtKind>(text, {{"general", TCourtKind::General}, {"arbitration", TCourtKind::Arbitration}},
                                court);
}

bool ReadPayer(std::string_view text, TPayerKind &payer)
{
    return ReadWord<TPayerKind>(
        text, {{"individual", TPayerKind::Individual}, {"organisation", TPayerKind::Organisation}}, payer);
}

bool ReadRelief(std::string_view text, TReliefKind &relief)
{
    return ReadWord<TReliefKind>(text, {{"consumer", TReliefKind::Consumer}, {"disabled", TReliefKind::Disabled}},
                                 relief);
}

TCommand ReadCommandLine(const std::vector<std::string> &arguments)
{
    TCommand command;
    bool list = false, csv = false, help = false, refund = false, requisites = false, pay = false;
    bool courtGiven = false, payerGiven = false, reliefGiven = false, stageGiven = false;
    bool separatorGiven = false, encodingGiven = false;
    std::vector<std::string> words; // demands, the amount paid, a file or a sum
    std::vector<std::string_view> paymentGiven;
    auto fail = [&command](std::string message) {
        command.Error = std::move(message);
        return command;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view arg = arguments[i];
        std::string_view value;
        bool hasValue = false;
        if (arg.substr(0, 2) == "--") {
            if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
                value = arg.substr(equals + 1);
                arg = arg.substr(0, equals);
                hasValue = true;
            }
        }
        const bool takesValue = arg == "--court" || arg == "--payer" || arg == "--relief" || arg == "--stage"
                                || arg == "--csv-separator" || arg == "--csv-encoding" || IsPaymentOption(arg);
        if (takesValue && !hasValue) {
            if (i + 1 >= arguments.size())
                return fail("у параметра " + std::string(arg) + " нет значения");
            value = arguments[++i];
        } else if (!takesValue && hasValue) {
            return fail("параметр " + std::string(arg) + " не принимает значения");
        }
        if (IsPaymentOption(arg)) {
            if (std::find(paymentGiven.begin(), paymentGiven.end(), arg) != paymentGiven.end())
                return fail("параметр " + std::string(arg) + " указан дважды");
            paymentGiven.push_back(arg);
            if (std::string problem = ReadPaymentOption(arg, value, command.Payment); !problem.empty())
                return fail(std::move(problem));
        } else if (arg == "--court") {
            if (courtGiven || !ReadCourt(value, command.Statement.Court))
                return fail(courtGiven ? "суд указан дважды" : "неизвестный суд " + Quoted(value) + ": general или arbitration");
            courtGiven = true;
        } else if (arg == "--payer") {
            if (payerGiven || !ReadPayer(value, command.Statement.Payer))
                return fail(payerGiven ? "плательщик указан дважды"
                                       : "неизвестный плательщик " + Quoted(value) + ": individual или organisation");
            payerGiven = true;
        } else if (arg == "--relief") {
            if (reliefGiven || !ReadRelief(value, command.Statement.Relief))
                return fail(reliefGiven ? "льгота указана дважды" : "неизвестная льгота " + Quoted(value) + ": consumer или disabled");
            reliefGiven = true;
        } else if (arg == "--stage") {
            if (stageGiven || !ReadStage(value, command.Stage))
                return fail(stageGiven ? "стадия указана дважды"
                                       : "неизвестная стадия " + Quoted(value) + ": first, appeal или cassation");
            stageGiven = true;
        } else if (arg == "--csv-separator") {
            char separator;
            if (separatorGiven || !ReadCsvSeparator(value, separator))
                return fail(separatorGiven ? "разделитель указан дважды"
                                           : "неизвестный разделитель " + Quoted(value) + ": \",\", \";\" или tab");
            command.Csv.Separator = separator;
            separatorGiven = true;
        } else if (arg == "--csv-encoding") {
            TCsvEncoding encoding;
            if (encodingGiven || !ReadCsvEncoding(value, encoding))
                return fail(encodingGiven ? "кодировка указана дважды"
                                          : "неизвестная кодировка " + Quoted(value) + ": utf-8 или windows-1251");
            command.Csv.Encoding = encoding;
            encodingGiven = true;
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--csv") {
            csv = true;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "refund" && i == 0) {
            refund = true;
        } else if (arg == "requisites" && i == 0) {
            requisites = true;
        } else if (arg == "pay" && i == 0) {
            pay = true;
        } else if (arg.size() > 1 && arg.front() == '-' && !(arg[1] >= '0' && arg[1] <= '9')) {
            return fail("неизвестный параметр " + Quoted(arg));
        } else {
            words.emplace_back(arg);
        }
    }
    if (help) {
        command.Kind = TCommandKind::Help;
        return command;
    }
    if (list + csv + refund + requisites + pay > 1)
        return fail("--list, --csv, refund, requisites и pay не сочетаются");
    if ((separatorGiven || encodingGiven) && !csv)
        return fail(std::string(separatorGiven ? "--csv-separator" : "--csv-encoding") + " бывает только у --csv");
    if (!paymentGiven.empty() && !pay && !csv)
        return fail("параметр " + std::string(paymentGiven.front()) + " бывает только у pay и --csv");
    if (requisites) {
        command.Kind = TCommandKind::Requisites;
        if (courtGiven || payerGiven || reliefGiven || stageGiven || words.size() > 1)
            return fail("у requisites есть только имя файла с реквизитами («-» или ничего: стандартный ввод)");
        if (!words.empty())
            command.RequisitesFile = words.front();
        return command;
    }
    if (pay) {
        command.Kind = TCommandKind::Pay;
        if (courtGiven || payerGiven || reliefGiven || stageGiven)
            return fail("у pay нет параметров --court, --payer, --relief и --stage: указывается сумма к уплате");
        if (std::string problem = CheckPaymentOptions(paymentGiven, command.Payment, true); !problem.empty())
            return fail(std::move(problem));
        if (words.size() != 1)
            return fail(words.empty() ? "у pay нужна сумма к уплате в рублях" : "у pay одна сумма");
        command.Payment.Sum = words.front();
        return command;
    }
    if (refund) {
        command.Kind = TCommandKind::Refund;
        if (courtGiven || payerGiven || reliefGiven)
            return fail("у refund есть только --stage и сумма уплаченной пошлины");
        if (!stageGiven)
            return fail("у refund нужна стадия: --stage first|appeal|cassation");
        if (words.size() != 1)
            return fail(words.empty() ? "у refund нужна сумма уплаченной пошлины" : "у refund одна сумма");
        command.Paid = words.front();
        return command;
    }
    if (stageGiven)
        return fail("--stage бывает только у refund");
    if (list) {
        command.Kind = TCommandKind::List;
        if (payerGiven || reliefGiven || !words.empty())
            return fail("у --list есть только --court");
        return command;
    }
    if (csv) {
        command.Kind = TCommandKind::Csv;
        if (courtGiven || payerGiven || reliefGiven || !words.empty())
            return fail("у --csv есть только --csv-separator, --csv-encoding и реквизиты для оплаты: суд, "
                        "плательщик и требования берутся из столбцов");
        if (std::string problem = CheckPaymentOptions(paymentGiven, command.Payment, false); !problem.empty())
            return fail(std::move(problem));
        return command;
    }
    if (words.empty())
        return fail("не указано ни одного требования (справка: --help)");
    for (const std::string &word : words)
        command.Statement.Demands.push_back(ParseDemand(word));
    return command;
}

std::string UsageText()
{
    std::string text =
        "Использование:\n"
        "  gosposhlina-duty [--court general|arbitration] [--payer individual|organisation]\n"
        "                   [--relief consumer|disabled] DEMAND [DEMAND...]\n"
        "  gosposhlina-duty refund --stage first|appeal|cassation PAID\n"
        "  gosposhlina-duty --list [--court general|arbitration]\n"
        "  gosposhlina-duty --csv [--csv-separator ,|;|tab] [--csv-encoding utf-8|windows-1251]\n"
        "                   [--payee FILE [--payer-requisites FILE --1c OUT [--number N]]]\n"
        "                   < in.csv > out.csv\n"
        "  gosposhlina-duty requisites [FILE]\n"
        "  gosposhlina-duty pay --payee FILE [--payer-name NAME] [--payer-inn INN] [--payer-address TEXT]\n"
        "                   [--purpose TEXT] [--qr OUT.png|OUT.svg] [--receipt OUT.pdf]\n"
        "                   [--payer-requisites FILE --1c OUT [--number N] [--date DD.MM.YYYY]] SUM\n"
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
        "\n"
        "Оплата. Реквизиты суда в программу не встроены: их копируют со страницы суда\n"
        "в файл (UTF-8 или windows-1251; FILE «-» — стандартный ввод).\n"
        "requisites распознаёт и проверяет их и печатает по строке Ключ=Значение\n"
        "(ключи QR-кода); при ошибке — код 2 и по строке на каждую ошибку.\n"
        "pay печатает первой строкой текст QR-кода для оплаты суммы SUM (рубли, не более\n"
        "двух знаков копеек) и пишет QR-код (--qr), квитанцию на бланке для банка\n"
        "(--receipt) и платёжное поручение для клиента банка (--1c, windows-1251;\n"
        "реквизиты организации-плательщика в --payer-requisites).\n"
        "--csv с --payee добавляет столбец qr; столбцы oktmo, kbk, purpose, payer_name,\n"
        "payer_inn и payer_address задают их для своей строки. С --1c каждая строка\n"
        "с пошлиной больше нуля становится платёжным поручением, номера с --number\n"
        "(по умолчанию 1).\n"
        "Поля 101 и 106–109 по правилам с 01.04.2026 здесь не установлены: сверяйте их.\n";
    for (const TCourtKind court : {TCourtKind::General, TCourtKind::Arbitration}) {
        text += court == TCourtKind::General ? "\nITEM в суде общей юрисдикции (general):\n "
                                             : "\nITEM в арбитражном суде (arbitration):\n ";
        std::size_t column = 1;
        for (const TFiling &filing : FilingsOf(court)) {
            const std::size_t length = std::char_traits<char>::length(filing.Id) + 1;
            if (column + length > 78) {
                text += "\n ";
                column = 1;
            }
            text += ' ';
            text += filing.Id;
            column += length;
        }
        text += '\n';
    }
    return text;
}
