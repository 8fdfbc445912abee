#pragma once
// What every window's opener does the same way: one opener a main window, found
// by its name among the owner's direct children, and the window it made brought
// to the front when it is opened again.

#include <QString>
#include <QWidget>

// Shows the window and puts it in front, with the keyboard.
void BringToFront(QWidget *window);

// The opener of type T that owner holds; with make, one is made when there is
// none (T's constructor takes the owner and sets the name).
template <class T>
T *FindOpener(QWidget *owner, const QString &name, bool make)
{
    if (!owner)
        return nullptr;
    auto *opener = owner->findChild<T *>(name, Qt::FindDirectChildrenOnly);
    return opener || !make ? opener : new T(owner);
}
