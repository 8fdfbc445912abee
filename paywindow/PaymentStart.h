#pragma once
// What a computed duty brings to the payment window: its sum as the screen
// shows it («11 500»; not a sum when it is «3 000 / 5 000») and the purpose
// in words.

#include <QString>

struct TPaymentStart {
    QString Sum;
    QString Purpose;
};
