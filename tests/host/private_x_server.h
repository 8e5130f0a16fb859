// A display server of the test's own: Xvfb (or a compositor) started with
// the arguments the test chooses, killed when the test says so or at the
// end, as a crash or a logout would.
#pragma once

#include <glib.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "handles/glib_handles.h"

class PrivateServer {
 public:
  PrivateServer(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<gchar*> args;
    for (const std::string& a : argv) args.push_back(const_cast<gchar*>(a.c_str()));
    args.push_back(nullptr);
    GlibStrings envp(g_get_environ());
    for (const std::string& e : env) {
      const auto eq = e.find('=');
      // g_environ_setenv takes the array and gives back the one that replaces it.
      envp.reset(g_environ_setenv(envp.release(), e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(),
                                  TRUE));
    }
    gint out = -1;
    started_ = g_spawn_async_with_pipes(
        nullptr, args.data(), envp.get(),
        GSpawnFlags(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL),
        nullptr, nullptr, &pid_, nullptr, &out, nullptr, nullptr);
    if (out >= 0) out_ = fdopen(out, "r");
  }
  ~PrivateServer() {
    kill();
    if (out_) fclose(out_);
  }
  PrivateServer(const PrivateServer&) = delete;
  PrivateServer& operator=(const PrivateServer&) = delete;

  bool started() const { return started_; }
  // The first line the server prints on stdout (Xvfb's display number).
  std::string first_line() {
    char line[64] = "";
    if (!out_ || !fgets(line, sizeof line, out_)) return {};
    std::string s = line;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }
  void kill() {
    if (!started_ || killed_) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    g_spawn_close_pid(pid_);
    killed_ = true;
  }

 private:
  GPid pid_ = 0;
  FILE* out_ = nullptr;
  bool started_ = false, killed_ = false;
};

// An Xvfb on a free display of its own (-displayfd: the server picks it and
// prints its number), with `extra` arguments such as "-extension RENDER".
class PrivateXvfb : public PrivateServer {
 public:
  PrivateXvfb(const std::string& screen, const std::vector<std::string>& extra = {})
      : PrivateServer(arguments(screen, extra), {}) {
    if (started()) display_ = ":" + first_line();
  }
  // ":N", or ":" when the server did not start.
  const std::string& display() const { return display_; }

 private:
  static std::vector<std::string> arguments(const std::string& screen,
                                            const std::vector<std::string>& extra) {
    std::vector<std::string> argv{"Xvfb", "-displayfd", "1", "-screen", "0", screen,
                                  "-nolisten", "tcp", "-noreset"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return argv;
  }
  std::string display_ = ":";
};
