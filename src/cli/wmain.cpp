// Entry point of zembrix-cli on Windows: the arguments arrive as wide text.
#include "cli/cli_main.h"
#include "platform/program_start.h"

int wmain(int argc, wchar_t** argv) {
  platform::PrepareStandardStreams();
  return RunCli(platform::ProgramArguments(argc, argv));
}
