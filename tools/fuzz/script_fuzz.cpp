// A libFuzzer target over the headless host's script parser: the input is
// the script. Whatever it holds, the parse ends with actions or one error
// whose message stays short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "glib_warnings.h"
#include "host/headless/script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::MakeGLibWarningsFatal();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace host::headless;
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto parsed = ParseScript(text);
  if (auto* error = std::get_if<ScriptError>(&parsed)) {
    // A message quotes a few tokens, each cut short, around fixed words.
    if (error->message.size() > 512 || error->line < 1) std::abort();
    return 0;
  }
  host::Instant previous = 0;
  for (const ScriptAction& action : std::get<std::vector<ScriptAction>>(parsed)) {
    if (action.at < previous || action.line < 1) std::abort();
    previous = action.at;
  }
  return 0;
}
