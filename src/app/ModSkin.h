#pragma once
// The common look of the program's windows: the per-user skin of the main
// window (CargarSkin) and the icon and bar style of any window
// (ConfigurarFormulario). Both skip quietly whatever a window lacks.
#include <QIcon>
#include <QString>

#include "platform/suite/SkinFramework.h"

class QWidget;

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
