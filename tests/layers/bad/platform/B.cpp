#include "platform/A.h"
