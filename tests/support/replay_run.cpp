/*
 * Launches a program as a child process with a script file and an adjusted environment, then
 * gathers its output into a Run that the other functions examine. RunProgram makes a fresh folder,
 * writes the script there and passes the paths through environment variables, so script, log and
 * snapshots of one run stay together. It blocks until the child has closed its output and ended,
 * and only then reads the log. BeepTimes works on the collected log lines, while ComparePng takes
 * picture paths and needs no Run.
 */
#include "replay_run.h"

#include <cairo.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "handles/cairo_handles.h"

extern char** environ;

namespace replay {

namespace {

// A final newline adds no empty line, but blank lines inside are kept: "a\n\nb\n" gives "a", ""
// and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A file that can't be opened reads as "", so a run that wrote no log ends with empty log_lines.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

Run RunProgram(const std::string& program, const std::string& script,
               const std::map<std::string, std::string>& env) {
  Run run;
  // A writable array, because mkdtemp replaces the X's in place and returns the same pointer.
  char dir_template[] = "/tmp/caromble-replay-XXXXXX";
  const char* dir = mkdtemp(dir_template);
  if (dir == nullptr) return run;
  run.frames_dir = dir;
  const std::string script_path = run.frames_dir + "/game.script";
  const std::string log_path = run.frames_dir + "/game.log";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the child starts.
  std::ofstream(script_path) << script;

  std::map<std::string, std::string> vars;
  for (char** e = environ; *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    // Split at the first '=' only, so "A=b=c" becomes A with the value "b=c".
    if (eq) vars[std::string(*e, static_cast<std::size_t>(eq - *e))] = eq + 1;
  }
  vars["CAROMBLE_SCRIPT"] = script_path;
  vars["CAROMBLE_FRAMES"] = run.frames_dir;
  vars["CAROMBLE_LOG"] = log_path;
  // Applied last, so a caller can replace or remove even the three CAROMBLE_ variables set above.
  for (const auto& [k, v] : env) {
    if (v.empty()) vars.erase(k);
    else vars[k] = v;
  }
  std::vector<std::string> strings;
  for (const auto& [k, v] : vars) strings.push_back(k + "=" + v);
  std::vector<char*> envp;
  // Pointers are taken only once `strings` is full: a later push_back could move the strings and
  // leave them dangling.
  for (auto& s : strings) envp.push_back(s.data());
  envp.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end, or the read loop below would never see end of file.
  close(out[1]);
  std::string text;
  if (spawned == 0) {
    char buf[4096];
    // Drained before waitpid: a child that fills the pipe blocks until someone reads, so waiting
    // first could hang both.
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, n);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
  }
  close(out[0]);
  run.stdout_lines = Lines(text);
  run.log_lines = Lines(ReadFile(log_path));
  return run;
}

std::vector<double> BeepTimes(const Run& run) {
  std::vector<double> out;
  for (const auto& line : run.log_lines) {
    std::istringstream in(line);
    double t = 0;
    std::string what;
    // Lines that don't start with a number and a word are skipped, and what follows the word is
    // ignored: "1.5 beep 2" gives 1.5.
    if (in >> t >> what && what == "beep") out.push_back(t);
  }
  return out;
}

std::string ComparePng(const std::string& actual, const std::string& reference) {
  const bool update = std::getenv("CAROMBLE_UPDATE_REFERENCES") != nullptr;
  const CairoSurface actual_png(cairo_image_surface_create_from_png(actual.c_str()));
  const CairoSurface reference_png(cairo_image_surface_create_from_png(reference.c_str()));
  cairo_surface_t* a = actual_png.get();
  cairo_surface_t* r = reference_png.get();
  std::string message;
  // cairo reports a failed load through the surface's status, not a null pointer, so both are
  // checked before their pixels are touched.
  if (cairo_surface_status(a) != CAIRO_STATUS_SUCCESS) {
    message = "no snapshot at " + actual;
  } else if (cairo_surface_status(r) != CAIRO_STATUS_SUCCESS) {
    message = "no reference at " + reference;
  } else {
    const int w = cairo_image_surface_get_width(a);
    const int h = cairo_image_surface_get_height(a);
    if (w != cairo_image_surface_get_width(r) || h != cairo_image_surface_get_height(r)) {
      message = "size differs";
    } else {
      const unsigned char* pa = cairo_image_surface_get_data(a);
      const unsigned char* pr = cairo_image_surface_get_data(r);
      const int sa = cairo_image_surface_get_stride(a);
      const int sr = cairo_image_surface_get_stride(r);
      int differing = 0, first_x = -1, first_y = -1;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          // Each picture is indexed with its own stride, since rows may be padded; a pixel counts
          // once however many of its four bytes differ.
          if (std::memcmp(pa + y * sa + 4 * x, pr + y * sr + 4 * x, 4) != 0) {
            if (differing++ == 0) first_x = x, first_y = y;
          }
        }
      }
      if (differing) {
        message = std::to_string(differing) + " pixels differ, the first at (" +
                  std::to_string(first_x) + ", " + std::to_string(first_y) + ")";
      }
    }
  }
  const bool have_actual = cairo_surface_status(a) == CAIRO_STATUS_SUCCESS;
  // Updating also covers a missing reference or a different size, but without a readable snapshot
  // the message is still returned.
  if (update && have_actual) {
    std::ofstream(reference, std::ios::binary) << ReadFile(actual);
    return {};
  }
  if (!message.empty()) message += " (actual: " + actual + ", reference: " + reference + ")";
  return message;
}

}  // namespace replay
