#include "controls/URLLabel.h"

#include "controls/ErrorBox.h"

#include <QMouseEvent>
#include <QProcess>
#include <utility>

namespace {
QString &opener()
{
#ifdef Q_OS_MACOS
    static QString program = QStringLiteral("open");
#else
    static QString program = QStringLiteral("xdg-open");
#endif
    return program;
}
} // namespace

TURLLabel::TURLLabel(QWidget *AOwner) : TTintedLabel(AOwner)
{
    setWordWrap(true);
    SetTextColor(QColor::fromRgba(0xFF0000FFu));
    // Only the underline is the label's own: family and size still follow the
    // application font.
    QFont underlined;
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

QString TURLLabel::SetOpenerProgram(const QString &Program)
{
    return std::exchange(opener(), Program);
}

QString TURLLabel::OpenerProgram()
{
    return opener();
}

void TURLLabel::EVTextClick()
{
    if (FAutoOpen) {
        // One argument and no shell, so no character of the address is
        // interpreted. The outcome does not matter: a missing opener only
        // makes execute() return a negative code.
        QProcess::execute(opener(), QStringList{FURL});
    }
    if (FOnOpenURL)
        FOnOpenURL(this);
}

void TURLLabel::mousePressEvent(QMouseEvent *event)
{
    FClicks.Press(event);
}

void TURLLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (FClicks.Release(this, event))
        RunGuarded(this, [this] { EVTextClick(); });
}
