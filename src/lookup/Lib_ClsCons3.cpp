/*
 * Runs the suite's look-up windows on one engine object. Lib_ClsCons3 reads its stock-level and
 * LIKE settings once at construction. ConsultaSearch builds the statement with
 * ArmarSentenciaConsulta and shows it modally in a list form (frm_) or a tree form (arbol_). It
 * then copies the chosen value, checked rows and quantities into the engine's own fields. Option
 * menus and file lists reuse the list form with no statement and fill its rows by hand. Checks
 * applies to the next showing only, and ConsultarCodigo and PrepararBuscadorDeSesion work on the
 * one shared engine gLib_ClsCons3.
 */
#include "lookup/Lib_ClsCons3.h"

#include "app/ModGlobal.h"
#include "lookup/ArmadoConsulta.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "platform/suite/Cp1252.h"
#include "platform/suite/Carpetas.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Operador.h"
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QPushButton>
#include <QTreeWidget>

// The engine used by the free functions at the end of this file.
AlUsar<Lib_ClsCons3> gLib_ClsCons3;

namespace {

bool Contiene(const QString& texto, const char* palabra) {
    return texto.contains(QLatin1String(palabra), Qt::CaseInsensitive);
}

// A colour level from its setting: an empty text counts as colour 0.
vq::Variant Nivel(const QString& clave) {
    const QString v = Cfg(clave);
    return v.isEmpty() ? vq::Variant(0) : vq::Variant(v);
}

}  // namespace

Lib_ClsCons3::Lib_ClsCons3() {
    // Each setting is read in its own step.
    vq::EjecutarPasosSinAviso({
        [&] { MuestraStock = Cfg(QStringLiteral("MostrarStockenConsultas")); },
        [&] { StkNivel1 = Nivel(QStringLiteral("Stk_Nivel1")); },
        [&] { StkNivel2 = Nivel(QStringLiteral("Stk_Nivel2")); },
        [&] { StkNivel3 = Nivel(QStringLiteral("Stk_Nivel3")); },
        [&] { StkNivel4 = Nivel(QStringLiteral("Stk_Nivel4")); },
        [&] {
            // Only "SI", in any letter case, turns LIKE searches on.
            usaConsultaLike_ = Cfg(QStringLiteral("UsaConsultaLike")).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
        },
    });
}

Lib_ClsCons3::~Lib_ClsCons3() = default;

void Lib_ClsCons3::ConsultaSearch(const QString& sql, QStringList* CmpsDevueltos, const QString& Clave,
                                  QString& CampoBusqueda, QString& Where, const QString& SentenciaOpcional,
                                  bool TreeView, const QString& ValoresDefault) {
    PedidoConsulta p;
    std::optional<QString> sentencia;
    const vq::FinRutina fin = vq::EjecutarPasosSinAviso({
        [&] { Where = EnvolverCondicion(Where); },
        [&] { p.limite = LimiteFilas(Cfg(QStringLiteral("TopConsArt"))); },
        [&] {
            p.sql = sql;
            p.CampoBusqueda = CampoBusqueda;
            p.Where = Where;
            p.SentenciaOpcional = SentenciaOpcional;
            p.usarMascaras = gUsarMascarasConsultas;
            p.rutaMascaras = gRutaMascaraConsultas;
            sentencia = ArmarSentenciaConsulta(p);
            // The search column and condition chosen by the build go back to the caller even when
            // no statement results.
            CampoBusqueda = p.CampoBusqueda;
            Where = p.Where;
            if (!sentencia) {
                vq::UI().MsgBox(QStringLiteral("Debe configurar la consulta para esta tabla"), vq::mb::Information,
                                QStringLiteral("Aviso al operador"));
                // Leaving skips the showing step and the clean-up below.
                return vq::Flujo::Salir();
            }
            // ultima_ keeps the last statement built.
            ultima_ = *sentencia;
            return vq::Flujo::Seguir();
        },
        [&] {
            if (TreeView) MostrarArbol(*sentencia);
            else MostrarLista(*sentencia, CmpsDevueltos, Clave, CampoBusqueda, ValoresDefault);
        },
    });
    // On leaving, CampoDevuelto and the caller's list keep what they held.
    if (fin == vq::FinRutina::Salida) return;
    // CampoDevuelto is cleared after each look-up, so it must be set again before the next one, as
    // ConsultarCodigo does.
    CampoDevuelto.clear();
    if (CmpsDevueltos) CmpsDevueltos->clear();
    if (frm_) {
        // The engine took Valores and Cantidades from the form while showing it. The form's own
        // are reset before it unloads.
        frm_->Valores.reset();
        frm_->Cantidades.reset();
        frm_->Form_Unload();
    }
    frm_.reset();
    arbol_.reset();
}

