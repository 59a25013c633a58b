#include "app/frmAcceso.h"

#include "app/ModAccesoDirecto.h"
#include "app/ModBases.h"
#include "app/ModGlobal.h"
#include "data/TextoSql.h"
#include "platform/ado/Proveedores.h"
#include "platform/suite/Pasos.h"
#include "platform/ui/Operador.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using vq::Flujo;

namespace {

QLineEdit* Caja(QWidget* padre, const char* nombre, const QString& ayuda) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setToolTip(ayuda);
    return c;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

// The hint an empty box shows.
QString Sugerencia(const QLineEdit* caja) {
    const QString n = caja->objectName();
    if (n == QLatin1String("TxtUserId")) return QStringLiteral("Ingrese el usuario");
    if (n == QLatin1String("TxtDbName")) return QStringLiteral("ingrese el nombre de la base de datos");
    if (n == QLatin1String("TxtServidor")) return QStringLiteral("ingrese el nombre del servidor e instancia");
    return {};
}

// The file of an embedded database of that name; empty for a name no
// connection could open.
QString ArchivoIncorporado(const QString& base) {
    if (base.trimmed().isEmpty()) return {};
    try {
        return vq::ElegirDestino(QStringLiteral("Provider=SQLOLEDB;Server=(sqlite);Database=") +
                                 textosql::ValorCadena(base))
            .archivo;
    } catch (...) {
        return {};
    }
}

}  // namespace

frmAcceso::frmAcceso(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmAcceso"));
    setWindowTitle(QStringLiteral("Control de Acceso"));
    CrearControles();
    Disponer();
    Form_Load();
}

// The maker's address is not known here: the label stays empty and its click does nothing.
QString frmAcceso::DireccionWeb() { return {}; }

void frmAcceso::CrearControles() {
    framAcceso = new QFrame(this);
    framAcceso->setFrameShape(QFrame::StyledPanel);
    const char* titulos[3] = {"AUTENTICACION", "Conexiones registradas", "Control de Acceso"};
    for (int i = 0; i < 3; ++i) Label1[i] = new QLabel(QString::fromLatin1(titulos[i]), this);
    Label2 = new QLabel(QStringLiteral("Usuario"), framAcceso);
    Label3 = new QLabel(QStringLiteral("Contraseña"), framAcceso);
    Label4 = new QLabel(QStringLiteral("Base de datos"), framAcceso);
    Label5 = new QLabel(QStringLiteral("Servidor"), framAcceso);
    Label6 = new QLabel(QStringLiteral("Plataforma"), framAcceso);
    TxtUserId = Caja(framAcceso, "TxtUserId", QStringLiteral("Ingrese el nombre de usuario"));
    TxtUserId->setText(QStringLiteral(" "));
    TxtUserPassword = Caja(framAcceso, "TxtUserPassword", QStringLiteral("Ingrese la contraseña"));
    TxtUserPassword->setEchoMode(QLineEdit::Password);
    TxtDbName = Caja(framAcceso, "TxtDbName", QStringLiteral("ingrese el nombre de la base de datos"));
    TxtServidor = Caja(framAcceso, "TxtServidor", QStringLiteral("ingrese el nombre del servidor e instancia"));
    TxtPuerto = Caja(framAcceso, "TxtPuerto", QStringLiteral("Ingrese el Puerto "));
    TxtPuerto->setText(QStringLiteral("1433"));
    for (QLineEdit* c : {TxtUserId, TxtUserPassword, TxtDbName, TxtServidor}) c->setPlaceholderText(Sugerencia(c));
    CboPlataformaDB = new QComboBox(framAcceso);
    CboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
    CboPlataformaDB->addItems({QStringLiteral("SQL Server"), QStringLiteral("ORACLE")});
    CboPlataformaDB->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // the embedded platform's longer name
    lblArchivo = new QLabel(framAcceso);
    lblArchivo->setObjectName(QStringLiteral("lblArchivo"));
    lblArchivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblArchivo->hide();
    lstBases = new QListWidget(this);
    lstBases->setObjectName(QStringLiteral("lstBases"));
    CmdRegistrar = Boton(this, "CmdRegistrar", QStringLiteral("Registrar"));
    CmdLineaComando = Boton(this, "CmdLineaComando", QStringLiteral("Crear Acceso Directo"));
    bcAceptar = Boton(this, "bcAceptar", QStringLiteral("Conectar"));
    bcCancelar = Boton(this, "bcCancelar", QStringLiteral("Cancelar"));
    Label7 = new QLabel(QStringLiteral("Duno Vel"), this);
    Label7->setFont(QFont(QStringLiteral("Tahoma"), 14, QFont::Bold));
    Label8 = new QLabel(DireccionWeb().isEmpty() ? QString() : QStringLiteral("<a href=\"%1\">%1</a>").arg(DireccionWeb()), this);

    connect(bcAceptar, &QPushButton::clicked, this, &frmAcceso::bcAceptar_Click);
    connect(bcCancelar, &QPushButton::clicked, this, &frmAcceso::bcCancelar_Click);
    connect(CmdRegistrar, &QPushButton::clicked, this, &frmAcceso::CmdRegistrar_Click);
    connect(CmdLineaComando, &QPushButton::clicked, this, &frmAcceso::CmdLineaComando_Click);
    connect(Label8, &QLabel::linkActivated, this, &frmAcceso::Label8_Click);
    connect(lstBases, &QListWidget::currentRowChanged, this, [this](int fila) { if (fila >= 0) lstBases_Click(); });
    connect(lstBases, &QListWidget::itemClicked, this, &frmAcceso::lstBases_Click);
    connect(lstBases, &QListWidget::itemDoubleClicked, this, &frmAcceso::lstBases_DblClick);
    lstBases->installEventFilter(this);
    TxtUserId->installEventFilter(this);
    // Enter moves on to the next box; from the server box to "Conectar", without pressing it.
    connect(TxtUserId, &QLineEdit::returnPressed, TxtUserPassword, [this] { TxtUserPassword->setFocus(); });
    connect(TxtUserPassword, &QLineEdit::returnPressed, TxtDbName, [this] { TxtDbName->setFocus(); });
    connect(TxtDbName, &QLineEdit::returnPressed, TxtServidor, [this] { TxtServidor->setFocus(); });
    connect(TxtServidor, &QLineEdit::returnPressed, bcAceptar, [this] { bcAceptar->setFocus(); });
    for (QLineEdit* c : {TxtServidor, TxtDbName}) connect(c, &QLineEdit::textChanged, this, &frmAcceso::MostrarPlataforma);
    // A box left blank shows its hint again at once.
    for (QLineEdit* c : {TxtUserId, TxtUserPassword, TxtDbName, TxtServidor})
        connect(c, &QLineEdit::textChanged, this, [this, c] { MensajeInicial(c); });
}

