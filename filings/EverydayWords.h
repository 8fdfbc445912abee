#pragma once
// What people type when they look for a filing («раздел имущества», «долг»,
// «моральный вред») and which filings each phrase points at, by their ids in
// fees/FilingTable.h. The search adds a filing's phrases to its own words, so
// every word of a phrase finds it.

#include "fees/FilingTable.h"

#include <QString>

#include <span>

struct TEverydayWords {
    const char *Phrase; // UTF-8, lower case
    const char *Ids;    // the filings it points at, space-separated
};

std::span<const TEverydayWords> EverydayWords();

// Every phrase that points at the filing, space-separated.
QString EverydayWordsOf(const TFiling &filing);
