// The JSON reader for type 16.
#include <gtest/gtest.h>

#include <filesystem>

#include "readers/structured/json_reader.h"
#include "support/reader_run.h"
#include "support/scratch_dir.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// One parameter of JsonReadTest: the bytes of the file, the UTF-16 output they should give and how
// many array elements should be skipped as not a machine; `what` names the instance.
struct JsonCase {
  const char* what;
  std::string bytes;
  std::u16string expected;
  // Zero by default, so a case that gives no count expects nothing skipped, and the test also
  // requires the total of all skip reasons to equal this count.
  std::size_t skipped = 0;  // elements that are no machine object
};

// Found by gtest through argument-dependent lookup; printing only `what` keeps failure reports
// readable instead of dumping raw bytes that may hold NULs or non-UTF-8 text.
void PrintTo(const JsonCase& c, std::ostream* os) { *os << c.what; }

class JsonReadTest : public testing::TestWithParam<JsonCase> {};

// Each case runs the reader in memory on a file named "list.txt". It must decide to write even
// when the output is empty, and it must show no message. Every skip has to be of the NotAMachine
// kind and match the case's count.
TEST_P(JsonReadTest, AppendsTheElements) {
  const ReaderRun run = ReadBytesAs(DisklessType::Xinyou6, GetParam().bytes, "list.txt");
  EXPECT_TRUE(run.write);
  EXPECT_EQ(run.output, GetParam().expected);
  EXPECT_TRUE(run.messages.empty());
  // Checking both the NotAMachine count and the total means a skip filed under any other reason
  // fails the case too.
  EXPECT_EQ(run.skipped.Count(SkipReason::NotAMachine), GetParam().skipped);
  EXPECT_EQ(run.skipped.Total(), GetParam().skipped);
}

// Wraps the elements in a root object with a single macList member; List("") gives {"macList":[]},
// the empty_array case.
std::string List(const std::string& elements) { return "{\"macList\":[" + elements + "]}"; }

// One complete machine, expected back as Entry(u"AA", u"1", u"P"): mac and pc come out
// upper-cased, ip as written.
constexpr char kMachine[] = R"({"mac":"aa","ip":"1","pc":"p"})";

// A list whose document nests `count` values: the root object, arrays, a number.
std::string NestedValues(std::size_t count) {
  // Inserts at index 1, just after the root's opening brace, an "x" member holding count - 2
  // nested arrays around the number 1. The depth is the root, the arrays and the number, which is
  // count. For example, NestedValues(4) gives {"x":[[1]],"macList":[...]}, four values deep. The
  // count must be at least 2.
  return List(kMachine).insert(1, "\"x\":" + std::string(count - 2, '[') + "1" +
                                      std::string(count - 2, ']') + ",");
}

