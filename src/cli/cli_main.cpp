// zembrix-cli: converts, lists or identifies one source from the command line.
#include "cli/cli_main.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_arguments.h"
#include "cli/machine_listing.h"
#include "cli/stderr_host.h"
#include "conversion/conversion_run.h"
#include "conversion/source_detection.h"
#include "conversion/source_types.h"
#include "platform/console_text.h"
#include "platform/path_text.h"
#include "zembrix_version.h"

namespace {

// Printed to stderr after every usage error, both here and for a code page that is not valid, and
// printed to stdout ahead of kHelp for --help.
constexpr const char* kUsage =
    "usage: zembrix-cli convert --type TYPE [--output PATH] [--code-page N] SOURCE\n"
    "       zembrix-cli list --type TYPE [--code-page N] SOURCE\n"
    "       zembrix-cli detect [--code-page N] SOURCE\n"
    "       zembrix-cli types\n"
    "       zembrix-cli --help | --version\n";

// Printed only for --help, after kUsage and a blank line; the exit codes it names are
// kExitWritten, kExitNotWritten and kExitUsage.
constexpr const char* kHelp =
    "Converts the machine list of a diskless or disk-based management system into\n"
    "a machine list file for the Telmora console.\n"
    "\n"
    "  convert   reads SOURCE as the given type and writes the machine list file;\n"
    "            after \"生成成功!\" one line tells how many machines were written,\n"
    "            the records skipped and why, and the repeated MAC and IP addresses\n"
    "            --type TYPE      index 0 to 21, short name or display name (see types)\n"
    "            --output PATH    the file to write (default: computer.ONC here)\n"
    "            --code-page N    the ANSI code page of sources and output (default 936)\n"
    "  list      reads SOURCE as convert does and writes no file: prints the machines\n"
    "            the list would hold, one a line, MAC<TAB>IP<TAB>NAME in UTF-8\n"
    "            (backslashes and control characters escaped: \\\\ \\t \\n \\r \\xNN)\n"
    "            --type TYPE, --code-page N   as for convert\n"
    "  detect    prints the types that can read SOURCE, best first, one a line:\n"
    "            INDEX<TAB>SHORT NAME<TAB>DISPLAY NAME<TAB>MACHINES\n"
    "            --code-page N    as for convert\n"
    "  types     lists the source types: index, short name, display name\n"
    "\n"
    "Messages go to stderr, one per line. Exit status: 0 file written,\n"
    "1 nothing written, 2 usage error. list and detect exit 0 once they have\n"
    "printed, 1 when SOURCE cannot be read or no type reads it.\n";

// The conversion context of the code page asked for; nothing, after the usage
// error, for a number that is no ANSI code page.
std::optional<ConversionContext> ContextFor(std::optional<unsigned> asked) {
  // If --code-page is not given, the default is used, which the help names as 936.
  const unsigned codePage = asked.value_or(kDefaultAnsiCodePage);
  std::optional<ConversionContext> context = ConversionContext::ForCodePage(codePage);
  // The complaint and the usage text are printed here, so each caller only maps nothing to
  // kExitUsage and prints nothing more.
  if (!context) {
    platform::WriteText(stderr, "zembrix-cli: not an ANSI code page: " + std::to_string(codePage) +
                                    "\n" + kUsage);
  }
  return context;
}

// This is not wrapped in WhenMemoryLasts because ConvertMachineList catches bad_alloc itself and
// shows "内存不足!" through the host. The host has already shown the ending message, so only the exit
// status is left to decide.
int Convert(const ConvertCommand& command) {
  const std::optional<ConversionContext> context = ContextFor(command.codePage);
  if (!context) return kExitUsage;
  StderrHost host;
  const Message end = ConvertMachineList(command.type, platform::PathFromArgument(command.source),
                                         platform::PathFromArgument(command.output), *context, host);
  return end == Message::Success ? kExitWritten : kExitNotWritten;
}

// The whole table is built in one string and written once; RunCli then checks the write with
// StdoutStatus. Each line is index, slug and display name, separated by tabs.
void PrintTypes() {
  std::string text;
  for (const SourceTypeInfo& row : SourceTypes()) {
    text += std::to_string(IndexOf(row.type)) + '\t';
    text.append(row.slug) += '\t';
    text.append(row.displayName) += '\n';
  }
  platform::WriteText(stdout, text);
}

// What was printed has to reach stdout: a full disk or a closed pipe fails the run.
int StdoutStatus() {
  // fflush pushes out what is still buffered, so a write that fails late shows up here, and ferror
  // catches a failure from an earlier write.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return kExitWritten;
  platform::WriteText(stderr, std::string("zembrix-cli: cannot write to stdout: ") +
                                  std::strerror(errno) + "\n");
  return kExitNotWritten;
}


// Prints what is made a piece at a time, so that a long listing never waits
// whole in memory; stops at the first piece that cannot be written.
class StdoutPieces {
 public:
  std::string& text() { return text_; }
  // Called after each line is added, so a piece can go past kPieceSize by one line before it is
  // printed.
  void PrintIfLong() {
    if (text_.size() >= kPieceSize) Print();
  }
  // The text is cleared even after a failed write, so memory stays bounded. Once a write fails,
  // ok_ stays false and every later piece is dropped unwritten.
  void Print() {
    if (ok_) ok_ = platform::WriteText(stdout, text_);
    text_.clear();
  }

