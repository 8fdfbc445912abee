#pragma once
// What a batch tells its caller of each row as it writes it, on the batch's
// own thread: a window counts and shows the rows, and may stop the batch
// between two of them; the console program prints the warnings.

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TBatchRowWatcher {
public:
    virtual ~TBatchRowWatcher() = default;
    // The row's cells as UTF-8 (by the header's columns), whether its duty was
    // computed, the duty, and the row's error (a payment's or a QR code's may
    // follow a computed duty). False stops the batch after this row: the
    // output then ends with it.
    virtual bool Row(const std::vector<std::string_view> &cells, bool computed, std::int64_t roubles,
                     const std::string &error)
    {
        return true;
    }
    // What decides the procedure for the row on `line` of the file (a court
    // order past its limit), beside its duty.
    virtual void Warning(long line, const QString &warning) {}
    // Whether Row wants to be told: the console program's watcher does not.
    virtual bool WatchesRows() const { return true; }
};
