#pragma once
// A payment purpose written once for a whole batch, with the row's own cells
// in it: «Госпошлина за заявление о выдаче судебного приказа о взыскании
// задолженности с {Должник}, л/с {Лицевой счёт}». A name in braces is a
// column of the header, in any letter case; «{{» and «}}» are braces
// themselves. The court matches a payment to its application by these words,
// so a purpose the QR code cannot hold whole is the row's fault, never cut.

#include <QString>

#include <cstddef>
#include <vector>

class TPurposeTemplate {
public:
    TPurposeTemplate() = default;
    // False with a Russian message when the braces do not pair or the text is
    // already longer than a QR code's purpose may be.
    bool Parse(const QString &text, QString &error);
    // Each name in braces found in the header; false with the names missing.
    bool Bind(const std::vector<QString> &header, QString &error);

    bool Empty() const { return Parts.empty(); }
    // The purpose of a row: the cells by column (missing ones empty), each made one line.
    QString Fill(const std::vector<QString> &cells) const;
    std::vector<std::size_t> Columns() const;

private:
    struct TPart {
        QString Text;               // a run of words, or the name of a column
        bool Placeholder = false;
        std::size_t Column = 0;     // after Bind
    };
    std::vector<TPart> Parts;
};

// The purpose a QR code's Purpose field holds at most (ГОСТ Р 56042-2014).
int PurposeLimit();
// Empty when the purpose fits, else the row's message naming its length.
QString PurposeTooLong(const QString &purpose);
