// The conversion run, and contract checks that hold for every registered reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "conversion/conversion_run.h"
#include "conversion/source_types.h"
#include "support/recording_host.h"
#include "support/scratch_dir.h"
#include "support/test_files.h"
#include "support/type_test_name.h"

namespace {

namespace fs = std::filesystem;

// Shorthand that passes ConversionContext::Default(), so each test names only the type, the two
// paths and the host.
Message Convert(DisklessType type, const fs::path& source, const fs::path& output,
                ConversionHost& host) {
  return ConvertMachineList(type, source, output, ConversionContext::Default(), host);
}

TEST(ConvertMachineList, EmptyPathsShowOneMessageAndReadNothing) {
  // The three cases are both paths empty, only the output empty, and only the source empty. In
  // each, the run returns PathEmpty and records that message alone, so no later step adds a second
  // one.
  const std::pair<fs::path, fs::path> cases[] = {
      {"", ""}, {"source.txt", ""}, {"", "computer.ONC"}};
  for (const auto& [source, output] : cases) {
    RecordingHost host;
    EXPECT_EQ(Convert(DisklessType::Lvhua, source, output, host), Message::PathEmpty);
    EXPECT_EQ(host.messages, std::vector{Message::PathEmpty});
  }
}

TEST(ConvertMachineList, WritesTheFileAndEndsWithSuccess) {
  ScratchDir dir;
  // One Lvhua line "NAME IP MAC" becomes a section headed by the MAC in brackets, followed by
  // IPAddr and Name lines. Each line ends in a tab and a newline.
  WriteFileBytes(dir / "list.txt", "PC021 192.168.0.21 00e04c123abc\n");
  RecordingHost host;
  EXPECT_EQ(Convert(DisklessType::Lvhua, dir / "list.txt", dir / "computer.ONC", host),
            Message::Success);
  EXPECT_EQ(host.messages, std::vector{Message::Success});
  EXPECT_EQ(ReadFileBytes(dir / "computer.ONC"),
            "[00e04c123abc]\t\nIPAddr=192.168.0.21\t\nName=PC021\t\n");
}

TEST(ConvertMachineList, ABlankPathPassesTheEmptinessTest) {
  ScratchDir dir;
  RecordingHost host;
  // A path of one space is not empty, so the run gets past the emptiness check and stops only at
  // OpenV5Failed.
  Convert(DisklessType::FanggeziV5, " ", dir / "computer.ONC", host);
  EXPECT_EQ(host.messages, std::vector{Message::OpenV5Failed});
}

// Runs once for each entry SourceTypes() returns, with each instance named by TypeTestName.
class EveryType : public testing::TestWithParam<SourceTypeInfo> {};

// Whatever the type, a source that cannot be read is never reported as a
// success and leaves the earlier output untouched.
TEST_P(EveryType, UnreadableSourceWritesNothing) {
  ScratchDir dir;
  const fs::path output = dir / "computer.ONC";
  WriteFileBytes(output, "earlier");
  // The two sources are a missing file and the scratch folder itself, which exists but is no file
  // to read.
  for (const fs::path& source : {dir / "missing.file", dir.path()}) {
    RecordingHost host;
    const Message end = Convert(GetParam().type, source, output, host);
    EXPECT_NE(end, Message::Success) << source;
    // ASSERT rather than EXPECT, so host.messages[0] is never read from an empty vector.
    ASSERT_EQ(host.messages.size(), 1u) << source;
    EXPECT_EQ(host.messages[0], end) << source;
  }
  EXPECT_EQ(ReadFileBytes(output), "earlier");
  // The folder still holds one entry, the earlier output, so a failed run leaves no other file
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryType, testing::ValuesIn(SourceTypes()),
                         TypeTestName);

}  // namespace
