#pragma once
// Text files the person brings (a court's requisites, a payer's block, a CSV
// batch) come from web pages, PDFs and spreadsheets: UTF-8 with or without a
// BOM, or windows-1251 from a Russian Windows. Bytes that are not valid UTF-8
// are read as windows-1251, which has a character for nearly every byte.
// The bank-client exchange text is written back in windows-1251.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

enum class TTextEncoding {
    Utf8,
    Utf8WithBom,
    Windows1251,
};

struct TDecodedText {
    QString Text;
    TTextEncoding Encoding = TTextEncoding::Utf8;
};

TDecodedText DecodeText(QByteArrayView bytes);

// windows-1251 bytes of `text`. A character the code page lacks becomes "?";
// `lost`, when given, receives each such character once, in order met.
QByteArray EncodeWindows1251(QStringView text, QString *lost = nullptr);
