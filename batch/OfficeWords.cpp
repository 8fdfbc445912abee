/*
 * Turns a cell's text into a court, payer, relief, yes/no value or filing id, and builds the lists
 * of accepted words for messages. Each word table becomes a hash on first use, keyed by WordKey,
 * and the cell goes through the same WordKey, so both sides of a comparison are folded alike.
 * Exact ids are tried before that, with no conversion to QString. Filings take their own path
 * because the ids that exist depend on the court: FilingKeys holds one map for each. When a word
 * is not recognised, the caller's variable is left as it was.
 */
#include "batch/OfficeWords.h"

#include <QHash>

#include <initializer_list>
#include <utility>

namespace {

// The first words of each list are the ones a message offers.
constexpr std::pair<const char *, TCourtKind> CourtWords[] = {
    {"общей юрисдикции", TCourtKind::General},   {"мировой судья", TCourtKind::General},
    {"мировой", TCourtKind::General},            {"районный", TCourtKind::General},
    {"арбитражный", TCourtKind::Arbitration},    {"суд общей юрисдикции", TCourtKind::General},
    {"мировой суд", TCourtKind::General},        {"мировые судьи", TCourtKind::General},
    {"судебный участок", TCourtKind::General},   {"районный суд", TCourtKind::General},
    {"городской", TCourtKind::General},          {"городской суд", TCourtKind::General},
    {"районный (городской) суд", TCourtKind::General}, {"общий", TCourtKind::General},
    {"арбитражный суд", TCourtKind::Arbitration}, {"арбитраж", TCourtKind::Arbitration},
};
// Counts from the top of the table, so the order there decides what a message shows. The fifth
// entry is «арбитражный»: with 4 the message would offer no word for arbitration.
constexpr std::size_t CourtWordsOffered = 5;

constexpr std::pair<const char *, TPayerKind> PayerWords[] = {
    {"физическое лицо", TPayerKind::Individual},   {"физлицо", TPayerKind::Individual},
    {"ИП", TPayerKind::Individual},                {"организация", TPayerKind::Organisation},
    {"юрлицо", TPayerKind::Organisation},          {"юридическое лицо", TPayerKind::Organisation},
    {"физ лицо", TPayerKind::Individual},          {"гражданин", TPayerKind::Individual},
    {"индивидуальный предприниматель", TPayerKind::Individual},
    {"юр лицо", TPayerKind::Organisation},         {"organization", TPayerKind::Organisation},
};
// The first six entries give three words for each payer kind; a word inserted above them pushes
// «юридическое лицо» out of the message.
constexpr std::size_t PayerWordsOffered = 6;

// An empty cell matches nothing here and is not the same as «нет»: ReadReliefWord returns false
// for it and the caller decides. The hyphen can stand as a word because WordKey drops dots but
// keeps other punctuation.
constexpr std::pair<const char *, TReliefKind> ReliefWords[] = {
    {"нет", TReliefKind::None},
    {"потребитель", TReliefKind::Consumer},
    {"инвалид", TReliefKind::Disabled},
    {"без льготы", TReliefKind::None},
    {"-", TReliefKind::None},
    {"защита прав потребителей", TReliefKind::Consumer},
    {"права потребителей", TReliefKind::Consumer},
    {"инвалидность", TReliefKind::Disabled},
    {"инвалид i группы", TReliefKind::Disabled},
    {"инвалид ii группы", TReliefKind::Disabled},
    {"инвалид 1 группы", TReliefKind::Disabled},
    {"инвалид 2 группы", TReliefKind::Disabled},
    {"общественная организация инвалидов", TReliefKind::Disabled},
};
constexpr std::size_t ReliefWordsOffered = 3;

// «+» means yes, but «-» is not a word of this table, though ReliefWords takes it for no relief.
constexpr std::pair<const char *, bool> YesNoWords[] = {
    {"да", true},   {"нет", false},   {"yes", true}, {"no", false},   {"true", true},
    {"false", false}, {"1", true},    {"0", false},  {"истина", true}, {"ложь", false},
    {"+", true},
};
constexpr std::size_t YesNoWordsOffered = 2;

// Russian words of filings, by id; in arbitration and in general courts alike,
// where the court has the filing. The first word of each is the one shown.
struct TFilingWords {
    // Compared with the ids of the filing table through FindFiling; an entry whose id a court
    // lacks adds no words to that court's map.
    const char *Id;
    // The list points at its array without owning it. The array lives as long as the
    // namespace-scope table below; a TFilingWords returned from a function would be left with a
    // dangling one.
    std::initializer_list<const char *> Words;
};

// Within one court two filings must not share a word: the later entry would silently take it over
// in the map. No list may be empty, since RussianWordOfFiling reads its first word unchecked.
const TFilingWords FilingWords[] = {
    {"claim", {"иск", "исковое заявление", "имущественный иск", "имущественное", "цена иска"}},
    {"order", {"приказ", "судебный приказ", "заявление о выдаче судебного приказа", "заявление о вынесении судебного приказа"}},
    {"non-property", {"неимущественное", "неимущественный иск", "неимущественный", "иск неимущественного характера"}},
    {"divorce", {"развод", "расторжение брака"}},
    {"special", {"особое производство"}},
    {"set-aside-award", {"отмена решения третейского суда"}},
    {"duplicate-writ", {"дубликат", "дубликат исполнительного листа"}},
    {"new-circumstances", {"пересмотр", "новые обстоятельства", "вновь открывшиеся обстоятельства"}},
    {"alimony", {"алименты"}},
    {"appeal", {"апелляция", "апелляционная жалоба", "частная жалоба"}},
    {"cassation", {"кассация", "кассационная жалоба"}},
    {"supreme", {"верховный суд", "жалоба в верховный суд", "надзорная жалоба"}},
    {"contract", {"договор", "спор о договоре"}},
    {"bankruptcy", {"банкротство", "заявление о банкротстве"}},
    {"bankruptcy-dispute", {"спор в банкротстве", "обособленный спор"}},
    {"legal-fact", {"юридический факт", "установление факта"}},
    {"third-party", {"третье лицо"}},
    {"succession", {"правопреемство"}},
    {"award-writ", {"исполнение решения третейского суда"}},
    {"interim", {"обеспечительные меры", "обеспечение иска"}},
    {"reasonable-time", {"разумный срок"}},
};

// Keys are folded here so that lookups need to fold the cell alone. Insertion replaces, so of two
// words with the same key the lower one in the table wins.
template <class T, std::size_t N>
QHash<QString, T> KeysOf(const std::pair<const char *, T> (&words)[N])
{
    QHash<QString, T> keys;
    for (const auto &[word, value] : words)
        keys.insert(WordKey(QString::fromUtf8(word)), value);
    return keys;
}

template <class T, std::size_t N>
bool Look(std::string_view utf8, const std::pair<const char *, T> (&words)[N], const QHash<QString, T> &keys,
          std::initializer_list<std::pair<std::string_view, T>> ids, T &value)
{
    // Ids are matched byte for byte, letter case included; the folding below applies to the
    // table's words.
    for (const auto &[id, meaning] : ids)
        if (utf8 == id) {
            value = meaning;
            return true;
        }
    // The size is passed because a string_view need not end in a zero byte.
    const auto found = keys.constFind(WordKey(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))));
    if (found == keys.constEnd())
        return false;
    value = *found;
    return true;
}

