// Skin file reader: turns the text of a ".SHE" skin file into the values the painters use.
// All or nothing: a file that is malformed in any way yields no skin. No windows.h here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace skin {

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
  std::string name;  // shown nowhere; for people reading the file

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

}  // namespace skin
