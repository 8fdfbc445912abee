#pragma once
// The modules of a payment QR code: the text's UTF-8 bytes in 8-bit mode at
// error-correction level M, encoded by libqrencode. The quiet zone is the
// drawing's business, not the matrix's.

#include <string_view>
#include <vector>

struct TQrMatrix {
    int Version = 0; // 1..40; 0 when the text did not fit one symbol
    int Size = 0;    // modules per side
    std::vector<unsigned char> Modules; // Size × Size, row after row; 1 is dark

    bool Empty() const { return Size == 0; }
    bool Dark(int x, int y) const { return Modules[std::size_t(y) * std::size_t(Size) + std::size_t(x)] != 0; }
};

// The modules of the smallest symbol that holds the bytes; an empty matrix
// when they are more than a version 40 symbol at level M takes.
TQrMatrix MakeQrMatrix(std::string_view utf8);
