#pragma once
// A connection string: ";"-separated key=value pairs. Keys match without
// regard to case or inner blanks ("Data Source" = "DATASOURCE"); "UId" is
// "User Id" and "Pwd" is "Password". Values may be quoted with "...", '...'
// (a doubled quote inside stands for one) or {...} ("}}" inside for "}");
// unquoted values are trimmed. A missing key reads as empty text.
#include <QList>
#include <QPair>
#include <QString>

namespace vq {

class CadenaConexion {
public:
    static CadenaConexion Leer(const QString& texto);

    QString Valor(const QString& clave) const;  // the last value given for the key
    bool Tiene(const QString& clave) const;

    static QString Normalizar(const QString& clave);  // "User Id" -> "userid", "UId" -> "userid"

private:
    QList<QPair<QString, QString>> pares_;  // normalized key, value
};

}  // namespace vq
