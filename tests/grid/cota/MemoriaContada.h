#pragma once
// Bytes held through operator new in this program (the rows of a result and
// of the grid live there), and the most held since the last reset.
#include <cstddef>

namespace memoria {
size_t EnUso();
size_t Pico();
void ReiniciarPico();  // the peak starts again from what is held now
}  // namespace memoria
