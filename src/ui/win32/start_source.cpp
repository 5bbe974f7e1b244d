// The file handed to the program, split out of its command line as Windows splits it.
#include "ui/win32/start_source.h"

#include <windows.h>
#include <shellapi.h>

std::wstring StartSource(const wchar_t* commandLine) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
  if (!arguments) return {};
  std::wstring source = count > 1 ? arguments[1] : L"";
  LocalFree(arguments);
  return source;
}
