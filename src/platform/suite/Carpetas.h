#pragma once
// Where the program's files lie on Linux, and file names matched without
// regard to case (the suite's files come from a file system that ignores it).
#include <QString>

namespace vq {

// The executable's folder, without a trailing separator.
QString CarpetaPrograma();
// Folder of the files the suite keeps beside the program but this program
// writes: $VI000VE_DATA, else ~/.local/share/vi000ve. Created when missing
// unless told otherwise.
QString CarpetaDatos(bool crear = true);
// The temporary folder: $TEMP, else $TMPDIR, else /tmp (surrounding blanks
// trimmed, blank values skipped).
QString CarpetaTemporal();
// A suite path with "\" separators in Linux form.
QString RutaLocal(const QString& ruta);
// The existing path that matches the given one with every name compared
// without regard to case; the path unchanged when none does (or when it
// exists as given).
QString ResolverMayusculas(const QString& ruta);

}  // namespace vq
