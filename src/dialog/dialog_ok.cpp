// Running a conversion from the dialog's fields, its outcome shown in boxes.
#include "dialog/dialog_ok.h"

#include <optional>

#include "conversion/conversion_run.h"
#include "dialog/dialog_host.h"
#include "dialog/type_list.h"

void OnDialogOk(const DialogFields& fields, DialogWindow& window,
                const std::optional<ConversionContext>& context) {
  // A position that names no type returns at once, with no box shown.
  const std::optional<DisklessType> type = TypeAtPosition(fields.typePosition);
  if (!type) return;
  DialogHost host(window);
  if (!context) {
    host.ShowMessage(Message::CreateFileFailed, {});
    return;
  }
  const Message end = ConvertMachineList(*type, fields.source, fields.output, *context, host);
  // The dialog closes only on success; after any other message it stays open so the fields can be
  // changed.
  if (end == Message::Success) window.EndDialogOk();
}
