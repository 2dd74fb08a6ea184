// The administrative operations: rights, shutdown, restart and log-off.
//
// The window system's rights map onto the process's capabilities (the shutdown right is the
// right to reboot the machine), and the shutdown itself is this system's own command. Every
// command goes through one runner that tests replace, so no test can ever shut anything down.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <utility>

#include "platform/internal.h"
#include "platform/services.h"
#include "platform/text.h"

namespace tavixunit {
namespace {

// The service manager's command: when it is there, the ordinary way to power down is through it.
constexpr const char* kShutdownProgram = "/usr/bin/systemctl";
constexpr const char* kShutdownRight = "SeShutdownPrivilege";
constexpr int32_t kForcedShutdownDelayMs = 10000;

struct Right {
  const char* name;
  int32_t capability;
};
constexpr std::array<Right, 9> kRights = {{
    {"SeShutdownPrivilege", CAP_SYS_BOOT},
    {"SeRemoteShutdownPrivilege", CAP_SYS_BOOT},
    {"SeSystemtimePrivilege", CAP_SYS_TIME},
    {"SeDebugPrivilege", CAP_SYS_PTRACE},
    {"SeBackupPrivilege", CAP_DAC_READ_SEARCH},
    {"SeRestorePrivilege", CAP_DAC_OVERRIDE},
    {"SeTakeOwnershipPrivilege", CAP_CHOWN},
    {"SeLoadDriverPrivilege", CAP_SYS_MODULE},
    {"SeIncreaseBasePriorityPrivilege", CAP_SYS_NICE},
}};

struct State {
  SystemCommandRunner runner;  // empty: the real one
  std::string shutdown_program = kShutdownProgram;
};

State state;

bool RunRealCommand(const std::vector<std::string>& arguments) {
  internal::SpawnRequest request;
  request.arguments = arguments;
  request.wait = true;
  return internal::SpawnProgram(request) != 0;
}

bool RunSystemCommand(const std::vector<std::string>& arguments) {
  return state.runner ? state.runner(arguments) : RunRealCommand(arguments);
}

bool CanOpenForReading(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return file.is_open();
}

// With the service manager, ask it; without it, take the right, give programs ten seconds and
// power down by force, then give the right back.
void PowerDown(const char* manager_verb, const char* forced_program) {
  if (CanOpenForReading(state.shutdown_program)) {
    RunSystemCommand({state.shutdown_program, manager_verb});
    return;
  }
  EnableRight(kShutdownRight, true);
  Pause(kForcedShutdownDelayMs);
  RunSystemCommand({forced_program, "-f"});
  EnableRight(kShutdownRight, false);
}

}  // namespace

void SetSystemCommandRunner(SystemCommandRunner runner) { state.runner = std::move(runner); }
void SetShutdownProgram(const std::string& path) { state.shutdown_program = path; }
void ResetServicesModule() { state = State{}; }

// Enabling needs the capability in the permitted set, as a right must be held to be enabled;
// disabling always works.
bool EnableRight(const std::string& name, bool enable) {
  int32_t capability = -1;
  for (const Right& right : kRights) {
    if (EqualsIgnoreCase(name, right.name)) capability = right.capability;
  }
  if (capability < 0) return false;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> data{};
  if (syscall(SYS_capget, &header, data.data()) != 0) return false;
  __user_cap_data_struct& word = data[static_cast<size_t>(capability / 32)];
  const uint32_t bit = 1u << (capability % 32);
  if (enable) {
    if ((word.permitted & bit) == 0) return false;
    word.effective |= bit;
  } else {
    word.effective &= ~bit;
  }
  return syscall(SYS_capset, &header, data.data()) == 0;
}

void ShutDownComputer() { PowerDown("poweroff", "poweroff"); }
void RestartComputer() { PowerDown("reboot", "reboot"); }

void LogOffForced() { RunSystemCommand({"loginctl", "terminate-user", std::to_string(getuid())}); }

}  // namespace tavixunit
