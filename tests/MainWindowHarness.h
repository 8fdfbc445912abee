#pragma once
// The real main window for the window tests: a private home folder, error
// boxes recorded instead of shown, controls found by object name, and the
// clipboard read after a copy button's click. A test class derives from it
// beside QObject and calls the three steps from its own slots.

#include "app/uMain.h"
#include "controls/ErrorBox.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TMainWindowHarness {
protected:
    // From initTestCase, after anything that must precede the application's set-up.
    bool StartHarness()
    {
        if (!home.isValid())
            return false;
        qputenv("HOME", home.path().toLocal8Bit());
        InitApplication(*qobject_cast<QApplication *>(QCoreApplication::instance()));
        SetErrorBoxSink([this](const QString &text) { errorBoxes << text; });
        return true;
    }

    // From init: a new window, shown.
    void OpenWindow()
    {
        errorBoxes.clear();
        window = std::make_unique<TfrmMain>();
        frmMain = window.get();
        window->show();
    }

    // From cleanup: closes the window; returns the error boxes nobody expected.
    QString CloseWindow()
    {
        frmMain = nullptr;
        window.reset();
        return errorBoxes.join(QLatin1Char('\n'));
    }

    // Screens 2 to 4 come into being when first shown: shows each of them
    // once, then screen 1 again.
    void showEveryScreen()
    {
        for (int screen : {2, 3, 4, 1})
            window->LeftPanelButtonClick(screen);
    }

    template <class T = QWidget> T *find(const QString &name)
    {
        T *control = window->findChild<T *>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }
    template <class T = QWidget> T *find(const char *name) { return find<T>(QString::fromLatin1(name)); }

    QString text(const char *label) { return find<QLabel>(label)->text(); }

    QString copied(const char *button)
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("sentinel"));
        QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
        return QGuiApplication::clipboard()->text();
    }

    // What a control added to the main window changes of its picture: the
    // pixels that differ with the control shown and hidden, outside its own
    // rectangle and two pixels round it (its antialiased edge), and whether
    // it is drawn at all.
    struct TAddedControlPixels {
        int ChangedOutside = 0;
        bool Drawn = false;
    };
    TAddedControlPixels PixelsOfAddedControl(QWidget *control)
    {
        const QImage with = window->grab().toImage();
        control->hide();
        const QImage without = window->grab().toImage();
        control->show();
        TAddedControlPixels pixels;
        if (with.size() != without.size()) {
            pixels.ChangedOutside = -1;
            return pixels;
        }
        const qreal ratio = with.devicePixelRatio();
        const QRect logical(control->mapTo(window.get(), QPoint(0, 0)), control->size());
        const QRect physical(QPoint(int(logical.left() * ratio), int(logical.top() * ratio)),
                             QSize(int(logical.width() * ratio), int(logical.height() * ratio)));
        const QRect edge = physical.adjusted(-2, -2, 2, 2);
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y) && !edge.contains(x, y))
                    ++pixels.ChangedOutside;
        pixels.Drawn = with != without;
        return pixels;
    }

    QTemporaryDir home;
    std::unique_ptr<TfrmMain> window;
    QStringList errorBoxes;
};
