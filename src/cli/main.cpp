// Entry point of zembrix-cli.
#include "cli/cli_main.h"
#include "platform/program_start.h"

int main(int argc, char** argv) {
  platform::PrepareStandardStreams();
  return RunCli(platform::ProgramArguments(argc, argv));
}
