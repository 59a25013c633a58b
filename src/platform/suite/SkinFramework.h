#pragma once
#include <QObject>
#include <QString>

class QWidget;

namespace vq {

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

}  // namespace vq
