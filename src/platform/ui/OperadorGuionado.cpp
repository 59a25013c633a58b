/*
 * Queues answers in call order through the Responder methods and ManejarModal. Each prompt is
 * first recorded in avisos_ and then matched by Tomar against the front of the queue. A match pops
 * that answer and returns it. A mismatch calls the failure hook, which throws std::logic_error by
 * default; if a replaced hook returns instead, the prompt gets the do-least answer (Cancel, No,
 * Abort or OK) or an empty string. Modal windows go to the static window hook when one is set, and
 * that hook records the prompt and takes its handler through TomarModal.
 */
#include "platform/ui/OperadorGuionado.h"

#include <stdexcept>

namespace vq {

QString NombreTipo(TipoAviso tipo) {
    switch (tipo) {
    case TipoAviso::MsgBox: return QStringLiteral("MsgBox");
    case TipoAviso::InputBox: return QStringLiteral("InputBox");
    case TipoAviso::DialogoArchivo: return QStringLiteral("DialogoArchivo");
    case TipoAviso::Modal: return QStringLiteral("Modal");
    }
    return {};
}

OperadorGuionado::OperadorGuionado()
    : fallo_([](const QString& m) { throw std::logic_error(m.toStdString()); }) {}

OperadorGuionado& OperadorGuionado::ResponderMsgBox(int respuesta, const QString& textoEsperado) {
    // A defaulted textoEsperado stays a null QString, which Tomar reads as "any text".
    cola_.push_back({TipoAviso::MsgBox, respuesta, {}, textoEsperado, {}});
    return *this;
}

OperadorGuionado& OperadorGuionado::ResponderInputBox(const QString& texto, const QString& textoEsperado) {
    cola_.push_back({TipoAviso::InputBox, 0, texto, textoEsperado, {}});
    return *this;
}

OperadorGuionado& OperadorGuionado::ResponderArchivo(const QString& ruta) {
    cola_.push_back({TipoAviso::DialogoArchivo, 0, ruta, {}, {}});
    return *this;
}

OperadorGuionado& OperadorGuionado::ManejarModal(Manejador manejador) {
    cola_.push_back({TipoAviso::Modal, 0, {}, {}, std::move(manejador)});
    return *this;
}

QString OperadorGuionado::DescribirPendientes() const {
    QStringList tipos;
    // Lists the kinds in queue order, e.g. "MsgBox, Modal".
    for (const Respuesta& r : cola_) tipos << NombreTipo(r.tipo);
    return tipos.join(QStringLiteral(", "));
}

int OperadorGuionado::RespuestaSegura(int estilo) {
    // Only the low three bits hold the button set. For example, YesNo + Question is 4 + 32 = 36,
    // and 36 & 7 = 4, so the answer is No.
    switch (estilo & 0x7) {
    case mb::OKCancel:
    case mb::YesNoCancel:
    case mb::RetryCancel: return mb::Cancel;
    case mb::AbortRetryIgnore: return mb::Abort;
    case mb::YesNo: return mb::No;
    default: return mb::OK;
    }
}

void OperadorGuionado::Fallar(const QString& mensaje) { fallo_(mensaje); }

bool OperadorGuionado::Tomar(const Aviso& aviso, Respuesta& r) {
    // The prompt's kind and quoted text, placed in every failure message.
    const QString quien = NombreTipo(aviso.tipo) + QStringLiteral(" \"") + aviso.texto + QLatin1Char('"');
    if (cola_.empty()) {
        Fallar(QStringLiteral("aviso inesperado (no quedan respuestas): ") + quien);
        return false;
    }
    if (cola_.front().tipo != aviso.tipo) {
        Fallar(QStringLiteral("aviso inesperado: ") + quien + QStringLiteral("; se esperaba ") +
               NombreTipo(cola_.front().tipo));
        return false;
    }
    // Only a null expected text skips this check. An empty but non-null one requires the prompt's
    // text to be empty too.
    if (!cola_.front().esperado.isNull() && cola_.front().esperado != aviso.texto) {
        Fallar(QStringLiteral("texto inesperado: ") + quien + QStringLiteral("; se esperaba \"") +
               cola_.front().esperado + QLatin1Char('"'));
        return false;
    }
    // The answer is moved out only after every check passes, so a rejected prompt leaves the queue
    // whole for Pendientes and DescribirPendientes.
    r = std::move(cola_.front());
    cola_.pop_front();
    return true;
}

int OperadorGuionado::MsgBox(const QString& texto, int estilo, const QString& titulo) {
    Aviso a{TipoAviso::MsgBox, texto, estilo, titulo.isEmpty() ? TituloPrograma() : titulo, {}, {}, {}};
    // Recorded before Tomar, so the prompt shows in Avisos even when the script rejects it.
    avisos_.push_back(a);
    Respuesta r;
    return Tomar(a, r) ? r.codigo : RespuestaSegura(estilo);
}

QString OperadorGuionado::InputBox(const QString& texto, const QString& titulo, const QString& porDefecto) {
    Aviso a{TipoAviso::InputBox, texto, 0, titulo.isEmpty() ? TituloPrograma() : titulo, porDefecto, {}, {}};
    avisos_.push_back(a);
    Respuesta r;
    return Tomar(a, r) ? r.texto : QString();
}

QString OperadorGuionado::DialogoArchivo(const OpcionesArchivo& opciones) {
    // The dialog's title fills both text and title. ResponderArchivo queues no expected text, so
    // its answer fits any file dialog.
    Aviso a{TipoAviso::DialogoArchivo, opciones.titulo, 0, opciones.titulo, {}, opciones, {}};
    avisos_.push_back(a);
    Respuesta r;
    return Tomar(a, r) ? r.texto : QString();
}

void OperadorGuionado::MostrarModal(QWidget& ventana) {
    // Without a window hook, the prompt is recorded as a Modal with empty text and the failure
    // hook is called. The window is never shown.
    if (ventanas_) return ventanas_(*this, ventana);
    Aviso a;
    a.tipo = TipoAviso::Modal;
    avisos_.push_back(a);
    Fallar(QStringLiteral("una ventana modal en un programa sin pantalla"));
}

bool OperadorGuionado::TomarModal(const Aviso& aviso, Manejador& manejador) {
    avisos_.push_back(aviso);
    Respuesta r;
    if (!Tomar(aviso, r)) return false;
    manejador = std::move(r.manejador);
    return true;
}

}  // namespace vq
