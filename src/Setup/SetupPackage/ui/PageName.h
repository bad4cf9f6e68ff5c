// Which page the window shows, in words for the install log.
#pragma once

struct InstallerWindow;

// "installing", "finished", "failure", "options" or "start".
const wchar_t* PageName(const InstallerWindow& window);
