#pragma once
// Pictures are shown the way an image box "fits" them: scaled down to the box
// with their proportions kept, never enlarged, centred by the box.

#include "platform/SysErrors.h"

#include <QPixmap>
#include <QSize>
#include <QString>

// The size a picture of size Picture takes in a box of size Box.
QSize FitSize(const QSize &Picture, const QSize &Box);

// A built-in picture that is missing: the run-time library's resource error.
class EResNotFound : public ESysError { using ESysError::ESysError; };

// Loads the image resource Name (":/images/<Name>") already fitted into Box,
// drawn at the screen's pixel density. Throws EResNotFound if there is none.
QPixmap LoadFittedImage(const QString &Name, const QSize &Box);
