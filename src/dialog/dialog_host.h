// The conversion host of the dialog: each message in a box captioned "提示".
#pragma once

#include <string_view>

#include "conversion/conversion_host.h"
#include "dialog/dialog_window.h"

class DialogHost final : public ConversionHost {
 public:
  explicit DialogHost(DialogWindow& window) : window_(window) {}

  // A failure's detail is for the command line: its box holds the message
  // alone. A success's detail is the report, shown below the message.
  void ShowMessage(Message message, std::string_view detail) override;

 private:
  DialogWindow& window_;
};
