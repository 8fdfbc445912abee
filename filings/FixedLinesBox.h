#pragma once
// A box of a set number of text lines that holds a label whose text changes
// on every key (a duty, a how-line, the sum). The label's size hint follows
// its text and would re-lay out the window on each key; the box's does not,
// so a new text repaints the label alone. Lay the box out in place of the
// label; the label stays the widget that is read and found. A layout file
// places the box with its label inside and leaves the holding to Hold().

#include <QWidget>

class QLabel;

class TFixedLinesBox : public QWidget {
    Q_OBJECT
public:
    explicit TFixedLinesBox(QWidget *parent = nullptr);
    // Named after the label, with its label's name and "Box".
    TFixedLinesBox(QLabel *label, int lines, const QString &widestText = QString(), QWidget *parent = nullptr);

    // `lines` lines of the label's font high; at least `widestText` wide.
    void Hold(QLabel *label, int lines, const QString &widestText = QString());

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *FLabel = nullptr;
    int FLines = 1;
    QString FWidestText;
};
