#pragma once
#include "medio/Medio.h"
