#include "controls/ErrorBox.h"

#include "platform/SysErrors.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextEdit>
#include <QThread>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace {

ErrorBoxSink &CurrentSink()
{
    static ErrorBoxSink sink;
    return sink;
}

// The box: the message whole, wrapped (anywhere, since an amount has no
// spaces), selectable, scrolling once it is taller than a screenful of reading.
class TErrorBox : public QDialog {
public:
    TErrorBox(const QString &text, QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("ErrorBox"));
        setWindowTitle(QApplication::applicationDisplayName());
        setModal(true);

        auto *icon = new QLabel(this);
        const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize));
        icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

        auto *message = new QTextEdit(this);
        message->setObjectName(QStringLiteral("ErrorText"));
        message->setReadOnly(true);
        message->setAcceptRichText(false);
        message->setPlainText(text);
        message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        message->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        message->setLineWrapMode(QTextEdit::WidgetWidth);
        message->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        message->setFrameShape(QFrame::NoFrame);
        message->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; }"));
        message->viewport()->setAutoFillBackground(false);

        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
        QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
        ok->setDefault(true);
        ok->setIcon(QIcon()); // some desktops put a picture on it; the box has its own
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(message, 1);
        auto *column = new QVBoxLayout(this);
        column->addLayout(row);
        column->addWidget(buttons);
        column->setSizeConstraint(QLayout::SetFixedSize);
        // Measured in the font the style sheets give it.
        ensurePolished();
        fitMessage(message);
        ok->setFocus();
    }

private:
    // A short message sets the width; a long one is wrapped at a readable
    // width and, past a few dozen lines, scrolls.
    void fitMessage(QTextEdit *message)
    {
        constexpr int minWidth = 240, maxWidth = 440, maxLines = 16;
        // A copy to measure: the editor's own document lays itself out lazily.
        const std::unique_ptr<QTextDocument> document(message->document()->clone());
        document->setDefaultFont(message->font());
        document->setTextWidth(-1);
        const int natural = int(std::ceil(document->idealWidth()));
        const int width = qBound(minWidth, natural, maxWidth);
        document->setTextWidth(width);
        const QTextLayout *layout = document->firstBlock().layout();
        const int lineHeight = layout && layout->lineCount() > 0 ? int(std::ceil(layout->lineAt(0).height()))
                                                                  : message->fontMetrics().lineSpacing();
        int lines = maxLines;
        if (const QScreen *screen = message->screen())
            lines = qBound(3, screen->availableGeometry().height() / 2 / lineHeight, maxLines);
        // Whole lines only, so that the last one shown is not cut through.
        const int maxHeight = lines * lineHeight + int(2 * document->documentMargin());
        const int height = int(std::ceil(document->size().height()));
        int outerWidth = width;
        if (height > maxHeight) {
            message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            outerWidth += message->verticalScrollBar()->sizeHint().width();
        } else {
            message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        message->setFixedSize(outerWidth, qMin(height, maxHeight));
    }
};

// The window an error belongs to: the handler's own, else the modal window
// the user is in, else the active one.
QWidget *WindowFor(QWidget *where)
{
    if (where)
        return where->window();
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// A box is up: what the box's own appearance makes handlers raise meanwhile.
struct TShownBox {
    QString Text;
    QStringList Later;
};
TShownBox *&CurrentBox()
{
    static TShownBox *box = nullptr;
    return box;
}

void Present(const QString &text, QWidget *where)
{
    if (const ErrorBoxSink &sink = CurrentSink()) {
        sink(text);
        return;
    }
    TErrorBox box(text, WindowFor(where));
    box.exec();
}

// One handler run in progress.
struct TGuardFrame {
    int LoopLevel;
    std::exception_ptr Nested;
};
std::vector<TGuardFrame *> &Frames()
{
    static std::vector<TGuardFrame *> stack;
    return stack;
}

int CurrentLoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

QString MessageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ESysError &e) {
        return e.Message;
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Недостаточно памяти");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Неизвестная ошибка");
    }
}

} // namespace

QString ErrorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ShowErrorBox(const QString &message, QWidget *where)
{
    const QString text = ErrorBoxText(message);
    if (TShownBox *shown = CurrentBox()) {
        if (text != shown->Text && !shown->Later.contains(text))
            shown->Later.append(text);
        return;
    }
    TShownBox box{text, {}};
    CurrentBox() = &box;
    const auto done = qScopeGuard([] { CurrentBox() = nullptr; });
    Present(text, where);
    // Further faults raised while it was up, each once, one after the other.
    for (qsizetype i = 0; i < box.Later.size(); ++i) {
        box.Text = box.Later.at(i);
        Present(box.Text, where);
    }
}

ErrorBoxSink SetErrorBoxSink(ErrorBoxSink sink)
{
    ErrorBoxSink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void ShowCurrentException(QWidget *where)
{
    ShowErrorBox(MessageOf(std::current_exception()), where);
}

void RethrowNestedError()
{
    if (Frames().empty())
        return;
    if (std::exception_ptr error = std::exchange(Frames().back()->Nested, nullptr))
        std::rethrow_exception(error);
}

void ErrorBoxDetail::RunGuarded(QWidget *where, void (*call)(void *), void *handler)
{
    TGuardFrame frame{CurrentLoopLevel(), nullptr};
    std::vector<TGuardFrame *> &stack = Frames();
    // Nested only in a handler that runs on the same event loop; a modal
    // window's loop starts afresh.
    TGuardFrame *outer = !stack.empty() && stack.back()->LoopLevel == frame.LoopLevel ? stack.back() : nullptr;
    stack.push_back(&frame);
    std::exception_ptr error;
    try {
        call(handler);
    } catch (...) {
        error = std::current_exception();
    }
    stack.pop_back();
    if (!error)
        error = std::exchange(frame.Nested, nullptr);
    if (!error)
        return;
    if (outer) {
        if (!outer->Nested)
            outer->Nested = error;
        return;
    }
    ShowErrorBox(MessageOf(error), where);
}
