// The main window: a small stay-on-top tool window holding every setting of the
// program as the state of its controls.
#pragma once

#include <windows.h>

#include <string>

class TTrawlex {
 public:
  // Builds the window, owned by owner, with all its controls; runs FormCreate,
  // then shows it. Registers the window class on first use.
  static TTrawlex* Create(HWND owner);

  HWND Handle = nullptr;

  // Controls, named as the handlers name them.
  HWND ClientCheck = nullptr;
  HWND CBNotWindow = nullptr;
  HWND LNameForL2 = nullptr;
  HWND NameForL2 = nullptr;
  HWND LL2Process = nullptr;
  HWND L2Proc = nullptr;
  HWND Label1 = nullptr;
  HWND CBKeyPost = nullptr;
  HWND Label2 = nullptr;
  HWND LServerDelay = nullptr;
  HWND ServerDelay = nullptr;
  HWND BStart = nullptr;
  HWND LabelID = nullptr;
  HWND GroupBox1 = nullptr;
  HWND SB = nullptr;
  HWND JvImage1 = nullptr, JvImage12 = nullptr, JvImage7 = nullptr, JvImage10 = nullptr;
  HWND CB0 = nullptr, CB1 = nullptr, CB2 = nullptr, CB3 = nullptr;
  HWND LXFishing = nullptr, XFishing = nullptr, LYFishing = nullptr, YFishing = nullptr;
  HWND LXReeling = nullptr, XReeling = nullptr, LYReeling = nullptr, YReeling = nullptr;
  HWND LXPumping = nullptr, XPumping = nullptr, LYPumping = nullptr, YPumping = nullptr;
  HWND LXShot = nullptr, XShot = nullptr, LYShot = nullptr, YShot = nullptr;
  // The Ctrl+A shortcut of the invisible menu item CtrlA1.
  HACCEL MainMenu1 = nullptr;

  // Panel 1 of the status bar.
  void SetStatusText(const std::wstring& text);
  // Sets a label's caption and fits the label to it. The click-point value labels
  // also keep the copy the fishing thread reads.
  void SetLabelCaption(HWND label, const std::wstring& text);

  // Handlers.
  void FormCreate();
  void BStartClick();
  void L2ProcDropDown();
  // Refills the window list and WindowList from the windows open now.
  void FillWindowList();
  void L2ProcChange();
  void CtrlA1Click();
  void ClientCheckClick();
  void Timer1Timer();
  // Shows how fishing goes as the fishing thread finds it (one of the fishing
  // texts of status_texts.h: why it waits, if it does), or why it ended.
  void ShowGameWindowState();
  void ServerDelayKeyPress(wchar_t& key);
  void CBKeyPostKeyPress(wchar_t& key);
  void L2ProcKeyDown(WPARAM& key);
  void L2ProcKeyPress(wchar_t& key);

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
  void OnCommand(int id, int code);
  void CreateControls();
  // Puts every control at its 96-DPI place scaled to dpi_, with fonts of that size.
  void ApplyLayout();
  void FitLabel(HWND label);
  int Scale(int value) const;
  // On WM_ACTIVATE: keeps the focused control when the window goes inactive and
  // gives it the focus again when it is active. True when the focus was given.
  bool FormActivate(WPARAM state);
  // The answer to DM_GETDEFID: Start while it has the focus, else none.
  LRESULT DefaultButton() const;

  UINT dpi_ = 96;
  // A Start is searching; its pending messages may hold another press.
  bool starting_ = false;
  // The window shows fishing ("Стоп"); the fishing thread may have ended it since.
  bool fishingShown_ = false;
  // The control that had the focus when the window last went inactive.
  HWND activeControl_ = nullptr;
  HFONT font_ = nullptr;
  HFONT boldFont_ = nullptr;
};
