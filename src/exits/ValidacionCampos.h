#pragma once
// The checks of the main window's CampoValida, without the window: the
// header boxes by their bound field name, and the quantity typed into the
// transfer column with what goes into the position picker.
#include "exits/SelectorPosiciones.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class DB_Dll;

// The description of a code found in a table; nullopt when it is not there.
using BuscarDescripcion =
    std::function<std::optional<QString>(const QString& tabla, const QString& campo, const QString& valor)>;

struct ResultadoCampo {
    enum class Caso {
        Ninguno,    // a field with no check (FECHA, TC_Cpte, the grid's other columns)
        Sucursal,   // SUCURSAL, SUCURSAL_Cpte
        Numero,     // NUMERO, NUMERO_Cpte
        Letra,      // LETRA: the window recalls the document
        LetraCpte,  // LETRA_Cpte
        Motivo,     // IdMotivoStock
        Deposito,   // IdDeposito
        Cantidad    // CantidadATransferir: ValidarCantidad
    };
    Caso caso = Caso::Ninguno;
    QString texto;                    // the control's text afterwards
    std::optional<QString> etiqueta;  // the description label afterwards (motive, deposit)
    std::optional<MensajeOperador> mensaje;
    bool errorValidacion = false;
};

// The look-up of the main window: ExisteEnTabla on the code's trimmed text,
// the found row's "Descripcion".
BuscarDescripcion BuscadorEn(DB_Dll& db);

// The check of one header box (`campo` its DataField, `texto` its text).
ResultadoCampo ValidarCampo(const QString& campo, const QString& texto, const BuscarDescripcion& buscar);

struct ResultadoCantidad {
    enum class Paso {
        Nada,     // empty value: nothing happens
        Error,    // empty the editor and show the message
        Cero,     // clear the line's lists; nothing is saved
        Selector  // open the picker for `pedida`
    };
    Paso paso = Paso::Nada;
    std::optional<MensajeOperador> mensaje;
    int64_t pedida = 0;
    QString texto;  // what the editor keeps after an error: empty, or a recalled line's own quantity
};

// The quantity typed for a line whose pending quantity (column 7) is
// `cantidadLinea`. In modification mode the quantity cannot change: the
// editor gets the line's quantity back.
ResultadoCantidad ValidarCantidad(const QString& valor, const QString& cantidadLinea, bool modoModificacion);

// The picker's inputs for a grid row (`celdas` indexed by column, col::).
struct DatosCabecera {
    QString deposito;             // the deposit box's text
    QString descripcionDeposito;  // its label
    bool modoAlta = false;
    bool modoModificacion = false;
    bool proposicionAutomatica = false;
};
EntradaSelector EntradaParaSelector(const QStringList& celdas, int64_t pedida, const DatosCabecera& cabecera);
