// The dialog's boxes for what a run tells.
#include "dialog/dialog_host.h"

#include <string>

void DialogHost::ShowMessage(Message message, std::string_view detail) {
  std::string text(MessageText(message));
  if (message == Message::Success && !detail.empty()) text.append("\n").append(detail);
  window_.ShowMessageBox(kMessageCaption, text);
}
