// The main window's fixed layout: control ids, positions, texts, timers and sizes.
#pragma once

#include <windows.h>

constexpr wchar_t kMainWindowClass[] = L"#32770";
constexpr wchar_t kMainWindowTitle[] = L"Vyr浏览器安装/卸载程序";
constexpr int kMainWindowIconId = 108;

constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 400;
constexpr int kOptionsWindowHeight = 464;
constexpr int kShrinkStep = 20;
constexpr int kRegionCornerSize = 5;

enum ControlId {
    IDC_CLOSE = 930,
    IDC_EXPRESS_INSTALL = 931,
    IDC_CUSTOM_INSTALL = 932,
    IDC_CHANGE_DIR = 933,
    IDC_HIDE_OPTIONS = 935,
    IDC_DESKTOP_SHORTCUT = 945,
    IDC_TASKBAR_PIN = 946,
    IDC_DEFAULT_BROWSER = 947,
    IDC_AGREE_LICENSE = 949,
    IDC_JOIN_UX = 950,
    IDC_DESKTOP_LABEL = 961,
    IDC_TASKBAR_LABEL = 962,
    IDC_DEFAULT_BROWSER_LABEL = 963,
    IDC_LICENSE_LABEL = 966,
    IDC_JOIN_UX_LABEL = 967,
    IDC_DIRECTORY = 977,
};

enum TimerId : UINT_PTR {
    TIMER_BROWSER_WATCH = 10000,
    TIMER_SHRINK = 10002,
    TIMER_AUTO_CLOSE = 10005,
    TIMER_PROGRESS = 10006,
};
constexpr UINT kBrowserWatchPeriodMs = 100;
constexpr UINT kShrinkPeriodMs = 10;
constexpr UINT kAutoClosePeriodMs = 2000;
constexpr UINT kProgressPeriodMs = 80;

// The progress and finished images are centred at this height.
constexpr int kStatusImageCentreY = 300;

// Labels: the option labels sit labelOffset pixels below this line.
constexpr int kOptionRowY = 354;
constexpr int kLabelWidth = 120;
constexpr int kLabelHeight = 20;

// Names of the skinned buttons (their window texts, which screen readers read out; owner
// drawing never shows them): the words their images show. The hide-options button shows the
// custom-install words too, with its arrow turned.
constexpr wchar_t kCloseButtonName[] = L"关闭";
constexpr wchar_t kExpressInstallName[] = L"极速安装";
constexpr wchar_t kCustomInstallName[] = L"自定义安装";
constexpr wchar_t kChangeDirectoryName[] = L"更改目录";

constexpr wchar_t kLicenseLabelText[] = L"同意用户许可协议";
constexpr wchar_t kDesktopLabelText[] = L"添加到桌面快捷方式";
constexpr wchar_t kTaskbarLabelText[] = L"添加到任务栏";
constexpr wchar_t kDefaultBrowserLabelText[] = L"设为默认浏览器";
constexpr wchar_t kJoinUxLabelText[] = L"加入用户体验计划";
constexpr wchar_t kBrowserWarningText[] = L"Vyr浏览器或者相关进程正在运行,点击安装将关闭浏览器并安装";

constexpr POINT kFreeSpaceLinePos = {380, 323};
constexpr SIZE kFreeSpaceLineSize = {250, 20};
constexpr POINT kBrowserWarningPos = {120, 210};
constexpr SIZE kBrowserWarningSize = {380, 20};

// The directory box: created one row lower, then moved into place so the new
// non-client size takes effect.
constexpr POINT kDirectoryBoxCreatePos = {11, 317};
constexpr POINT kDirectoryBoxPos = {11, 315};
constexpr SIZE kDirectoryBoxSize = {499, 30};
constexpr int kDirectoryTextLimit = 260;
