// Nothing to run: linking every core library whole into this program, with
// QtCore alone, is the proof that no core source reaches a screen library.
int main() { return 0; }
