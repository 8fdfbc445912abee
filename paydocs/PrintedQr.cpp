/*
 * Keeps a payment's code large enough in print: the composed text is encoded, and while its symbol
 * has too many modules, the payer's optional fields are cleared one at a time and the text is
 * composed again. The clearing touches the function's own copy of the request, so the caller's
 * stays whole. Every trial goes through a per-thread cache of the last symbol.
 */
#include "paydocs/PrintedQr.h"

#include "paydocs/QrDrawing.h"

#include <QStringList>

#include <algorithm>

namespace {

bool FitsPrinted(const QString &text)
{
    const TQrMatrix matrix = PrintableQrMatrix(text);
    return !matrix.Empty() && matrix.Size <= PrintedQrMaxModules;
}

struct TOptionalPayerField {
    const char16_t *Name; // in the note: «не вошли адрес плательщика, …»
    QString TPayerPerson::*Value;
};

// In the order they are left out: the address is the longest and the least needed.
constexpr TOptionalPayerField OptionalPayerFields[] = {
    {u"адрес плательщика", &TPayerPerson::Address},
    {u"ИНН плательщика", &TPayerPerson::INN},
    {u"ФИО плательщика", &TPayerPerson::FullName},
};

} // namespace

TQrMatrix PrintableQrMatrix(const QString &text)
{
    // A window composes the same text on every key that does not change it.
    thread_local QString lastText;
    thread_local TQrMatrix lastMatrix;
    // An empty matrix is not reused, so the first call encodes whatever its text, and so does a
    // repeated text that gave no symbol.
    if (text != lastText || lastMatrix.Empty()) {
        lastMatrix = MakeQrMatrix(text.toUtf8().toStdString());
        lastText = text;
    }
    return lastMatrix;
}

qreal PrintedQrSideMm(const TQrMatrix &matrix)
{
    if (matrix.Empty())
        return PrintedQrLeastSideMm;
    // 73 modules give (73 + 8) × 0.5 = 40.5 mm, raised to 42; 125 give 66.5 mm.
    return std::max(PrintedQrLeastSideMm, (matrix.Size + 2 * QrQuietZone) * PrintedQrModuleMm);
}

TPaymentQrText ComposePrintableQrText(TPaymentQrRequest request)
{
    TPaymentQrText qr = ComposePaymentQrText(request);
    if (!qr.Errors.isEmpty() || FitsPrinted(qr.Text))
        return qr;
    QStringList left;
    bool fits = false;
    for (const TOptionalPayerField &field : OptionalPayerFields) {
        QString &value = request.Payer.*field.Value;
        // Clearing a blank field could not shorten the text, and the note should not name it.
        if (value.trimmed().isEmpty())
            continue;
        value.clear();
        left << QString::fromUtf16(field.Name);
        qr = ComposePaymentQrText(request);
        fits = FitsPrinted(qr.Text);
        if (fits)
            break;
    }
    if (!left.isEmpty())
        qr.Notes << QStringLiteral("В QR-код не вошли %1: с ними код на квитанции вышел бы мельче %2 мм на модуль, "
                                   "а такой читают не все приложения банков. На бланке они напечатаны, "
                                   "в приложении банка их можно ввести при оплате.")
                        .arg(left.join(QStringLiteral(", ")), QStringLiteral("0,5"));
    // Also reached when every optional field was blank and the loop cleared nothing.
    if (!fits)
        qr.Notes << QStringLiteral("Текст QR-кода длинный даже без данных плательщика: на квитанции код напечатан мельче "
                                   "0,5 мм на модуль, и его прочтут не все приложения банков. Сократите назначение платежа.");
    return qr;
}
