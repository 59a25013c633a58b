// The synonym and Oracle rewrites and the Oracle script runner.
#include "data/DB_Dll.h"

#include "data/DialectoOracle.h"
#include "data/ModGlobalDatos.h"
#include "data/Sinonimos.h"
#include "data/TokensSql.h"
#include "platform/suite/ClsUtil.h"

QString DB_Dll::SS_TSinonimos(const QString& sql) const {
    return ReescribirSinonimos(sql, gEsAdmin, gSSConfidencialidad, NombreEjecutable());
}

QString DB_Dll::ORACLE_Dicc(const QString& Valor) {
    if (!EsOracle()) return Valor;
    if (vq::Util().ContarPalabras(Valor) <= 1)
        return Valor.toUpper() == QLatin1String("LEN") ? QStringLiteral("LENGTH") : Valor;
    return DialectoOracle(Valor);
}

QString DB_Dll::FiltraSentenciaOracle(QString& sentencia) {
    if (tokenssql::ContienePalabras(sentencia, {"SET", "NOCOUNT"}) ||
        tokenssql::ContienePalabras(sentencia, {"IF", "NOT", "EXISTS"}))
        sentencia.clear();
    return sentencia;
}

QString DB_Dll::EjecutaScriptOracle(QString& script, long& filas) {
    auto empieza = [](const QString& s, const char* clave) { return s.startsWith(QLatin1String(clave), Qt::CaseInsensitive); };
    for (const QString& sentencia : DividirScriptOracle(script)) {
        if (empieza(sentencia, "SET TRANSACTION")) {
            gCnn.BeginTrans();
        } else if (empieza(sentencia, "COMMIT")) {
            gCnn.CommitTrans();
        } else if (empieza(sentencia, "ROLLBACK")) {
            gCnn.RollbackTrans();
        } else {
            QString texto = ORACLE_Dicc(sentencia);
            if (FiltraSentenciaOracle(texto).trimmed().isEmpty()) continue;
            long n = 0;
            gCnn.Execute(texto, &n, -1);
            if (n > 0) filas += n;
        }
    }
    script.clear();
    if (gCnn.Errors().Count() == 1 && gCnn.Errors()[0].Number() == 265929) gCnn.Errors().Clear();
    return {};
}
