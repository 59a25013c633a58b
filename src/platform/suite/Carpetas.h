#pragma once
// Where the program's files lie on Linux, and file names matched without
// regard to case (the suite's files come from a file system that ignores it).
#include <QString>

namespace vq {

// The executable's folder, without a trailing separator.
QString CarpetaPrograma();
// The data folder is CarpetaDatos() of platform/tipos/CarpetaDatos.h.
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
