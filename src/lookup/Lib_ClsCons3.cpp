#include "lookup/Lib_ClsCons3.h"

AlUsar<Lib_ClsCons3> gLib_ClsCons3;