INSTANTIATE_TEST_SUITE_P(
    Documents, JsonReadTest,
    testing::Values(
        JsonCase{"example", List(R"({"mac":"00e04c123abc","ip":"192.168.0.21","pc":"pc021"})"),
                 Entry(u"00E04C123ABC", u"192.168.0.21", u"PC021")},
        JsonCase{"comments_between_tokens",
                 "// list\n{ /* a */ \"macList\" : // b\n [ {\"mac\":/*c*/\"aa\",\"ip\":\"1\","
                 "\"pc\":\"p\" /* d */ } ] } // end",
                 Entry(u"AA", u"1", u"P")},
        JsonCase{"comments_before_a_colon_and_in_an_empty_array",
                 R"({"x" /* none yet */ :[ /* none */ ],"macList" // the list)"
                 "\n:[" + std::string(kMachine) + "]}",
                 Entry(u"AA", u"1", u"P")},
        JsonCase{"utf8_byte_order_mark_skipped",
                 "\xEF\xBB\xBF" + List(R"({"mac":"aa","ip":"1","pc":"p"})"),
                 Entry(u"AA", u"1", u"P")},
        JsonCase{"empty_array", List(""), u""},
        JsonCase{"list_missing", R"({"other":[{"mac":"aa"}]})", u""},
        JsonCase{"list_not_an_array", R"({"macList":{"mac":"aa"}})", u""},
        JsonCase{"empty_mac", List(R"({"mac":"","ip":"1","pc":"p"})"), Entry(u"", u"1", u"P")},
        JsonCase{"mac_keeps_its_separators", List(R"({"mac":"00-e0-4c-12-3a-bc","ip":"1","pc":"p"})"),
                 Entry(u"00-E0-4C-12-3A-BC", u"1", u"P")},
        JsonCase{"utf8_name_and_escapes",
                 List(R"({"mac":"a\u0062","ip":"1","pc":"\u7f51\u5427pc\u00e9"}, )"
                      "{\"mac\":\"aa\",\"ip\":\"2\",\"pc\":\"\xE7\xBD\x91\xE5\x90\xA7" "b\"}"),
                 Entry(u"AB", u"1", u"\u7F51\u5427PC\u00E9") + Entry(u"AA", u"2", u"\u7F51\u5427" u"B")},
        JsonCase{"mac_and_ip_in_the_ansi_code_page",
                 List("{\"mac\":\"\xCD\xF8\",\"ip\":\"\xB0\xC9\",\"pc\":\"p\"}"),
                 Entry(u"\u7F51", u"\u5427", u"P")},
        JsonCase{"duplicates_in_array_order",
                 List(R"({"mac":"bb","ip":"2","pc":"b"},{"mac":"aa","ip":"1","pc":"a"},)"
                      R"({"mac":"bb","ip":"2","pc":"b"})"),
                 Entry(u"BB", u"2", u"B") + Entry(u"AA", u"1", u"A") + Entry(u"BB", u"2", u"B")},
        JsonCase{"elements_that_are_not_objects_skipped",
                 List(R"(null, "aa", 1, [], {"mac":"aa","ip":"1","pc":"p"})"),
                 Entry(u"AA", u"1", u"P"), 4},
        JsonCase{"missing_or_null_members_read_empty",
                 List(R"({"ip":"1"},{"mac":null,"ip":null,"pc":null},{})"),
                 Entry(u"", u"1", u"") + Entry(u"", u"", u"") + Entry(u"", u"", u"")},
        JsonCase{"numbers_and_booleans_as_written",
                 List(R"({"mac":1e3,"ip":192.168,"pc":true},{"mac":-0,"ip":1.50,"pc":false},)"
                      R"({"mac":-2E-7,"ip":18446744073709551616,"pc":0.0e+0})"),
                 Entry(u"1E3", u"192.168", u"TRUE") + Entry(u"-0", u"1.50", u"FALSE") +
                     Entry(u"-2E-7", u"18446744073709551616", u"0.0E+0")},
        JsonCase{"object_or_array_member_skips_the_element",
                 List(R"({"mac":{},"ip":"1","pc":"a"},{"mac":"b","ip":[],"pc":"b"},)"
                      R"({"mac":"c","ip":"3","pc":{"x":1}},{"mac":"d","ip":"4","pc":"d"})"),
                 Entry(u"D", u"4", u"D"), 3},
        JsonCase{"nul_escape_ends_a_value", List(R"({"mac":"a\u0000b","ip":"1","pc":"p\u0000q"})"),
                 Entry(u"A", u"1", u"P")},
        JsonCase{"members_in_any_order", List(R"({"pc":"p","ip":"1","mac":"aa"})"),
                 Entry(u"AA", u"1", u"P")},
        JsonCase{"other_members_and_what_they_hold_ignored",
                 List(R"({"id":7,"mac":"aa","x":{"mac":"zz","pc":[{"ip":"9"}]},)"
                      R"("ip":"1","pc":"p"})"),
                 Entry(u"AA", u"1", u"P")},
        JsonCase{"last_of_duplicate_members_counts",
                 List(R"({"mac":"aa","mac":"bb","ip":"1","pc":"p"},{"mac":{},"mac":"cc","ip":"2",)"
                      R"("pc":"q"},{"mac":"dd","mac":[],"ip":"3","pc":"r"})"),
                 Entry(u"BB", u"1", u"P") + Entry(u"CC", u"2", u"Q"), 1},
        JsonCase{"later_list_replaces_an_earlier_one",
                 R"({"macList":[{"mac":"aa","ip":"1","pc":"p"},5],"other":[],)"
                 R"("macList":[{"mac":"bb","ip":"2","pc":"q"}]})",
                 Entry(u"BB", u"2", u"Q")},
        JsonCase{"later_list_that_is_no_array_leaves_none",
                 R"({"macList":[{"mac":"aa","ip":"1","pc":"p"}],"macList":null})", u""},
        JsonCase{"lists_below_the_root_ignored",
                 R"({"x":{"macList":[{"mac":"zz","ip":"9","pc":"z"}]},)"
                 R"("macList":[{"mac":"aa","ip":"1","pc":"p","macList":[{"mac":"yy"}]}]})",
                 Entry(u"AA", u"1", u"P")},
        JsonCase{"text_after_the_root_ignored",
                 List(kMachine) + " and [ more \"text /* not closed" + "\0 nul"s,
                 Entry(u"AA", u"1", u"P")},
        JsonCase{"values_1000_deep_read", NestedValues(1000), Entry(u"AA", u"1", u"P")},
        JsonCase{"surrogate_pair_escape", List(R"({"mac":"aa","ip":"1","pc":"\uD83D\uDE00x"})"),
                 Entry(u"AA", u"1", u"\U0001F600X")},
        // What a file written by hand may hold.
        JsonCase{"control_bytes_inside_strings_taken",
                 List("{\"mac\":\"a\tb\",\"ip\":\"1\r\",\"pc\":\"x\x01y\x1F\"}"),
                 Entry(u"A\tB", u"1 ", u"X\x01Y\x1F")},
        JsonCase{"nul_byte_inside_a_string_ends_the_value",
                 List("{\"mac\":\"a\0b\",\"ip\":\"1\",\"pc\":\"p\"}"s), Entry(u"A", u"1", u"P")},
        // Whether a control byte is inside a string follows the quotes, the
        // escapes and the comments.
        JsonCase{"quotes_in_comments_and_escaped_quotes_start_no_string",
                 "{ /* say \"hi */ \"macList\" // \"\n:[{\"mac\":\"a\\\"\tb\","
                 "\"ip\":\"1\\\\\",\"pc\":\"p://q/*\tr\"}]}",
                 Entry(u"A\"\tB", u"1\\", u"P://Q/*\tR")},
        JsonCase{"line_comment_ends_at_a_lone_cr",
                 "{ // old line end\r\"macList\":[" + std::string(kMachine) + "]}",
                 Entry(u"AA", u"1", u"P")},
        JsonCase{"nul_byte_inside_a_comment_skipped",
                 "{ // a\0b\n\"macList\" /* c\0d */ :["s + kMachine + "]}",
                 Entry(u"AA", u"1", u"P")}),
    [](const testing::TestParamInfo<JsonCase>& info) { return std::string(info.param.what); });

