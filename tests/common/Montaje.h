#pragma once
// A small file system of its own at a folder, while it lives: a tmpfs of a
// given size (to fill the disk), which may be made read-only afterwards (a
// folder even root cannot write). Mounting needs root: Montado() says
// whether it took.
#include <QDir>
#include <QFile>
#include <QString>
#include <sys/mount.h>

class Montaje {
public:
    // opciones: tmpfs options ("size=64k"); a leading "ro," mounts it read-only.
    Montaje(const QString& carpeta, const char* opciones) : carpeta_(QFile::encodeName(carpeta)) {
        QDir().mkpath(carpeta);
        QByteArray datos(opciones);
        const unsigned long banderas = datos.startsWith("ro,") ? MS_RDONLY : 0;
        if (banderas) datos.remove(0, 3);
        montado_ = ::mount("tmpfs", carpeta_.constData(), "tmpfs", banderas, datos.constData()) == 0;
    }
    ~Montaje() {
        if (montado_) ::umount2(carpeta_.constData(), MNT_DETACH);
    }
    Montaje(const Montaje&) = delete;
    Montaje& operator=(const Montaje&) = delete;

    bool Montado() const { return montado_; }
    // From now on nothing in it can be written, by root either.
    bool SoloLectura() const {
        return montado_ && ::mount("tmpfs", carpeta_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray carpeta_;
    bool montado_ = false;
};