// Quotes the first `offered` words, then adds the ids if there are any: the yes/no table with 2
// and no ids gives "«да», «нет»". The bound by N keeps a count larger than the table from reading
// past it.
template <class T, std::size_t N>
std::string Hint(const std::pair<const char *, T> (&words)[N], std::size_t offered, std::string_view ids)
{
    std::string hint;
    for (std::size_t i = 0; i < offered && i < N; ++i)
        hint += (hint.empty() ? "«" : ", «") + std::string(words[i].first) + "»";
    if (!ids.empty())
        hint += " или " + std::string(ids);
    return hint;
}

// The values are the filing table's own Id pointers, not copies, so those strings must live as
// long as the program.
struct TFilingKeys {
    QHash<QString, const char *> General, Arbitration;
};

// Built on the first call and shared afterwards; initialisation of a local static is thread-safe,
// and the maps are not changed later.
const TFilingKeys &FilingKeys()
{
    static const TFilingKeys keys = [] {
        TFilingKeys made;
        for (const TCourtKind court : {TCourtKind::General, TCourtKind::Arbitration}) {
            QHash<QString, const char *> &map = court == TCourtKind::General ? made.General : made.Arbitration;
            for (const TFiling &filing : FilingsOf(court)) {
                // The id goes in folded as well, so one typed in another letter case is still
                // found.
                map.insert(WordKey(QString::fromLatin1(filing.Id)), filing.Id);
                map.insert(WordKey(QString::fromUtf8(filing.Description)), filing.Id);
            }
            // Added after ids and descriptions, so a Russian word replaces one of those with the
            // same key.
            for (const TFilingWords &words : FilingWords)
                if (const TFiling *filing = FindFiling(court, words.Id))
                    for (const char *word : words.Words)
                        map.insert(WordKey(QString::fromUtf8(word)), filing->Id);
        }
        return made;
    }();
    return keys;
}

} // namespace

