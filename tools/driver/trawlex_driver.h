// Driving a running Trawlex from outside, as its user does: through window
// messages to its controls and real keyboard and mouse input, never from inside
// the process. Every wait is bounded.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// A bound on waiting for other programs, lengthened TRAWLEX_TIME_FACTOR times
// (a whole number, 1 when unset) where every program runs slowly, as on an
// emulated CPU. What is waited for stays the same.
unsigned WaitBound(unsigned timeoutMs);

// Polls cond every 10 ms, handling this thread's messages meanwhile, until it
// holds or WaitBound(timeoutMs) has passed. Returns whether it held.
bool WaitFor(const std::function<bool()>& cond, unsigned timeoutMs);

// The main window of Trawlex (of process pid, or of any process with pid 0),
// waited for up to timeoutMs; nullptr when none came.
HWND FindTrawlexWindow(DWORD pid, unsigned timeoutMs);

// Moves the main window so its top-left corner is at screenPoint, as dragging it
// by its caption does.
void MoveTrawlexWindow(HWND trawlex, POINT screenPoint);

// Moves the main window to the screen's right edge, where a player keeps it clear
// of the game's fishing window: over it, Trawlex holds the fishing.
void ParkTrawlexAtTheRightEdge(HWND trawlex);

// A control of the main window, by its id (ui/control_ids.h).
HWND TrawlexControl(HWND trawlex, int id);
// The text a control shows, asked of the control itself.
std::wstring ControlText(HWND control);
// Panel 1 of the status bar: what the program tells the user.
std::wstring StatusText(HWND trawlex);
// The caption of the Start/Stop button.
std::wstring ButtonCaption(HWND trawlex);
// Waits until the status reads text; false at the bound.
bool WaitForStatus(HWND trawlex, const std::wstring& text, unsigned timeoutMs);

// Types text into the name edit (replacing what it held).
void SetWindowNameFilter(HWND trawlex, const std::wstring& text);
// Types text into the pause edit.
void SetPauseText(HWND trawlex, const std::wstring& text);
// Ticks or clears a check box (by id) with a click, when it is not so already.
void SetTicked(HWND trawlex, int boxId, bool ticked);
bool IsTicked(HWND trawlex, int boxId);

// Opens the window list (the program refills it), and returns its entries.
// The list is left open; ChooseListEntry or CloseWindowList closes it.
std::vector<std::wstring> OpenWindowList(HWND trawlex);
void CloseWindowList(HWND trawlex);
// Chooses entry index of the open list, as a click on it does, and closes it.
void ChooseListEntry(HWND trawlex, int index);
// Opens the list and chooses the first entry whose title contains titlePart.
// Returns the entry's index, or -1 (list closed, nothing chosen) without one.
int ChooseGameWindow(HWND trawlex, const std::wstring& titlePart);

// Chooses key mode index (0..8) from the key-mode list.
void ChooseKeyMode(HWND trawlex, int index);

// Presses Start/Stop. Returns at once: a Start searches, or shows its message,
// after this returns; wait on StatusText or ButtonCaption.
void PressStart(HWND trawlex);

// Presses Start and waits (bounded) for the status a search ends with: "Ловля" or
// "Полоса ХП рыбы НЕ найдена.". Returns the status last seen.
std::wstring StartAndWait(HWND trawlex, unsigned timeoutMs);

// The program's message box, when one is open: its window, its text, and the
// click on its OK button that closes it.
HWND FindMessageBox(HWND trawlex, unsigned timeoutMs);
std::wstring MessageBoxText(HWND box);
void DismissMessageBox(HWND box);

// Ctrl+A pressed with real keys while the main window is active and the mouse
// rests on screenPoint (the main window is made active first). False when the
// window could not be made active or the keys not sent; the caller waits for
// what Ctrl+A changes.
bool PressCtrlAAt(HWND trawlex, POINT screenPoint);
// Captures screenPoint as the click point of cell (0..3, F1..F4): ticks only that
// cell's box, then Ctrl+A over the point; true once its labels show the point.
bool CaptureClickPoint(HWND trawlex, int cell, POINT screenPoint);
// The captions of cell's X and Y value labels.
std::wstring ClickPointX(HWND trawlex, int cell);
std::wstring ClickPointY(HWND trawlex, int cell);
