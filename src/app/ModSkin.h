#pragma once
// The common look of the program's windows: the per-user skin of the main
// window (CargarSkin) and the icon and bar style of any window
// (ConfigurarFormulario). Both skip quietly whatever a window lacks.
#include <QIcon>
#include <QObject>
#include <QString>

class QWidget;

// The skin control a window holds as its child "SkinFramework1": a skin is a
// Qt style sheet file.
class SkinFramework : public QObject {
    Q_OBJECT
public:
    explicit SkinFramework(QObject* parent = nullptr);

    // Reads the style sheet; raises VbError 53 when the file cannot be read.
    // The settings file handed with a skin has no use for a style sheet and
    // is only kept.
    void LoadSkin(const QString& archivo, const QString& ini);
    // Gives the window the loaded style sheet (nothing when none was loaded).
    void ApplyWindow(QWidget* ventana) const;

    int ApplyOptions = 0;
    const QString& Archivo() const { return archivo_; }  // the skin file last asked for
    const QString& Hoja() const { return hoja_; }
    const QString& Ini() const { return ini_; }

private:
    QString archivo_;
    QString hoja_;
    QString ini_;
    bool cargada_ = false;
};

// The skin file (below the program folder) and its settings file for a skin
// number: 1 Vista, 2 Luna, 3 Royale, 4 iTunes with "Normalitunes.ini", any
// other Office 2007.
struct ArchivoSkin {
    QString archivo;
    QString ini;
};
ArchivoSkin SkinDeNumero(int numero);

// The program's icon, from its resource "ICONCORVANE"; null when the program
// holds none.
QIcon IconoPrograma();

void CargarSkin(QWidget& form);
void ConfigurarFormulario(QWidget& form);
