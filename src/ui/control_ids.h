// The main window's class name and the control identifiers of its controls, for
// anyone who needs to find them: the window itself and the programs that test it.
#pragma once

constexpr wchar_t kMainWindowClass[] = L"TTrawlex";
// The hidden top-level window that stands for the program on the taskbar.
constexpr wchar_t kApplicationWindowClass[] = L"TTrawlexApplication";

namespace control_id {

// In tab order first, then the rest; 1 and 2 (IDOK, IDCANCEL) stay unused.
constexpr int BStart = 101;
constexpr int CBKeyPost = 102;
constexpr int ClientCheck = 103;
constexpr int CBNotWindow = 104;
constexpr int NameForL2 = 105;
constexpr int L2Proc = 106;
constexpr int ServerDelay = 107;
constexpr int CB0 = 108;
constexpr int CB1 = 109;
constexpr int CB2 = 110;
constexpr int CB3 = 111;

constexpr int LNameForL2 = 120;  // the label above NameForL2
constexpr int LL2Process = 121;
constexpr int Label1 = 122;
constexpr int Label2 = 123;
constexpr int LServerDelay = 124;  // the label above ServerDelay
constexpr int LabelID = 125;
constexpr int GroupBox1 = 126;
constexpr int SB = 127;

constexpr int JvImage1 = 130;   // Fishing
constexpr int JvImage12 = 131;  // Reeling
constexpr int JvImage7 = 132;   // Pumping
constexpr int JvImage10 = 133;  // Fishing Shot

constexpr int LXFishing = 140;
constexpr int XFishing = 141;
constexpr int LYFishing = 142;
constexpr int YFishing = 143;
constexpr int LXReeling = 144;
constexpr int XReeling = 145;
constexpr int LYReeling = 146;
constexpr int YReeling = 147;
constexpr int LXPumping = 148;
constexpr int XPumping = 149;
constexpr int LYPumping = 150;
constexpr int YPumping = 151;
constexpr int LXShot = 152;
constexpr int XShot = 153;
constexpr int LYShot = 154;
constexpr int YShot = 155;

// The invisible menu command behind Ctrl+A.
constexpr int CtrlA1 = 200;

}  // namespace control_id
