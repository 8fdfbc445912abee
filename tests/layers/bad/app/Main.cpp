#include "filings/WindowOpener.h"
#include "filings/uWindow.h"
