// The JSON script evaluator: each command, the boxes it shows through the
// operator port, nesting, and the errors of malformed commands.
#include "json/cJSONScript.h"
#include "platform/tipos/VbError.h"
#include "platform/ui/OperadorGuionado.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

class cJSONScriptTest : public ::testing::Test {
protected:
    // The scripted operator answers boxes from queued answers and records each box shown. ui_
    // keeps a plain pointer to it after the unique_ptr moves into InstalarOperador, and the
    // operator it replaced is held so it can be put back.
    void SetUp() override {
        auto op = std::make_unique<vq::OperadorGuionado>();
        ui_ = op.get();
        anterior_ = vq::InstalarOperador(std::move(op));
    }
    void TearDown() override {
        // Every queued answer must have been used; this check runs while the scripted operator is
        // still installed.
        EXPECT_EQ(ui_->Pendientes(), 0u) << ui_->DescribirPendientes().toStdString();
        vq::InstalarOperador(std::move(anterior_));
    }
    QString Eval(const char* script) { return js_.Eval(QString::fromUtf8(script)); }

    cJSONScript js_;
    vq::OperadorGuionado* ui_ = nullptr;
    std::unique_ptr<vq::Operador> anterior_;
};

// For example, Anidar(2, "x") gives [[x]].
QString Anidar(int niveles, const QString& centro) {
    return QString(niveles, QLatin1Char('[')) + centro + QString(niveles, QLatin1Char(']'));
}

TEST_F(cJSONScriptTest, ComandosSinAvisos) {
    // Plain items are joined in order, with null, numbers and booleans written as text. Command
    // names ignore case, and return's text is not run. get falls back to its default when the
    // variable is missing or empty. Unknown names become <%NAME(args)%>, upper-cased, with the
    // object's values as arguments, or none for an array or empty object. The keys of one object
    // run in order.
    const std::pair<const char*, const char*> casos[] = {
        {"[\"hola \", null]", "hola null"},
        {"[[\"a\", [\"b\"]], \"c\"]", "abc"},
        {"[2.5, \" \", true, false]", "2.5 truefalse"},
        {"[{\"return\":\"x<y\"}]", "x<y"},
        {"[{\"ReTuRn\":\"{not run}\"}]", "{not run}"},
        {"[{\"set\":{\"name\":\"x\",\"value\":5}}, {\"get\":{\"name\":\"x\"}}]", "5"},
        {"[{\"set\":{\"name\":\"x\",\"value\":1}}, {\"SET\":{\"name\":\"x\",\"value\":\"2\"}}, {\"Get\":{\"name\":\"x\"}}]", "2"},
        {"[{\"get\":{\"name\":\"nunca\",\"default\":\"d\"}}]", "d"},
        {"[{\"set\":{\"name\":\"v\",\"value\":\"\"}}, {\"get\":{\"name\":\"v\",\"default\":\"d\"}}]", "d"},
        {"[{\"get\":{\"name\":\"nunca\"}}]", ""},
        {"[{\"set\":{\"name\":\"n\",\"value\":\"1\"},\"get\":{\"name\":\"n\"},\"otro\":\"z\"}]", "1<%OTRO(z)%>"},
        {"[{\"price\":{\"a\":10,\"b\":20}}]", "<%PRICE(10,20)%>"},
        {"[{\"precio\":\"t\"}]", "<%PRECIO(t)%>"},
        {"[{\"f\":{\"a\":true,\"b\":null,\"c\":\"x\"}}]", "<%F(true,null,x)%>"},
        {"[{\"x\":[1,2]}]", "<%X()%>"},
        {"[{\"x\":{}}]", "<%X()%>"},
        {"{\"return\":\"solo\"}", "solo"},
        {"[]", ""},
    };
    for (const auto& [script, esperado] : casos) EXPECT_EQ(Eval(script), QString::fromUtf8(esperado)) << script;
    // None of these commands shows a box.
    EXPECT_TRUE(ui_->Avisos().empty());
}

TEST_F(cJSONScriptTest, IfComparaTextos) {
    struct Caso {
        const char* a;
        const char* b;
        const char* tipo;
        bool cierto;
    };
    // In these cases eq ignores case but gt does not, so "B" sorts before "a". The type name
    // itself ignores case, an unknown or empty type counts as false, and "10" against "9" compares
    // as text.
    const Caso casos[] = {
        {"b", "a", "gt", true},   {"B", "a", "gt", false},  // capitals sort before small letters
        {"A", "a", "eq", true},   {"a", "b", "eq", false},  {"a", "b", "lt", true},
        {"b", "a", "lt", false},  {"a", "a", "gte", true},  {"a", "b", "gte", false},
        {"a", "a", "lte", true},  {"b", "a", "lte", false}, {"b", "a", "GT", true},
        {"a", "a", "ne", false},  {"a", "a", "", false},    {"10", "9", "gt", false},
    };
    for (const Caso& c : casos) {
        const QString script = QStringLiteral(R"([{"if":{"value1":"%1","value2":"%2","type":"%3","true":"T","false":"F"}}])")
                                   .arg(QString::fromLatin1(c.a), QString::fromLatin1(c.b), QString::fromLatin1(c.tipo));
        EXPECT_EQ(js_.Eval(script), c.cierto ? QStringLiteral("T") : QStringLiteral("F")) << script.toStdString();
    }
    // The compared values and the branches are evaluated.
    EXPECT_EQ(Eval(R"([{"set":{"name":"v","value":"on"}},
                       {"if":{"value1":{"get":{"name":"v"}},"value2":"ON","type":"eq",
                              "true":["es ",{"get":{"name":"v"}}],"false":"no"}}])"),
              QStringLiteral("es on"));
}

