#include "about/AboutOpener.h"

#include "about/uAbout.h"

#include <memory>

void OpenAboutWindow(QWidget *parent)
{
    // Destroyed when it closes, also when building or showing it fails.
    const std::unique_ptr<TfrmAbout> about = std::make_unique<TfrmAbout>(parent);
    about->exec();
}
