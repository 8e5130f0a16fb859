// Installs a fresh headless host whose clock starts at `start` and which
// keeps running once its script is done, for tests of code that reads the
// host's clock or sleeps in it. `script` is in the headless host's script
// language ("" for none).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "host/headless/headless_host.h"

inline host::headless::HeadlessHost& InstallHeadless(host::Instant start,
                                                     const std::string& script = "") {
  host::headless::Options options{.clock_start = start, .end_after_script = false};
  if (!script.empty()) {
    options.script = std::get<std::vector<host::headless::ScriptAction>>(
        host::headless::ParseScript(script));
  }
  auto h = std::make_unique<host::headless::HeadlessHost>(std::move(options));
  host::headless::HeadlessHost& ref = *h;
  host::Install(std::move(h));
  return ref;
}