void Lib_ClsCons3::MostrarLista(const QString& sentencia, QStringList* CmpsDevueltos, const QString& Clave,
                                const QString& CampoBusqueda, const QString& ValoresDefault) {
    frm_ = std::make_unique<Lib_FrmCons3>();
    Lib_FrmCons3& f = *frm_;
    f.StkNivel1 = StkNivel1;
    f.StkNivel2 = StkNivel2;
    f.StkNivel3 = StkNivel3;
    f.StkNivel4 = StkNivel4;
    f.MuestraStock = MuestraStock;
    f.CfgUsaConsultaLIKE = usaConsultaLike_;
    // The form sorts rows itself only when the statement has no ORDER BY.
    f.OrdenarPorLwv = !Contiene(sentencia, "ORDER BY");
    f.FiltroInicial = Clave;
    f.CampoBusqueda = CampoBusqueda;
    f.sql = sentencia;
    // The connection string is taken from the main database the first time it is needed and then
    // kept.
    if (gConnString.isEmpty()) gConnString = gDBPrincipal->gConnString;
    f.gConnString = gConnString;
    f.CampoDevuelto = CampoDevuelto;
    f.CheckBoxes = Checks;
    f.UsaCantidades = UsaCantidades;
    f.ValoresDefault = ValoresDefault;
    // Earlier results are reset on both the engine and the new form before loading.
    Valores.reset();
    Cantidades.reset();
    f.CmpsDevueltos = CmpsDevueltos;
    f.Valores.reset();
    f.Cantidades.reset();
    f.Cargar();
    // With checkboxes, every loaded row starts unchecked.
    if (Checks)
        for (int i = 0; i < f.Filas(); ++i) f.Fila(i)->setCheckState(0, Qt::Unchecked);
    // Results are read only after the modal form is closed.
    vq::UI().MostrarModal(f);
    // Checks lasts for one showing only: the next look-up has no checkboxes unless it is set
    // again.
    Checks = false;
    Valores = f.Valores;
    Cantidades = f.Cantidades;
    ValorDevuelto = f.ValorDevuelto;
    f.CampoDevuelto.clear();
}

void Lib_ClsCons3::MostrarArbol(const QString& sentencia) {
    arbol_ = std::make_unique<Lib_FrmCons3Tree>();
    Lib_FrmCons3Tree& t = *arbol_;
    t.sql = sentencia;
    t.CampoDevuelto = CampoDevuelto;
    t.CheckBoxes = Checks;
    Valores.reset();
    // The tree form loads its rows from the statement before it is shown.
    t.Form_Load();
    vq::UI().MostrarModal(t);
    ValorDevuelto = t.ValorDevuelto;
    Valores = t.Valores;
    Checks = false;
}

// ---------------------------------------------------------------- option and file lists

Lib_FrmCons3& Lib_ClsCons3::PrepararOpciones(const QString& Titulo, bool checks) {
    frm_ = std::make_unique<Lib_FrmCons3>();
    Lib_FrmCons3& f = *frm_;
    f.Cargar();  // with no statement: no columns, no rows
    f.setWindowTitle(Titulo);
    // The search button is hidden because there is no statement to search.
    f.CmdNueva->setVisible(false);
    f.OrdenarPorLwv = true;
    f.sql.clear();
    f.gConnString.clear();
    // The title also serves as CampoDevuelto.
    f.CampoDevuelto = Titulo;
    f.FijarCheckBoxes(checks);
    f.ListView1->setColumnCount(1);
    f.ListView1->setHeaderLabels({Titulo});
    f.ListView1->setColumnWidth(0, f.ListView1->width());
    // The reference points into frm_ and stays valid until frm_ is reset.
    return f;
}

void Lib_ClsCons3::MostrarOpciones(Lib_FrmCons3& f, int medida) {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    // 15360 twips is used when no screen is known.
    const long anchoPantalla = pantalla ? vq::PixelesATwipsX(pantalla->availableGeometry().width()) : 15360;
    // Width is 120 twips per character of the longest text, capped at the screen width. For
    // example, 40 characters give 4800 twips.
    const long ancho = std::min<long>(static_cast<long>(medida) * 120, anchoPantalla);
    f.resize(vq::TwipsAPixelesX(ancho), f.height());
    // The single column fills the viewport or the form's width less 40 pixels, whichever is wider.
    f.ListView1->setColumnWidth(0, std::max(f.ListView1->viewport()->width(), vq::TwipsAPixelesX(ancho) - 40));
    vq::UI().MostrarModal(f);
}

