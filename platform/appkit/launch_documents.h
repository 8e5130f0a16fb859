// Documents named on the program's command line. On this desktop that is
// how the window system hands files to a program: a desktop entry's %F, a
// file dropped on the launcher, or a user typing `caromble FILE`. The
// application object delivers them once launching has finished.
#pragma once

#include <string>
#include <vector>

// The documents among `arguments` (without the program's own name):
// arguments that start with "-" are options, not documents, until a "--",
// after which every argument is a document. Names are kept exactly as
// given; none is opened or resolved.
std::vector<std::string> DocumentsFromArguments(const std::vector<std::string>& arguments);

// The process's own arguments after the program's name, read from
// /proc/self/cmdline; empty when it cannot be read.
std::vector<std::string> ProcessArguments();
