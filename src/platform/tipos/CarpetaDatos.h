#pragma once
#include <QString>

namespace vq {

// Folder of the files the program writes and of the embedded databases:
// $VI000VE_DATA, else ~/.local/share/vi000ve. Created when missing.
QString CarpetaDatos();

}  // namespace vq
