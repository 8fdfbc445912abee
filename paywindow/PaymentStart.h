#pragma once
// What a computed duty brings to the payment window: its sum as the screen
// shows it («11 500») and the purpose in words. Where the screen holds several
// figures, none of which is a sum of the others (the appeal and the
// cassation), the person picks one at «Оплатить…».

#include <QString>

#include <vector>

struct TPaymentChoice {
    QString Title; // «Апелляционная жалоба»
    QString Sum;
    QString Purpose;
};

struct TPaymentStart {
    QString Sum;
    QString Purpose;
    std::vector<TPaymentChoice> Choices; // when not empty, Sum and Purpose are not used
};
