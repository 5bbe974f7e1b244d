// The main dialog: its start state, the two browse buttons and the OK handler.
#include "ui/qt/zembrix_dlg.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QString>
#include <QUrl>

#include "dialog/dialog_ok.h"
#include "dialog/dialog_texts.h"
#include "dialog/source_chosen.h"
#include "dialog/type_list.h"
#include "ui/qt/about_dlg.h"
#include "ui/qt/dialog_units.h"
#include "ui/qt/name_filters.h"
#include "ui/qt/native_path.h"
#include "ui/qt/output_path.h"
#include "ui/qt/program_icon.h"
#include "ui/qt/qstring_utf8.h"
#include "ui/qt/qt_dialog_window.h"
#include "ui_zembrix_dlg.h"

// The icon is loaded in the initializer list so that OnInitDialog can set it on the window.
CZembrixDlg::CZembrixDlg(UserPrompts& prompts, QWidget* parent, const QString& startSource)
    : QDialog(parent), ui_(std::make_unique<Ui::CZembrixDlg>()), prompts_(prompts),
      icon_(ProgramIcon()) {
  ui_->setupUi(this);
  // Cancel rejects at once; OK only runs OnClickedOk, which leaves closing to the dialog core
  // through QtDialogWindow::EndDialogOk.
  connect(ui_->okButton, &QPushButton::clicked, this, &CZembrixDlg::OnClickedOk);
  connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->sourceBrowseButton, &QPushButton::clicked, this,
          &CZembrixDlg::OnClickedBrowseSource);
  connect(ui_->outputBrowseButton, &QPushButton::clicked, this,
          &CZembrixDlg::OnClickedBrowseFolder);
  // editingFinished comes both on Enter and on losing focus; OnSourceEditLeft tells the two apart.
  connect(ui_->sourceEdit, &QLineEdit::editingFinished, this, &CZembrixDlg::OnSourceEditLeft);
  // Lets drops on the dialog's free area reach dragEnterEvent and dropEvent.
  setAcceptDrops(true);
  // The source field would take a dropped file as text: the dialog takes it.
  ui_->sourceEdit->installEventFilter(this);
  // Runs last, once the form is built and the signals are connected, because it fills the type
  // list and may look at the start source.
  OnInitDialog(startSource);
}

CZembrixDlg::~CZembrixDlg() = default;

bool CZembrixDlg::OnInitDialog(const QString& startSource) {
  UseTemplateFont(*this);
  LayOutInDialogUnits(*this);
  setWindowIcon(icon_);
  // Position i in the list is type i.
  for (const std::string_view name : TypeListNames()) {
    ui_->typeCombo->addItem(QStringFromUtf8(name));
  }
  // The first type is selected before any start source is looked at, so OnSourceChosen starts from
  // a valid position.
  ui_->typeCombo->setCurrentIndex(0);
  ui_->okButton->setFocus();
  // With no start source, lookedAtSource_ stays empty, so leaving the untouched empty field does
  // not look at it.
  if (!startSource.isEmpty()) {
    ui_->sourceEdit->setText(startSource);
    OnSourceChosen();
  }
  return true;
}

// Linux has no system menu to extend; the dialog's own context menu holds the
// about entry instead.
void CZembrixDlg::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(ui_->aboutAction);
  // exec gives the chosen action, or null when the menu is dismissed; only the about entry opens
  // the box.
  if (menu.exec(event->globalPos()) == ui_->aboutAction) OnSysCommand(kIdmAboutBox);
}

namespace {

// The local file a drag carries; empty when it carries none or several.
QString DroppedFile(const QMimeData* data) {
  // Several URLs, or one that is not a local file, give an empty string, which every caller takes
  // as no file to accept.
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().front();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

void CZembrixDlg::dragEnterEvent(QDragEnterEvent* event) {
  // A drag left unaccepted is refused, so the dialog offers no drop for it.
  if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CZembrixDlg::dropEvent(QDropEvent* event) {
  const QString file = DroppedFile(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  ui_->sourceEdit->setText(file);
  OnSourceChosen();
}

bool CZembrixDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->sourceEdit) {
    // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both; both must be accepted
    // for the drop to arrive.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (!DroppedFile(drag->mimeData()).isEmpty()) {
        drag->acceptProposedAction();
        // Returning true keeps the event from the field, so it does not insert the path as text; a
        // drag without exactly one local file falls through to the field's own handling.
        return true;
      }
    } else if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      if (!DroppedFile(drop->mimeData()).isEmpty()) {
        // Handing the drop to dropEvent makes a drop on the field end exactly like one on the
        // dialog.
        dropEvent(drop);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CZembrixDlg::OnSysCommand(unsigned command) {
  // Any other command is ignored.
  if (command == kIdmAboutBox) {
    CAboutDlg about(this);
    about.exec();
  }
}

void CZembrixDlg::OnClickedOk() {
  QtDialogWindow window(*this, prompts_);
  // currentIndex is -1 when nothing is selected; the field texts become paths in the file system's
  // encoding, and the window wrapper lives only for this call.
  OnDialogOk({ui_->typeCombo->currentIndex(), NativePath(ui_->sourceEdit->text()),
              NativePath(ui_->outputEdit->text())},
             window);
}

void CZembrixDlg::OnClickedBrowseSource() {
  const int position = ui_->typeCombo->currentIndex();
  // A position with no type, such as -1, opens no dialog.
  if (!TypeAtPosition(position)) return;
  const QStringList filters = NameFiltersFromBrowseFilter(BrowseFilterAt(position));
  // A cancel leaves the field and the recognized line as they were.
  if (const auto file = prompts_.OpenFile(this, filters)) {
    ui_->sourceEdit->setText(*file);
    OnSourceChosen();
  }
}

void CZembrixDlg::OnSourceEditLeft() {
  // Enter in the field converts at once: only leaving it is a choice to look at.
  if (ui_->sourceEdit->hasFocus() || ui_->sourceEdit->text() == lookedAtSource_) return;
  OnSourceChosen();
}

void CZembrixDlg::OnSourceChosen() {
  // Stored first, so a later focus loss on the same text is skipped.
  lookedAtSource_ = ui_->sourceEdit->text();
  const SourceChoice choice =
      ::OnSourceChosen(ui_->typeCombo->currentIndex(), NativePath(lookedAtSource_));
  // The core's position replaces the selection, which may be the one already selected.
  ui_->typeCombo->setCurrentIndex(choice.typePosition);
  ui_->recognizedLabel->setText(QStringFromUtf8(choice.line));
}

void CZembrixDlg::OnClickedBrowseFolder() {
  if (const auto folder = prompts_.PickFolder(this, QStringFromUtf8(kFolderDialogTitle))) {
    // A cancel leaves the output field alone; a picked folder overwrites whatever was typed there.
    ui_->outputEdit->setText(MachineListPathInFolder(*folder));
  }
}
