#include "platform/B.h"
