// A JSON source file as RapidJSON's input stream, read through a small buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/source_file.h"

// Skips a UTF-8 byte-order mark, and hands a control byte inside a string over
// as its \u escape: a hand-made file may hold a raw tab or line break there.
// Inside a comment a lone CR ends the line and a NUL byte is no end of the
// text. Everything else reaches the parser as it stands; Tell counts bytes of
// the file.
class JsonSourceStream {
 public:
  using Ch = char;

  explicit JsonSourceStream(platform::SourceFile& file);

  Ch Peek() {
    if (escape_) return *escape_;
    if (pos_ == end_ && !Refill()) return '\0';
    const char c = buffer_[pos_];
    if (static_cast<unsigned char>(c) < 0x20 && place_ != Place::Between) return StandIn(c);
    return c;
  }
  Ch Take() {
    const Ch c = Peek();
    if (escape_) {
      if (*++escape_ == '\0') {
        escape_ = nullptr;
        ++pos_;
      }
    } else if (pos_ < end_) {
      Follow(c);
      ++pos_;
    }
    return c;
  }
  [[nodiscard]] std::size_t Tell() const { return static_cast<std::size_t>(base_ + pos_); }

  // RapidJSON's writing side, never used when reading.
  Ch* PutBegin() { return nullptr; }
  void Put(Ch) {}
  void Flush() {}
  std::size_t PutEnd(Ch*) { return 0; }

  // Reads what is left of the file; false when a read failed, now or before.
  [[nodiscard]] bool ReadToEnd();

 private:
  // Where the byte at pos_ stands, as far as the parser will read it.
  enum class Place { Between, Slash, LineComment, BlockComment, BlockCommentStar, String, Escape };

  void Follow(char c);
  Ch StandIn(char c);
  bool Refill();
  bool ReadMore();

  platform::SourceFile& file_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::uint64_t base_ = 0;  // the file offset of buffer_[0]
  bool ended_ = false;
  bool failed_ = false;
  Place place_ = Place::Between;
  std::array<char, 7> escapeText_{};
  const char* escape_ = nullptr;  // the rest of the escape being handed over
};
