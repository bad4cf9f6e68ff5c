// Whether the browser (or its updater) runs: the one answer the installer's window and the
// uninstaller both ask for.
#pragma once

// True while the browser's or its updater's mutex exists, also when it belongs to another
// user or an elevated browser and can't be opened.
bool IsBrowserRunning();
