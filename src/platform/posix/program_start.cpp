// Starting a command-line program on POSIX: the arguments are already bytes.
#include "platform/program_start.h"

#include <csignal>

namespace platform {

void PrepareStandardStreams() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace platform
