// The JSON reader: one entry per object in "macList", read as RapidJSON hands
// over the document's events, never holding more of it than one value.
#include "readers/structured/json_reader.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <array>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/source_bytes.h"
#include "core/utf8.h"
#include "readers/structured/json_source_stream.h"

namespace {

// Comments between tokens; numbers as their own text; no recursion, however
// deep; nothing read after the root value.
constexpr unsigned kParseFlags =
    rapidjson::kParseCommentsFlag | rapidjson::kParseNumbersAsStringsFlag |
    rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag;

// A value inside this many arrays and objects is refused.
constexpr std::size_t kMaxNesting = 1000;

// The old parser's limits on a name and on a string value.
constexpr std::size_t kMaxNameLength = (std::size_t{1} << 30) - 1;
constexpr std::size_t kMaxStringLength = 0x7FFFFFFFu - sizeof(unsigned) - 1;

// RapidJSON's parsing stack, failing as the rest of the program does where
// memory runs out: RapidJSON does not check for a null pointer.
struct ThrowingAllocator {
  void* Malloc(std::size_t size) {
    if (size == 0) return nullptr;
    void* block = std::malloc(size);
    if (!block) throw std::bad_alloc();
    return block;
  }
  void* Realloc(void* block, std::size_t, std::size_t size) {
    if (size == 0) {
      std::free(block);
      return nullptr;
    }
    void* moved = std::realloc(block, size);
    if (!moved) throw std::bad_alloc();
    return moved;
  }
  static void Free(void* block) { std::free(block); }
};

using Parser = rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, ThrowingAllocator>;

// A machine object's member as the whole-document reader saw it: the last of
// duplicate names counts; an object or an array makes the element unusable.
struct Member {
  enum class State { Missing, Text, Unusable } state = State::Missing;
  std::string text;
};

// The document's events at the depths that matter: the root object's members
// (depth 1), the list's elements (depth 2) and their members (depth 3).
class MachineCollector : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, MachineCollector> {
 public:
  MachineCollector(const JsonLayout& layout, const platform::CodePage& ansi)
      : layout_(layout), ansi_(ansi) {}

  bool Null() { return Value(Shape::Scalar, {}); }
  bool Bool(bool value) { return Value(Shape::Scalar, value ? "true" : "false"); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    return Value(Shape::Scalar, std::string_view(text, length));
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    if (length > kMaxStringLength) return Refuse("A string of 2 GiB or more.");
    return Value(Shape::Scalar, std::string_view(text, length));
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    if (length > kMaxNameLength) return Refuse("A member name of 1 GiB or more.");
    const std::string_view name(text, length);
    if (depth_ == 1) listNamed_ = name == layout_.listMember;
    if (depth_ == 3 && inElement_) {
      const std::array<std::string_view, 3> names{layout_.macMember, layout_.ipMember,
                                                  layout_.nameMember};
      for (std::size_t i = 0; i < names.size(); ++i) named_[i] = name == names[i];
    }
    return true;
  }
  bool StartObject() {
    if (!Value(Shape::Object, {})) return false;
    ++depth_;
    return true;
  }
  bool EndObject(rapidjson::SizeType) {
    --depth_;
    if (depth_ == 2 && inElement_) {
      inElement_ = false;
      AddElement();
    }
    return true;
  }
  bool StartArray() {
    if (!Value(Shape::Array, {})) return false;
    ++depth_;
    return true;
  }
  bool EndArray(rapidjson::SizeType) {
    --depth_;
    if (depth_ == 1) inList_ = false;
    return true;
  }

  [[nodiscard]] bool rootIsObject() const { return rootIsObject_; }
  [[nodiscard]] const std::string& refusal() const { return refusal_; }
  [[nodiscard]] ReadOutcome TakeOutcome() { return std::move(outcome_); }

 private:
  enum class Shape { Scalar, Object, Array };

