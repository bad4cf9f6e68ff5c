// The installer window object: one per process, GDI+ started once, every resource it owns
// released and set back to null.
#include <gtest/gtest.h>

#include "TestWindows.h"
#include "ui/InstallerWindow.h"
#include "ui/SkinImage.h"

namespace {

// Checks every resource slot of the object in one pass, using EXPECT rather than ASSERT so a
// single run reports each slot still held. Handle wrappers are tested through their boolean value
// and raw pointers against nullptr.
void ExpectEverythingReleased(const InstallerWindow& window) {
    EXPECT_FALSE(window.normalFont);
    EXPECT_EQ(window.handCursor, nullptr);
    EXPECT_FALSE(window.frameBrush);
    EXPECT_EQ(window.previousMainProc, nullptr);
    // The slot index goes into the message so a failure names the image, button, box or label left
    // behind.
    for (size_t i = 0; i < window.images.size(); ++i) EXPECT_EQ(window.images[i], nullptr) << "image slot " << i;
    for (size_t i = 0; i < window.buttons.size(); ++i) EXPECT_EQ(window.buttons[i], nullptr) << "button slot " << i;
    for (size_t i = 0; i < window.checkBoxes.size(); ++i) EXPECT_EQ(window.checkBoxes[i], nullptr) << "box slot " << i;
    for (size_t i = 0; i < window.labels.size(); ++i) EXPECT_FALSE(window.labels[i]) << "label slot " << i;
    EXPECT_FALSE(window.directoryBox);
    EXPECT_EQ(window.previousDirectoryBoxProc, nullptr);
    EXPECT_FALSE(window.freeSpaceLine);
    EXPECT_FALSE(window.browserWarning);
}

// Makes a visible 50 by 20 child of the given system class under parent. The returned handle is
// not owned here; the caller hands it to one of the object's wrappers.
HWND Child(HWND parent, const wchar_t* className) {
    return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Passes every message to DefWindowProcW. Installing its address lets the test see later whether
// the previous procedure was put back.
LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// One test: the object's whole life, in the order the entry goes through it.
TEST(InstallerWindowTest, LivesFromFirstUseToDeletion) {
    InstallerWindow* window = GetInstallerWindow();
    ASSERT_NE(window, nullptr);
    const ULONG_PTR token = window->gdiplusToken;
    EXPECT_NE(token, 0u) << "GDI+ was not started";
    // Repeated calls must return the same object and the same GDI+ token, so GDI+ is started on
    // the first call alone.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GetInstallerWindow(), window) << "call " << i;
        EXPECT_EQ(window->gdiplusToken, token) << "GDI+ started again on call " << i;
    }

    // Released before anything was built: nothing to release, everything null.
    DestroyUiResources(window);
    ExpectEverythingReleased(*window);
    // labelOffset stays 0 until CreateUiResources runs, which sets it to 2.
    EXPECT_EQ(window->labelOffset, 0);

    CreateUiResources(window);
    EXPECT_EQ(window->labelOffset, 2);
    LOGFONTW font{};
    // GetObjectW returns zero on failure, so the ASSERT stops the test before an unfilled LOGFONTW
    // is read.
    ASSERT_TRUE(GetObjectW(window->normalFont.get(), sizeof(font), &font));
    EXPECT_EQ(font.lfHeight, 12);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_STREQ(font.lfFaceName, L"宋体");
    // A shared system cursor comes back as the same handle on each load, so plain equality checks
    // the cursor.
    EXPECT_EQ(window->handCursor, LoadCursorW(nullptr, IDC_HAND));
    LOGBRUSH brush{};
    ASSERT_TRUE(GetObjectW(window->frameBrush.get(), sizeof(brush), &brush));
    EXPECT_EQ(brush.lbColor, RGB(190, 207, 219));

    // A full build: every image, control record and child window the object can hold.
    TestParent main(600, 464);
    window->mainWindow = main.hwnd();
    // SetWindowLongPtrW returns the procedure it replaces. Storing it in previousMainProc gives
    // DestroyUiResources what it must restore, which is checked after the second release.
    window->previousMainProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(main.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
    for (int slot = 0; slot < kSkinImageCount; ++slot) {
        window->images[slot] = LoadSkinImage(GetModuleHandleW(nullptr), kSkinImageResourceIds[slot]);
        EXPECT_NE(window->images[slot], nullptr) << "image " << kSkinImageResourceIds[slot];
    }
    // Child handles are gathered here because release sets the fields back to null, leaving no
    // other way to ask IsWindow about them afterwards.
    std::vector<HWND> children;
    for (auto& button : window->buttons) {
        button = std::make_unique<SkinButton>();
        InitSkinButton(button.get());
        // Every button uses the close image. CreateSkinButton returns 1 on success, and the ASSERT
        // stops the test before an unset window handle is recorded.
        ASSERT_EQ(CreateSkinButton(window->images[kClose].get(), main.hwnd(), button.get(), 930, 0, 0, 34, 21), 1);
        children.push_back(button->hwnd);
    }
    for (auto& box : window->checkBoxes) {
        box = std::make_unique<SkinCheckBox>();
        ASSERT_EQ(CreateSkinCheckBox(main.hwnd(), box.get(), 949, 0, 0), 1);
        children.push_back(box->hwnd);
    }
    for (auto& label : window->labels) label.reset(Child(main.hwnd(), L"Static"));
    window->directoryBox.reset(Child(main.hwnd(), L"Edit"));
    // The directory box is subclassed the same way, so its old procedure must be stored and put
    // back too.
    window->previousDirectoryBoxProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window->directoryBox.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
    window->freeSpaceLine.reset(Child(main.hwnd(), L"Static"));
    window->browserWarning.reset(Child(main.hwnd(), L"Static"));
    for (auto& label : window->labels) children.push_back(label.get());
    for (HWND child : {window->directoryBox.get(), window->freeSpaceLine.get(), window->browserWarning.get()})
        children.push_back(child);

    DestroyUiResources(window);
    ExpectEverythingReleased(*window);
    // Each collected child must be destroyed, not merely forgotten by the object.
    for (size_t i = 0; i < children.size(); ++i) EXPECT_FALSE(IsWindow(children[i])) << "child " << i << " lives on";
    EXPECT_NE(GetWindowLongPtrW(main.hwnd(), GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(Subclass))
        << "the main window's procedure was not put back";

    // With every image gone, GDI+ shuts down and the object goes; the next use starts anew.
    DeleteInstallerWindow();
    // After deletion the next call builds a new object and starts GDI+ again. Loading one skin
    // image shows the restarted GDI+ works.
    InstallerWindow* next = GetInstallerWindow();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->gdiplusToken, 0u);
    EXPECT_NE(LoadSkinImage(GetModuleHandleW(nullptr), 139), nullptr) << "GDI+ does not work after a restart";
    DeleteInstallerWindow();
}

// Skips DestroyUiResources, so the loaded images are still held when the object is deleted. The
// test passes as long as deletion completes, which SUCCEED records.
TEST(InstallerWindowTest, DeletionReleasesImagesLeftBehindBeforeGdiplusEnds) {
    InstallerWindow* window = GetInstallerWindow();
    ASSERT_NE(window, nullptr);
    for (int slot = 0; slot < kSkinImageCount; ++slot)
        window->images[slot] = LoadSkinImage(GetModuleHandleW(nullptr), kSkinImageResourceIds[slot]);
    CreateUiResources(window);
    DeleteInstallerWindow();  // must not dispose of an image after GDI+ has shut down
    SUCCEED();
}

}  // namespace
