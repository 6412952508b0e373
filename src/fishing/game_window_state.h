// Whether input may go to the game now. Key modes 3 and 8 put their input on the
// whole desktop, where it reaches whatever window is in front: while the player
// has another window there, that input waits. Once the game window is gone,
// fishing ends.
#pragma once

// The mode's input must wait: it reaches the whole desktop (key mode 3, keyboard
// events, and 8, the mouse emulator), and GameWnd is not the window in front.
bool InputHeldBack(int keyMode);

// GameWnd no longer exists.
bool GameWindowGone();
