// Any double, and any x87 extended value, through every route of the
// two-decimal display, against the rule spelt out on the C library's conversion.
#include "FuzzCheck.h"
#include "FloatFormatReference.h"

#include <cstdint>
#include <cstring>

#if LDBL_MANT_DIG != 64
#error "the reference needs the x87 long double"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace FloatFormatReference;
    if (size >= sizeof(double)) {
        double d;
        std::memcpy(&d, data, sizeof d);
        const QByteArray differs = CheckAllRoutes(d);
        FUZZ_CHECK(differs.isEmpty(), "double %s", differs.constData());
    }
    if (size >= 10) {
        // The ten bytes of an x87 value, its explicit integer bit made to agree
        // with the exponent: the unnormal encodings no arithmetic produces are
        // invalid operands, not values.
        std::uint8_t bytes[16] = {};
        std::memcpy(bytes, data, 10);
        const bool biased = (bytes[8] | (bytes[9] & 0x7F)) != 0;
        bytes[7] = std::uint8_t(biased ? bytes[7] | 0x80 : bytes[7] & 0x7F);
        long double e;
        std::memcpy(&e, bytes, sizeof e);
        const QByteArray differs = CheckAllRoutes(e);
        FUZZ_CHECK(differs.isEmpty(), "extended %s", differs.constData());
    }
    return 0;
}
