/*
 * Creates the main window's skinned buttons, check boxes and labels from three placement tables,
 * and decides which of them show on each page. CreateMainWindowControls must run after the skin
 * images are loaded, since the button sizes come from them. ApplyVisibilityRule, ShowStartControls
 * and HideAllControls then show or hide the start-only and options-only groups. The Find and
 * Window helpers map ids, handles and slots back to their records, and each label is fitted to its
 * text once for the whole process.
 */
#include "ui/MainWindowControls.h"

#include "ui/MainWindowLayout.h"
#include "ui/OptionsVisibility.h"
#include "ui/SkinButton.h"
#include "ui/SkinCheckBox.h"
#include "ui/SkinImage.h"

namespace {

// `name` becomes the control's window text: what a screen reader calls it.
struct ButtonPlace {
    ButtonSlot slot;
    int id;
    SkinImageSlot image;
    POINT position;
    const wchar_t* name;
};

// In creation order.
constexpr ButtonPlace kButtonPlaces[] = {
    {kButtonClose, IDC_CLOSE, kClose, {565, 0}, kCloseButtonName},
    {kButtonExpressInstall, IDC_EXPRESS_INSTALL, kExpressInstall, {214, 234}, kExpressInstallName},
    {kButtonHideOptions, IDC_HIDE_OPTIONS, kHideOptions, {507, 372}, kCustomInstallName},
    {kButtonChangeDir, IDC_CHANGE_DIR, kChangeDirectory, {510, 315}, kChangeDirectoryName},
    {kButtonCustomInstall, IDC_CUSTOM_INSTALL, kCustomInstall, {507, 372}, kCustomInstallName},
};
// Each button image stacks this many frames vertically, so a button is a third of its image's
// height.
constexpr unsigned kButtonFrames = 3;

// A box is named by the text of the label beside it.
struct CheckBoxPlace {
    CheckBoxSlot slot;
    int id;
    POINT position;
    const wchar_t* name;
};

// Box creation order differs from the slot order; each box is stored by its slot, so lookups by
// slot are unaffected.
constexpr CheckBoxPlace kCheckBoxPlaces[] = {
    {kBoxDefaultBrowser, IDC_DEFAULT_BROWSER, {248, kOptionRowY}, kDefaultBrowserLabelText},
    {kBoxAgreeLicense, IDC_AGREE_LICENSE, {13, 380}, kLicenseLabelText},
    {kBoxJoinUx, IDC_JOIN_UX, {360, kOptionRowY}, kJoinUxLabelText},
    {kBoxDesktopShortcut, IDC_DESKTOP_SHORTCUT, {11, kOptionRowY}, kDesktopLabelText},
    {kBoxTaskbarPin, IDC_TASKBAR_PIN, {146, kOptionRowY}, kTaskbarLabelText},
};

// Labels sit labelOffset pixels below `position`.
struct LabelPlace {
    LabelSlot slot;
    int id;
    const wchar_t* text;
    POINT position;
    bool fitToText;
};

// Only the three option labels beside the desktop, taskbar and default-browser boxes are fitted to
// their text; the licence and join-UX labels keep kLabelWidth.
constexpr LabelPlace kLabelPlaces[] = {
    {kLabelDesktop, IDC_DESKTOP_LABEL, kDesktopLabelText, {32, kOptionRowY}, true},
    {kLabelTaskbar, IDC_TASKBAR_LABEL, kTaskbarLabelText, {167, kOptionRowY}, true},
    {kLabelDefaultBrowser, IDC_DEFAULT_BROWSER_LABEL, kDefaultBrowserLabelText, {269, kOptionRowY}, true},
    {kLabelLicense, IDC_LICENSE_LABEL, kLicenseLabelText, {34, 380}, false},
    {kLabelJoinUx, IDC_JOIN_UX_LABEL, kJoinUxLabelText, {381, kOptionRowY}, false},
};

// Whether each label's one-time fit is still to be done; process-wide, like the labels' texts.
bool gLabelFitPending[kLabelCount] = {true, true, true, true, true};

// Every label is a Static child with WS_EX_TRANSPARENT; the id becomes its control id, 0 for the
// two status lines.
HWND CreateLabel(HWND parent, int id, const wchar_t* text, DWORD style, POINT position, SIZE size) {
    return CreateWindowExW(WS_EX_TRANSPARENT, L"Static", text, style, position.x, position.y, size.cx, size.cy,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                           nullptr);
}

// The licence row and the custom-install button belong only to the start page.
std::vector<HWND> StartOnlyControls(const InstallerWindow& window) {
    return {window.labels[kLabelLicense].get(), CheckBoxWindow(window, kBoxAgreeLicense),
            ButtonWindow(window, kButtonCustomInstall)};
}

// Everything on the options panel, including the directory box and the free-space line.
std::vector<HWND> OptionsOnlyControls(const InstallerWindow& window) {
    return {ButtonWindow(window, kButtonHideOptions),
            ButtonWindow(window, kButtonChangeDir),
            CheckBoxWindow(window, kBoxDesktopShortcut),
            CheckBoxWindow(window, kBoxTaskbarPin),
            CheckBoxWindow(window, kBoxDefaultBrowser),
            CheckBoxWindow(window, kBoxJoinUx),
            window.labels[kLabelDesktop].get(),
            window.labels[kLabelTaskbar].get(),
            window.labels[kLabelDefaultBrowser].get(),
            window.labels[kLabelJoinUx].get(),
            window.directoryBox.get(),
            window.freeSpaceLine.get()};
}

void Apply(Visibility visibility, const std::vector<HWND>& controls) {
    if (visibility == Visibility::kLeave) return;
    for (HWND control : controls) ShowWindow(control, visibility == Visibility::kShow ? SW_SHOW : SW_HIDE);
}

const LabelPlace* FitPlaceOf(const InstallerWindow& window, HWND label) {
    for (const LabelPlace& place : kLabelPlaces)
        if (place.fitToText && window.labels[place.slot].get() == label) return &place;
    return nullptr;
}

// Text past 127 characters is cut off before measuring; the font is swapped in and the old one put
// back before the context is released.
bool MeasureLabelText(const InstallerWindow& window, HWND label, SIZE& size) {
    wchar_t text[128] = {};
    const int length = GetWindowTextW(label, text, static_cast<int>(sizeof text / sizeof text[0]));
    HDC dc = GetDC(label);
    HGDIOBJ previous = SelectObject(dc, window.normalFont.get());
    const bool measured = GetTextExtentPoint32W(dc, text, length, &size) != FALSE;
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    return measured;
}

}  // namespace

