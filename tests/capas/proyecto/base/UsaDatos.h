#pragma once
// A header-only use of a layer above, with no link to it.
#include "datos/Datos.h"