namespace {

QTreeWidgetItem* NuevaFila(Lib_FrmCons3& f, const QString& texto) {
    // The new row is owned by ListView1 and goes away with the form.
    auto* it = new QTreeWidgetItem(f.ListView1);
    it->setText(0, texto);
    return it;
}

}  // namespace

QString Lib_ClsCons3::CheckOpciones(const QString& Titulo, QStringList*, const QStringList& Opc) {
    vq::EjecutarPasosSinAviso({[&] {
        Lib_FrmCons3& f = PrepararOpciones(Titulo, true);
        int medida = static_cast<int>(Titulo.size());
        for (const QString& o : Opc) {
            // The first character of each option is a flag, "1" for checked, and the rest is the
            // row text. So "1Rojo" shows Rojo checked and "0Azul" shows Azul unchecked.
            QTreeWidgetItem* it = NuevaFila(f, o.mid(1));
            it->setCheckState(0, o.startsWith(QLatin1Char('1')) ? Qt::Checked : Qt::Unchecked);
            // The measure counts the flag character too.
            medida = std::max(medida, static_cast<int>(o.size()));
        }
        MostrarOpciones(f, medida);
        // The checked rows are returned through Valores; the function's own result is always
        // empty.
        Valores = f.Valores;
    }});
    // The form is released after each menu, so frm_ holds no option form afterwards.
    frm_.reset();
    return {};
}

QString Lib_ClsCons3::MenuOpciones(const QString& Titulo, const QStringList& Opc) {
    QString r;
    vq::EjecutarPasosSinAviso({[&] {
        Lib_FrmCons3& f = PrepararOpciones(Titulo, false);
        int medida = static_cast<int>(Titulo.size());
        for (const QString& o : Opc) {
            NuevaFila(f, o);
            medida = std::max(medida, static_cast<int>(o.size()));
        }
        MostrarOpciones(f, medida);
        // The result is the chosen row's text as ValorDevuelto gives it.
        r = f.ValorDevuelto.ToString();
    }});
    frm_.reset();
    return r;
}

QString Lib_ClsCons3::ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo, const QString&) {
    // The existence check uses the path exactly as given.
    if (!ExisteArchivo(QueArchivo)) {
        vq::UI().MsgBox(QStringLiteral("No existe el archivo ") + QueArchivo +
                        QStringLiteral(" que desea consultar consulta "));
        return {};
    }
    QString r;
    vq::EjecutarPasosSinAviso({[&] {
        Lib_FrmCons3& f = PrepararOpciones(Titulo, false);
        int medida = static_cast<int>(Titulo.size());
        QString texto;
        QString ruta = QueArchivo;
        // Quotes are removed from the path before it is read.
        ruta.remove(QLatin1Char('"'));
        // An unreadable file still shows the window, with no rows.
        if (vq::LeerArchivoCp1252(vq::ResolverMayusculas(vq::RutaLocal(ruta)), texto)) {
            // Any of CR LF, LF or CR ends a line.
            QStringList lineas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
            if (!lineas.isEmpty() && lineas.back().isEmpty()) lineas.removeLast();  // the last line's end
            for (const QString& l : lineas) {
                NuevaFila(f, l);
                medida = std::max(medida, static_cast<int>(l.size()));
            }
        }
        MostrarOpciones(f, medida);
        r = f.ValorDevuelto.ToString();
    }});
    frm_.reset();
    return r;
}

QString ConsultarCodigo(const QString& fuente, const QString& campoDevuelto) {
    Lib_ClsCons3& e = *gLib_ClsCons3;
    e.CampoDevuelto = campoDevuelto;
    // Cleared first so the value read back is only what this look-up sets.
    e.ValorDevuelto = QString();
    QString campoBusqueda, where;
    // No caller's list, filter, search column or condition is given, so the build chooses them.
    e.ConsultaSearch(fuente, nullptr, QString(), campoBusqueda, where);
    return e.ValorDevuelto.ToString();
}

// The look-up engine works on the shared connection with the query masks;
// without a mask file (one that cannot be written) it goes on without them.
void PrepararBuscadorDeSesion() {
    Lib_ClsCons3& buscador = *gLib_ClsCons3;
    buscador.gConnString = gDBPrincipal->gConnString;
    buscador.gUsarMascarasConsultas = true;
    buscador.gRutaMascaraConsultas = RutaMascaraConsultas();
    // The flag ends as the result of PrepararMascaraConsultas for the mask path.
    buscador.gUsarMascarasConsultas = PrepararMascaraConsultas(buscador.gRutaMascaraConsultas);
}
