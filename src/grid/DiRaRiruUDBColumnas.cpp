// Column choice: the "Columnas" button, and the user's chosen columns kept in
// TA_CONFIG_FORM. Failures are passed over: the grid keeps the columns it
// had, or shows the new choice without keeping it.
#include "grid/DiRaRiruUDB.h"

#include "data/DB_Dll.h"
#include "data/ModGlobalDatos.h"
#include "grid/ConfigColumnas.h"
#include "grid/FrmCampos.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Operador.h"

#include <QPushButton>
#include <algorithm>

using vq::Flujo;

namespace {

Flujo PasarPorAlto(const vq::Fallo&) { return Flujo::Seguir(); }

}  // namespace

// Runs its steps in order, and PasarPorAlto answers every failure by going on with the next step.
// A cancelled chooser ends the steps before anything is cleared, so the grid keeps its columns.
void DiRaRiruUDB::cmdColumnas_Click() {
    auto chooser = std::make_unique<FrmCampos>(this);
    vq::Recordset rs;
    QString lista;
    vq::EjecutarPasosCon(PasarPorAlto, {
        [&] {
            chooser->gCampos = ListaParaElegir(camposTabla_);
            chooser->gOrdinalSel = ordinalSel_;
            chooser->gCamposSel = camposElegidos_;
        },
        [&]() -> Flujo {
            vq::UI().MostrarModal(*chooser);
            return chooser->Cancelar ? Flujo::Salir() : Flujo::Seguir();
        },
        [&] {
            camposSel_.clear();
            camposElegidos_.clear();
            // An empty choice stands for every column of the table, as "*".
            lista = chooser->gCamposSel.isEmpty() ? QStringLiteral("*") : chooser->gCamposSel;
        },
        [&] {
            // Asks for at most one row, with each chosen field translated through the aliases in
            // equivalencias_, so the recordset can report the names and types of the chosen
            // columns.
            Base().AbrirRecordset(QStringLiteral("SELECT TOP 1 ") + ArmarListaCampos(lista, equivalencias_) +
                                      QStringLiteral(" FROM ") + tablaConsulta_,
                                  rs, nullptr, 0, 1, -1, true);
        },
        [&] {
            std::vector<CampoDescubierto> campos;
            // A recordset whose State is 0 gives no fields, and ArmarSeleccion then works from an
            // empty list.
            if (rs.State() != 0) {
                const vq::Fields f = rs.Fields();
                for (int i = 0; i < f.Count(); ++i) campos.push_back({f[i].Name(), f[i].Type()});
            }
            const SeleccionColumnas s = ArmarSeleccion(campos, primaryKey_, formatDate_);
            camposSel_ = s.camposSel;
            camposElegidos_ = s.camposElegidos;
        },
        [&] { Base().CierraRecordset(rs); },
        [&] {
            // The chooser's ordinals and order are read before the chooser is destroyed; it is not
            // used again after this step.
            ordinalSel_ = chooser->gOrdinalSel;
            campos_ = chooser->gCamposOrden;
            chooser.reset();
        },
        [&] { CargarCampos(); },
        [&] {
            // The choice is saved only while the "Columnas" button is shown; otherwise it applies
            // to this display alone.
            if (!cmdColumnas_->isHidden()) GrabaCampos();
        },
        [&] {
            // The sort direction goes back to 0 before reloading, since the column that was sorted
            // may be gone.
            SetOrdenSent(0);
            CargarGrid();
        },
    });
}

namespace {

ClaveColumnas ClaveDe(const DB_Dll& db) {
    return ArmarClaveColumnas(NombreEjecutable(), gSesion.LineaComandos, db.gUsuario);
}

ClaveColumnas ClaveAnteriorDe(const DB_Dll& db) {
    return ArmarClaveAnterior(NombreEjecutable(), gSesion.LineaComandos, db.gUsuario);
}

}  // namespace

