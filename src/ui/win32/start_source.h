// The file handed to the program (dropped on its icon, or "打开方式"): its first argument.
#pragma once

#include <string>

// commandLine as GetCommandLineW gives it, the program first; empty when no
// file was handed over. Arguments after the first are left alone.
[[nodiscard]] std::wstring StartSource(const wchar_t* commandLine);