void frmAcceso::Disponer() {
    auto* marco = new QGridLayout(framAcceso);
    int fila = 0;
    for (auto [etiqueta, caja] : {std::pair{Label2, TxtUserId}, std::pair{Label3, TxtUserPassword},
                                  std::pair{Label4, TxtDbName}, std::pair{Label5, TxtServidor}}) {
        marco->addWidget(etiqueta, fila, 0);
        marco->addWidget(caja, fila++, 1, 1, 2);
    }
    marco->addWidget(Label6, fila, 0);
    marco->addWidget(CboPlataformaDB, fila, 1);
    marco->addWidget(TxtPuerto, fila, 2);
    marco->addWidget(lblArchivo, fila + 1, 0, 1, 3);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Label1[0]);
    izquierda->addWidget(framAcceso);
    izquierda->addStretch();
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(Label1[1]);
    derecha->addWidget(lstBases);
    auto* botonesLista = new QHBoxLayout;
    botonesLista->addWidget(CmdRegistrar);
    botonesLista->addWidget(CmdLineaComando);
    derecha->addLayout(botonesLista);
    auto* centro = new QHBoxLayout;
    centro->addLayout(izquierda, 3);
    centro->addLayout(derecha, 2);
    auto* pie = new QHBoxLayout;
    pie->addWidget(Label7);
    pie->addWidget(Label8);
    pie->addStretch();
    pie->addWidget(bcAceptar);
    pie->addWidget(bcCancelar);

    auto* todo = new QVBoxLayout(this);
    Label1[2]->setFont(QFont(font().family(), 14, QFont::Bold));
    todo->addWidget(Label1[2]);
    todo->addLayout(centro);
    auto* linea = new QFrame(this);
    linea->setFrameShape(QFrame::HLine);
    todo->addWidget(linea);
    todo->addLayout(pie);

    QWidget* orden[] = {TxtUserId, TxtUserPassword, TxtDbName, TxtServidor, CboPlataformaDB, bcAceptar,
                        bcCancelar, TxtPuerto, lstBases, CmdRegistrar, CmdLineaComando};
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
}

void frmAcceso::Form_Load() {
    adjustSize();
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->geometry();
        move(r.width() / 2 - width() / 2, r.height() / 2 - height() / 2);
    }
    llenarlist();
    for (QLineEdit* c : {TxtUserId, TxtUserPassword, TxtDbName, TxtServidor}) MensajeInicial(c);
}

// The embedded server "(sqlite)" is a file of the data folder: its platform
// and that file are shown, and no port.
void frmAcceso::MostrarPlataforma() {
    const bool incorporada = TxtServidor->text().trimmed().compare(QLatin1String("(sqlite)"), Qt::CaseInsensitive) == 0;
    CboPlataformaDB->setItemText(0, incorporada ? QStringLiteral("SQLite (archivo local)") : QStringLiteral("SQL Server"));
    TxtPuerto->setVisible(!incorporada);
    const QString archivo = incorporada ? ArchivoIncorporado(TxtDbName->text()) : QString();
    lblArchivo->setText(archivo.isEmpty() ? QString() : QStringLiteral("Archivo: ") + archivo);
    lblArchivo->setVisible(incorporada);
}

