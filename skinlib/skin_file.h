// Skin file reader: turns the text of a ".SHE" skin file into the values the painters use.
// All or nothing: a file that is malformed in any way yields no skin. No windows.h here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zt::skinlib {

// The skin's name, held in place: the library that reads skins carries no allocating strings
// (their length errors would bring the C++ runtime's exception support along).
class SkinName {
 public:
  static constexpr std::size_t kMaxBytes = 64;

  SkinName() = default;
  // Longer texts keep their first kMaxBytes bytes; the reader rejects them before that.
  SkinName(std::string_view text) { Assign(text); }
  SkinName(const char* text) : SkinName(std::string_view(text)) {}
  void Assign(std::string_view text) {
    size_ = text.size() < kMaxBytes ? text.size() : kMaxBytes;
    for (std::size_t i = 0; i < size_; ++i) bytes_[i] = text[i];
  }

  std::string_view view() const { return {bytes_, size_}; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  const char* begin() const { return bytes_; }
  const char* end() const { return bytes_ + size_; }
  char front() const { return bytes_[0]; }
  char back() const { return bytes_[size_ - 1]; }

  friend bool operator==(const SkinName& a, const SkinName& b) { return a.view() == b.view(); }

 private:
  char bytes_[kMaxBytes] = {};
  std::size_t size_ = 0;
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A vertical two-colour fill, top to bottom.
struct Gradient {
  Rgb top, bottom;
  friend bool operator==(const Gradient&, const Gradient&) = default;
};

struct SkinValues {
  SkinName name;  // shown nowhere; for people reading the file

  // Caption bar and frame, active and inactive.
  Gradient caption;
  Gradient captionInactive;
  Rgb captionText;
  Rgb captionTextInactive;
  Rgb frame;
  Rgb frameInactive;
  Rgb frameHighlight;     // a one-pixel inner line that lifts the frame off the client
  int cornerRadius = 0;   // rounded top corners of the window, pixels

  // The caption's close button.
  Rgb closeGlyph;
  Rgb closeGlyphHot;
  Rgb closeHot;           // fill under the pointer
  Rgb closePressed;       // fill while held down

  // Client area and the program's labels.
  Rgb face;
  Rgb text;

  // Push buttons.
  Gradient button;
  Gradient buttonHot;
  Gradient buttonPressed;
  Rgb buttonBorder;
  Rgb buttonBorderHot;
  Rgb buttonBorderDefault;  // the default button (the one Enter presses), drawn two pixels wide
  Rgb buttonText;
  Rgb buttonTextDisabled;
  Rgb buttonFaceDisabled;
  Rgb focusRing;
  int buttonRadius = 0;

  // Edit boxes.
  Rgb editBackground;
  Rgb editText;
  Rgb editBorder;
  Rgb editBorderFocused;

  // Message boxes.
  Rgb boxBackground;
  Rgb boxText;
  Rgb boxFooter;          // the strip that holds the buttons

  friend bool operator==(const SkinValues&, const SkinValues&) = default;
};

// Reads a whole skin file. Returns false, leaving out unchanged, when the data is not a
// complete, well-formed skin.
bool ReadSkinFile(const unsigned char* data, std::size_t length, SkinValues& out);

}  // namespace zt::skinlib
