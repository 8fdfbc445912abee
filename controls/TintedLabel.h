#pragma once
// A plain-text label whose text colour is its own: it paints the text itself,
// so a window's style sheet (which rewrites every palette role it names when
// it polishes a label) cannot recolour it. Font, alignment, word wrap and
// margin stay the label's.

#include <QColor>
#include <QLabel>

class TTintedLabel : public QLabel {
    Q_OBJECT
public:
    explicit TTintedLabel(QWidget *AOwner = nullptr);

    QColor TextColor() const { return FTextColor; }
    void SetTextColor(const QColor &Value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor FTextColor{Qt::black};
};
