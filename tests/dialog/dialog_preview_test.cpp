// The preview: what OK would write, read as OK reads it, with nothing written.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dialog/dialog_preview.h"
#include "support/scratch_dir.h"
#include "support/test_files.h"
#include "recording_window.h"

namespace {

namespace fs = std::filesystem;

// One preview line as owned strings plus its repeated mark; the defaulted == lets EXPECT_EQ
// compare whole vectors of rows.
struct Row {
  std::u16string mac, ip, name;
  bool repeated;
  friend bool operator==(const Row&, const Row&) = default;
};

// Pairs the i-th machine with the i-th repeated mark. at() throws when repeated is shorter than
// machines, so a length mismatch fails the test instead of reading past the end.
std::vector<Row> RowsOf(const PreviewContents& contents) {
  std::vector<Row> rows;
  std::size_t i = 0;
  for (const MachineEntry& entry : contents.read.machines) {
    rows.push_back({std::u16string(entry.mac), std::u16string(entry.ip),
                    std::u16string(entry.name), contents.repeated.at(i++)});
  }
  return rows;
}

TEST(OnDialogPreview, ShowsTheMachinesTheRepeatsTheSkippedAndTheReportWritingNothing) {
  ScratchDir dir;
  // pc1 and pc2 share a MAC written in different case, and "D" has one field. So three machines
  // are read, one record is skipped as of another shape, and one MAC counts as repeated.
  WriteFileBytes(dir / "list.txt",
                 "Name,IP,MAC\npc1,10.0.0.1,aa\npc2,10.0.0.2,AA\npc3,10.0.0.3,cc\nD\n");
  RecordingWindow window;
  const std::optional<PreviewContents> contents = OnDialogPreview(
      {PositionOf(DisklessType::Xinyou), dir / "list.txt", dir / "computer.ONC"}, window);
  ASSERT_TRUE(contents);
  // 信佑 keeps the values as written; the MACs repeat without regard to case.
  EXPECT_EQ(RowsOf(*contents), (std::vector<Row>{{u"aa", u"10.0.0.1", u"pc1", true},
                                                 {u"AA", u"10.0.0.2", u"pc2", true},
                                                 {u"cc", u"10.0.0.3", u"pc3", false}}));
  EXPECT_EQ(contents->read.skipped.Total(), 1u);
  EXPECT_EQ(contents->report, "已写入 3 台机器；跳过 1 条记录（格式不符 1）；重复的 MAC 地址 1 个");
  // No box is shown and no output file appears, because the preview only reads.
  EXPECT_TRUE(window.events.empty());
  EXPECT_FALSE(fs::exists(dir / "computer.ONC"));
}

// The same example OK writes: the same machines, in the same order.
TEST(OnDialogPreview, HoldsWhatOkWrites) {
  RecordingWindow window;
  const std::optional<PreviewContents> contents =
      OnDialogPreview({PositionOf(DisklessType::Lvhua), LvhuaExample(), {}}, window);
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->read.machines.size(), 3u);
  EXPECT_EQ(contents->report, "已写入 3 台机器");
  EXPECT_TRUE(window.events.empty());
}

// A failure is OK's box, the message alone, and no contents.
TEST(OnDialogPreview, AFailureShowsOksBoxAndGivesNothing) {
  ScratchDir dir;
  const struct {
    const char* what;
    DisklessType type;
    fs::path source;
    std::optional<ConversionContext> context;
    Message message;
  } cases[] = {
      {"an empty source field", DisklessType::Lvhua, {}, ConversionContext::Default(),
       Message::PathEmpty},
      {"a missing file", DisklessType::Lvhua, dir / "missing.txt", ConversionContext::Default(),
       Message::OpenSourceFailed},
      {"a file of another type", DisklessType::Ccboot, LvhuaExample(),
       ConversionContext::Default(), Message::SourceFormatInvalid},
      {"no code page 936", DisklessType::Lvhua, LvhuaExample(), std::nullopt,
       Message::CreateFileFailed},
  };
  for (const auto& c : cases) {
    RecordingWindow window;
    EXPECT_FALSE(OnDialogPreview({PositionOf(c.type), c.source, {}}, window, c.context)) << c.what;
    EXPECT_EQ(window.events, std::vector{Box(c.message)}) << c.what;
  }
}

TEST(OnDialogPreview, WithoutATypeSelectedNothingHappens) {
  // Positions outside 0 to kDisklessTypeCount - 1 give no contents and show no box.
  for (const int position : {-1, static_cast<int>(kDisklessTypeCount), INT_MIN}) {
    RecordingWindow window;
    EXPECT_FALSE(OnDialogPreview({position, LvhuaExample(), {}}, window)) << position;
    EXPECT_TRUE(window.events.empty()) << position;
  }
}

}  // namespace
