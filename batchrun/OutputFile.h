#pragma once
// A file the console program writes (a QR code, a receipt, payment orders):
// through a save file, so that a failure leaves no half-written file and an
// older one stays; a device or a pipe (/dev/stdout, /dev/null) is written
// straight, as a save file cannot rename onto it.

#include <QFileDevice>

#include <memory>
#include <string>

class TOutputFile {
public:
    explicit TOutputFile(const std::string &name);
    ~TOutputFile();

    bool Open();
    QIODevice &Device() { return *File; }
    // Everything written put in place; false when something failed on the way.
    bool Commit();
    // «не удалось записать файл «…»: reason»
    std::string Error() const;

private:
    std::string Name;
    std::unique_ptr<QFileDevice> File;
    bool Straight = false;
};
