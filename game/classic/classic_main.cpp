// caromble-classic: the game on the one-bit toolbox, its own loop until a
// key press.
#include "event_loop.h"

int main() { return CarombleClassic(); }
