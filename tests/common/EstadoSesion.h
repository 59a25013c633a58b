#pragma once
// The run's process-wide state as a fresh process has it: the session, the
// configuration and the shared connections (data/ModGlobalDatos.h). A fixture
// calls it when it sets up and when it tears down, so every test starts from
// there and leaves nothing open behind it.
#include "data/ModGlobalDatos.h"

inline void ReiniciarSesion() {
    gConexiones = Conexiones{};
    gSesion = Sesion{};
    gConfiguracion = Configuracion{};
}
