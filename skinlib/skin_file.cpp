// Skin file reader. The format is described in skins/FORMAT.md; in short:
//
//   .SHE 1
//   ; comment            # comment
//   key = value          ; trailing comment
//
// Every field of SkinValues has a key of the same name and must be given exactly once, except
// `name`, which may be left out. The reader first builds a complete skin in a local copy and only
// then hands it over, so a file that fails anywhere leaves the caller's skin as it was.
#include "skinlib/skin_file.h"

#include <array>
#include <cstring>
#include <string_view>

namespace zt::skinlib {
namespace {

// Real skins are a few KiB; the limit keeps a hostile file from costing time or memory.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr std::size_t kMaxNameBytes = SkinName::kMaxBytes;
// Keys from newer skins that one file may hold; more than a real skin will ever need.
constexpr std::size_t kMaxUnknownKeys = 128;
constexpr std::string_view kMagic = ".SHE";
constexpr std::string_view kVersion = "1";

enum class Kind { Colour, Gradient, Integer };

struct Field {
  std::string_view key;
  Kind kind;
  Rgb SkinValues::*colour = nullptr;
  Gradient SkinValues::*gradient = nullptr;
  int SkinValues::*integer = nullptr;
  int lo = 0, hi = 0;  // integers are clamped into [lo, hi]
};

constexpr Field C(std::string_view key, Rgb SkinValues::*m) { return {key, Kind::Colour, m}; }
constexpr Field G(std::string_view key, Gradient SkinValues::*m) {
  return {key, Kind::Gradient, nullptr, m};
}
constexpr Field I(std::string_view key, int SkinValues::*m, int lo, int hi) {
  return {key, Kind::Integer, nullptr, nullptr, m, lo, hi};
}

constexpr std::array kFields = {
    G("caption", &SkinValues::caption),
    G("captionInactive", &SkinValues::captionInactive),
    C("captionText", &SkinValues::captionText),
    C("captionTextInactive", &SkinValues::captionTextInactive),
    C("frame", &SkinValues::frame),
    C("frameInactive", &SkinValues::frameInactive),
    C("frameHighlight", &SkinValues::frameHighlight),
    I("cornerRadius", &SkinValues::cornerRadius, 0, 12),
    C("closeGlyph", &SkinValues::closeGlyph),
    C("closeGlyphHot", &SkinValues::closeGlyphHot),
    C("closeHot", &SkinValues::closeHot),
    C("closePressed", &SkinValues::closePressed),
    C("face", &SkinValues::face),
    C("text", &SkinValues::text),
    G("button", &SkinValues::button),
    G("buttonHot", &SkinValues::buttonHot),
    G("buttonPressed", &SkinValues::buttonPressed),
    C("buttonBorder", &SkinValues::buttonBorder),
    C("buttonBorderHot", &SkinValues::buttonBorderHot),
    C("buttonBorderDefault", &SkinValues::buttonBorderDefault),
    C("buttonText", &SkinValues::buttonText),
    C("buttonTextDisabled", &SkinValues::buttonTextDisabled),
    C("buttonFaceDisabled", &SkinValues::buttonFaceDisabled),
    C("focusRing", &SkinValues::focusRing),
    I("buttonRadius", &SkinValues::buttonRadius, 0, 8),
    C("editBackground", &SkinValues::editBackground),
    C("editText", &SkinValues::editText),
    C("editBorder", &SkinValues::editBorder),
    C("editBorderFocused", &SkinValues::editBorderFocused),
    C("boxBackground", &SkinValues::boxBackground),
    C("boxText", &SkinValues::boxText),
    C("boxFooter", &SkinValues::boxFooter),
};
static_assert(kFields.size() <= 64, "the seen-set is one 64-bit mask");

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// s from pos on, at most n bytes. Unlike substr it has no out-of-range exception to throw:
// a pos beyond the end gives an empty view.
std::string_view Part(std::string_view s, std::size_t pos, std::size_t n = std::string_view::npos) {
  if (pos > s.size()) pos = s.size();
  const std::size_t left = s.size() - pos;
  return {s.data() + pos, n < left ? n : left};
}

// The keys of newer skins seen so far in one file, views into its text.
class UnknownKeys {
 public:
  // False when the key was seen before or there is no room for another.
  bool Add(std::string_view key) {
    for (std::size_t i = 0; i < count_; ++i) {
      if (keys_[i] == key) return false;
    }
    if (count_ == keys_.size()) return false;
    keys_[count_++] = key;
    return true;
  }

