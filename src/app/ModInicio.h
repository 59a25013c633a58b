#pragma once
// The start-up sequence: from a bare process to a connected, signed-in
// session (IniciarAplicacion), the statistics connection and command time-out
// (ConfigurarConexionSecundaria), and the end of the session
// (FinalizarAplicacion). The main window calls IniciarAplicacion first thing
// when it loads, with (false, "", "", 3) and the look-up engine's step, and
// FinalizarAplicacion when it unloads.
//
// Where the start-up ends the program it raises vq::FinPrograma, which main()
// catches: kFinSinSesion when the operator cancels or fails to sign in (no
// message beyond the sign-in ones), kFinPorError after an error (a main
// connection that cannot be opened, a damaged or read-only database or one
// without the program's tables included), which is shown once and written to
// the error log.
#include "data/ModGlobalDatos.h"

#include <QString>
#include <functional>

// Parametros: the parameter string; when empty, the command line
// (gSesion.LineaComandos). With a
// blank string and LeerIniSinParametros, the string is built from the
// settings file. CadenaConexionInicial: connection text handed to the open
// (receives the Oracle text for a server marked with "#" when empty).
// UbicacionCursor: cursor location handed to the open. PrepararBuscador:
// hands the connected session to the look-up engine, in its place in the
// sequence (the caller links the engine; lookup/Lib_ClsCons3.h). Returns only
// signed in; otherwise raises vq::FinPrograma.
void IniciarAplicacion(bool LeerIniSinParametros, const QString& Parametros, QString& CadenaConexionInicial,
                       long UbicacionCursor, std::function<void()> PrepararBuscador = {});

// Opens the statistics database beside the main one and settles gTimeOut
// (the configured "TimeOut", 90 when it is missing, 0 or the statistics
// database cannot be opened). Never fails and never shows a box about the
// statistics connection.
void ConfigurarConexionSecundaria();

// Stamps this session's access row and releases the shared objects.
void FinalizarAplicacion();