TEST_F(cJSONScriptTest, SwitchEligeLaPrimeraRamaIgual) {
    // Matching ignores case and the first equal item wins, so "b" picks the "B" item rather than
    // the later "b". The chosen return is evaluated, no match gives the default, and with no
    // default the result is empty. The case value is itself evaluated.
    const char* items = R"("items":[{"case":"a","return":"1"},{"case":"B","return":["2",{"get":{"name":"k"}}]},{"case":"b","return":"3"}])";
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral(R"({"default":"?","case":"b",%1})"), QStringLiteral("2k")},
        {QStringLiteral(R"({"default":"?","case":"A",%1})"), QStringLiteral("1")},
        {QStringLiteral(R"({"default":"?","case":"z",%1})"), QStringLiteral("?")},
        {QStringLiteral(R"({"case":{"get":{"name":"k"}},%1})"), QString()},
        {QStringLiteral(R"({"default":"?","case":"a","items":[]})"), QStringLiteral("?")},
    };
    // Variables outlive one Eval call, so the k set here is read later inside the switch cases.
    Eval(R"([{"set":{"name":"k","value":"k"}}])");
    for (const auto& [params, esperado] : casos) {
        const QString conItems = params.contains(QLatin1String("%1")) ? params.arg(QString::fromLatin1(items)) : params;
        const QString script = QStringLiteral(R"([{"switch":%1}])").arg(conItems);
        EXPECT_EQ(js_.Eval(script), esperado) << script.toStdString();
    }
}

TEST_F(cJSONScriptTest, VariablesDuranMientrasElObjeto) {
    Eval(R"([{"set":{"name":"cliente","value":"ACME"}}])");
    EXPECT_EQ(Eval(R"([{"get":{"name":"cliente"}}])"), QStringLiteral("ACME"));
    cJSONScript otro;
    EXPECT_EQ(otro.Eval(QStringLiteral(R"([{"get":{"name":"cliente","default":"-"}}])")), QStringLiteral("-"));
}

TEST_F(cJSONScriptTest, AlertMuestraUnAvisoInformativo) {
    ui_->ResponderMsgBox(vq::mb::OK, QStringLiteral("Hola"));
    // alert adds nothing to the output; only the texts around it appear.
    EXPECT_EQ(Eval(R"(["a",{"alert":{"message":"Hola","title":"Titulo"}},"b"])"), QStringLiteral("ab"));
    ASSERT_EQ(ui_->Avisos().size(), 1u);
    EXPECT_EQ(ui_->Ultimo().estilo, vq::mb::Information | vq::mb::OKOnly);
    EXPECT_EQ(ui_->Ultimo().titulo, QStringLiteral("Titulo"));
}

TEST_F(cJSONScriptTest, InputDevuelveLoEscrito) {
    // Two answers are used in order: "7" for the first input and an empty answer for the second,
    // so the output is "<7>". The numeric default 1 reaches the box as the text "1".
    ui_->ResponderInputBox(QStringLiteral("7"), QStringLiteral("Cantidad?")).ResponderInputBox(QString());
    EXPECT_EQ(Eval(R"(["<",{"INPUT":{"prompt":"Cantidad?","title":"Pedido","default":1}},">",
                       {"input":{"prompt":"otra"}}])"),
              QStringLiteral("<7>"));
    ASSERT_EQ(ui_->Avisos().size(), 2u);
    EXPECT_EQ(ui_->Avisos()[0].tipo, vq::TipoAviso::InputBox);
    EXPECT_EQ(ui_->Avisos()[0].titulo, QStringLiteral("Pedido"));
    EXPECT_EQ(ui_->Avisos()[0].porDefecto, QStringLiteral("1"));
}

TEST_F(cJSONScriptTest, ParametrosSeEvaluanEnOrden) {
    ui_->ResponderInputBox(QStringLiteral("M"), QStringLiteral("mensaje?"))
        .ResponderInputBox(QStringLiteral("T"), QStringLiteral("titulo?"))
        .ResponderMsgBox(vq::mb::OK, QStringLiteral("M"));
    // Both answers come from inputs inside alert's parameters. With the message prompt's answer
    // queued first, the title shown is "T", so message is evaluated before title.
    Eval(R"([{"alert":{"message":{"input":{"prompt":"mensaje?"}},"title":{"input":{"prompt":"titulo?"}}}}])");
    EXPECT_EQ(ui_->Ultimo().titulo, QStringLiteral("T"));
}

