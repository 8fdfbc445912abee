#pragma once
// Shared by the bit-exact number tests.

#include <QTest>
#include <cfloat>

// The x87 long double is the reference where the machine has it.
#if LDBL_MANT_DIG == 64
#define HAVE_X87 1
#else
#define HAVE_X87 0
#endif

// Like QVERIFY2, but the message is only built when the check fails.
#define CHECK_OR_FAIL(condition, message)                                                          \
    do {                                                                                           \
        if (!(condition))                                                                          \
            QFAIL(QByteArray(message).constData());                                                \
    } while (false)
