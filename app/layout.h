// The main window's fixed layout: the window's settings and its eight controls in stacking
// and tab order, first row on top. Plain data: what the controls do is wired in elsewhere.
#pragma once

#include <cstdint>

namespace zt::app {

enum class ControlKind { Label, TransLabel, Button, EditBox, Timer };

// Positions in the table below; also the controls' child identifiers (kFirstControlId + index).
enum class ControlId : int {
  Label2,       // 标签2: elapsed time of a click run
  TransLabel2,  // 透明标签2
  Button1,      // 按钮1: 设置
  EditBox1,     // 编辑框1: run length in seconds
  Label1,       // 标签1
  Timer2,       // 时钟2: seconds
  TransLabel1,  // 透明标签1: hotkey hint
  Timer1,       // 时钟1: clicks
  Count
};

struct ControlSpec {
  ControlId id;
  const char* name;  // the layout's own name, for people and test messages
  ControlKind kind;
  int x, y, width, height;
  const char* text;
  bool tabStop;
};

constexpr int kControlCount = static_cast<int>(ControlId::Count);
constexpr int kFirstControlId = 1001;

extern const ControlSpec kLayout[kControlCount];

constexpr const char* kMainCaption = "Zelvotap   By：Tolvey";
constexpr int kMainWidth = 255;
constexpr int kMainHeight = 138;
constexpr const char* kHotkeyHint = "F9 启动               F10 暂停\r\n\r\n";

inline const ControlSpec& Spec(ControlId id) { return kLayout[static_cast<int>(id)]; }

}  // namespace zt::app
