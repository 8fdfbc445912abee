#include "batch/DemandText.h"

TDemand ParseDemand(std::string_view text)
{
    TDemand demand;
    const std::size_t equals = text.find('=');
    if (equals != std::string_view::npos) {
        demand.HasAmount = true;
        demand.Amount.assign(text.substr(equals + 1));
        text = text.substr(0, equals);
    }
    const std::size_t colon = text.find(':');
    demand.Item.assign(text.substr(0, colon));
    if (colon != std::string_view::npos) {
        const std::string_view qualifier = text.substr(colon + 1);
        if (demand.Item == "alimony" && qualifier == "both")
            demand.Both = true;
        else if (qualifier.empty())
            ; // bankruptcy-dispute: with nothing after it: the sub-item is missing
        else
            demand.SubItem.assign(qualifier);
    }
    return demand;
}

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The rouble a spreadsheet writes after a sum: «руб.», «руб», «р.», «р», «₽», any case.
bool IsRouble(std::string_view word)
{
    // Each of them begins with a byte past ASCII: a word of the console's ids is none.
    if (word.empty() || static_cast<unsigned char>(word.front()) < 0x80)
        return false;
    for (const std::string_view rouble : {"руб.", "руб", "Руб.", "Руб", "РУБ.", "РУБ", "р.", "р", "Р.", "Р", "₽"})
        if (word == rouble)
            return true;
    return false;
}

} // namespace

void ParseDemandList(std::string_view text, std::vector<TDemand> &demands)
{
    demands.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
        if (at == text.size())
            break;
        std::size_t end = at;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        const std::string_view token = text.substr(at, end - at);
        // No item begins with a digit, nor is one a rouble: such a word is a
        // digit group of the amount before it, or the rouble after it.
        if (!demands.empty() && demands.back().HasAmount && !demands.back().Amount.empty()
            && ((token.front() >= '0' && token.front() <= '9') || IsRouble(token))) {
            demands.back().Amount.append(" ").append(token);
        } else {
            demands.push_back(ParseDemand(token));
        }
        at = end;
    }
}
