// The window list's steps of quitting and shutdown for a shell that has no
// window list: with no way to register a window, there is no window to ask
// and none to dispose, and the empty list counts as closed. The window
// list's module defines these three itself and takes this file's place.
#include "shell/quit.h"

bool TrelAskWindowsToQuit() { return true; }
bool TrelAllWindowsClosed() { return true; }
void TrelDisposeAllWindows() {}
