/*
 * Settles a file's encoding from its records and explains why a record was refused. Accept()
 * leaves the encoding open while the records are plain ASCII, fixes it on the first one that is
 * not, and from then on tests each record against it. Refusal() builds its message from what
 * Accept() left behind, so it belongs right after a false return.
 */
#include "batchrun/InputEncoding.h"

namespace {

bool AllTextIn(TCsvEncoding encoding, const std::vector<std::string> &fields)
{
    for (const std::string &field : fields)
        if (!IsTextIn(encoding, field))
            return false;
    return true;
}

} // namespace

bool TInputEncoding::Accept(const std::vector<std::string> &fields, long line)
{
    if (!Encoding) {
        bool plain = true;
        for (const std::string &field : fields)
            plain = plain && IsPlainAscii(field);
        if (plain)
            return true;
        // Windows-1251 is taken here untested; the check below still refuses the record if it is
        // not text in that either.
        Encoding = AllTextIn(TCsvEncoding::Utf8, fields) ? TCsvEncoding::Utf8 : TCsvEncoding::Windows1251;
        DecidedOn = line;
    }
    if (AllTextIn(*Encoding, fields))
        return true;
    NulByte = false;
    for (const std::string &field : fields)
        NulByte = NulByte || field.find('\0') != std::string::npos;
    return false;
}

std::string TInputEncoding::Refusal(long line) const
{
    std::string text = "строка " + std::to_string(line) + ": ";
    if (NulByte)
        return text + "нулевой байт: это не текст CSV (файл в UTF-16? сохраните его как CSV в UTF-8 или windows-1251)";
    // The deciding record itself was refused: it had failed as UTF-8 and then failed as
    // windows-1251.
    if (DecidedOn == line)
        return text + "байты ни в кодировке utf-8, ни в windows-1251";
    text += "байты не в кодировке " + std::string(EncodingName(*Encoding));
    if (Given)
        text += ", указанной в --csv-encoding";
    else if (Marked)
        text += ", которую объявляет метка в начале файла";
    else if (Settled)
        text += ", выбранной по первым строкам из одних латинских букв";
    else if (DecidedOn > 0)
        text += ", которую показала строка " + std::to_string(DecidedOn);
    if (!Given)
        text += std::string("; если файл весь в одной кодировке, укажите её: --csv-encoding ")
                + EncodingName(*Encoding == TCsvEncoding::Utf8 ? TCsvEncoding::Windows1251 : TCsvEncoding::Utf8);
    return text;
}
