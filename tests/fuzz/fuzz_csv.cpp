// Any bytes as a CSV file of the console program's batch, the first byte choosing
// what the command line says of it (separator, encoding, or nothing: the guess).
// Nothing may crash or hang. Every record read, written again in the file's
// dialect and read back, must come back the same, with sound quotes, the same
// byte order mark and line end. The whole batch must end with an exit code it
// knows; when it answers, its answer must read back as whole rows, one more
// than it counted, each with at least the header's fields and the two it adds; when it
// refuses at the start, it must have written nothing.
#include "FuzzCheck.h"

#include "batchrun/CsvBatch.h"
#include "batchrun/CsvReader.h"
#include "batchrun/CsvSeparatorGuess.h"
#include "batchrun/CsvWriter.h"
#include "batchrun/InputEncoding.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using TRecords = std::vector<std::vector<std::string>>;

struct TRead {
    TByteOrderMark Mark = TByteOrderMark::None;
    TRecords Records;
    std::string LineEnd;
    bool Malformed = false;
};

TRead ReadAll(std::string_view bytes, const TCsvOptions &options, char *separator)
{
    TRead read;
    TCsvReader reader(bytes, ',');
    read.Mark = reader.ReadByteOrderMark();
    if (!*separator) {
        TInputEncoding encoding(options.Encoding);
        if (read.Mark == TByteOrderMark::Utf8)
            encoding.TakeByteOrderMark();
        *separator = options.Separator ? *options.Separator : GuessSeparator(reader.Ahead(), encoding).Separator;
    }
    reader.SetSeparator(*separator);
    std::vector<std::string> fields;
    while (reader.Next(fields)) {
        read.Records.push_back(fields);
        read.Malformed = read.Malformed || reader.Malformed();
        // Each record takes at least one byte of the input.
        FUZZ_CHECK(read.Records.size() <= bytes.size(), "more records than bytes");
    }
    read.LineEnd = reader.LineEnd();
    return read;
}

// What was written to a memory stream, once it is closed.
struct TMemoryOutput {
    char *Data = nullptr;
    std::size_t Size = 0;
    std::FILE *File = open_memstream(&Data, &Size);
    std::string_view Close()
    {
        std::fclose(File);
        return std::string_view(Data, Size);
    }
    ~TMemoryOutput() { std::free(Data); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    TCsvOptions options;
    const char separators[] = {0, ',', ';', '\t'};
    if (const char given = separators[data[0] & 3])
        options.Separator = given;
    if ((data[0] >> 2 & 3) == 1)
        options.Encoding = TCsvEncoding::Utf8;
    else if ((data[0] >> 2 & 3) == 2)
        options.Encoding = TCsvEncoding::Windows1251;
    const std::string_view file(reinterpret_cast<const char *>(data) + 1, size - 1);

    // Read, written again, read back.
    char separator = 0;
    const TRead first = ReadAll(file, options, &separator);
    TMemoryOutput rewritten;
    {
        TCsvWriter writer(rewritten.File, separator, first.LineEnd.c_str(), TCsvEncoding::Utf8);
        if (first.Mark == TByteOrderMark::Utf8)
            writer.Raw("\xEF\xBB\xBF");
        for (const std::vector<std::string> &record : first.Records) {
            for (const std::string &field : record)
                writer.Field(field);
            writer.EndRecord();
        }
        FUZZ_CHECK(writer.Flush(), "the memory stream refused the bytes");
    }
    const std::string_view again = rewritten.Close();
    const TRead second = ReadAll(again, options, &separator);
    FUZZ_CHECK(!second.Malformed, "a written record reads back with broken quotes");
    FUZZ_CHECK(second.Mark == (first.Mark == TByteOrderMark::Utf8 ? TByteOrderMark::Utf8 : TByteOrderMark::None),
               "the byte order mark changed");
    FUZZ_CHECK(second.Records == first.Records, "%zu records read, %zu read back", first.Records.size(),
               second.Records.size());
    FUZZ_CHECK(first.Records.empty() || second.LineEnd == first.LineEnd, "the line end changed");

    // The whole batch.
    std::FILE *input = fmemopen(const_cast<char *>(file.data()), file.size(), "r");
    if (!input)
        return 0; // an empty file: glibc opens none
    TMemoryOutput answer;
    const TBatchResult result = RunCsvBatch(input, answer.File, options);
    std::fclose(input);
    const std::string_view out = answer.Close();
    FUZZ_CHECK(result.ExitCode >= 0 && result.ExitCode <= 2, "exit code %d", result.ExitCode);
    if (result.ExitCode == 2) {
        FUZZ_CHECK(!result.Fatal.empty(), "refused without a word");
        const bool atStart = result.Fatal.rfind("строка ", 0) != 0 || result.Fatal.rfind("строка 1:", 0) == 0;
        FUZZ_CHECK(!atStart || out.empty(), "refused at the start (%s) but wrote %zu bytes", result.Fatal.c_str(),
                   out.size());
        return 0;
    }
    FUZZ_CHECK(result.Fatal.empty(), "a message without a refusal");
    FUZZ_CHECK((result.ExitCode == 1) == (result.Errors > 0), "exit %d with %ld errors", result.ExitCode, result.Errors);
    char answerSeparator = separator;
    const TRead answered = ReadAll(out, TCsvOptions{separator, std::nullopt}, &answerSeparator);
    FUZZ_CHECK(!answered.Malformed, "the answer has broken quotes");
    FUZZ_CHECK(answered.Records.size() == std::size_t(result.Rows) + 1, "%zu records answer %ld rows",
               answered.Records.size(), result.Rows);
    // A short row is filled up to the header; a long one keeps its own fields.
    const std::size_t width = answered.Records.front().size();
    for (const std::vector<std::string> &record : answered.Records)
        FUZZ_CHECK(record.size() >= width, "a row of %zu fields under a header of %zu", record.size(), width);
    return 0;
}
