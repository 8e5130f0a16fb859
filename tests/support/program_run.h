// Runs a program of the build as a user would, with a chosen environment,
// and collects what it printed and how it ended.
#pragma once

#include <glib.h>

#include <map>
#include <string>
#include <vector>

#include "handles/glib_handles.h"

struct ProgramRun {
  std::string out, err;
  int status = -1;  // the exit status, or -1 when it did not exit normally
};

// `env` entries override the test's own environment; an empty value removes
// the variable.
// `args` follow the program's name on its command line.
inline ProgramRun RunProgram(const std::string& program,
                             const std::map<std::string, std::string>& env,
                             const std::vector<std::string>& args = {}) {
  GlibStrings envp(g_get_environ());
  for (const auto& [name, value] : env) {
    // Each call takes the array and gives back the one that replaces it.
    envp.reset(value.empty() ? g_environ_unsetenv(envp.release(), name.c_str())
                             : g_environ_setenv(envp.release(), name.c_str(), value.c_str(), TRUE));
  }
  std::vector<gchar*> argv{const_cast<gchar*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<gchar*>(a.c_str()));
  argv.push_back(nullptr);
  GlibString printed, complained;
  gint wait_status = 0;
  GlibError error;
  ProgramRun run;
  if (g_spawn_sync(nullptr, argv.data(), envp.get(), G_SPAWN_DEFAULT, nullptr, nullptr,
                   out(printed), out(complained), &wait_status, out(error))) {
    run.out = printed.get();
    run.err = complained.get();
    if (WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
  } else {
    run.err = error->message;
  }
  return run;
}

// A fresh folder, removed with everything in it when the object goes.
class ScratchDir {
 public:
  ScratchDir() : path_(GlibString(g_dir_make_tmp("caromble-XXXXXX", nullptr)).get()) {}
  ~ScratchDir() {
    std::string command = "rm -rf '" + path_ + "'";
    if (std::system(command.c_str()) != 0) std::abort();
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name, const std::string& text) const {
    std::string p = path_ + "/" + name;
    g_file_set_contents(p.c_str(), text.c_str(), -1, nullptr);
    return p;
  }

 private:
  std::string path_;
};
