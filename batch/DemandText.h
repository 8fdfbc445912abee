#pragma once
// A demand as the command line writes it: ITEM, ITEM=AMOUNT,
// bankruptcy-dispute:ITEM[=AMOUNT], alimony:both. Whether the item exists and
// takes what came with it is the rules' answer, not this parser's.

#include "fees/Statement.h"

#include <string_view>
#include <vector>

TDemand ParseDemand(std::string_view text);
// DEMANDs separated by spaces or tabs, as a CSV cell holds them. A word that
// begins with a digit continues the amount before it ("claim=1 250 000"), and
// so does the rouble after it ("claim=45 000,00 руб.").
void ParseDemandList(std::string_view text, std::vector<TDemand> &demands);
