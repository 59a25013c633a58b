#pragma once
// Test environment of the exits core: the demo company signed in as DEMO
// (common/EntornoDemo.h).
#include "Impresion.h"
#include "common/EntornoDemo.h"

#include <QFile>
