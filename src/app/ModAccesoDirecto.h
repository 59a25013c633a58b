#pragma once
// The desktop shortcut of the connection window ("Crear Acceso Directo"): a
// freedesktop ".desktop" file in the desktop folder, named after the
// program's title, that starts this program with a parameter string carrying
// the typed server, database and user. The password never goes into it.
#include <QString>

// The parameter string of the shortcut, the boxes' texts as they stand.
QString ArgumentosAccesoDirecto(const QString& servidor, const QString& base, const QString& usuario);

// One argument of an Exec line: between double quotes, with the characters
// the desktop entry format reserves escaped.
QString ArgumentoExec(const QString& argumento);

// The text of the ".desktop" file. An empty icon leaves the Icon key out.
QString EntradaEscritorio(const QString& nombre, const QString& programa, const QString& argumentos,
                          const QString& icono);

// The current user's desktop folder.
QString CarpetaEscritorio();

// Creates the shortcut in the folder and tells the operator how it went:
// "El acceso directo ya existe." when the file is there (it is left as it
// is), the first error when one happens, "Acceso directo creado
// correctamente en el escritorio." once the file is written.
void CrearAccesoDirecto(const QString& servidor, const QString& base, const QString& usuario,
                        const QString& carpeta = CarpetaEscritorio());