// A row saved under the former key (the whole command line, password
// included) is read once and moved to the new key.
void DiRaRiruUDB::LeerCampos() {
    const ClaveColumnas clave = ClaveDe(Base());
    const ClaveColumnas anterior = ClaveAnteriorDe(Base());
    bool leida = false, mudar = false;
    auto leer = [&](const ClaveColumnas& k) {
        vq::Recordset rs;
        vq::EjecutarPasosCon(PasarPorAlto, {
            [&] { Base().AbrirRecordset(SentenciaLeerColumnas(k), rs, nullptr, 0, 1, -1, true); },
            [&] {
                if (rs.State() == 0 || rs.Eof()) return;
                rs.MoveFirst();
                camposSel_ = CamposDeValor(vq::Util().NullAString(rs.Fields()[QStringLiteral("Valor")].Value()));
                leida = true;
            },
            [&] { Base().CierraRecordset(rs); },
        });
    };
    leer(clave);
    // The former key is tried only when it differs from the new one, so a row is never read twice
    // under the same key.
    if (!leida && anterior.formulario != clave.formulario) {
        leer(anterior);
        // A move is needed only when the row was found under the former key.
        mudar = leida;
    }
    if (!leida) return;
    // The chooser and the search list start from the saved choice.
    camposElegidos_ = ElegidosDeSeleccion(camposSel_).camposElegidos;
    ordinalSel_ = OrdinalesDeElegidos(camposElegidos_);
    if (!mudar) return;
    // The row under the new key is written before the row under the former key is deleted. Because
    // failures are passed over, the delete still runs when the write fails.
    GrabaCampos();
    vq::EjecutarPasosCon(PasarPorAlto, {[&] { Base().EjecutaConsultaSQL(SentenciaBorrarColumnas(anterior)); }});
}

namespace {

struct FilaGuardada {
    ClaveColumnas clave;
    QString valor;
};

// The rows whose key still holds credentials.
std::vector<FilaGuardada> FilasConCredenciales(DB_Dll& db) {
    std::vector<FilaGuardada> filas;
    vq::Recordset rs;
    vq::EjecutarPasosCon(PasarPorAlto, {
        [&] { db.AbrirRecordset(SentenciaFilasColumnas(), rs, nullptr, 0, 1, -1, true); },
        [&] {
            const vq::ClsUtil& u = vq::Util();
            for (; rs.State() != 0 && !rs.Eof(); rs.MoveNext()) {
                const vq::Fields f = rs.Fields();
                // Only the first two columns of each row make up the key; the third part of the
                // key is the same for every row.
                const ClaveColumnas k{u.NullAString(f[0].Value()), u.NullAString(f[1].Value()), QStringLiteral("@DIRARIRU")};
                // A row is kept only when stripping credentials changes its formulario, that is,
                // when its key still holds some.
                if (FormularioSinCredenciales(k.formulario) != k.formulario)
                    filas.push_back({k, u.NullAString(f[2].Value())});
            }
        },
        [&] { db.CierraRecordset(rs); },
    });
    return filas;
}

bool HayFila(DB_Dll& db, const ClaveColumnas& k) {
    vq::Recordset rs;
    bool hay = false;
    vq::EjecutarPasosCon(PasarPorAlto, {
        [&] { db.AbrirRecordset(SentenciaLeerColumnas(k), rs, nullptr, 0, 1, -1, true); },
        [&] { hay = rs.State() != 0 && !rs.Eof(); },
        [&] { db.CierraRecordset(rs); },
    });
    return hay;
}

}  // namespace

// Every row saved under a key with credentials goes to the key without them;
// where several earlier passwords meet on one key, a row already there
// stays, then the current command line's.
void DiRaRiruUDB::MudarColumnasGuardadas(DB_Dll& db) {
    std::vector<FilaGuardada> filas = FilasConCredenciales(db);
    const QString actual = ClaveAnteriorDe(db).formulario;
    // Rows of the current command line move to the front and the others keep their order. Because
    // the first row written to a new key wins, these rows take precedence over rows from other
    // passwords.
    std::stable_partition(filas.begin(), filas.end(),
                          [&](const FilaGuardada& f) { return f.clave.formulario == actual; });
    for (const FilaGuardada& f : filas) {
        ClaveColumnas nueva = f.clave;
        nueva.formulario = FormularioSinCredenciales(f.clave.formulario);
        vq::EjecutarPasosCon(PasarPorAlto, {
            [&] {
                // An existing row at the new key is never overwritten. The old row is deleted in
                // the next step either way.
                if (!HayFila(db, nueva)) db.EjecutaConsultaSQL(SentenciaGrabarColumnas(nueva, CamposDeValor(f.valor)));
            },
            [&] { db.EjecutaConsultaSQL(SentenciaBorrarColumnas(f.clave)); },
        });
    }
}

void DiRaRiruUDB::GrabaCampos() {
    // Deleting and then inserting replaces any saved row. If the delete fails, the insert is still
    // tried.
    vq::EjecutarPasosCon(PasarPorAlto, {
        [&] { Base().EjecutaConsultaSQL(SentenciaBorrarColumnas(ClaveDe(Base()))); },
        [&] { Base().EjecutaConsultaSQL(SentenciaGrabarColumnas(ClaveDe(Base()), camposSel_)); },
    });
}
