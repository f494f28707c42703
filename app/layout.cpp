#include "app/layout.h"

namespace zt::app {

// 时钟2 and 时钟1 keep the places the layout gives them, though a timer is never seen.
const ControlSpec kLayout[kControlCount] = {
    {ControlId::Label2, "标签2", ControlKind::Label, 24, 88, 152, 16, "", false},
    {ControlId::TransLabel2, "透明标签2", ControlKind::TransLabel, 24, 64, 112, 24, "运行时间，按秒计算", false},
    {ControlId::Button1, "按钮1", ControlKind::Button, 152, 40, 56, 24, "设置", true},
    {ControlId::EditBox1, "编辑框1", ControlKind::EditBox, 32, 40, 96, 24, "", true},
    {ControlId::Label1, "标签1", ControlKind::Label, 200, 80, 56, 24, "Kestrim", false},
    {ControlId::Timer2, "时钟2", ControlKind::Timer, 184, 72, 48, 32, "", false},
    {ControlId::TransLabel1, "透明标签1", ControlKind::TransLabel, 32, 8, 192, 32, kHotkeyHint, false},
    {ControlId::Timer1, "时钟1", ControlKind::Timer, 176, 8, 64, 64, "", false},
};

}  // namespace zt::app
