// All state of the installer window: drawing resources, skin images, control records,
// window handles and the flags that say which page shows. One per process, main thread only.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <array>
#include <memory>

#include "ui/SkinButton.h"
#include "ui/SkinCheckBox.h"
#include "win/Gdi.h"

// Skin image slots of the window, in the order the window holds them, with their resource ids.
enum SkinImageSlot {
    kStartBackground,    // 130
    kOptionsBackground,  // 136
    kExpressInstall,     // 134
    kHideOptions,        // 151
    kClose,              // 131
    kChangeDirectory,    // 140
    kCustomInstall,      // 132
    kDirectoryField,     // 152
    kProgress,           // 147
    kFinished,           // 149
    kSkinImageCount
};
extern const int kSkinImageResourceIds[kSkinImageCount];

// Control records, in the order the window holds them.
enum ButtonSlot { kButtonClose, kButtonExpressInstall, kButtonHideOptions, kButtonChangeDir, kButtonCustomInstall, kButtonCount };
enum CheckBoxSlot { kBoxAgreeLicense, kBoxJoinUx, kBoxDefaultBrowser, kBoxDesktopShortcut, kBoxTaskbarPin, kCheckBoxCount };
enum LabelSlot { kLabelLicense, kLabelJoinUx, kLabelDefaultBrowser, kLabelDesktop, kLabelTaskbar, kLabelCount };

struct InstallerWindow {
    int labelOffset = 0;
    win::UniqueFont normalFont;
    HCURSOR handCursor = nullptr;  // a shared system cursor: never destroyed
    win::UniqueBrush frameBrush;
    WNDPROC previousMainProc = nullptr;
    ULONG_PTR gdiplusToken = 0;
    std::array<std::unique_ptr<Gdiplus::Bitmap>, kSkinImageCount> images;
    int statusImageX = 0;
    int statusImageY = 0;
    int installing = 0;
    int finished = 0;
    int progressFill = 0;  // filled pixels of the progress bar
    int failedFirst = 0;
    int failedAgain = 0;
    int optionsShown = 0;
    SIZE feedbackLinkSize = {0, 0};
    int keyboardUsed = 0;  // set by the first navigation key: from then on the focus cue shows
    std::array<std::unique_ptr<SkinButton>, kButtonCount> buttons;
    std::array<std::unique_ptr<SkinCheckBox>, kCheckBoxCount> checkBoxes;
    std::array<win::UniqueWindow, kLabelCount> labels;
    win::UniqueWindow directoryBox;
    WNDPROC previousDirectoryBoxProc = nullptr;
    HWND mainWindow = nullptr;  // destroyed by its own close; not released here
    int directoryValid = 0;
    win::UniqueWindow freeSpaceLine;
    int browserRunning = 0;
    win::UniqueWindow browserWarning;
};

// The one window object, created on the first call (which starts GDI+); null when it
// cannot be allocated.
InstallerWindow* GetInstallerWindow();
// Shuts GDI+ down and frees the object; call after DestroyUiResources.
void DeleteInstallerWindow();
// labelOffset 2, the font, the hand cursor and the frame brush.
void CreateUiResources(InstallerWindow* window);
// Releases everything the window built and sets every field back to null.
void DestroyUiResources(InstallerWindow* window);
