#include "cli/CommandLine.h"

#include "cli/DemandText.h"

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
    bool list = false, csv = false, help = false, refund = false;
    bool courtGiven = false, payerGiven = false, reliefGiven = false, stageGiven = false;
    bool separatorGiven = false, encodingGiven = false;
    std::vector<std::string> words; // demands, or the amount paid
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
                                || arg == "--csv-separator" || arg == "--csv-encoding";
        if (takesValue && !hasValue) {
            if (i + 1 >= arguments.size())
                return fail("у параметра " + std::string(arg) + " нет значения");
            value = arguments[++i];
        } else if (!takesValue && hasValue) {
            return fail("параметр " + std::string(arg) + " не принимает значения");
        }
        if (arg == "--court") {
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
    if (list + csv + refund > 1)
        return fail("--list, --csv и refund не сочетаются");
    if ((separatorGiven || encodingGiven) && !csv)
        return fail(std::string(separatorGiven ? "--csv-separator" : "--csv-encoding") + " бывает только у --csv");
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
            return fail("у --csv есть только --csv-separator и --csv-encoding: суд, плательщик и требования "
                        "берутся из столбцов");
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
        "                   < in.csv > out.csv\n"
        "\n"
        "DEMAND: ITEM, ITEM=СУММА, bankruptcy-dispute:ITEM[=СУММА], alimony:both;\n"
        "сумма: цифры, не более одного разделителя «.» или «,», пробелы между разрядами.\n"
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
        "обрывается на целой строке перед ошибкой.\n";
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
