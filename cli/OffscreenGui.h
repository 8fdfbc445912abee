#pragma once
// The receipt is drawn with Qt's painter and fonts, which want a GUI
// application; a console program has no display. This makes one on the
// offscreen platform for as long as it lives, whatever QT_QPA_PLATFORM says,
// and keeps Qt's own chatter (no XDG_RUNTIME_DIR, font aliases) off standard
// error, where each line is a fault of the person's input.

#include <memory>

class QGuiApplication;

class TOffscreenGui {
public:
    TOffscreenGui();
    ~TOffscreenGui();
    TOffscreenGui(const TOffscreenGui &) = delete;
    TOffscreenGui &operator=(const TOffscreenGui &) = delete;

private:
    std::unique_ptr<QGuiApplication> App;
};