void CreateMainWindowControls(InstallerWindow& window) {
    HWND parent = window.mainWindow;
    for (const ButtonPlace& place : kButtonPlaces) {
        auto record = std::make_unique<SkinButton>();
        InitSkinButton(record.get());
        Gdiplus::Bitmap* image = window.images[place.image].get();
        const int width = ImageWidth(image);
        // Example: a 90-pixel-tall image gives a 30-pixel-tall button.
        const int height = ImageHeight(image) / static_cast<int>(kButtonFrames);
        CreateSkinButton(image, parent, record.get(), place.id, place.position.x, place.position.y, width, height);
        SetWindowTextW(record->hwnd, place.name);
        window.buttons[place.slot] = std::move(record);
    }
    // Only the change-directory button has its first text colour set to black here.
    window.buttons[kButtonChangeDir]->textColors[0] = RGB(0, 0, 0);

    for (const CheckBoxPlace& place : kCheckBoxPlaces) {
        auto record = std::make_unique<SkinCheckBox>();
        CreateSkinCheckBox(parent, record.get(), place.id, place.position.x, place.position.y);
        SetWindowTextW(record->hwnd, place.name);
        // Every box, the licence box included, starts checked, matching InstallChoice's defaults
        // of true.
        SendMessageW(record->hwnd, BM_SETCHECK, BST_CHECKED, 0);
        window.checkBoxes[place.slot] = std::move(record);
    }

    for (const LabelPlace& place : kLabelPlaces) {
        // Each label is placed labelOffset pixels below its table position, so CreateUiResources
        // must have set labelOffset first.
        const POINT position = {place.position.x, place.position.y + window.labelOffset};
        window.labels[place.slot].reset(CreateLabel(parent, place.id, place.text, WS_CHILD | WS_VISIBLE, position,
                                                    {kLabelWidth, kLabelHeight}));
    }
}

