// Reading the dialog's source for the preview, with the run's own read.
#include "dialog/dialog_preview.h"

#include <utility>

#include "conversion/conversion_run.h"
#include "core/conversion_report.h"
#include "core/repeated_addresses.h"
#include "dialog/dialog_host.h"
#include "dialog/type_list.h"

std::optional<PreviewContents> OnDialogPreview(const DialogFields& fields, DialogWindow& window,
                                               const std::optional<ConversionContext>& context) {
  const std::optional<DisklessType> type = TypeAtPosition(fields.typePosition);
  // No selection gives nothing and shows no box, just as OK does.
  if (!type) return std::nullopt;
  DialogHost host(window);
  if (!context) {
    host.ShowMessage(Message::CreateFileFailed, {});
    return std::nullopt;
  }
  // ReadMachineList has already shown the failure box when it gives nothing.
  std::optional<ReadOutcome> read = ReadMachineList(*type, fields.source, *context, host);
  if (!read) return std::nullopt;
  PreviewContents contents;
  // The report and the marks are taken from *read before it is moved into contents.
  contents.report = ReportText(ReportOn(*read));
  // The marks line up by index with read->machines, one per machine.
  contents.repeated = MachinesWithRepeatedAddress(read->machines);
  contents.read = std::move(*read);
  return contents;
}
