// The command line's host: messages go to stderr, one line each.
#pragma once

#include <cstdio>

#include "conversion/conversion_host.h"

class StderrHost final : public ConversionHost {
 public:
  explicit StderrHost(std::FILE* stream = stderr) : stream_(stream) {}

  void ShowMessage(Message message, std::string_view detail = {}) override;

 private:
  std::FILE* stream_;
};