TEST_F(cJSONScriptTest, ErrorDeLecturaNoEjecutaNada) {
    // The parse error is shown in an exclamation box titled "Parser Error", and nothing runs: the
    // alert before the bad literal never shows, and the output is empty.
    ui_->ResponderMsgBox(vq::mb::OK, QStringLiteral("Invalid Boolean at position 29 : tru]\r\n"));
    EXPECT_EQ(Eval(R"([{"alert":{"message":"x"}}, tru])"), QString());
    EXPECT_EQ(ui_->Ultimo().estilo, vq::mb::Exclamation | vq::mb::OKOnly);
    EXPECT_EQ(ui_->Ultimo().titulo, QStringLiteral("Parser Error"));

    // Text with no opening bracket shows the bare "Invalid JSON".
    ui_->ResponderMsgBox(vq::mb::OK, QStringLiteral("Invalid JSON"));
    EXPECT_EQ(Eval("hola"), QString());
}

TEST_F(cJSONScriptTest, AnidamientoLimitadoA41Llamadas) {
    const QString x = QStringLiteral("\"x\"");
    // The script's item is the first call: n arrays around "x" make n + 1.
    EXPECT_EQ(js_.Eval(QLatin1Char('[') + Anidar(40, x) + QLatin1Char(']')), QStringLiteral("x"));
    // One more level puts the error text in the output instead of throwing.
    EXPECT_EQ(js_.Eval(QLatin1Char('[') + Anidar(41, x) + QLatin1Char(']')),
              QStringLiteral("ERROR: Nesting level exceeded."));
    // A branch that goes too deep in the middle leaves its siblings before and after it in the
    // output, and the level counter ends back at 0.
    EXPECT_EQ(js_.Eval(QStringLiteral("[[\"a\",") + Anidar(45, x) + QStringLiteral(",\"b\"],\"c\"]")),
              QStringLiteral("aERROR: Nesting level exceeded.bc"));
    EXPECT_EQ(js_.NivelAnidamiento(), 0);
}

TEST_F(cJSONScriptTest, ComandoMalFormadoAvisaAlLlamador) {
    // Each malformed command throws a VbError with the type mismatch number and a description
    // naming the command; the evaluator still runs a later script afterwards.
    const std::pair<const char*, const char*> casos[] = {
        {R"([{"return":{"a":1}}])", "El comando \"return\" necesita un texto"},
        {R"([{"return":5}])", "El comando \"return\" necesita un texto o un objeto"},
        {R"([{"alert":true}])", "El comando \"alert\" necesita un texto o un objeto"},
        {R"([{"precio":null}])", "El comando \"precio\" necesita un texto o un objeto"},
        {R"([{"switch":{"case":"a"}}])", "El comando \"switch\" necesita la lista \"items\""},
        {R"([{"switch":{"items":{"case":"a"}}}])", "El comando \"switch\" necesita la lista \"items\""},
        {R"([{"switch":{"items":["a"]}}])", "Cada elemento de \"items\" del comando \"switch\" debe ser un objeto"},
        {R"([{"set":{"name":{"a":1},"value":"v"}}])", "El nombre de la variable del comando \"set\" debe ser un texto"},
        {R"([{"get":{"name":[]}}])", "El nombre de la variable del comando \"get\" debe ser un texto"},
        {R"([{"precio":{"a":[1]}}])", "Los argumentos de \"precio\" deben ser valores simples"},
    };
    for (const auto& [script, descripcion] : casos) {
        // Deep inside the script, so the nesting counter must be given back.
        const QString hondo = QLatin1Char('[') + Anidar(10, QString::fromUtf8(script)) + QLatin1Char(']');
        try {
            js_.Eval(hondo);
            ADD_FAILURE() << script << " no dio error";
        } catch (const vq::VbError& e) {
            EXPECT_EQ(e.Description(), QString::fromUtf8(descripcion)) << script;
            EXPECT_EQ(e.Number(), vq::err::kTypeMismatch) << script;
        }
        EXPECT_EQ(js_.NivelAnidamiento(), 0) << script;
    }
    EXPECT_EQ(Eval(R"([{"return":"sigue"}])"), QStringLiteral("sigue"));
}

TEST_F(cJSONScriptTest, ComandoConTextoEnLugarDeParametros) {
    // The text item names no parameter: every parameter is empty.
    ui_->ResponderMsgBox(vq::mb::OK, QString());
    // price keeps its object argument and otro takes its text as the argument, while get with a
    // text adds nothing and alert shows a box.
    EXPECT_EQ(Eval(R"([{"price":{"a":1},"alert":"hola","get":"x","otro":"t"}])"),
              QStringLiteral("<%PRICE(1)%><%OTRO(t)%>"));
}

TEST_F(cJSONScriptTest, NumerosConPuntoSeaCualSeaLaConfiguracionRegional) {
    const QLocale anterior;
    // This locale uses a comma for decimals, yet both plain numbers and command arguments must
    // still come out with a point.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    const QString salida = Eval(R"([2.5, " ", {"precio":{"p":1.25,"q":-0.5}}])");
    QLocale::setDefault(anterior);
    EXPECT_EQ(salida, QStringLiteral("2.5 <%PRECIO(1.25,-0.5)%>"));
}

}  // namespace
