// The scripted operator: what tests of every window rely on.
#include "common/OperadorPrueba.h"
#include "platform/ui/OperadorGuionado.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vq;

// Answers queued with the chained Responder calls are used in order, one per prompt, and every
// prompt is recorded as an Aviso with its kind, text, style and title.
TEST(OperadorGuionado, AnswersInOrderAndRecordsEveryPrompt) {
    FijarTituloPrograma(QStringLiteral("Programa"));
    OperadorGuionado op;
    op.ResponderMsgBox(mb::No).ResponderInputBox(QStringLiteral("12")).ResponderArchivo(QStringLiteral("/tmp/a.mdb"));

    EXPECT_EQ(op.MsgBox(QStringLiteral("¿Grabar?"), mb::YesNo + mb::Question + mb::DefaultButton2,
                        QStringLiteral("Atencion")),
              mb::No);
    EXPECT_EQ(op.InputBox(QStringLiteral("Cantidad"), {}, QStringLiteral("0")), QStringLiteral("12"));
    OpcionesArchivo o;
    o.titulo = QStringLiteral("Buscar Base de Datos");
    o.filtro = QStringLiteral("Access|*.MDB");
    EXPECT_EQ(op.DialogoArchivo(o), QStringLiteral("/tmp/a.mdb"));
    EXPECT_EQ(op.Pendientes(), 0u);

    ASSERT_EQ(op.Avisos().size(), 3u);
    const Aviso& caja = op.Avisos()[0];
    EXPECT_EQ(caja.tipo, TipoAviso::MsgBox);
    EXPECT_EQ(caja.texto, QStringLiteral("¿Grabar?"));
    // 292 is YesNo 4 plus Question 32 plus DefaultButton2 256, recorded unsplit.
    EXPECT_EQ(caja.estilo, 292);
    EXPECT_EQ(caja.titulo, QStringLiteral("Atencion"));
    // An InputBox given no title records the title set by FijarTituloPrograma.
    EXPECT_EQ(op.Avisos()[1].titulo, QStringLiteral("Programa"));  // no title: the program's
    EXPECT_EQ(op.Avisos()[1].porDefecto, QStringLiteral("0"));
    EXPECT_EQ(op.Avisos()[2].archivo.filtro, QStringLiteral("Access|*.MDB"));
    // The program title is shared across tests, so it is reset here.
    FijarTituloPrograma({});
}

// With no failure handler, a prompt without a queued answer of its kind throws std::logic_error.
// The prompt is still recorded and the queued answer is not consumed.
TEST(OperadorGuionado, UnexpectedPromptThrowsByDefault) {
    OperadorGuionado op;
    EXPECT_THROW(op.MsgBox(QStringLiteral("¿Borrar?"), mb::YesNo), std::logic_error);
    op.ResponderInputBox(QStringLiteral("x"));
    EXPECT_THROW(op.MsgBox(QStringLiteral("otro tipo"), mb::OKOnly), std::logic_error);
    EXPECT_EQ(op.Pendientes(), 1u);  // the mismatched answer stays queued
    EXPECT_EQ(op.Avisos().size(), 2u);
}

// With FijarFallo, a mismatch calls the handler and gets RespuestaSegura's answer. An answer
// queued with a text only fits a prompt with that text, so "otro texto" leaves the Yes queued.
TEST(OperadorGuionado, UnexpectedPromptGetsTheSafeAnswer) {
    OperadorGuionado op;
    QStringList fallos;
    op.FijarFallo([&](const QString& m) { fallos << m; });
    op.ResponderMsgBox(mb::Yes, QStringLiteral("texto esperado"));

    EXPECT_EQ(op.MsgBox(QStringLiteral("otro texto"), mb::YesNo), mb::No);
    EXPECT_EQ(op.MsgBox(QStringLiteral("texto esperado"), mb::YesNo), mb::Yes);
    EXPECT_EQ(op.MsgBox(QStringLiteral("sin respuesta"), mb::AbortRetryIgnore), mb::Abort);
    EXPECT_EQ(op.InputBox(QStringLiteral("x")), QString());
    EXPECT_EQ(op.DialogoArchivo({}), QString());
    // Four prompts had no fitting answer: "otro texto", "sin respuesta", the InputBox and the file
    // dialog.
    ASSERT_EQ(fallos.size(), 4);
    EXPECT_TRUE(fallos[0].contains(QStringLiteral("otro texto")));
}

