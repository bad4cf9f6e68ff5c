// Which page the window shows: for the keyboard's rules, and in words for the install log.
#pragma once

struct InstallerWindow;

enum class Page { kStart, kOptions, kInstalling, kFinished, kFailure };

Page CurrentPage(const InstallerWindow& window);

// "installing", "finished", "failure", "options" or "start".
const wchar_t* PageName(const InstallerWindow& window);
