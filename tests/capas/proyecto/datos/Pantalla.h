#pragma once
// A core header that reaches a screen library through the Qt include root.
#include <QtGui/QDesktopServices>