// Every file here is written to disk and read through ReadFileAs. Each must make the reader write
// nothing, show exactly one message and give a non-empty first detail. Several are well-formed up
// to a complete machine and only break later. This proves that machines read before the error are
// dropped, not written.
TEST(JsonSource, FailuresWriteNothing) {
  ScratchDir dir;
  // Besides empty and non-object roots, these cover several cases. Only one byte order mark is
  // skipped, so a second is text. Numbers follow the strict grammar: no leading zeros, plus sign,
  // bare dot, empty exponent or overflowing exponent. Also covered are lone high surrogates,
  // unknown escapes, a raw tab after a backslash and a control byte outside a string. A lone '/'
  // is not a comment, and unclosed comments and trailing commas fail. Depths past 1000 fail too,
  // down to 100000.
  const std::pair<std::string, Message> files[] = {
      {"", Message::SourceFormatInvalid},
      {"   \n", Message::SourceFormatInvalid},
      {"{\"macList\":[", Message::SourceFormatInvalid},
      {"{\"macList\":[],}", Message::SourceFormatInvalid},
      {"{'macList':[]}", Message::SourceFormatInvalid},
      {"[{\"mac\":\"aa\",\"ip\":\"1\",\"pc\":\"p\"}]", Message::SourceFormatInvalid},
      {"\"macList\"", Message::SourceFormatInvalid},
      {"\xEF\xBB\xBF\xEF\xBB\xBF{}", Message::SourceFormatInvalid},
      // Not well-formed after the list: the machines read so far go too.
      {R"({"macList":[{"mac":"aa","ip":"1","pc":"p"}],"x":[1,]})", Message::SourceFormatInvalid},
      {R"({"macList":[{"mac":"aa","ip":"1","pc":"p"}],"x":tru})", Message::SourceFormatInvalid},
      {R"({"macList":[{"mac":"aa","ip":"1","pc":"p"}],"macList":[],"x":[1 2]})",
       Message::SourceFormatInvalid},
      {"{\"macList\":[]\0}"s, Message::SourceFormatInvalid},
      // Not JSON, though this reader once took it.
      {R"({"macList":[],"x":007})", Message::SourceFormatInvalid},
      {R"({"macList":[],"x":+5})", Message::SourceFormatInvalid},
      {R"({"macList":[],"x":1.})", Message::SourceFormatInvalid},
      {R"({"macList":[],"x":1.e5})", Message::SourceFormatInvalid},
      {R"({"macList":[],"x":-})", Message::SourceFormatInvalid},
      {R"({"macList":[],"x":"\uD800\u0041"})", Message::SourceFormatInvalid},
      {R"({"macList":[{"mac":"aa" /**/ "ip":"1"}]})", Message::SourceFormatInvalid},
      {R"({"macList":[{"mac":"aa" /**/ @ "ip":"1"}]})", Message::SourceFormatInvalid},
      {R"({"":0,"macList":[{"mac":"aa","ip":"1","pc":"p"}],"":1,})", Message::SourceFormatInvalid},
      // Not JSON either.
      {R"({"macList":[],"x":1e})", Message::SourceFormatInvalid},
      {R"({"macList":[],"x":1e400})", Message::SourceFormatInvalid},
      {R"({"macList":[],"x":1.5.5})", Message::SourceFormatInvalid},
      {R"({"macList":[],"x":-Infinity})", Message::SourceFormatInvalid},
      {R"({"macList":[],"x":"\uD800x"})", Message::SourceFormatInvalid},
      {R"({"macList":[],"x":"\q"})", Message::SourceFormatInvalid},
      {"{\"macList\":[],\"x\":\"\\\t\"}", Message::SourceFormatInvalid},
      {"{\"macList\":[],\x01\"x\":1}", Message::SourceFormatInvalid},
      {R"({"macList":[],"x":1 / 2})", Message::SourceFormatInvalid},
      {R"({"macList":[] /* not closed)", Message::SourceFormatInvalid},
      {NestedValues(1001), Message::SourceFormatInvalid},
      {NestedValues(100000), Message::SourceFormatInvalid},
  };
  for (const auto& [bytes, message] : files) {
    WriteFileBytes(dir / "list.txt", bytes);
    const ReaderRun run = ReadFileAs(DisklessType::Xinyou6, dir / "list.txt");
    // PrintToString escapes the bytes, so the failing case can be told apart even when it holds
    // NULs or non-UTF-8 bytes.
    EXPECT_FALSE(run.write) << testing::PrintToString(bytes);
    EXPECT_EQ(run.messages, std::vector{message}) << testing::PrintToString(bytes);
    EXPECT_FALSE(run.details.empty() || run.details[0].empty());
  }
  // A missing file and a directory both fail at opening, which is reported as OpenSourceFailed and
  // never as a format error.
  for (const fs::path& source : {dir / "missing.txt", dir.path()}) {
    const ReaderRun run = ReadFileAs(DisklessType::Xinyou6, source);
    EXPECT_FALSE(run.write);
    EXPECT_EQ(run.messages, std::vector{Message::OpenSourceFailed});
  }
}

