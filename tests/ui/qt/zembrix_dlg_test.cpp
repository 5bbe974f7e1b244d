// The main dialog driven as a user would, with the prompts answered by the test.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "core/messages.h"
#include "conversion/source_types.h"
#include "support/scratch_dir.h"
#include "support/test_files.h"
#include "ui/qt/about_dlg.h"
#include "ui/qt/program_icon.h"
#include "ui/qt/qstring_utf8.h"
#include "ui/qt/start_source.h"
#include "ui/qt/zembrix_app.h"
#include "ui/qt/zembrix_dlg.h"
#include "answer_window.h"
#include "scripted_prompts.h"

namespace {

namespace fs = std::filesystem;

// The message's UTF-8 text as a QString, so it compares with what the dialog passed to the
// prompts.
QString Text(Message message) { return QStringFromUtf8(MessageText(message)); }

// fromStdString decodes as UTF-8, so paths with Chinese names such as the lvhua example compare
// equal to the field text on a system with UTF-8 paths.
QString PathText(const fs::path& path) { return QString::fromStdString(path.string()); }

// The success box for the lvhua example: the message and the report under it.
const QString kLvhuaSuccess = Text(Message::Success) + QStringLiteral("\n已写入 3 台机器");

// The lvhua example in the source tree; the success report and the stored examples/lvhua.ONC both
// match it.
fs::path LvhuaExample() { return fs::path(ZEMBRIX_SOURCE_DIR) / "examples/lvhua/绿化大师.txt"; }

// Members are built in declaration order: prompts exists before the dialog that is constructed
// with it and is destroyed after it. The dialog is shown in the constructor, so visibility checks
// start from a shown window.
class MainDialog : public testing::Test {
 protected:
  MainDialog() { dialog.show(); }

  // Finds the child by object name and throws with that name when it is absent, so a renamed
  // widget fails the test with a clear cause instead of a null dereference.
  template <class W>
  W& Child(const char* name) {
    W* child = dialog.findChild<W*>(QString::fromLatin1(name));
    if (!child) throw std::runtime_error(name);
    return *child;
  }
  QComboBox& TypeList() { return Child<QComboBox>("typeCombo"); }
  QLineEdit& Source() { return Child<QLineEdit>("sourceEdit"); }
  QLineEdit& Output() { return Child<QLineEdit>("outputEdit"); }
  QPushButton& Button(const char* name) { return Child<QPushButton>(name); }

  // Relies on combo index i holding the type whose value is i, which the first test checks row by
  // row against SourceTypes().
  void SelectType(DisklessType type) { TypeList().setCurrentIndex(static_cast<int>(type)); }

  ScratchDir dir;
  ScriptedPrompts prompts;
  CZembrixDlg dialog{prompts};
};

// The row count and each row's text are checked against SourceTypes(), so the combo cannot drift
// from the type table.
TEST_F(MainDialog, StartsWithAldSelectedEmptyFieldsAndTheTwentyTwoNamesInOrder) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("无盘机器列表转换"));
  EXPECT_EQ(dialog.windowIcon().availableSizes(), QList<QSize>{QSize(48, 48)});
  EXPECT_FALSE(TypeList().isEditable());
  ASSERT_EQ(TypeList().count(), static_cast<int>(SourceTypes().size()));
  for (const SourceTypeInfo& row : SourceTypes()) {
    EXPECT_EQ(TypeList().itemText(static_cast<int>(row.type)).toStdString(), row.displayName);
  }
  EXPECT_EQ(TypeList().currentText(), QStringLiteral("ALD"));
  EXPECT_TRUE(Source().text().isEmpty());
  EXPECT_TRUE(Output().text().isEmpty());
  EXPECT_TRUE(Button("okButton").isDefault());
  EXPECT_EQ(Button("okButton").text(), QStringLiteral("确定"));
  EXPECT_EQ(Button("cancelButton").text(), QStringLiteral("取消"));
  for (const auto& [label, text] : {std::pair{"typeLabel", "无盘类型："},
                                    {"sourceLabel", "文件路径："},
                                    {"outputLabel", "保存路径："}}) {
    EXPECT_EQ(Child<QLabel>(label).text(), QString::fromUtf8(text));
  }
}

