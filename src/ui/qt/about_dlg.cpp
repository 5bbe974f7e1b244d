// The about box, laid out from its template.
#include "ui/qt/about_dlg.h"

#include <algorithm>

#include "dialog/dialog_texts.h"
#include "ui/qt/dialog_units.h"
#include "ui/qt/program_icon.h"
#include "ui/qt/qstring_utf8.h"
#include "ui_about_dlg.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::CAboutDlg>()) {
  ui_->setupUi(this);
  ui_->versionLabel->setText(QStringFromUtf8(AboutVersionText()));
  // The font is set before the layout, because LayOutInDialogUnits measures the dialog's own font
  // metrics to turn the template's dialog units into pixels.
  UseTemplateFont(*this);
  LayOutInDialogUnits(*this);
  const QIcon icon = ProgramIcon();
  setWindowIcon(icon);
  // Read only after the layout, so the label's size is already in pixels; the shorter side keeps
  // the icon square and inside the label.
  const int side = std::min(ui_->iconLabel->width(), ui_->iconLabel->height());
  ui_->iconLabel->setPixmap(icon.pixmap(side, side));
}

CAboutDlg::~CAboutDlg() = default;
