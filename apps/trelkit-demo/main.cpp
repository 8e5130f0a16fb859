// The shell on its own: it starts, builds its menu bar, reports that
// launching has finished (and the documents named on its command line),
// runs the loop until it is asked to quit (the Quit item, Ctrl+Q, SIGTERM or
// Ctrl+C), and leaves.
#include <cstdio>

#include "shell/trelkit.h"

namespace {

// The demo's own reports go to stderr: stdout carries only the shell's lines.
void AboutDemo(const char* command) { std::fprintf(stderr, "demo: about chosen (%s)\n", command); }

void OpenDocuments(const StringArr& files) {
  for (const std::string& f : files) std::fprintf(stderr, "demo: open %s\n", f.c_str());
}

}  // namespace

int main() {
  TrelInit();
  TrelApple("About Trelkit Demo", AboutDemo);
  gOpenFilesProc = OpenDocuments;
  // A window to carry the menu bar; not registered, so a quit has none to ask.
  TrelNewWindow(120, 100, 360, 240, "Trelkit Demo", true);
  TrelMain();
  TrelClobber();
  return 0;
}
