#pragma once
// The step runner: a routine is a list of steps run in order under one error
// trap. A step that throws a VbError goes to the routine's handler, whose
// answer decides what follows: 4 (Retry) runs the failing step again, 5
// (Ignore) goes on with the next step, anything else leaves the routine.
// FinPrograma and every other exception pass through untouched.
//
//   EjecutarPasos([](const VbError& e) { return Util().DecidirError(e, {}, "CAMPO_VALIDA"); }, {
//       [&] { ... },
//       [&] { if (vacio) return Flujo::Salir(); ...; return Flujo::Seguir(); },
//   });
//
// A handler may take the failure (step index, error, attempts) instead of the
// bare error, and may answer with a Flujo to jump to another step, e.g. "on
// error 3705 close and run the step again once":
//
//   [&](const Fallo& f) {
//       if (f.error.Number() == err::kOpenObject && f.intentos == 1) { rs.Close(); return Flujo::Reintentar(); }
//       return Flujo::DeRespuesta(ProcesarError(f.error, "Rutina"));
//   }
//
// A step a jump or a handler refers to carries a name (Marca), so inserting
// a step before it cannot change what the jump or the handler means:
//
//   constexpr Marca kAbrir{"abrir"};
//   EjecutarPasos([](const Fallo& f) { return f.Antes(kAbrir) ? ... : Flujo::Seguir(); }, {
//       [&] { ... },
//       {kAbrir, [&] { ... }},
//   });
#include "platform/tipos/VbError.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vq {

// The name of a step, a string literal (it is kept as a view); a step
// without one has the empty name.
struct Marca {
    std::string_view nombre;
    bool operator==(const Marca&) const = default;
};

// What follows a step or a failure.
class Flujo {
public:
    enum class Tipo { Seguir, Reintentar, Salir, IrA };

    static Flujo Seguir() { return Flujo(Tipo::Seguir, 0); }
    static Flujo Reintentar() { return Flujo(Tipo::Reintentar, 0); }
    static Flujo Salir() { return Flujo(Tipo::Salir, 0); }
    // Goes on at the step with this index (from 0); past the last step the
    // routine is complete.
    static Flujo IrA(size_t paso) { return Flujo(Tipo::IrA, paso); }
    // Goes on at the step of this name.
    static Flujo IrA(Marca marca) { return Flujo(Tipo::IrA, 0, marca); }
    // The suite's answers: 4 runs the step again, 5 goes on, any other leaves.
    static Flujo DeRespuesta(int respuesta);

    Tipo tipo() const { return tipo_; }
    size_t paso() const { return paso_; }
    Marca marca() const { return marca_; }  // named jumps: the step's name
    bool operator==(const Flujo&) const = default;

private:
    Flujo(Tipo t, size_t p, Marca m = {}) : tipo_(t), paso_(p), marca_(m) {}
    Tipo tipo_;
    size_t paso_;
    Marca marca_;
};

class Paso;

// A step that failed.
struct Fallo {
    size_t paso;           // index of the failing step, from 0
    const VbError& error;
    int intentos;          // how many times in a row this step has failed (1 the first time)
    const std::vector<Paso>* rutina = nullptr;  // the routine's steps, for the questions below

    // The failing step is the one of this name.
    bool En(Marca marca) const;
    // The failing step comes before the one of this name.
    bool Antes(Marca marca) const;
};

// One step: any callable taking nothing and returning nothing (go on) or a
// Flujo.
class Paso {
public:
    template <class F>
        requires std::invocable<F&>
    Paso(F f) {  // NOLINT: implicit, so a braced list of lambdas forms the routine
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>)
            f_ = [f]() mutable { f(); return Flujo::Seguir(); };
        else
            f_ = [f]() mutable -> Flujo { return f(); };
    }
    // A named step: {marca, [&] { ... }} in the routine's list.
    template <class F>
        requires std::invocable<F&>
    Paso(Marca marca, F f) : Paso(std::move(f)) {
        marca_ = marca;
    }
    Flujo operator()() const { return f_(); }
    Marca marca() const { return marca_; }

private:
    std::function<Flujo()> f_;
    Marca marca_;
};

// The index of the step of this name; std::logic_error when there is none.
size_t PosicionDe(const std::vector<Paso>& pasos, Marca marca);

using Manejador = std::function<Flujo(const Fallo&)>;

// How the routine ended: all steps ran, a step left it, or the handler left
// it after an error.
enum class FinRutina { Completa, Salida, Abandonada };

FinRutina EjecutarPasosCon(const Manejador& manejar, const std::vector<Paso>& pasos);

// A handler from a callable taking a Fallo or a VbError and returning the
// suite's answer (int) or a Flujo.
template <class F>
Manejador ComoManejador(F f) {
    if constexpr (std::is_invocable_v<F&, const Fallo&>) {
        return [f](const Fallo& x) mutable -> Flujo {
            if constexpr (std::is_same_v<std::invoke_result_t<F&, const Fallo&>, Flujo>) return f(x);
            else return Flujo::DeRespuesta(static_cast<int>(f(x)));
        };
    } else {
        static_assert(std::is_invocable_v<F&, const VbError&>, "the handler takes a Fallo or a VbError");
        return [f](const Fallo& x) mutable -> Flujo {
            if constexpr (std::is_same_v<std::invoke_result_t<F&, const VbError&>, Flujo>) return f(x.error);
            else return Flujo::DeRespuesta(static_cast<int>(f(x.error)));
        };
    }
}

template <class F>
FinRutina EjecutarPasos(F&& decidir, std::initializer_list<Paso> pasos) {
    return EjecutarPasosCon(ComoManejador(std::forward<F>(decidir)), std::vector<Paso>(pasos));
}

template <class F>
FinRutina EjecutarPasos(F&& decidir, const std::vector<Paso>& pasos) {
    return EjecutarPasosCon(ComoManejador(std::forward<F>(decidir)), pasos);
}

// The silent handler: every failing step is passed over (the routines whose
// errors are skipped statement by statement).
inline int PasarPorAlto(const VbError&) { return 5; }

// Style 2 in one call: run the steps, passing over every failing one.
inline FinRutina EjecutarPasosSinAviso(std::initializer_list<Paso> pasos) { return EjecutarPasos(PasarPorAlto, pasos); }

}  // namespace vq
