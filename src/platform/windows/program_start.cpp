// Starting a command-line program on Windows: binary standard streams, UTF-16 arguments.
#include "platform/program_start.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/windows/wide_text.h"

namespace platform {

void PrepareStandardStreams() {
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
}

std::vector<std::string> ProgramArguments(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(Utf8FromWide(argv[i]));
  return arguments;
}

}  // namespace platform
