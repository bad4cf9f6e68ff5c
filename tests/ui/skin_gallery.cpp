// Shows one skin image, or one page of the window composed from the skin, in a window at
// the top-left corner of the screen for a few seconds, so that a screenshot can be taken.
// Usage: skin_gallery IMAGE_ID | start | options | progress | finished | failure-first | failure-again
#include <windows.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "ui/InstallerWindow.h"
#include "ui/LabelColors.h"
#include "ui/MainWindowPaint.h"
#include "ui/SkinImage.h"

namespace {

// Filled behind a single image, so its transparent parts show against a known colour.
constexpr COLORREF kGalleryGrey = RGB(236, 238, 240);  // behind images with alpha
// After this long, the timer destroys the window and the program exits.
constexpr int kShowMilliseconds = 2500;

// A button to place: the slot in the window's images picks its strip, and its size comes from that
// strip, the full width by a third of the height.
struct ButtonSpec {
    int id;
    SkinImageSlot image;
    int x, y;
};
// A check box to place at (x, y); its label goes 21 pixels to the right of it.
struct BoxSpec {
    int id, x, y;
    const wchar_t* label;
};

// The flags are copied into the installer window, so PaintMainWindow draws that page; the name is
// matched against the command-line argument.
struct Page {
    const wchar_t* name;
    int optionsShown, installing, finished, failedFirst, failedAgain;
    std::vector<ButtonSpec> buttons;
    std::vector<BoxSpec> boxes;
};

// Built once on first use. Each page sets at most one flag, and the start page sets none.
const std::vector<Page>& Pages() {
    static const std::vector<Page> pages = {
        {L"start", 0, 0, 0, 0, 0,
         {{930, kClose, 565, 0}, {931, kExpressInstall, 214, 234}, {932, kCustomInstall, 507, 372}},
         {{949, 13, 380, L"同意用户许可协议"}}},
        {L"options", 1, 0, 0, 0, 0,
         {{930, kClose, 565, 0}, {931, kExpressInstall, 214, 234}, {935, kHideOptions, 507, 372},
          {933, kChangeDirectory, 510, 315}},
         {{945, 11, 354, L"添加到桌面快捷方式"}, {946, 146, 354, L"添加到任务栏"}, {947, 248, 354, L"设为默认浏览器"},
          {950, 360, 354, L"加入用户体验计划"}}},
        {L"progress", 0, 1, 0, 0, 0, {}, {}},
        {L"finished", 0, 0, 1, 0, 0, {}, {}},
        {L"failure-first", 0, 0, 0, 1, 0, {{930, kClose, 565, 0}}, {}},
        {L"failure-again", 0, 0, 0, 0, 1, {{930, kClose, 565, 0}}, {}},
    };
    return pages;
}

// Global because the window procedure has no other way to reach it. `page` is set for a page name;
// otherwise `image` holds the single image to show.
struct Gallery {
    InstallerWindow* window = nullptr;
    const Page* page = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> image;  // the one image shown, when no page is
    std::vector<std::unique_ptr<SkinButton>> buttons;
    std::vector<std::unique_ptr<SkinCheckBox>> boxes;
};
Gallery g_gallery;

// The background that controls blend over: the options background when the page shows options,
// otherwise the start background.
Gdiplus::Image* PageBackground() {
    return g_gallery.window->images[g_gallery.page->optionsShown ? kOptionsBackground : kStartBackground].get();
}

// Paints one image at full size at the origin over the grey fill. The Graphics object lives in its
// own scope, so it is gone before EndPaint releases the context.
void PaintImage(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT all;
    GetClientRect(hwnd, &all);
    HBRUSH grey = CreateSolidBrush(kGalleryGrey);
    FillRect(dc, &all, grey);
    DeleteObject(grey);
    {
        Gdiplus::Graphics graphics(dc);
        const int width = ImageWidth(g_gallery.image.get()), height = ImageHeight(g_gallery.image.get());
        DrawSkinImage(graphics, g_gallery.image.get(), 0, 0, width, height, 0, 0, width, height);
    }
    EndPaint(hwnd, &paint);
}

// Finds the record whose window asked to be drawn and paints it over the page's background.
void DrawItem(const DRAWITEMSTRUCT& item) {
    for (auto& button : g_gallery.buttons)
        if (button->hwnd == item.hwndItem) PaintSkinButton(button.get(), item.hDC, PageBackground());
    for (auto& box : g_gallery.boxes)
        if (box->hwnd == item.hwndItem) PaintSkinCheckBox(box.get(), item.hDC, PageBackground());
}

LRESULT CALLBACK GalleryProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            // A page is drawn by the installer's own paint routine; a single image by PaintImage.
            if (g_gallery.page) PaintMainWindow(*g_gallery.window, hwnd); else PaintImage(hwnd);
            return 0;
        case WM_DRAWITEM:
            DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            // TRUE tells the system the item was drawn.
            return 1;
        case WM_CTLCOLORSTATIC:
            // Static labels take their text colour, font and brush from the installer's label
            // colouring, as on the real window.
            return reinterpret_cast<LRESULT>(
                ColorLabel(*g_gallery.window, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
        // The only timer is the show timer. Destroying the window leads to WM_DESTROY, which posts
        // quit and ends the message loop.
        case WM_TIMER:
            DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Copies the page's flags into the installer window, places the status image, then creates the
// page's buttons and check boxes. Each check box gets a plain static label beside it.
void BuildPage(HWND hwnd) {
    InstallerWindow& window = *g_gallery.window;
    const Page& page = *g_gallery.page;
    window.optionsShown = page.optionsShown;
    window.installing = page.installing;
    window.finished = page.finished;
    window.failedFirst = page.failedFirst;
    window.failedAgain = page.failedAgain;
    // Centres the status image across the start background. For example, a 600-wide background and
    // a 172-wide image give 300 - 86 = 214; vertically, the image is centred on row 300.
    window.statusImageX = ImageWidth(window.images[kStartBackground].get()) / 2 - ImageWidth(window.images[kProgress].get()) / 2;
    window.statusImageY = 300 - ImageHeight(window.images[kProgress].get()) / 2;
    for (const ButtonSpec& placed : page.buttons) {
        auto button = std::make_unique<SkinButton>();
        InitSkinButton(button.get());
        Gdiplus::Bitmap* image = window.images[placed.image].get();
        // A third of the strip's height, because button strips hold three stacked frames.
        CreateSkinButton(image, hwnd, button.get(), placed.id, placed.x, placed.y, ImageWidth(image), ImageHeight(image) / 3);
        g_gallery.buttons.push_back(std::move(button));
    }
    for (const BoxSpec& placed : page.boxes) {
        auto box = std::make_unique<SkinCheckBox>();
        CreateSkinCheckBox(hwnd, box.get(), placed.id, placed.x, placed.y);
        // Every box is shown ticked, so the screenshot shows the checked frame.
        SendMessageW(box->hwnd, BM_SETCHECK, 1, 0);
        g_gallery.boxes.push_back(std::move(box));
        // The labels are not recorded; they are destroyed with their parent window.
        CreateWindowExW(WS_EX_TRANSPARENT, L"Static", placed.label, WS_CHILD | WS_VISIBLE, placed.x + 21,
                        placed.y + window.labelOffset, 120, 20, hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
}

}  // namespace

// Exit codes: 2 for a wrong argument count, 1 when there is no installer window, 3 when the
// argument names no page and no loadable image, and 0 after the window was shown.
int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    g_gallery.window = GetInstallerWindow();
    if (!g_gallery.window) return 1;
    // UI resources and every skin slot are loaded before the page lookup, because both page
    // painting and BuildPage read window.images.
    CreateUiResources(g_gallery.window);
    for (int slot = 0; slot < kSkinImageCount; ++slot)
        g_gallery.window->images[slot] = LoadSkinImage(GetModuleHandleW(nullptr), kSkinImageResourceIds[slot]);
    for (const Page& page : Pages())
        if (std::wcscmp(page.name, argv[1]) == 0) g_gallery.page = &page;
    // Pages use the window's 600 by 400 size; a single image gets a window of its own size.
    int width = 600, height = 400;
    if (!g_gallery.page) {
        g_gallery.image = LoadSkinImage(GetModuleHandleW(nullptr), _wtoi(argv[1]));
        if (!g_gallery.image) return 3;
        width = ImageWidth(g_gallery.image.get());
        height = ImageHeight(g_gallery.image.get());
    }

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = GalleryProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VyrSkinGallery";
    RegisterClassW(&windowClass);
    const std::wstring title = std::wstring(L"skin gallery ") + argv[1];
    // A borderless, topmost popup at the screen's top-left corner, so a screenshot of that corner
    // shows only the content.
    HWND hwnd = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, title.c_str(), WS_POPUP, 0, 0, width,
                                height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (g_gallery.page) BuildPage(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    SetTimer(hwnd, 1, kShowMilliseconds, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The window is already destroyed here; this releases each control's record and then the
    // shared installer window.
    for (auto& button : g_gallery.buttons) ReleaseSkinButton(button.get());
    for (auto& box : g_gallery.boxes) ReleaseSkinCheckBox(box.get());
    g_gallery.image.reset();
    DeleteInstallerWindow();
    return 0;
}
