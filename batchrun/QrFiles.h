#pragma once
// One PNG of the payment QR code per computed row of a batch, in a folder:
// named by the row's number in the batch (from 1) or by a cell of the row
// (--qr-name), made a file name on any system; two rows of one name get «-2»,
// «-3» after it rather than one overwriting the other.

#include <set>
#include <string>

class TQrFiles {
public:
    explicit TQrFiles(std::string folder);

    // The folder made when it is not there; false with a Russian message.
    bool Open(std::string &error);
    // The code of `qrText` (UTF-8) as `name`.png; empty, or what went wrong.
    std::string Write(std::string name, long row, const std::string &qrText);
    long Written() const { return Count; }

    // A cell as a file name: no separators of folders, no characters Windows
    // refuses, no leading dot, at most 100 characters; empty when nothing is left.
    static std::string FileNameOf(const std::string &utf8);

private:
    std::string Folder;
    std::set<std::string> Used;
    long Count = 0;
};
