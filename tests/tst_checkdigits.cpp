// Check digits of ИНН, account keys and УИН against the published examples,
// and the property that a one-digit slip in a keyed number is caught.
#include "payments/CheckDigits.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

QString RandomDigits(QRandomGenerator &random, int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QChar(u'0' + random.bounded(10));
    return s;
}

// Every number that differs from `valid` in one digit.
QStringList OneDigitSlips(const QString &valid)
{
    QStringList slips;
    for (qsizetype i = 0; i < valid.size(); ++i)
        for (char16_t d = u'0'; d <= u'9'; ++d)
            if (valid[i] != QChar(d)) {
                QString s = valid;
                s[i] = QChar(d);
                slips << s;
            }
    return slips;
}

} // namespace

class TestCheckDigits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void inn_data()
    {
        QTest::addColumn<QString>("inn");
        QTest::addColumn<bool>("valid");
        QTest::newRow("treasury payee") << "7727406020" << true;
        QTest::newRow("organisation") << "7707083893" << true;
        QTest::newRow("person") << "500100732259" << true;
        QTest::newRow("organisation, last digit") << "7707083894" << false;
        QTest::newRow("organisation, a middle digit") << "7707183893" << false;
        QTest::newRow("person, 11th digit") << "500100732269" << false;
        QTest::newRow("person, 12th digit") << "500100732258" << false;
        QTest::newRow("11 digits") << "77070838930" << false;
        QTest::newRow("a letter") << "77O7083893" << false;
        QTest::newRow("empty") << "" << false;
    }
    void inn()
    {
        QFETCH(QString, inn);
        QFETCH(bool, valid);
        QCOMPARE(IsInnCheckValid(inn), valid);
    }

    void accountKey_data()
    {
        QTest::addColumn<QString>("bic");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("valid");
        // The Bank of Russia's own example: a credit institution takes БИК digits 7–9.
        QTest::newRow("rules' example") << "049805746" << "40602810700000000025" << true;
        QTest::newRow("rules' example, one digit") << "049805746" << "40602810700000000026" << false;
        // A Bank of Russia division takes «0» + БИК digits 5–6.
        QTest::newRow("ЕКС Тула") << "017003983" << "40102810445370000059" << true;
        QTest::newRow("ЕКС Москва") << "004525988" << "40102810545370000003" << true;
        QTest::newRow("correspondent account") << "044525225" << "30101810400000000225" << true;
        QTest::newRow("ЕКС with another БИК") << "004525988" << "40102810445370000059" << false;
        QTest::newRow("ЕКС, one digit") << "017003983" << "40102810445370000058" << false;
        QTest::newRow("settlement account") << "044525225" << "40702810938000000001" << true;
        QTest::newRow("settlement account, БИК digit 9") << "044525226" << "40702810938000000001" << false;
        // Treasury accounts fit neither rule: no key to check.
        QTest::newRow("treasury account") << "017003983" << "03100643000000018500" << false;
        QTest::newRow("19 digits") << "017003983" << "4010281044537000005" << false;
        QTest::newRow("8-digit БИК") << "01700398" << "40102810445370000059" << false;
    }
    void accountKey()
    {
        QFETCH(QString, bic);
        QFETCH(QString, account);
        QFETCH(bool, valid);
        QCOMPARE(IsAccountKeyValid(bic, account), valid);
    }

    void accountKind_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("kind");
        QTest::newRow("treasury") << "03100643000000018500" << int(TAccountKind::Treasury);
        QTest::newRow("ЕКС") << "40102810445370000059" << int(TAccountKind::BankOfRussia);
        QTest::newRow("correspondent") << "30101810400000000225" << int(TAccountKind::BankOfRussia);
        QTest::newRow("company") << "40702810938000000001" << int(TAccountKind::CreditInstitution);
        QTest::newRow("person") << "40817810099910004312" << int(TAccountKind::CreditInstitution);
        QTest::newRow("budget organisation") << "40602810700000000025" << int(TAccountKind::CreditInstitution);
    }
    void accountKind()
    {
        QFETCH(QString, account);
        QFETCH(int, kind);
        QCOMPARE(int(AccountKindOf(account)), kind);
        QCOMPARE(AccountKey(u"017003983", account) < 0, kind == int(TAccountKind::Treasury));
    }

    void uin_data()
    {
        QTest::addColumn<QString>("uin");
        QTest::addColumn<bool>("valid");
        QTest::newRow("published example") << "18209965144380684245" << true;
        QTest::newRow("published example, last digit") << "18209965144380684246" << false;
        QTest::newRow("none") << "0" << true;
        // The first sum gives 10 here: the digit comes from the weights starting at 3.
        QTest::newRow("second pass") << "07598386756508899576" << true;
        QTest::newRow("second pass, another digit") << "07598386756508899570" << false;
        QTest::newRow("both passes give 10: 0") << "56432730723239797720" << true;
        QTest::newRow("both passes give 10, not 0") << "56432730723239797721" << false;
        QTest::newRow("19 digits") << "1820996514438068424" << false;
        QTest::newRow("letters") << "1820996514438068424A" << false;
    }
    void uin()
    {
        QFETCH(QString, uin);
        QFETCH(bool, valid);
        QCOMPARE(IsUinValid(uin), valid);
    }

    // Any one digit changed in a valid ИНН is caught when its check digit is not
    // 0. A check digit 0 stands for a sum of 0 or 10 modulo 11, so there a slip
    // that moves the sum between those two passes: a weakness of the ИНН itself.
    void innSlipsAreCaught()
    {
        QRandomGenerator random(20260401);
        int checked = 0;
        for (int n = 0; n < 300; ++n) {
            const bool person = n % 2;
            const QString prefix = RandomDigits(random, person ? 10 : 9);
            if (prefix.startsWith(u"00"))
                continue;
            // Exactly one ending passes: one check digit, or the pair of a person's.
            QStringList valid;
            for (int ending = 0; ending < (person ? 100 : 10); ++ending) {
                const QString inn = prefix + QStringLiteral("%1").arg(ending, person ? 2 : 1, 10, QLatin1Char('0'));
                if (IsInnCheckValid(inn))
                    valid << inn;
            }
            QCOMPARE(valid.size(), 1);
            const QString inn = valid[0];
            if (inn.endsWith(u'0') || (person && inn[10] == u'0' ))
                continue;
            for (const QString &slip : OneDigitSlips(inn))
                QVERIFY2(!IsInnCheckValid(slip), qPrintable(inn + QStringLiteral(" -> ") + slip));
            ++checked;
        }
        QVERIFY(checked > 150);
        QVERIFY(IsInnCheckValid(u"1727406020")); // one slip of 7727406020 that no check can see
    }

    // Any one digit changed in a keyed account, of either kind, is caught.
    void accountSlipsAreCaught()
    {
        QRandomGenerator random(515);
        const QStringList heads = {"40702", "40817", "40602", "30101", "40102"};
        for (int n = 0; n < 200; ++n) {
            const QString bic = u'0' + RandomDigits(random, 8);
            const QString rest = heads[n % heads.size()] + RandomDigits(random, 15);
            QString account;
            for (char16_t d = u'0'; d <= u'9'; ++d) {
                QString candidate = rest;
                candidate[8] = QChar(d);
                if (IsAccountKeyValid(bic, candidate)) {
                    QVERIFY2(account.isEmpty(), "two keys fit one account");
                    account = candidate;
                }
            }
            QVERIFY2(!account.isEmpty(), qPrintable(rest));
            for (const QString &slip : OneDigitSlips(account))
                if (AccountKindOf(slip) == AccountKindOf(account))
                    QVERIFY2(!IsAccountKeyValid(bic, slip), qPrintable(bic + QStringLiteral(" ") + account + QStringLiteral(" -> ") + slip));
        }
    }
};

QTEST_GUILESS_MAIN(TestCheckDigits)
#include "tst_checkdigits.moc"