// The detail names where the text stops being JSON, counted in bytes of the file.
TEST(JsonSource, FailureDetails) {
  // The offset counts the byte order mark. In the second case, 3 bytes of mark plus {"macList"
  // take offsets 0 to 12, a space is 13, and the stray 1 at 14 is reported. An unclosed comment is
  // reported at the end of the text: the fifth string is 25 bytes long. In the depth case, {"x":
  // fills offsets 0 to 4, so the thousandth '[' sits at 1004, the first value past the limit once
  // the root is counted. A root that is no object gets a detail without an offset.
  const std::pair<std::string, std::string> cases[] = {
      {"{\"macList\":[,]}", "offset 12: Invalid value."},
      {"\xEF\xBB\xBF{\"macList\" 1}", "offset 14: Missing a colon after a name of object member."},
      {"{\"macList\":[] \"x\":1}", "offset 14: Missing a comma or '}' after an object member."},
      {"{\"x\":1e}", "offset 7: Miss exponent in number."},
      {"{\"x\":[ /* */ 1 /* open ]}", "offset 25: Unspecific syntax error."},
      {"{\"x\":" + std::string(1000, '[') + std::string(1000, ']') + "}",
       "offset 1004: Values nested more than 1000 deep."},
      {"[1]", "the document is not a JSON object"},
      {"\"macList\" and more", "the document is not a JSON object"},
  };
  for (const auto& [bytes, detail] : cases) {
    const ReaderRun run = ReadBytesAs(DisklessType::Xinyou6, bytes, "list.txt");
    EXPECT_EQ(run.messages, std::vector{Message::SourceFormatInvalid}) << bytes;
    EXPECT_EQ(run.details, std::vector{detail}) << bytes;
  }
}

