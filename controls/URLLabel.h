#pragma once
// A label drawn as a hyperlink: a click anywhere on it hands URL to the
// system's opener and then tells OnOpenURL. Text (shown) and URL (opened) are
// independent.

#include "controls/ClickTracker.h"
#include "controls/TintedLabel.h"

#include <QString>
#include <functional>

class TURLLabel : public TTintedLabel {
    Q_OBJECT
    Q_PROPERTY(bool AutoOpen READ AutoOpen WRITE SetAutoOpen)
    Q_PROPERTY(QString URL READ URL WRITE SetURL)
public:
    using TNotifyEvent = std::function<void(QObject *Sender)>;

    explicit TURLLabel(QWidget *AOwner = nullptr);

    bool AutoOpen() const { return FAutoOpen; }
    void SetAutoOpen(bool Value) { FAutoOpen = Value; }
    QString URL() const { return FURL; }
    void SetURL(const QString &Value) { FURL = Value; }
    TNotifyEvent OnOpenURL() const { return FOnOpenURL; }
    void SetOnOpenURL(TNotifyEvent Value) { FOnOpenURL = std::move(Value); }

    // The program that opens an address in the default browser ("open" on
    // macOS, "xdg-open" elsewhere). Tests put a stand-in here; returns the
    // program used before.
    static QString SetOpenerProgram(const QString &Program);
    static QString OpenerProgram();

    // What a click does: open URL (if AutoOpen), then call OnOpenURL.
    void EVTextClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool FAutoOpen = true;
    TNotifyEvent FOnOpenURL;
    QString FURL;
    TClickTracker FClicks;
};