// RespuestaSegura picks Cancel when the style has one, otherwise No, Abort or OK. Icon and
// default-button flags such as 16 and 256 do not change it.
TEST(OperadorGuionado, SafeAnswerDoesLeast) {
    const struct {
        int estilo, respuesta;
    } casos[] = {{mb::OKOnly, mb::OK},        {mb::OKCancel, mb::Cancel},     {mb::AbortRetryIgnore + 16, mb::Abort},
                 {mb::YesNoCancel, mb::Cancel}, {mb::YesNo + 256, mb::No}, {mb::RetryCancel, mb::Cancel}};
    for (const auto& c : casos) EXPECT_EQ(OperadorGuionado::RespuestaSegura(c.estilo), c.respuesta) << c.estilo;
}

// The handler runs while the window is shown, and MostrarModal returns with the window hidden even
// though the handler never hides it.
TEST(OperadorGuionado, ModalHandlerDrivesTheShownWindowWhichEndsHidden) {
    OperadorGuionado op;
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Acceso"));
    auto* caja = new QLineEdit(&ventana);
    auto* boton = new QPushButton(&ventana);
    QString leido;
    QObject::connect(boton, &QPushButton::clicked, [&] { leido = caja->text(); });
    bool visibleDurante = false;
    op.ManejarModal([&](QWidget& w) {
        visibleDurante = w.isVisible();
        caja->setText(QStringLiteral("usuario"));
        boton->click();
    });

    op.MostrarModal(ventana);
    EXPECT_TRUE(visibleDurante);
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_EQ(leido, QStringLiteral("usuario"));
    EXPECT_EQ(op.Ultimo().tipo, TipoAviso::Modal);
    EXPECT_EQ(op.Ultimo().texto, QStringLiteral("Acceso"));
}

// ManejarModalDe only handles windows of the given class. A plain QWidget reaches the failure
// handler instead.
TEST(OperadorGuionado, ModalHandlerForAnotherWindowClassFails) {
    OperadorGuionado op;
    QStringList fallos;
    op.FijarFallo([&](const QString& m) { fallos << m; });
    bool llamado = false;
    op.ManejarModalDe<QLineEdit>([&](QLineEdit&) { llamado = true; });
    QWidget ventana;
    op.MostrarModal(ventana);
    EXPECT_FALSE(llamado);
    EXPECT_EQ(fallos.size(), 1);
}

// Within the block, an unscripted prompt and an answer left unused each produce a non-fatal gtest
// failure naming the prompt or the answer's kind.
TEST(OperadorPrueba, UnexpectedPromptAndUnusedAnswersFailTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            OperadorPrueba op;
            UI().MsgBox(QStringLiteral("sin guion"));
        },
        "sin guion");
    EXPECT_NONFATAL_FAILURE(
        {
            OperadorPrueba op;
            op->ResponderMsgBox(mb::OK);
        },
        "MsgBox");
}

// OperadorPrueba makes UI() return itself while alive and restores the previous operator when it
// leaves scope.
TEST(OperadorPrueba, InstallsAndRestoresThePort) {
    Operador* antes = &UI();
    {
        OperadorPrueba op;
        op->ResponderMsgBox(mb::Retry);
        EXPECT_EQ(UI().MsgBox(QStringLiteral("Error"), mb::AbortRetryIgnore), mb::Retry);
        EXPECT_EQ(op.Aviso(0).texto, QStringLiteral("Error"));
    }
    EXPECT_EQ(&UI(), antes);
}
