/*
 * Pairs the result labels of the calculation screens with captions and passes each label's current
 * text on under its caption. One table serves all the screens, and the page's object name selects
 * the rows that belong to it. The text is read from the label itself, so a recomputation has to
 * fill the labels before this runs.
 */
#include "app/ResultNames.h"

#include "controls/ValueLabel.h"

#include <QLabel>
#include <QWidget>

namespace {

struct TResultName {
    const char *Label;
    const char *Caption; // UTF-8
    bool Figure;         // a figure, named with its unit; else a line of words
};

// The names must match the layouts' object names: a row whose label is not found is skipped
// without a word.
constexpr TResultName ResultNames[] = {
    {"lblCalc1Fee", "Размер госпошлины по ставкам до 09.09.2024", true},
    {"lblCalc1How", "Как рассчитано по ставкам до 09.09.2024", false},
    {"lblCalc1Now", "К уплате по ставкам с 09.09.2024", true},
    {"lblCalc1NowHow", "Как рассчитано по ставкам с 09.09.2024", false},
    {"lblCalc1NowWarning", "Внимание", false},
    {"lblCalc2Fee1", "По ставкам до 09.09.2024, по первоначальному требованию", true},
    {"lblCalc2Fee2", "По ставкам до 09.09.2024, по измененному требованию", true},
    {"lblCalc2Result", "Итог по ставкам до 09.09.2024", false},
    {"lblCalc2How", "Как рассчитано по ставкам до 09.09.2024", false},
    {"lblCalc2Now1", "По ставкам с 09.09.2024, по первоначальному требованию", true},
    {"lblCalc2Now2", "По ставкам с 09.09.2024, по измененному требованию", true},
    {"lblCalc2NowResult", "Итог по ставкам с 09.09.2024", false},
    {"lblCalc2NowHow", "Как рассчитано по ставкам с 09.09.2024", false},
    {"lblCalc3Fee", "Размер госпошлины по ставкам до 09.09.2024", true},
    {"lblCalc3How", "Как рассчитано по ставкам до 09.09.2024", false},
    {"lblCalc3Now", "К уплате по ставкам с 09.09.2024", true},
    {"lblCalc3NowHow", "Как рассчитано по ставкам с 09.09.2024", false},
};

} // namespace

void NameResultLabels(QWidget *page)
{
    if (!page)
        return;
    // The page "tbiCalc2" gives the prefix "lblCalc2", which picks the lblCalc2 rows. The
    // replacement works on a copy of the name, so the page keeps its own.
    const QString screen = page->objectName().replace(QLatin1String("tbi"), QLatin1String("lbl"));
    for (const TResultName &name : ResultNames) {
        const QString labelName = QString::fromLatin1(name.Label);
        if (!labelName.startsWith(screen))
            continue;
        auto *label = page->findChild<QLabel *>(labelName);
        if (!label)
            continue;
        // The text stays as it is; only the name follows it.
        const QString caption = QString::fromUtf8(name.Caption);
        // Only figures get the unit; a line of words would be read out with a stray «руб.» after
        // it.
        if (name.Figure)
            ShowLabelValue(label, caption, label->text(), QStringLiteral("руб."));
        else
            ShowLabelText(label, caption, label->text());
    }
}
