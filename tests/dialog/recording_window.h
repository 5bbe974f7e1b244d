// A dialog window that remembers, in order, what the dialog asked of it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/diskless_type.h"
#include "core/messages.h"
#include "dialog/dialog_window.h"

class RecordingWindow final : public DialogWindow {
 public:
  void ShowMessageBox(std::string_view caption, std::string_view text) override {
    events.push_back("box " + std::string(caption) + ": " + std::string(text));
  }
  void EndDialogOk() override { events.push_back("end ok"); }

  std::vector<std::string> events;
};

// The event of a box that shows message alone.
inline std::string Box(Message message) {
  return "box 提示: " + std::string(MessageText(message));
}

inline int PositionOf(DisklessType type) { return static_cast<int>(IndexOf(type)); }

inline std::filesystem::path LvhuaExample() {
  return std::filesystem::path(ZEMBRIX_SOURCE_DIR) / u8"examples/lvhua/绿化大师.txt";
}