// The file is read through a buffer: every kind of token, and what a string
// becomes for RapidJSON, lands on the buffer's 64 KiB edges at some padding.
TEST(JsonSource, TokensAcrossBufferEdges) {
  const std::string tail = "\",\"mac\":\"\\u0061\tb\", /* \"note */ \"ip\": 1.5e+3, // x\r"
                           " \"y\": true, \"pc\": \"\\uD83D\\uDE00x\", \"z\":[null, 7]}]}";
  const std::string head = "{\"macList\":[{\"x\":\"";
  const std::size_t edge = std::size_t{1} << 16;
  // `end` is the whole document's length, and the tail occupies its last tail.size() bytes.
  // Running end from edge - 8 to edge + tail.size() + 8 therefore moves every byte of the tail
  // across the 65536 boundary once, with eight lengths of margin on each side.
  for (std::size_t end = edge - 8; end <= edge + tail.size() + 8; ++end) {
    // The 'a' padding sits inside the "x" string value and is sized so that the document is
    // exactly `end` bytes.
    const std::string document = head + std::string(end - head.size() - tail.size(), 'a') + tail;
    const ReaderRun run = ReadBytesAs(DisklessType::Xinyou6, document, "list.txt");
    // ASSERT stops at the first failing length, printing it and the reader's details, instead of
    // repeating the failure for every later length.
    ASSERT_TRUE(run.write) << end << ": " << testing::PrintToString(run.details);
    ASSERT_EQ(run.output, Entry(u"A\tB", u"1.5e+3", u"\U0001F600X")) << end;
  }
}

// 20000 elements joined by ",\n" check that order is kept across a large list and that no count
// limit lies below it.
TEST(JsonSource, ManyMachinesInOrder) {
  std::string elements;
  std::u16string expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string n = std::to_string(i);
    if (i) elements += ",\n";
    elements += "{\"mac\":\"m" + n + "\",\"ip\":\"10.0.0." + n + "\",\"pc\":\"pc" + n + "\"}";
    // The digits are ASCII, so widening each byte to char16_t gives the same text.
    const std::u16string wide(n.begin(), n.end());
    expected += Entry(u"M" + wide, u"10.0.0." + wide, u"PC" + wide);
  }
  const ReaderRun run = ReadBytesAs(DisklessType::Xinyou6, List(elements), "list.txt");
  EXPECT_TRUE(run.write);
  // Compared with == rather than EXPECT_EQ, so a failure does not print both 20000-entry strings.
  EXPECT_TRUE(run.output == expected);
}

}  // namespace