// Dots vanish without leaving a space: «Физ.лицо» becomes «физлицо» and «Физ. лицо» becomes «физ
// лицо», which is why PayerWords lists both. Changing the folding changes which cells match in the
// tables and which header names match in templates and batch options.
QString WordKey(QStringView text)
{
    QString key;
    key.reserve(text.size());
    bool space = false;
    for (const QChar c : text) {
        if (c == u'.')
            continue;
        if (c.isSpace()) {
            // A space is only remembered here and written before the next kept character, so runs
            // shrink to one and spaces at either end are dropped.
            space = !key.isEmpty();
            continue;
        }
        if (space)
            key += u' ';
        space = false;
        key += c == u'ё' || c == u'Ё' ? u'е' : c.toLower();
    }
    return key;
}

bool ReadCourtWord(std::string_view utf8, TCourtKind &court)
{
    static const QHash<QString, TCourtKind> keys = KeysOf(CourtWords);
    return Look<TCourtKind>(utf8, CourtWords, keys,
                            {{"general", TCourtKind::General}, {"arbitration", TCourtKind::Arbitration}}, court);
}

bool ReadPayerWord(std::string_view utf8, TPayerKind &payer)
{
    static const QHash<QString, TPayerKind> keys = KeysOf(PayerWords);
    return Look<TPayerKind>(utf8, PayerWords, keys,
                            {{"individual", TPayerKind::Individual}, {"organisation", TPayerKind::Organisation}}, payer);
}

// No relief has no id of its own; it is read through the table's words alone.
bool ReadReliefWord(std::string_view utf8, TReliefKind &relief)
{
    static const QHash<QString, TReliefKind> keys = KeysOf(ReliefWords);
    return Look<TReliefKind>(utf8, ReliefWords, keys,
                             {{"consumer", TReliefKind::Consumer}, {"disabled", TReliefKind::Disabled}}, relief);
}

bool ReadYesNoWord(std::string_view utf8, bool &yes)
{
    static const QHash<QString, bool> keys = KeysOf(YesNoWords);
    return Look<bool>(utf8, YesNoWords, keys, {}, yes);
}

// An id the court knows returns at once, without building the maps. The pointer returned belongs
// to the filing table, not to `utf8`, so it stays valid after the cell is gone.
const char *FilingIdOfWord(TCourtKind court, std::string_view utf8)
{
    if (const TFiling *filing = FindFiling(court, utf8))
        return filing->Id;
    const TFilingKeys &keys = FilingKeys();
    const QHash<QString, const char *> &map = court == TCourtKind::General ? keys.General : keys.Arbitration;
    return map.value(WordKey(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))), nullptr);
}

// Takes the exact id and no court, so it may give a word for a filing that a particular court does
// not have.
const char *RussianWordOfFiling(std::string_view id)
{
    for (const TFilingWords &words : FilingWords)
        if (id == words.Id)
            return *words.Words.begin();
    return nullptr;
}

std::string CourtWordsHint()
{
    return Hint(CourtWords, CourtWordsOffered, "general, arbitration");
}

std::string PayerWordsHint()
{
    return Hint(PayerWords, PayerWordsOffered, "individual, organisation");
}

std::string ReliefWordsHint()
{
    return Hint(ReliefWords, ReliefWordsOffered, "consumer, disabled");
}

std::string YesNoWordsHint()
{
    return Hint(YesNoWords, YesNoWordsOffered, {});
}

// This text is fixed, not built from FilingWords: if the first word of claim, order or
// non-property changes there, change it here too.
std::string FilingWordsHint()
{
    return "«иск», «приказ», «неимущественное», другое слово из gosposhlina-duty --help или ITEM из --list";
}