void CreateStatusLines(InstallerWindow& window) {
    window.freeSpaceLine.reset(
        CreateLabel(window.mainWindow, 0, L"", WS_CHILD | WS_VISIBLE, kFreeSpaceLinePos, kFreeSpaceLineSize));
    // The browser warning is created hidden; the free-space line starts visible.
    window.browserWarning.reset(
        CreateLabel(window.mainWindow, 0, kBrowserWarningText, WS_CHILD, kBrowserWarningPos, kBrowserWarningSize));
}

void ApplyVisibilityRule(InstallerWindow& window) {
    // Hiding the focused button hands the focus (dialog class) to another button, whose
    // draw request would bring the option controls back over the progress page.
    if (window.installing || window.finished) return;
    // VisibilityOf picks show, hide or leave for each group from whether the options panel is
    // open.
    const bool optionsShown = window.optionsShown != 0;
    Apply(VisibilityOf(ControlGroup::kStartOnly, optionsShown), StartOnlyControls(window));
    Apply(VisibilityOf(ControlGroup::kOptionsOnly, optionsShown), OptionsOnlyControls(window));
}

void ShowStartControls(InstallerWindow& window) {
    // Express install and the start-only group come back; the options-only controls are left as
    // they are.
    ShowWindow(ButtonWindow(window, kButtonExpressInstall), SW_SHOW);
    Apply(Visibility::kShow, StartOnlyControls(window));
}

void HideAllControls(InstallerWindow& window) {
    // Every control group plus express install, close and the browser warning, gathered in one
    // list and hidden.
    std::vector<HWND> controls = StartOnlyControls(window);
    const std::vector<HWND> options = OptionsOnlyControls(window);
    controls.insert(controls.end(), options.begin(), options.end());
    controls.push_back(ButtonWindow(window, kButtonExpressInstall));
    controls.push_back(ButtonWindow(window, kButtonClose));
    controls.push_back(window.browserWarning.get());
    Apply(Visibility::kHide, controls);
}

SkinButton* FindButton(InstallerWindow& window, int controlId) {
    for (auto& button : window.buttons)
        if (button && button->hwnd && button->controlId == controlId) return button.get();
    return nullptr;
}

SkinCheckBox* FindCheckBox(InstallerWindow& window, HWND box) {
    for (auto& checkBox : window.checkBoxes)
        if (checkBox && checkBox->hwnd == box) return checkBox.get();
    return nullptr;
}

Gdiplus::Image* BackgroundBehind(InstallerWindow& window, int controlId) {
    // The hide-options and custom-install buttons share one spot; hide-options sits on the options
    // background, every other id on the start background.
    return window.images[controlId == IDC_HIDE_OPTIONS ? kOptionsBackground : kStartBackground].get();
}

HWND ButtonWindow(const InstallerWindow& window, ButtonSlot slot) {
    return window.buttons[slot] ? window.buttons[slot]->hwnd : nullptr;
}

HWND CheckBoxWindow(const InstallerWindow& window, CheckBoxSlot slot) {
    return window.checkBoxes[slot] ? window.checkBoxes[slot]->hwnd : nullptr;
}

bool IsBoxChecked(const InstallerWindow& window, CheckBoxSlot slot) {
    HWND box = CheckBoxWindow(window, slot);
    // A slot with no window reads as unchecked.
    return box && IsCheckBoxChecked(box);
}

void ToggleCheckBox(HWND box) {
    // Any nonzero state, including indeterminate, counts as checked and becomes unchecked.
    const bool checked = SendMessageW(box, BM_GETCHECK, 0, 0) != 0;
    SendMessageW(box, BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED, 0);
}

void FitLabelOnce(InstallerWindow& window, HWND label) {
    const LabelPlace* place = FitPlaceOf(window, label);
    // Labels not in the fit list, and labels already fitted, are left alone.
    if (!place || !gLabelFitPending[place->slot]) return;
    // The flag clears before measuring, so a failed measurement is not retried.
    gLabelFitPending[place->slot] = false;
    SIZE size = {};
    if (!MeasureLabelText(window, label, size)) return;
    // The table position plus labelOffset is reused, so only the size changes.
    SetWindowPos(label, nullptr, place->position.x, place->position.y + window.labelOffset, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}