 private:
  // 1 << 16 is 65536 bytes per piece.
  static constexpr std::size_t kPieceSize = 1 << 16;
  std::string text_;
  bool ok_ = true;
};

// ReadMachineList shows its own failure message through host; here a failed read only becomes exit
// status 1.
int List(const ListCommand& command) {
  const std::optional<ConversionContext> context = ContextFor(command.codePage);
  if (!context) return kExitUsage;
  StderrHost host;
  const std::optional<ReadOutcome> read = ReadMachineList(
      command.type, platform::PathFromArgument(command.source), *context, host);
  if (!read) return kExitNotWritten;
  StdoutPieces out;
  for (const MachineEntry& entry : read->machines) {
    // Appends one machine's line, passing the context's ANSI code page along.
    AppendMachineLine(out.text(), entry, context->ansi());
    out.PrintIfLong();
  }
  // Prints whatever is left below the piece size, which may be nothing.
  out.Print();
  return StdoutStatus();
}

int Detect(const DetectCommand& command) {
  const std::optional<ConversionContext> context = ContextFor(command.codePage);
  if (!context) return kExitUsage;
  StderrHost messages;
  const std::filesystem::path source = platform::PathFromArgument(command.source);
  // An empty path is checked here because DetectSourceTypes shows no messages of its own.
  if (source.empty()) {
    messages.ShowMessage(Message::PathEmpty);
    return kExitNotWritten;
  }
  const std::vector<DetectedType> found = DetectSourceTypes(source, *context);
  // If no type can read the source, the same message a conversion shows for an invalid format is
  // printed, and the exit status is 1.
  if (found.empty()) {
    messages.ShowMessage(Message::SourceFormatInvalid);
    return kExitNotWritten;
  }
  std::string text;
  for (const DetectedType& candidate : found) {
    const SourceTypeInfo& row = SourceTypeOf(candidate.type);
    text += std::to_string(IndexOf(row.type)) + '\t';
    text.append(row.slug) += '\t';
    text.append(row.displayName) += '\t';
    // The last column is the number of machines that this type found in the source.
    text += std::to_string(candidate.machines) + '\n';
  }
  platform::WriteText(stdout, text);
  return StdoutStatus();
}

// Runs a command that reads outside the conversion run, which tells "内存不足!"
// on its own when memory runs out; here the command line says it.
template <typename Command>
int WhenMemoryLasts(int (*run)(const Command&), const Command& command) {
  // List and Detect read outside the conversion run. Without this catch, a bad_alloc would leave
  // the program uncaught; here it becomes the out-of-memory message and exit status 1.
  try {
    return run(command);
  } catch (const std::bad_alloc&) {
    StderrHost().ShowMessage(Message::OutOfMemory);
    return kExitNotWritten;
  }
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments) {
  // ParseCliArguments gives exactly one command alternative; the checks below test for each one in
  // turn.
  const CliCommand command = ParseCliArguments(arguments);
  if (const auto* convert = std::get_if<ConvertCommand>(&command)) return Convert(*convert);
  if (const auto* list = std::get_if<ListCommand>(&command)) return WhenMemoryLasts(List, *list);
  if (const auto* detect = std::get_if<DetectCommand>(&command)) {
    return WhenMemoryLasts(Detect, *detect);
  }
  if (std::holds_alternative<TypesCommand>(command)) {
    PrintTypes();
    return StdoutStatus();
  }
  if (std::holds_alternative<HelpCommand>(command)) {
    platform::WriteText(stdout, std::string(kUsage) + "\n" + kHelp);
    return StdoutStatus();
  }
  if (std::holds_alternative<VersionCommand>(command)) {
    // ZEMBRIX_VERSION is joined to the literals around it at compile time, so it has to expand to
    // a string literal.
    platform::WriteText(stdout, "zembrix-cli " ZEMBRIX_VERSION "\n");
    return StdoutStatus();
  }
  // std::get assumes that every other alternative was handled above. Any alternative left
  // unhandled would make it throw instead of printing the usage error.
  platform::WriteText(stderr,
                      "zembrix-cli: " + std::get<UsageError>(command).what + "\n" + kUsage);
  return kExitUsage;
}
