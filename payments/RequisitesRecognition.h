#pragma once
// Recognises payment requisites in text pasted from a court's web page, a PDF
// or a letter: by label («ИНН», «р/с», «кор./сч.», «Банк получателя», …, with
// or without colons, «№», on one line or several) and by shape (an unlabelled
// 20-digit 03… is a treasury account, 40102… the single treasury account, a
// 9-digit 0… a БИК). The same recogniser reads a payer's block. When two
// different values fit one field, both are reported and none is chosen.

#include "payments/Requisites.h"

#include <QString>
#include <QStringList>

#include <vector>

struct TRequisiteAmbiguity {
    TRequisiteField Field;
    QStringList Written; // each candidate as written, in the order met
};

struct TRecognisedRequisites {
    TRequisites Requisites; // fields with one candidate (an ambiguous field stays empty)
    std::vector<TRequisiteAmbiguity> Ambiguities;
    QStringList Unrecognised; // numbers of a requisite's shape that fit no field, as written
};

TRecognisedRequisites RecogniseRequisites(const QString &text, TRequisitesKind kind);
