#pragma once
using Extended = long double;
