// The JSON source stream's buffer and its few changes to the bytes.
#include "readers/structured/json_source_stream.h"

#include <optional>
#include <string_view>

#include "core/byte_order_mark.h"

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;

}  // namespace

JsonSourceStream::JsonSourceStream(platform::SourceFile& file)
    : file_(file), buffer_(kBufferSize) {
  const std::string_view mark = ByteOrderMarkBytes(TextEncoding::Utf8);
  while (end_ < mark.size() && ReadMore()) {
  }
  if (std::string_view(buffer_.data(), end_).starts_with(mark)) pos_ = mark.size();
}

bool JsonSourceStream::ReadToEnd() {
  escape_ = nullptr;
  do {
    pos_ = end_;
  } while (Refill());
  return !failed_;
}

// The parser reads a string from its quote to its closing quote and a comment
// from its slash to its end, so following the bytes it takes tells where the
// next one stands.
void JsonSourceStream::Follow(char c) {
  switch (place_) {
    case Place::Between:
      if (c == '"') place_ = Place::String;
      if (c == '/') place_ = Place::Slash;
      return;
    case Place::Slash:
      place_ = c == '/' ? Place::LineComment : c == '*' ? Place::BlockComment : Place::Between;
      return;
    case Place::LineComment:
      if (c == '\n') place_ = Place::Between;
      return;
    case Place::BlockComment:
      if (c == '*') place_ = Place::BlockCommentStar;
      return;
    case Place::BlockCommentStar:
      place_ = c == '/' ? Place::Between : c == '*' ? Place::BlockCommentStar : Place::BlockComment;
      return;
    case Place::String:
      if (c == '"') place_ = Place::Between;
      if (c == '\\') place_ = Place::Escape;
      return;
    case Place::Escape:
      place_ = Place::String;
      return;
  }
}

// A control byte outside the space between tokens.
JsonSourceStream::Ch JsonSourceStream::StandIn(char c) {
  switch (place_) {
    case Place::String: {
      constexpr char kHexDigits[] = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      escapeText_ = {'\\', 'u', '0', '0', kHexDigits[byte >> 4], kHexDigits[byte & 15], '\0'};
      escape_ = escapeText_.data();
      return *escape_;
    }
    case Place::LineComment:
      if (c == '\r') return '\n';
      [[fallthrough]];
    case Place::BlockComment:
    case Place::BlockCommentStar:
      return c == '\0' ? ' ' : c;
    default:
      return c;  // after a backslash, refused as an escape
  }
}

bool JsonSourceStream::Refill() {
  base_ += end_;
  pos_ = 0;
  end_ = 0;
  return ReadMore();
}

bool JsonSourceStream::ReadMore() {
  if (ended_) return false;
  const std::optional<std::size_t> count = file_.Read(buffer_.data() + end_, buffer_.size() - end_);
  if (!count) failed_ = true;
  if (!count || *count == 0) {
    ended_ = true;
    return false;
  }
  end_ += *count;
  return true;
}