// The focus chain is circular, so the walk starts at OK, stops after 100 steps or once every
// listed widget is seen, and keeps only the listed ones in the order met.
TEST_F(MainDialog, KeepsTheTemplatesTabOrderAndProportions) {
  const std::vector<QWidget*> order = {&Button("okButton"), &Button("cancelButton"),
                                       &TypeList(),         &Source(),
                                       &Button("sourceBrowseButton"), &Output(),
                                       &Button("outputBrowseButton")};
  std::vector<QWidget*> chain;
  QWidget* w = order.front();
  for (int step = 0; step < 100 && chain.size() < order.size(); ++step, w = w->nextInFocusChain()) {
    if (std::find(order.begin(), order.end(), w) != order.end()) chain.push_back(w);
  }
  EXPECT_EQ(chain, order);
  // The template is 210 x 120 dialog units; each control keeps its place in them.
  const double unitX = dialog.width() / 210.0;
  const double unitY = dialog.height() / 120.0;
  EXPECT_NEAR(Button("okButton").x() / unitX, 48, 1);
  EXPECT_NEAR(Button("okButton").y() / unitY, 99, 1);
  EXPECT_NEAR(Source().x() / unitX, 50, 1);
  EXPECT_NEAR(Button("outputBrowseButton").geometry().right() / unitX, 193, 1);
}

// The filters must be those of the type selected at click time. The answered path does not exist,
// so the type stays as selected.
TEST_F(MainDialog, SourceBrowseOffersTheFilterOfTheTypeSelectedThen) {
  const struct {
    DisklessType type;
    QStringList filters;
  } cases[] = {
      {DisklessType::Xinyou, {"文件(*.txt) (*.txt)", "文件(*.json) (*.json)", " All Files (*.*) (*)"}},
      {DisklessType::Ccboot, {"文件(db.XML) (db.XML)", "All Files (*.*) (*)"}},
  };
  for (const auto& c : cases) {
    SelectType(c.type);
    prompts.fileAnswers.push_back(QStringLiteral("/srv/机器列表.txt"));
    Button("sourceBrowseButton").click();
    ASSERT_FALSE(prompts.offeredFilters.empty());
    EXPECT_EQ(prompts.offeredFilters.back(), c.filters);
    EXPECT_EQ(prompts.fileOwners.back(), &dialog);
    EXPECT_EQ(Source().text(), QStringLiteral("/srv/机器列表.txt"));
    EXPECT_EQ(TypeList().currentIndex(), static_cast<int>(c.type));
  }
}

// No answers are queued, so both prompts cancel; each is still asked once, and neither field
// changes.
TEST_F(MainDialog, CancelledBrowsesChangeNothing) {
  Source().setText(QStringLiteral("earlier source"));
  Output().setText(QStringLiteral("earlier output"));
  Button("sourceBrowseButton").click();
  Button("outputBrowseButton").click();
  EXPECT_EQ(prompts.offeredFilters.size(), 1u);
  EXPECT_EQ(prompts.folderTitles.size(), 1u);
  EXPECT_EQ(Source().text(), QStringLiteral("earlier source"));
  EXPECT_EQ(Output().text(), QStringLiteral("earlier output"));
}

// The picked folder gets computer.ONC appended, with no doubled slash when the folder is the root.
TEST_F(MainDialog, FolderBrowsePutsComputerOncIntoThePickedFolder) {
  const std::pair<QString, QString> cases[] = {
      {"/home/netbar/导出", "/home/netbar/导出/computer.ONC"},
      {"/", "/computer.ONC"},
  };
  for (const auto& [folder, expected] : cases) {
    prompts.folderAnswers.push_back(folder);
    Button("outputBrowseButton").click();
    EXPECT_EQ(Output().text(), expected);
    EXPECT_EQ(prompts.folderTitles.back(), QStringLiteral("请选择文件夹："));
    EXPECT_EQ(prompts.folderOwners.back(), &dialog);
  }
}

// On success the dialog shows one message owned by itself, hides and ends Accepted. The file
// written must equal the stored expected bytes.
TEST_F(MainDialog, ASuccessfulConversionReportsAndClosesTheDialog) {
  SelectType(DisklessType::Lvhua);
  Source().setText(PathText(LvhuaExample()));
  Output().setText(PathText(dir / "computer.ONC"));
  Button("okButton").click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, kLvhuaSuccess);
  EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("提示"));
  EXPECT_EQ(prompts.messages[0].owner, &dialog);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(ReadFileBytes(dir / "computer.ONC"),
            ReadFileBytes(TestDataPath("examples/lvhua.ONC")));
}

