// The step runner: retry, next step, leave, jumps, and what passes through.
#include "platform/suite/Pasos.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace vq;

namespace {

// Steps that record their runs; step i throws error 100+i while its
// remaining failures last.
struct Ruta {
    std::string traza;
    // Step i throws while fallos[i] is above zero, one failure per run.
    int fallos[3] = {0, 0, 0};
    std::vector<Paso> Pasos() {
        std::vector<Paso> p;
        for (int i = 0; i < 3; ++i)
            p.emplace_back([this, i] {
                traza += static_cast<char>('a' + i);
                if (fallos[i] > 0) {
                    --fallos[i];
                    // The number 100+i tells the decider which step failed, so step 1 gives 101.
                    throw VbError(100 + i, QStringLiteral("falla"));
                }
            });
        return p;
    }
};

}  // namespace

TEST(Pasos, AnswerFourRunsTheFailingStepAgain) {
    Ruta r;
    // Step b fails twice and each answer 4 runs it again, giving "abbbc". The attempt count rises
    // 1, then 2, for the same step.
    r.fallos[1] = 2;
    std::vector<int> intentos;
    auto fin = EjecutarPasos(
        [&](const Fallo& f) {
            EXPECT_EQ(f.paso, 1u);
            EXPECT_EQ(f.error.Number(), 101);
            intentos.push_back(f.intentos);
            return 4;
        },
        r.Pasos());
    EXPECT_EQ(fin, FinRutina::Completa);
    EXPECT_EQ(r.traza, "abbbc");
    EXPECT_EQ(intentos, (std::vector<int>{1, 2}));
}

TEST(Pasos, AnswerFiveGoesOnAndAnyOtherLeaves) {
    const struct {
        int respuesta;
        FinRutina fin;
        const char* traza;
    } casos[] = {{5, FinRutina::Completa, "abc"}, {3, FinRutina::Abandonada, "ab"},
                 {0, FinRutina::Abandonada, "ab"}, {1, FinRutina::Abandonada, "ab"},
                 {7, FinRutina::Abandonada, "ab"}};
    for (const auto& c : casos) {
        Ruta r;
        r.fallos[1] = 1;
        EXPECT_EQ(EjecutarPasos([&](const VbError&) { return c.respuesta; }, r.Pasos()), c.fin) << c.respuesta;
        EXPECT_EQ(r.traza, c.traza) << c.respuesta;
    }
}

TEST(Pasos, SilentStylePassesOverEveryFailingStep) {
    Ruta r;
    // Every step fails once, and PasarPorAlto goes on each time, so each step runs exactly once.
    r.fallos[0] = r.fallos[1] = r.fallos[2] = 1;
    EXPECT_EQ(EjecutarPasos(PasarPorAlto, r.Pasos()), FinRutina::Completa);
    EXPECT_EQ(r.traza, "abc");

    int corridos = 0;
    // EjecutarPasosSinAviso goes on after a failing step without asking anything.
    EjecutarPasosSinAviso({[&] { ++corridos; throw VbError(5, {}); }, [&] { ++corridos; }});
    EXPECT_EQ(corridos, 2);
}

TEST(Pasos, ProgramEndAndOtherExceptionsPassThroughUntouched) {
    int decisiones = 0;
    auto decidir = [&](const VbError&) { ++decisiones; return 5; };
    bool despues = false;
    try {
        // FinPrograma is never handed to the decider. It leaves the runner, and later steps do not
        // run.
        EjecutarPasos(decidir, {[] { throw FinPrograma(3); }, [&] { despues = true; }});
        ADD_FAILURE();
    } catch (const FinPrograma& f) {
        EXPECT_EQ(f.Codigo(), 3);
    }
    // Exceptions other than VbError pass through as well, and no decision is asked for.
    EXPECT_THROW(EjecutarPasos(decidir, {[] { throw std::logic_error("x"); }}), std::logic_error);
    EXPECT_EQ(decisiones, 0);
    EXPECT_FALSE(despues);
}

