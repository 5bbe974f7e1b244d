// The start of a command-line program: its standard streams made ready and
// its arguments in UTF-8, the encoding the rest of the program speaks.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Standard output and error keep their bytes ("\n" stays "\n" in files and
// pipes), and a write that cannot be done (past a file size limit, into a
// closed pipe) fails with an error the program reports instead of ending it.
void PrepareStandardStreams();

// The arguments after the program's name. Each build defines the one its
// entry point hands over: bytes on POSIX, UTF-16 on Windows.
[[nodiscard]] std::vector<std::string> ProgramArguments(int argc, char** argv);
[[nodiscard]] std::vector<std::string> ProgramArguments(int argc, wchar_t** argv);

}  // namespace platform