 private:
  std::array<std::string_view, kMaxUnknownKeys> keys_{};
  std::size_t count_ = 0;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool IsKeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseColour(std::string_view s, Rgb& out) {
  if (s.size() != 7 || s[0] != '#') return false;
  std::uint8_t parts[3];
  for (int i = 0; i < 3; ++i) {
    const int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    parts[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  out = {parts[0], parts[1], parts[2]};
  return true;
}

bool ParseGradient(std::string_view s, Gradient& out) {
  std::size_t gap = 0;
  while (gap < s.size() && !IsSpace(s[gap])) ++gap;
  if (gap == s.size()) return false;  // a single colour is not a gradient
  Gradient g;
  if (!ParseColour(Part(s, 0, gap), g.top) || !ParseColour(Trim(Part(s, gap)), g.bottom)) {
    return false;
  }
  out = g;
  return true;
}

// Any decimal integer is well formed; out-of-range ones are clamped, so the digits saturate
// instead of overflowing.
bool ParseInteger(std::string_view s, int lo, int hi, int& out) {
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    if (v < 1000000) v = v * 10 + (c - '0');
  }
  if (negative) v = -v;
  out = static_cast<int>(v < lo ? lo : v > hi ? hi : v);
  return true;
}

// Tab is the only control character a line may hold; the CR of a CRLF ending is taken off
// before this check, so a stray CR anywhere else is a fault.
bool LineBytesOk(std::string_view line) {
  for (char ch : line) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  }
  return true;
}

bool MagicLineOk(std::string_view line) {
  if (Part(line, 0, kMagic.size()) != kMagic) return false;
  const std::string_view rest = Part(line, kMagic.size());
  return !rest.empty() && IsSpace(rest[0]) && Trim(rest) == kVersion;
}

const Field* FindField(std::string_view key) {
  for (const Field& f : kFields) {
    if (f.key == key) return &f;
  }
  return nullptr;
}

}  // namespace

bool ReadSkinFile(const unsigned char* data, std::size_t length, SkinValues& out) {
  if (data == nullptr || length == 0 || length > kMaxFileBytes) return false;
  if (std::memchr(data, 0, length) != nullptr) return false;
  const std::string_view text(reinterpret_cast<const char*>(data), length);

  SkinValues values;
  std::uint64_t seenFields = 0;
  bool seenName = false;
  UnknownKeys seenUnknown;

  std::size_t pos = 0;
  bool first = true;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Part(text, pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!LineBytesOk(line)) return false;

    if (first) {
      if (!MagicLineOk(line)) return false;
      first = false;
      continue;
    }

    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;

    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view key = Trim(Part(line, 0, eq));
    std::string_view value = Part(line, eq + 1);
    if (const std::size_t semi = value.find(';'); semi != std::string_view::npos) {
      value = Part(value, 0, semi);
    }
    value = Trim(value);
    if (key.empty() || value.empty()) return false;
    for (char c : key) {
      if (!IsKeyChar(c)) return false;
    }

    if (key == "name") {
      if (seenName || value.size() > kMaxNameBytes) return false;
      seenName = true;
      values.name.Assign(value);
      continue;
    }
    const Field* f = FindField(key);
    if (f == nullptr) {
      // A key from a newer skin: its value is not ours to judge, but a repeat is still a fault,
      // and so is a file with more of them than any skin needs.
      if (!seenUnknown.Add(key)) return false;
      continue;
    }
    const std::uint64_t bit = std::uint64_t{1} << (f - kFields.data());
    if (seenFields & bit) return false;
    seenFields |= bit;
    bool ok = false;
    switch (f->kind) {
      case Kind::Colour:
        ok = ParseColour(value, values.*(f->colour));
        break;
      case Kind::Gradient:
        ok = ParseGradient(value, values.*(f->gradient));
        break;
      case Kind::Integer:
        ok = ParseInteger(value, f->lo, f->hi, values.*(f->integer));
        break;
    }
    if (!ok) return false;
  }

  constexpr std::uint64_t kAllFields = (std::uint64_t{1} << kFields.size()) - 1;
  if (first || seenFields != kAllFields) return false;
  out = values;
  return true;
}

}  // namespace zt::skinlib
