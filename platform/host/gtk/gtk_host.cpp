#include "host/host_backends.h"

namespace host {

// The gtk backend lands next; until then a display is reported as unusable.
std::unique_ptr<Host> make_gtk_host() { return nullptr; }

}  // namespace host
