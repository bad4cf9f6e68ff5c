// The keyboard in the main window: keys taken from the message loop and carried out by the
// keyboard rules, the rest handed to the dialog manager; and the focus kept on a control the
// page shows.
#pragma once

#include <windows.h>

struct InstallerWindow;

// For every message of the thread, before it is translated and dispatched: true when the
// message was a key of the main window (or one of its controls) and has been dealt with.
bool RouteKeyboardMessage(InstallerWindow& window, MSG& message);

// The id of the focused control the keyboard can reach; 0 for none (or the window itself).
int FocusedId(const InstallerWindow& window);

// After a command or a step report: keeps the focus on `focusedBefore` (the FocusedId taken
// before it) while that control is still shown, else moves it to the page's first choice.
// With 0, the page's first choice: the express-install button when the window opens.
void PlaceKeyboardFocus(InstallerWindow& window, int focusedBefore);
