/*
 * Turns a read value into compact text by recursing through containers, so one string comparison
 * checks a whole tree. Dictionary keys are written unquoted and unescaped in stored order, paired
 * by index between Keys() and Items(); collections are walked in order, and scalars use
 * TextoEscalar.
 */
#pragma once
// Compact text of a read value, to compare whole trees in one expectation:
// {a:1,b:[true,null,"x",<empty>]}; texts are quoted with " escaped as \".
#include "json/Coleccion.h"
#include "json/Diccionario.h"
#include "json/Valor.h"

#include <QStringList>

inline QString Describir(const Valor& v) {
    switch (v.Tipo()) {
    case TipoValor::Empty: return QStringLiteral("<empty>");
    case TipoValor::Texto: {
        QString t = v.Texto();
        // The backslash is doubled before quotes are escaped; in the other order, the backslash
        // added before each quote would be doubled as well, and a"b would come out as a\\"b
        // instead of a\"b.
        t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        return QLatin1Char('"') + t + QLatin1Char('"');
    }
    case TipoValor::Diccionario: {
        QStringList partes;
        const Diccionario& d = *v.ComoDiccionario();
        for (int i = 0; i < d.Count(); ++i) partes << d.Keys()[i] + QLatin1Char(':') + Describir(d.Items()[i]);
        return QLatin1Char('{') + partes.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    case TipoValor::Coleccion: {
        QStringList partes;
        for (const Valor& item : *v.ComoColeccion()) partes << Describir(item);
        return QLatin1Char('[') + partes.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    default: return v.TextoEscalar();
    }
}
