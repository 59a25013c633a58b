#pragma once
// The error-log line "VQERR.LOG" that every error handler of the suite
// appends, one line per reported error:
//   12-31-2024 23:59:58 Rutina: - Rutina Mensaje Ha ocurrido el Siguiente Error (N) Desc Respondió : Reintentar
#include <QDateTime>
#include <QString>

namespace vq {

// The answer's word in the log: 4 "Reintentar", 5 "Ignorar", 3 "Abortar",
// 2 "Cancelar", 6 "Sí", 7 "No"; "" for OK and anything else.
QString TextoRespuesta(int respuesta);
// "Ha ocurrido el Siguiente Error (" number ") " description, trimmed.
QString MensajeError(long numero, const QString& descripcion);
// The whole line (without its CR LF). The routine part is "- rutina", or
// nothing when no routine is given.
QString LineaRegistroError(const QDateTime& cuando, const QString& rutina, const QString& mensaje, int respuesta);
// "VQERR.LOG" in the temporary folder ($TEMP, $TMPDIR, /tmp).
QString RutaRegistroTemporal();
// Asks the error question (texto, estilo, titulo) through the operator port
// and appends its line (rutina, mensaje, the answer) to the log at ruta. A box
// the port holds back (AvisoDiferido) takes the line with it.
int PreguntarYRegistrar(const QString& texto, int estilo, const QString& titulo, const QString& ruta,
                        const QString& rutina, const QString& mensaje);
// Appends the line (Windows-1252, CR LF, line breaks inside flattened);
// false when the file cannot be written, which callers pass over.
bool AgregarRegistroError(const QString& ruta, const QString& linea);

}  // namespace vq
