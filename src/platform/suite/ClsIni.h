#pragma once
// Reading the suite's settings (INI) files: Windows-1252 text, CR LF or LF
// line ends, read as Windows reads them: section and key names without regard
// to case, the first matching section and the first matching key in it win,
// the value is the text after "=" with blanks trimmed (and one pair of
// enclosing quotes removed), backslashes kept as they are, ";" starts a
// comment line. A missing file, section or key gives the default; reading
// never shows an error. Used through one shared instance: Ini().
#include <QString>

namespace vq {

class ClsIni {
public:
    QString LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                    const QString& porDefecto = {}) const;
    // The file a name stands for. A path (with "/" or "\") is used as it is.
    // A bare name is looked up in $VI000VE_INI (the settings file itself, for
    // the name "VI000ve.INI"; or a folder), then in the data folder, then in
    // the program folder; names match without regard to case.
    QString RutaIni(const QString& archivo) const;
};

ClsIni& Ini();

// The value of a key in INI text; false when the section or key is missing.
bool BuscarClaveIni(const QString& texto, const QString& seccion, const QString& clave, QString& valor);

}  // namespace vq
