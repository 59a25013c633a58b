#pragma once
// What every window of the program gets from the application once, at start:
// Qt's own texts (dialog buttons, the preview's toolbar, menus) in Spanish,
// and Enter on a focused command button pressing it, as on the suite's
// platform.

namespace vq {

// Qt's Spanish catalogue for the rest of the run, when the system has it;
// installing it again does nothing.
void InstalarTraduccionQt();
// Enter (either key) on a focused push button that leaves it unhandled clicks
// it. Keys go to the button and its window's own handlers first: only an
// Enter they let through presses the button. Installing it again does nothing.
void InstalarEnterEnBotones();
// Both of the above: main() and the window tests call it.
void PrepararAplicacion();

}  // namespace vq
