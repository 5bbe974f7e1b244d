// The dialog's OK button: convert what the three fields hold.
#pragma once

#include <filesystem>
#include <optional>

#include "core/conversion_context.h"
#include "dialog/dialog_window.h"

struct DialogFields {
  int typePosition = -1;  // the type list's selection; -1 for none
  std::filesystem::path source;
  std::filesystem::path output;
};

// Runs the conversion of the selected type with the ANSI code page 936. Every
// outcome is one message box captioned "提示"; after a written file the box
// says "生成成功!" with the report on the line below, and the dialog is closed
// with OK. Without a valid type selection nothing happens. Where this system
// cannot convert code page 936 (context is nothing), no list can be written
// in it: the box says "创建文件失败!" and the dialog stays.
void OnDialogOk(const DialogFields& fields, DialogWindow& window,
                const std::optional<ConversionContext>& context =
                    ConversionContext::ForCodePage(kDefaultAnsiCodePage));