// An empty box shows its hint as a placeholder: its text stays "", so the
// hint is never taken for a value. A box holding only blanks (or the hint
// itself) is emptied.
void frmAcceso::MensajeInicial(QLineEdit* caja) {
    const QString texto = caja->text();
    if (texto.isEmpty()) return;
    const QString hint = Sugerencia(caja);
    if (texto.trimmed().isEmpty() || (!hint.isEmpty() && texto == hint)) caja->clear();
}

void frmAcceso::llenarlist() {
    QStringList claves;
    vq::EjecutarPasos([](const vq::VbError& e) { return ProcesarError(e, QStringLiteral("FormLoad")); }, {
        [&]() -> Flujo {
            rutaBases_ = RutaBases();
            if (ExisteArchivo(rutaBases_)) return Flujo::Seguir();
            lstBases->clear();
            return Flujo::Salir();
        },
        [&] { claves = ClavesBases(rutaBases_); },
        [&] {
            const QSignalBlocker sinAvisos(lstBases);
            lstBases->clear();
            lstBases->addItems(claves);
            if (lstBases->count() > 0) lstBases->setCurrentRow(0);
        },
        [&] {
            if (lstBases->count() > 0) lstBases_Click();
        },
    });
}

void frmAcceso::ZudozedDatosBase() {
    const QString clave = lstBases->currentItem() ? lstBases->currentItem()->text().trimmed() : QString();
    RegistroBase r;
    if (BuscarBase(rutaBases_, clave, r)) {
        servidorBase_ = r.Servidor;
        baseBase_ = r.Base;
    }
    QString servidor = servidorBase_;
    const qsizetype dos = servidor.indexOf(QLatin1Char(':'));
    if (dos >= 0) {
        puerto_ = servidor.mid(dos + 1);
        servidor = servidor.left(dos).trimmed().toUpper();
    }
    TxtServidor->setText(servidor);
    TxtUserId->clear();
    TxtUserPassword->clear();
    TxtDbName->setText(baseBase_);
    TxtPuerto->setText(puerto_);
}

void frmAcceso::lstBases_Click() { ZudozedDatosBase(); }

void frmAcceso::lstBases_DblClick() {
    ZudozedDatosBase();
    bcAceptar_Click();
}

void frmAcceso::bcAceptar_Click() {
    gUsuarioLogeado = TxtUserId->text();
    gClaveUsuario = TxtUserPassword->text();
    Aceptar = true;
    RegistrarBases();
    hide();
}

void frmAcceso::bcCancelar_Click() {
    Aceptar = false;
    hide();
}

void frmAcceso::RegistrarBases() {
    rutaBases_ = RutaBases();
    if (!ExisteArchivo(rutaBases_)) CmdRegistrar_Click();
}

void frmAcceso::CmdRegistrar_Click() {
    if (rutaBases_.isEmpty()) rutaBases_ = RutaBases();
    CajasRegistro c{TxtServidor->text(), TxtUserId->text(), TxtUserPassword->text(), TxtDbName->text(),
                    TxtPuerto->text()};
    const bool completa = RegistrarConexion(rutaBases_, c, puerto_);
    TxtServidor->setText(c.Servidor);
    TxtUserId->setText(c.Usuario);
    TxtUserPassword->setText(c.Clave);
    TxtDbName->setText(c.Base);
    if (completa) llenarlist();
}

void frmAcceso::CmdLineaComando_Click() {
    CrearAccesoDirecto(TxtServidor->text(), TxtDbName->text(), TxtUserId->text());
}

void frmAcceso::Label8_Click() {
    if (!DireccionWeb().isEmpty()) EjecutarComando(DireccionWeb(), true);
}

bool frmAcceso::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lstBases && evento->type() == QEvent::KeyPress) ZudozedDatosBase();
    if (objeto == TxtUserId && evento->type() == QEvent::FocusIn) MensajeInicial(TxtUserId);
    return QWidget::eventFilter(objeto, evento);
}

void frmAcceso::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        bcCancelar_Click();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void frmAcceso::closeEvent(QCloseEvent* evento) {
    Aceptar = false;
    QWidget::closeEvent(evento);
}

void DialogoAcceso::Mostrar(DatosConexion& datos) {
    frmAcceso f;
    f.TxtDbName->setText(datos.TxtDbName);
    f.TxtServidor->setText(datos.TxtServidor);
    f.TxtUserId->setText(datos.TxtUserId);
    f.TxtUserPassword->setText(datos.TxtUserPassword);
    f.CboPlataformaDB->setCurrentIndex(datos.CboPlataformaDB);
    vq::UI().MostrarModal(f);
    datos.TxtDbName = f.TxtDbName->text();
    datos.TxtServidor = f.TxtServidor->text();
    datos.TxtUserId = f.TxtUserId->text();
    datos.TxtUserPassword = f.TxtUserPassword->text();
    datos.CboPlataformaDB = f.CboPlataformaDB->currentIndex();
    datos.Aceptar = f.Aceptar;
}
