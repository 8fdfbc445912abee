#pragma once
// The words an office writes in a register, beside the console's own ids: the
// court («мировой судья», «арбитражный»), the payer («ИП», «юрлицо»), the
// relief («потребитель», «инвалид»), the filing («иск», «приказ», or the
// description `--list` prints), «да»/«нет». Any letter case, «ё» as «е»,
// dots and runs of spaces do not matter. Cells are UTF-8; the console's ids
// are matched first as they are, so the rows of a batch in English pay
// nothing for the rest.

#include "fees/FilingTable.h"

#include <QString>

#include <string>
#include <string_view>

bool ReadCourtWord(std::string_view utf8, TCourtKind &court);
bool ReadPayerWord(std::string_view utf8, TPayerKind &payer);
// «нет», «без льготы» and «-» are no relief.
bool ReadReliefWord(std::string_view utf8, TReliefKind &relief);
bool ReadYesNoWord(std::string_view utf8, bool &yes);
// The id of the court's filing the word names; nullptr for none.
const char *FilingIdOfWord(TCourtKind court, std::string_view utf8);
// The first Russian word of a filing («иск» for claim), nullptr when it has none.
const char *RussianWordOfFiling(std::string_view id);

// What a cell of each kind may hold, for the message of a cell not read:
// «общей юрисдикции», «мировой судья», … или general, arbitration.
std::string CourtWordsHint();
std::string PayerWordsHint();
std::string ReliefWordsHint();
std::string YesNoWordsHint();
std::string FilingWordsHint();

// A word as compared: lower case, «ё» as «е», no dots, one space between words.
QString WordKey(QStringView text);
