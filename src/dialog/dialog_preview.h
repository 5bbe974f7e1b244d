// The dialog's preview: what OK would write, shown before anything is written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/conversion_context.h"
#include "core/read_outcome.h"
#include "dialog/dialog_ok.h"
#include "dialog/dialog_window.h"

struct PreviewContents {
  ReadOutcome read;            // the machines as the list will hold them, and the records skipped
  std::vector<bool> repeated;  // per machine: its MAC or its IP occurs more than once
  std::string report;          // the line the success box would tell (UTF-8)
};

// Reads the source of the selected type exactly as OK would, and writes
// nothing. A source that cannot be read shows the box OK would show, and
// gives nothing; so does a system without code page 936 (context is nothing).
// Without a valid type selection nothing happens and nothing is given.
[[nodiscard]] std::optional<PreviewContents> OnDialogPreview(
    const DialogFields& fields, DialogWindow& window,
    const std::optional<ConversionContext>& context =
        ConversionContext::ForCodePage(kDefaultAnsiCodePage));
