// Starting other programs. A command line is split into arguments the way the window system's
// program start reads it, and the program is started with posix_spawn, never through a shell,
// so nothing in a file name can turn into a command.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/backend.h"
#include "platform/errors.h"
#include "platform/internal.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/text.h"

extern char** environ;

namespace tavixunit {
namespace {

constexpr int32_t kShowHidden = 0;
constexpr int32_t kShowMaximized = 3;
constexpr int32_t kShowNormal = 5;
constexpr int32_t kShowMinimized = 6;

// No reset: the list only holds children still to be collected, and forgetting them would
// leave them behind as zombies.
struct State {
  std::vector<pid_t> unwaited;  // started without waiting
};

State state;

void CollectEnded() {
  std::erase_if(state.unwaited, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;  // ended, or no longer ours
  });
}

void WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
  }
}

// The window system's show modes; only "hidden" means anything to a program started here.
int32_t ShowModeNumber(const std::string& word) {
  const std::string w = UpperCase(word);
  if (w == "HIDDEN") return kShowHidden;
  if (w == "MINIMIZED") return kShowMinimized;
  if (w == "MAXIMIZED") return kShowMaximized;
  return kShowNormal;  // "NORMAL", and any word no caller passes
}

std::vector<std::string> ToUtf8(const std::vector<std::string>& texts) {
  std::vector<std::string> out;
  out.reserve(texts.size());
  for (const std::string& text : texts) out.push_back(Cp1253ToUtf8(text));
  return out;
}

// Owns the spawn attributes and file actions for the length of one start.
struct SpawnSetup {
  posix_spawn_file_actions_t actions{};
  posix_spawnattr_t attributes{};
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

// Double quotes group blanks into one argument and are removed; backslashes are plain
// characters except before a double quote, where each pair gives one backslash and an odd
// one makes the quote a plain character (the window system's own reading of command lines).
std::vector<std::string> SplitCommandLine(const std::string& command_line) {
  std::vector<std::string> arguments;
  std::string current;
  bool in_argument = false;
  bool quoted = false;
  size_t i = 0;
  while (i < command_line.size()) {
    const char c = command_line[i];
    if ((c == ' ' || c == '\t') && !quoted) {
      if (in_argument) arguments.push_back(current);
      current.clear();
      in_argument = false;
      ++i;
      continue;
    }
    in_argument = true;
    if (c == '\\') {
      size_t run = 0;
      while (i < command_line.size() && command_line[i] == '\\') {
        ++run;
        ++i;
      }
      if (i < command_line.size() && command_line[i] == '"') {
        current.append(run / 2, '\\');
        if (run % 2 == 1) {
          current += '"';
          ++i;
        }
      } else {
        current.append(run, '\\');
      }
      continue;
    }
    if (c == '"') {
      quoted = !quoted;
    } else {
      current += c;
    }
    ++i;
  }
  if (in_argument) arguments.push_back(current);
  return arguments;
}

namespace internal {

int32_t SpawnProgram(const SpawnRequest& request) {
  CollectEnded();
  if (request.arguments.empty() || request.arguments[0].empty()) return 0;
  std::string program = request.arguments[0];
  const bool has_folder = program.find('/') != std::string::npos;
  // The child changes folder before it starts the program: a relative program path must
  // still mean what it means here.
  if (has_folder && program[0] != '/' && !request.folder.empty()) {
    std::vector<char> here(4096);
    if (getcwd(here.data(), here.size()) != nullptr) program = std::string(here.data()) + "/" + program;
  }

  SpawnSetup setup;
  if (request.hidden) {
    posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&setup.actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&setup.actions, 2, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);  // no inherited handles
  if (!request.folder.empty()) posix_spawn_file_actions_addchdir_np(&setup.actions, request.folder.c_str());
  // The child starts with the signal handling of a fresh program, whatever this one set up.
  sigset_t no_signals;
  sigemptyset(&no_signals);
  posix_spawnattr_setsigmask(&setup.attributes, &no_signals);
  sigset_t all_signals;
  sigfillset(&all_signals);
  posix_spawnattr_setsigdefault(&setup.attributes, &all_signals);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (request.new_session) flags |= POSIX_SPAWN_SETSID;
  posix_spawnattr_setflags(&setup.attributes, flags);

  std::vector<char*> argv;
  argv.reserve(request.arguments.size() + 1);
  argv.push_back(program.data());
  for (size_t k = 1; k < request.arguments.size(); ++k) argv.push_back(const_cast<char*>(request.arguments[k].c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int rc = has_folder
                     ? posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ)
                     : posix_spawnp(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
  if (rc != 0 || pid <= 0) return 0;
  if (request.wait) {
    // A blocking wait: whatever was drawn reaches the screen first.
    backend::Present(true);
    WaitFor(pid);
  } else {
    state.unwaited.push_back(pid);
  }
  return static_cast<int32_t>(pid);
}

}  // namespace internal

void RunProgram(const std::string& command_line, const std::string& show_mode) {
  internal::SpawnRequest request;
  request.arguments = ToUtf8(SplitCommandLine(command_line));
  request.hidden = ShowModeNumber(show_mode) == kShowHidden;
  internal::SpawnProgram(request);  // the start is not examined
}

int32_t StartProcess(const std::string& program, const std::string& arguments, int32_t show, bool wait) {
  std::string path = program;
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
  internal::SpawnRequest request;
  request.arguments.push_back(Cp1253ToUtf8(path));
  for (const std::string& argument : ToUtf8(SplitCommandLine(arguments))) request.arguments.push_back(argument);
  request.folder = Cp1253ToUtf8(FileNamePart(path, "DIRECTORY"));
  request.hidden = show == kShowHidden;
  request.new_session = true;  // a new console of its own
  request.wait = wait;
  const int32_t pid = internal::SpawnProgram(request);
  if (pid == 0) {
    ReportError(
        {"tavixunit", LibraryText("Error Creating Process"), LibraryText("Could not create process "), "!", ""});
  }
  return pid;
}

bool RunAndWait(const std::string& command_line, bool hidden) {
  internal::SpawnRequest request;
  request.arguments = ToUtf8(SplitCommandLine(command_line));
  request.hidden = hidden;
  request.wait = true;
  return internal::SpawnProgram(request) != 0;
}

// A name that starts with "-" would be read as an option by the opener.
std::vector<std::string> OpenDocumentCommand(const std::string& file) {
  return {"xdg-open", file.starts_with('-') ? "./" + file : file};
}

void OpenDocument(const std::string& file) { OpenDocumentIn(file, ""); }

void OpenDocumentIn(const std::string& file, const std::string& folder) {
  if (file.empty()) return;
  internal::SpawnRequest request;
  request.arguments = ToUtf8(OpenDocumentCommand(file));
  request.folder = Cp1253ToUtf8(folder);
  internal::SpawnProgram(request);
}

}  // namespace tavixunit