TEST(Pasos, StepsLeaveOrJumpAndHandlersBranch) {
    std::string traza;
    auto fin = EjecutarPasos(PasarPorAlto, {
                                               [&] { traza += '0'; return Flujo::IrA(2); },
                                               [&] { traza += '1'; },
                                               [&] { traza += '2'; return Flujo::Salir(); },
                                               [&] { traza += '3'; },
                                           });
    EXPECT_EQ(fin, FinRutina::Salida);
    EXPECT_EQ(traza, "02");

    // "On 3705 close and retry once, otherwise go on at the last step."
    traza.clear();
    int abiertos = 0;
    // The first 3705 has attempt 1 and is retried after 'c'. The second has attempt 2 and jumps to
    // index 2, skipping 'b': "acaz", Completa.
    fin = EjecutarPasos(
        [&](const Fallo& f) {
            if (f.error.Number() == err::kOpenObject && f.intentos == 1) {
                traza += 'c';
                return Flujo::Reintentar();
            }
            return Flujo::IrA(2);
        },
        {
            [&] { traza += 'a'; if (abiertos++ < 5) throw VbError(err::kOpenObject, {}); },
            [&] { traza += 'b'; },
            [&] { traza += 'z'; },
        });
    EXPECT_EQ(fin, FinRutina::Completa);
    EXPECT_EQ(traza, "acaz");
}

// A routine that jumps to a named step and whose handler tells the steps
// before it from the rest: the same run whether or not a step is put in
// front, which shifts every position.
TEST(Pasos, NamedStepsMeanTheSameWhereverTheyStand) {
    // The Marca names a step. IrA, Antes and En resolve it to that step's current position, so
    // inserting '+' shifts every index without changing the run.
    constexpr Marca kFinal{"final"};
    for (const bool pasoDelante : {false, true}) {
        std::string traza;
        std::vector<Paso> pasos;
        if (pasoDelante) pasos.emplace_back([&] { traza += '+'; });
        pasos.emplace_back([&] { traza += 'a'; throw VbError(1, {}); });
        pasos.emplace_back([&] { traza += 'b'; });
        pasos.emplace_back(kFinal, [&] { traza += 'z'; throw VbError(2, {}); });
        pasos.emplace_back([&] { traza += 'y'; });
        std::string vistos;
        // EjecutarPasosCon takes a vector built beforehand instead of a braced list.
        const auto fin = EjecutarPasosCon(
            [&](const Fallo& f) {
                // 'a' fails before the named step: 'A', then a jump to it. 'z' fails at it: 'E',
                // then Salir, so 'y' never runs.
                vistos += f.Antes(kFinal) ? 'A' : f.En(kFinal) ? 'E' : '?';
                return f.Antes(kFinal) ? Flujo::IrA(kFinal) : Flujo::Salir();
            },
            pasos);
        EXPECT_EQ(fin, FinRutina::Abandonada);
        EXPECT_EQ(traza, pasoDelante ? "+az" : "az");
        EXPECT_EQ(vistos, "AE");
    }
}

// The form the routines write: the named step inside the braced list.
TEST(Pasos, ANamedStepInTheRoutinesListIsFoundByItsName) {
    constexpr Marca kFinal{"final"};
    std::string traza;
    const auto fin = EjecutarPasos(PasarPorAlto, {
                                                     [&] { traza += 'a'; return Flujo::IrA(kFinal); },
                                                     [&] { traza += 'b'; },
                                                     {kFinal, [&] { traza += 'z'; }},
                                                 });
    EXPECT_EQ(fin, FinRutina::Completa);
    EXPECT_EQ(traza, "az");
}

TEST(Pasos, AJumpToANameNoStepCarriesIsAFaultOfTheRoutine) {
    // A jump to an unknown name throws std::logic_error rather than reaching the decider.
    EXPECT_THROW(EjecutarPasos(PasarPorAlto, {[] { return Flujo::IrA(Marca{"ninguno"}); }}), std::logic_error);
}

TEST(Pasos, AnswerCodesMapToFlow) {
    EXPECT_EQ(Flujo::DeRespuesta(4), Flujo::Reintentar());
    EXPECT_EQ(Flujo::DeRespuesta(5), Flujo::Seguir());
    // Every answer other than 4 and 5, negatives included, means leave.
    for (int r : {0, 1, 2, 3, 6, 7, -1}) EXPECT_EQ(Flujo::DeRespuesta(r), Flujo::Salir()) << r;
}