// Both fields empty, only the output empty, and an output in a folder that does not exist each
// show their message. Each leaves the dialog open with the type and both fields as they were.
TEST_F(MainDialog, AFailedConversionShowsItsMessageKeepsTheFieldsAndCanBeRetried) {
  const struct {
    QString source;
    QString output;
    Message message;
  } cases[] = {
      {"", "", Message::PathEmpty},
      {PathText(LvhuaExample()), "", Message::PathEmpty},
      {PathText(LvhuaExample()), PathText(dir / "no such folder" / "computer.ONC"),
       Message::CreateFileFailed},
  };
  SelectType(DisklessType::Lvhua);
  for (const auto& c : cases) {
    // Cleared before each click so that messages[0] is this click's message.
    prompts.messages.clear();
    Source().setText(c.source);
    Output().setText(c.output);
    Button("okButton").click();
    ASSERT_EQ(prompts.messages.size(), 1u) << c.output.toStdString();
    EXPECT_EQ(prompts.messages[0].text, Text(c.message));
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("提示"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(TypeList().currentIndex(), static_cast<int>(DisklessType::Lvhua));
    EXPECT_EQ(Source().text(), c.source);
    EXPECT_EQ(Output().text(), c.output);
  }
  // The retry keeps the type and the source left by the last case and only corrects the output.
  prompts.messages.clear();
  Output().setText(PathText(dir / "computer.ONC"));
  Button("okButton").click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, kLvhuaSuccess);
  EXPECT_FALSE(dialog.isVisible());
}

// A file chosen in any way makes the dialog select the type that reads it,
// when the selected one does not, and say so under the fields.
class ChosenSource : public MainDialog,
                     public testing::WithParamInterface<std::pair<const char*, int>> {
 protected:
  // The values 0 to 3 are the ints that INSTANTIATE_TEST_SUITE_P pairs with each name, so the two
  // orders must agree.
  enum Way { kBrowsed, kDroppedOnDialog, kDroppedOnField, kTypedAndLeft };

  void Choose(const fs::path& file) {
    const QString text = PathText(file);
    switch (GetParam().second) {
      case kBrowsed:
        prompts.fileAnswers.push_back(text);
        Button("sourceBrowseButton").click();
        break;
      case kDroppedOnDialog:
        Drop(dialog, text);
        break;
      case kDroppedOnField:
        Drop(Source(), text);
        break;
      // The dialog is made the active window first so that focus moving from the source field to
      // the output field takes effect; leaving the field is what makes the dialog look at the
      // typed path.
      case kTypedAndLeft:
        QApplication::setActiveWindow(&dialog);
        Source().setFocus();
        Source().setText(text);
        Output().setFocus();
        break;
    }
  }

  // What a file manager's drag carries: the file's URL.
  static void Drop(QWidget& target, const QString& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const QPoint at = target.rect().center();
    // The enter event is sent and must be accepted before the drop, the order a real drag delivers
    // them in.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    EXPECT_TRUE(drop.isAccepted());
  }

  QLabel& Line() { return Child<QLabel>("recognizedLabel"); }
};

// Choosing the kuaiba example while ALD is selected switches to Kuaiba without any prompt. Then
// the lvhua file is chosen while Lvhua is selected: the selection stands and the line empties.
TEST_P(ChosenSource, SelectsTheTypeThatReadsItAndSaysSo) {
  const fs::path kuaiba = fs::path(ZEMBRIX_SOURCE_DIR) / "examples/kuaiba/KB.XML";
  EXPECT_TRUE(Line().text().isEmpty());
  Choose(kuaiba);
  EXPECT_EQ(Source().text(), PathText(kuaiba));
  EXPECT_EQ(TypeList().currentIndex(), static_cast<int>(DisklessType::Kuaiba));
  EXPECT_EQ(Line().text(), QStringLiteral("已识别为：快吧"));
  EXPECT_TRUE(prompts.messages.empty());

  // The user may still pick another type; a file it reads keeps it and clears the line.
  SelectType(DisklessType::Lvhua);
  Choose(LvhuaExample());
  EXPECT_EQ(TypeList().currentIndex(), static_cast<int>(DisklessType::Lvhua));
  EXPECT_TRUE(Line().text().isEmpty());
}

