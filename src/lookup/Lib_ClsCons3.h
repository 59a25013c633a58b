#pragma once
// The look-up engine of the look-up windows: builds the statement that lists
// the candidates of a table (from the query-mask file, its built-in
// look-ups or the table's own columns) or takes a ready statement, shows it in
// the list window (or the tree window), and keeps the operator's choice in
// its public variables for the caller. The start-up gives it the connection
// text and the query-mask file it works with.
#include "data/ModGlobalDatos.h"
#include "platform/tipos/Variant.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Lib_FrmCons3;
class Lib_FrmCons3Tree;

class Lib_ClsCons3 {
public:
    Lib_ClsCons3();   // reads the stock colours and search settings
    ~Lib_ClsCons3();
    Lib_ClsCons3(const Lib_ClsCons3&) = delete;
    Lib_ClsCons3& operator=(const Lib_ClsCons3&) = delete;

    vq::Variant StkNivel1, StkNivel2, StkNivel3, StkNivel4;  // stock colour levels
    QString MuestraStock;                                     // "MostrarStockenConsultas"
    QStringList CmpsDevueltos;                                // a list callers may pass in
    std::optional<QStringList> Valores = QStringList();       // values returned (nullopt: none)
    std::optional<QStringList> Cantidades;                    // quantities returned by the list
    bool Checks = false;                                      // one look-up with check marks
    vq::Variant ValorDevuelto;                                // the value chosen last
    QString gConnString;                  // connection text of the look-up windows
    QString gRutaMascaraConsultas;        // full path of the query-mask file
    bool gUsarMascarasConsultas = false;  // True: column lists come from the query-mask file
    bool UsaCantidades = false;           // quantity entry in the list
    QString CampoDevuelto;                // the column whose value comes back; one look-up

    // Lets the operator tick options ("1" first: ticked at the start); the
    // ticked texts come back in Valores. Always returns "".
    QString CheckOpciones(const QString& Titulo, QStringList* CmpsDevueltos, const QStringList& Opc);
    // Lets the operator pick one option text.
    QString MenuOpciones(const QString& Titulo, const QStringList& Opc);
    // Lists a table, view or ready statement and keeps the choice. Where and
    // CampoBusqueda come back as the engine used them.
    void ConsultaSearch(const QString& sql, QStringList* CmpsDevueltos, const QString& Clave, QString& CampoBusqueda,
                        QString& Where, const QString& SentenciaOpcional = {}, bool TreeView = false,
                        const QString& ValoresDefault = {});
    void GrabaConsultaDefault() {}
    // Lets the operator pick one line of a text file; "" when it is missing.
    QString ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo, const QString& Separador = {});

    // The statement of the last look-up (what the window listed).
    const QString& UltimaSentencia() const { return ultima_; }

private:
    void MostrarLista(const QString& sentencia, QStringList* CmpsDevueltos, const QString& Clave,
                      const QString& CampoBusqueda, const QString& ValoresDefault);
    void MostrarArbol(const QString& sentencia);
    Lib_FrmCons3& PrepararOpciones(const QString& Titulo, bool checks);
    void MostrarOpciones(Lib_FrmCons3& f, int medida);

    bool usaConsultaLike_ = false;
    QString ultima_;
    std::unique_ptr<Lib_FrmCons3> frm_;
    std::unique_ptr<Lib_FrmCons3Tree> arbol_;
};

// The program's one look-up engine, created on first use.
extern AlUsar<Lib_ClsCons3> gLib_ClsCons3;

// The main window's look-up of a field: lists the table or statement and
// returns the chosen row's value of the column, "" when none was chosen.
QString ConsultarCodigo(const QString& fuente, const QString& campoDevuelto);

// The start-up's step for the engine (IniciarAplicacion's PrepararBuscador):
// the session's connection text and the query-mask file.
void PrepararBuscadorDeSesion();
