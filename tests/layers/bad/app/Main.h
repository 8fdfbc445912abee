#include "fees/Rule.h"