// The names come from `first`; `second` is read by Choose as a Way.
INSTANTIATE_TEST_SUITE_P(MainDialog, ChosenSource,
                         testing::Values(std::pair{"browsed", 0}, std::pair{"dropped_on_dialog", 1},
                                         std::pair{"dropped_on_field", 2},
                                         std::pair{"typed_and_left", 3}),
                         [](const auto& info) { return std::string(info.param.first); });

// Mime data with only text and no file URL is refused at drag enter, and the source field stays
// empty.
TEST_F(MainDialog, ADropWithoutOneLocalFileIsRefused) {
  QMimeData data;
  data.setText(QStringLiteral("not a file"));
  QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &enter);
  EXPECT_FALSE(enter.isAccepted());
  EXPECT_TRUE(Source().text().isEmpty());
}

// Enter in either field presses OK, the default button.
class EnterKey : public MainDialog, public testing::WithParamInterface<const char*> {};

// The dialog is hidden so that exec() can show it modally. The zero-delay timer fires inside
// exec's loop, pressing Return while exec waits, and the conversion's success ends exec with
// Accepted.
TEST_P(EnterKey, InEitherFieldRunsTheConversion) {
  SelectType(DisklessType::Lvhua);
  Source().setText(PathText(LvhuaExample()));
  Output().setText(PathText(dir / "computer.ONC"));
  dialog.hide();
  QLineEdit& field = Child<QLineEdit>(GetParam());
  QTimer::singleShot(0, [&field] {
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, kLvhuaSuccess);
  EXPECT_TRUE(fs::exists(dir / "computer.ONC"));
}

INSTANTIATE_TEST_SUITE_P(MainDialog, EnterKey, testing::Values("sourceEdit", "outputEdit"));

// Each way runs inside its own exec() through a zero-delay timer. All three must end Rejected,
// with nothing asked and no file written.
TEST_F(MainDialog, CancelEscapeAndTheCloseBoxEndWithoutConverting) {
  const std::vector<std::function<void()>> ways = {
      [this] { Button("cancelButton").click(); },
      [this] { QTest::keyClick(&Source(), Qt::Key_Escape); },
      [this] { dialog.close(); },
  };
  SelectType(DisklessType::Lvhua);
  Source().setText(PathText(LvhuaExample()));
  Output().setText(PathText(dir / "computer.ONC"));
  dialog.hide();
  for (const auto& way : ways) {
    QTimer::singleShot(0, way);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  }
  EXPECT_EQ(prompts.Asked(), 0);
  EXPECT_FALSE(fs::exists(dir / "computer.ONC"));
}

// F1 on the dialog, a field and the combo must open no window, prompt or modal box. They change
// neither the source text nor the type, which stays at index 0, the ALD row selected at start.
TEST_F(MainDialog, F1DoesNothing) {
  Source().setText(QStringLiteral("a source"));
  const int windows = QApplication::topLevelWidgets().size();
  for (QWidget* target : std::initializer_list<QWidget*>{&dialog, &Source(), &TypeList()}) {
    QTest::keyClick(target, Qt::Key_F1);
  }
  QApplication::processEvents();
  EXPECT_EQ(prompts.Asked(), 0);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(Source().text(), QStringLiteral("a source"));
  EXPECT_EQ(TypeList().currentIndex(), 0);
}

// The answers are registered before the context menu event is sent, because sending it returns
// only after the menu and the about box have closed. aboutShown is checked right after, and the
// nested handler only starts looking for the about box once the menu is answered.
TEST_F(MainDialog, TheContextMenuOpensTheAboutBoxWhichClosesWithOk) {
  Source().setText(QStringLiteral("a source"));
  bool aboutShown = false;
  AnswerWhenShown<QMenu>([&aboutShown](QMenu& menu) {
    ASSERT_EQ(menu.actions().size(), 1);
    QAction* about = menu.actions().first();
    EXPECT_EQ(about->text(), QStringLiteral("关于 Zembrix(&A)..."));
    AnswerWhenShown<CAboutDlg>([&aboutShown](CAboutDlg& box) {
      aboutShown = true;
      EXPECT_EQ(box.windowTitle(), QStringLiteral("关于 Zembrix"));
      EXPECT_TRUE(box.isModal());
      QStringList texts;
      bool hasIcon = false;
      for (const QLabel* label : box.findChildren<QLabel*>()) {
        texts << label->text();
        hasIcon = hasIcon || !label->pixmap().isNull();
      }
      EXPECT_TRUE(hasIcon);
      EXPECT_TRUE(texts.contains(QStringLiteral("Zembrix，1.0 版")));
      auto* ok = box.findChild<QPushButton*>(QStringLiteral("okButton"));
      ASSERT_NE(ok, nullptr);
      EXPECT_EQ(ok->text(), QStringLiteral("确定"));
      EXPECT_TRUE(ok->isDefault());
      ok->click();
    });
    menu.setActiveAction(about);
    QTest::keyClick(&menu, Qt::Key_Return);
  });
  // The point is in dialog coordinates; mapToGlobal gives the screen position the event also
  // carries.
  const QPoint inside(5, 5);
  QContextMenuEvent event(QContextMenuEvent::Mouse, inside, dialog.mapToGlobal(inside));
  QApplication::sendEvent(&dialog, &event);
  EXPECT_TRUE(aboutShown);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(Source().text(), QStringLiteral("a source"));
  EXPECT_EQ(prompts.Asked(), 0);
}

// The icon offers one size only, 48 by 48, and renders as a 32-bit image with alpha.
TEST(ProgramIcon, Is48By48In32BitColour) {
  const QImage image = ProgramIcon().pixmap(48, 48).toImage();
  EXPECT_EQ(image.size(), QSize(48, 48));
  EXPECT_EQ(image.depth(), 32);
  EXPECT_TRUE(image.hasAlphaChannel());
  EXPECT_EQ(ProgramIcon().availableSizes(), QList<QSize>{QSize(48, 48)});
}

// InitInstance runs the dialog and returns only after it closes, so the answer is registered
// first. A cancelled dialog makes InitInstance return false.
TEST(ZembrixApp, EndsWhenTheDialogIsCancelled) {
  ScriptedPrompts prompts;
  bool shown = false;
  AnswerWhenShown<CZembrixDlg>([&shown](CZembrixDlg& dialog) {
    shown = true;
    dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
  });
  EXPECT_FALSE(CZembrixApp().InitInstance(prompts));
  EXPECT_TRUE(shown);
  EXPECT_EQ(prompts.Asked(), 0);
}

// A file dropped on the program's icon, or opened with it, is its first argument.
TEST(StartSource, IsTheFirstArgumentAfterTheProgram) {
  // With no argument after the program the source is empty. Arguments after the first are ignored,
  // and a space inside an argument is kept, since the list is already split.
  const struct {
    QStringList arguments;
    QString source;
  } cases[] = {
      {{QStringLiteral("zembrix")}, QString()},
      {{QStringLiteral("zembrix"), QStringLiteral("/srv/快吧/KB.XML")},
       QStringLiteral("/srv/快吧/KB.XML")},
      {{QStringLiteral("zembrix"), QStringLiteral("a b.xml"), QStringLiteral("c.xml")},
       QStringLiteral("a b.xml")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StartSource(c.arguments), c.source) << c.arguments.join(' ').toStdString();
  }
}

// The dialog starts with the file in its source field, looked at as if chosen:
// the type that reads it is selected and the line under the fields says so.
TEST(ZembrixApp, AFileHandedToTheProgramIsTheSource) {
  // The start source is checked after the app has looked at the file: the field holds the path,
  // Kuaiba is selected and the line names it, while the output stays empty.
  const QString kuaiba = PathText(fs::path(ZEMBRIX_SOURCE_DIR) / "examples/kuaiba/KB.XML");
  ScriptedPrompts prompts;
  bool shown = false;
  AnswerWhenShown<CZembrixDlg>([&](CZembrixDlg& dialog) {
    shown = true;
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("sourceEdit"))->text(), kuaiba);
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("typeCombo"))->currentText(),
              QStringLiteral("快吧"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("recognizedLabel"))->text(),
              QStringLiteral("已识别为：快吧"));
    EXPECT_TRUE(dialog.findChild<QLineEdit*>(QStringLiteral("outputEdit"))->text().isEmpty());
    dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
  });
  // The path goes in as InitInstance's second argument, as StartSource would give it.
  EXPECT_FALSE(CZembrixApp().InitInstance(prompts, kuaiba));
  EXPECT_TRUE(shown);
  EXPECT_EQ(prompts.Asked(), 0);
}

}  // namespace
