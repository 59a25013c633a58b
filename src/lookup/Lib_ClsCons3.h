#pragma once
// The look-up engine of the look-up windows. The start-up gives it the
// connection text and the query-mask file it works with.
#include "data/ModGlobalDatos.h"

#include <QString>

class Lib_ClsCons3 {
public:
    QString gConnString;                  // connection text of the look-up windows
    bool gUsarMascarasConsultas = false;  // True: column lists come from the query-mask file
    QString gRutaMascaraConsultas;        // full path of the query-mask file
};

// The program's one look-up engine, created on first use.
extern AlUsar<Lib_ClsCons3> gLib_ClsCons3;