  bool Refuse(std::string words) {
    refusal_ = std::move(words);
    return false;
  }

  bool Value(Shape shape, std::string_view text) {
    if (depth_ >= kMaxNesting) return Refuse("Values nested more than 1000 deep.");
    Place(shape, text);
    return true;
  }

  // A value starting at the current depth.
  void Place(Shape shape, std::string_view text) {
    switch (depth_) {
      case 0:
        rootIsObject_ = shape == Shape::Object;
        return;
      case 1:
        // A later list replaces an earlier one, as the last duplicate did.
        if (!rootIsObject_ || !listNamed_) return;
        outcome_ = ReadOutcome();
        inList_ = shape == Shape::Array;
        return;
      case 2:
        if (!inList_) return;
        if (shape != Shape::Object) {
          outcome_.skipped.Add(SkipReason::NotAMachine);
          return;
        }
        inElement_ = true;
        for (Member& member : members_) member.state = Member::State::Missing;
        return;
      case 3:
        if (!inElement_) return;
        for (std::size_t i = 0; i < members_.size(); ++i) {
          if (!named_[i]) continue;
          members_[i].state =
              shape == Shape::Scalar ? Member::State::Text : Member::State::Unusable;
          members_[i].text.assign(text);
        }
        return;
      default:
        return;
    }
  }

  void AddElement() {
    for (const Member& member : members_) {
      if (member.state == Member::State::Unusable) {
        outcome_.skipped.Add(SkipReason::NotAMachine);
        return;
      }
    }
    const auto text = [](const Member& member) -> std::string_view {
      if (member.state != Member::State::Text) return {};
      return member.text;
    };
    std::u16string mac = ansi_.Decode(text(members_[0]));
    std::u16string name = Utf8ToWide(text(members_[2]));
    ApplyMachineRules(layout_.rules, mac, name);
    outcome_.machines.Add(mac, ansi_.Decode(text(members_[1])), name);
  }

  const JsonLayout& layout_;
  const platform::CodePage& ansi_;
  std::size_t depth_ = 0;  // arrays and objects open
  bool rootIsObject_ = false;
  bool listNamed_ = false;  // the root member being read is the list
  bool inList_ = false;
  bool inElement_ = false;
  std::array<bool, 3> named_{};  // which of MAC, IP and name the element member is
  std::array<Member, 3> members_;
  std::string refusal_;  // why the collector stopped the parse
  ReadOutcome outcome_;
};

}  // namespace

ReadOutcome ReadJsonSource(const SourceRequest& request, const JsonLayout& layout) {
  std::optional<platform::SourceFile> file = platform::SourceFile::Open(request.source);
  if (!file) return ReadOutcome::Failed(request.messages.openFailed);
  // Refused at the size the whole-file readers refuse.
  const std::optional<std::uint64_t> size = file->Size();
  if (!size || *size > kMaxWholeFileSize) return ReadOutcome::Failed(request.messages.openFailed);

  JsonSourceStream text(*file);
  MachineCollector collector(layout, request.context.ansi());
  Parser parser;
  const rapidjson::ParseResult parsed = parser.Parse<kParseFlags>(text, collector);
  // A read that fails anywhere in the file fails the source, as it did when
  // the file was read whole before parsing.
  if (!text.ReadToEnd()) return ReadOutcome::Failed(request.messages.openFailed);

  if (parsed.IsError()) {
    const std::string words = parsed.Code() == rapidjson::kParseErrorTermination
                                  ? collector.refusal()
                                  : rapidjson::GetParseError_En(parsed.Code());
    return ReadOutcome::Failed(Message::SourceFormatInvalid,
                               "offset " + std::to_string(parsed.Offset()) + ": " + words);
  }
  if (!collector.rootIsObject()) {
    return ReadOutcome::Failed(Message::SourceFormatInvalid, "the document is not a JSON object");
  }
  return collector.TakeOutcome();
}
