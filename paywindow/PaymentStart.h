#pragma once
// What a computed duty brings to the payment window: its sum as the screen
// shows it («11 500») and the purpose in words. Where the screen holds several
// figures, none of which is a sum of the others (the appeal and the
// cassation), the person picks one at «Оплатить…».

#include <QString>

#include <optional>
#include <vector>

struct TPaymentChoice {
    QString Title; // «Апелляционная жалоба»
    QString Sum;
    QString Purpose;
    QString OtherKindDuty; // as TPaymentStart's, for this figure
};

struct TPaymentStart {
    QString Sum;
    QString Purpose;
    std::vector<TPaymentChoice> Choices; // when not empty, Sum and Purpose are not used
    // The kind of payer the sum was computed for (nullopt: the computation
    // does not say); the window starts with it.
    std::optional<bool> Organisation;
    // What the other kind owes instead, with its provision, where that is not
    // the same sum («пошлина — 20 000 руб. (пп. 3 п. 1 ст. 333.19 НК РФ)»);
    // said when the person switches to that kind.
    QString OtherKindDuty;
};
