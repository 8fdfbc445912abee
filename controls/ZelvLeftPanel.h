#pragma once
// The left column's navigation: the logo, one button for each screen of the
// main window and a link to the publisher's site. It keeps one button
// selected, tints the button under the pointer and reports the number (1 to 4)
// of a clicked button through OnPanelButtonClick.

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

class TZelvRectangle;

using TZelvLeftPanelButtonClickEvent = std::function<void(int ButtonTag)>;

class TZelvLeftPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb NormalColor = 0xFFF5ECEB;
    static constexpr QRgb HoverColor = 0xFFE9D3CD;
    static constexpr QRgb SelectedColor = 0xFFE4B0A2;
    static constexpr QRgb CaptionColor = 0xFF36221D;
    // A button rectangle's Tag is its number plus this.
    static constexpr int TagBase = 100;

    explicit TZelvLeftPanel(QWidget *AOwner);

    TZelvLeftPanelButtonClickEvent OnPanelButtonClick() const { return FEvent; }
    void SetEvent(TZelvLeftPanelButtonClickEvent Value);

    int GetSelectedIndex() const { return SelectedIndex; }
    int GetTopOffset() const { return TopOffset; }
    TZelvRectangle *GetRectClient() const { return rectClient; }

    void AddLeftButton(const QString &Caption, int Number);
    // Paints every button: Number gets Color, the selected one the selected
    // colour, the rest the normal colour; the first rule wins.
    void SetButtonSelected(int Number, const QColor &Color);

    void LeftButtonClick(QObject *Sender);
    void LeftButtonMouseEnter(QObject *Sender);
    void LeftButtonMouseLeave(QObject *Sender);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static int ButtonNumber(QObject *Button);
    void FitToPanel();

    TZelvLeftPanelButtonClickEvent FEvent;
    TZelvRectangle *rectClient = nullptr;
    int TopOffset = 0;
    int SelectedIndex = 0;
    QWidget *Link = nullptr;
};
