#pragma once
// The session globals the database object reads. The start-up's ModGlobal
// includes this module and adds the rest of the session state.
#include "data/DB_Dll.h"

#include <QString>
#include <memory>

// A global object created on first use and released on demand; the next use
// after a release creates a fresh one.
template <class T>
class AlUsar {
public:
    T* operator->() { return &Objeto(); }
    T& operator*() { return Objeto(); }
    T& Objeto() {
        if (!p_) p_ = std::make_unique<T>();
        return *p_;
    }
    void Liberar() { p_.reset(); }
    bool Creado() const { return p_ != nullptr; }

private:
    std::unique_ptr<T> p_;
};

extern AlUsar<DB_Dll> gDBPrincipal;  // the shared database object
extern QString gUsuarioLogeado;      // the signed-in application user
extern QString gClaveUsuario;        // that user's password
extern bool gSSConfidencialidad;     // SS_CONFIDENCIALIDAD: restrict the journal too
extern QString gNombreEjecutable;    // empty: the running executable's name

// The executable's name without folder or extension (gNombreEjecutable when set).
QString NombreEjecutable();

// The program's exit statuses (vq::FinPrograma): 1 when the operator cancels
// or fails to sign in, 2 after an error (a database that cannot be opened, is
// damaged or lacks the program's tables included).
constexpr int kFinSinSesion = 1;
constexpr int kFinPorError = 2;
