// Skin images, the main window's paint routine, the failure texts and the label colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "GdiplusSession.h"
#include "TestWindows.h"
#include "ui/FailureTexts.h"
#include "ui/LabelColors.h"
#include "ui/MainWindowPaint.h"
#include "ui/ProgressBar.h"
#include "ui/SkinColors.h"
#include "ui/SkinFrames.h"
#include "ui/SkinImage.h"
#include "win/DeviceContext.h"

namespace {

// Registers a GdiplusSession as a global test environment, so GDI+ runs before any image is
// decoded.
[[maybe_unused]] const auto* const kSession = ::testing::AddGlobalTestEnvironment(new GdiplusSession);

HMODULE Self() { return GetModuleHandleW(nullptr); }

// Strips are stacks of equal frames: for example 134 is 172 by 153, three 51-row bands, and 139 is
// 15 by 90, six 15-row check-box frames.
TEST(SkinImageTest, EveryImageHasItsSize) {
    const struct {
        int id, width, height;
    } rows[] = {{130, 600, 400}, {136, 600, 400}, {131, 34, 63},  {134, 172, 153}, {132, 85, 78}, {151, 85, 78},
                {140, 77, 84},   {139, 15, 90},   {152, 499, 28}, {147, 172, 51},  {149, 172, 51}};
    for (const auto& row : rows) {
        auto image = LoadSkinImage(Self(), row.id);
        ASSERT_NE(image, nullptr) << "image " << row.id;
        EXPECT_EQ(ImageWidth(image.get()), row.width) << "image " << row.id;
        EXPECT_EQ(ImageHeight(image.get()), row.height) << "image " << row.id;
    }
}

// An absent id gives null. Resource 900 of type png exists but does not decode, so LoadPngResource
// returns false and leaves the output null.
TEST(SkinImageTest, MissingOrUndecodableResourceLeavesNoImage) {
    EXPECT_EQ(LoadSkinImage(Self(), 12345), nullptr);
    HRSRC garbage = FindResourceW(Self(), MAKEINTRESOURCEW(900), L"png");
    ASSERT_NE(garbage, nullptr);
    std::unique_ptr<Gdiplus::Bitmap> image;
    EXPECT_FALSE(LoadPngResource(Self(), garbage, image));
    EXPECT_EQ(image, nullptr);
}

TEST(SkinImageTest, LoadedImageKeepsItsPixels) {
    // Decode, then churn the heap where the decoder's memory block was; the pixels must stay.
    auto image = LoadSkinImage(Self(), 139);
    ASSERT_NE(image, nullptr);
    const std::vector<uint32_t> before = ImageArgb(*image, 0, 0, 15, 90);
    // Allocates and frees 64 zero-filled 4 KB blocks, so any freed memory the bitmap still pointed
    // into would be overwritten.
    for (int i = 0; i < 64; ++i) GlobalFree(GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, 4096));
    EXPECT_EQ(ImageArgb(*image, 0, 0, 15, 90), before);
}

// Check box: states 4, 5 and 6 pick frames 0 to 2, and states 1, 2 and 3 pick frames 3 to 5.
// Button: states 1 to 4 pick frames 0 to 3. Any other state picks frame 0.
TEST(SkinFramesTest, StatesPickFrames) {
    const struct {
        int state, checkBoxFrame, buttonFrame;
    } rows[] = {{1, 3, 0}, {2, 4, 1}, {3, 5, 2}, {4, 0, 3}, {5, 1, 0}, {6, 2, 0}, {0, 0, 0}, {7, 0, 0}, {-1, 0, 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(CheckBoxFrame(row.state), row.checkBoxFrame) << "state " << row.state;
        EXPECT_EQ(ButtonFrame(row.state), row.buttonFrame) << "state " << row.state;
    }
}

// Each band is height / frames rows and starts at frame * rows. Frame 3 of 63/3 starts at 63, with
// no clamp to the image. A 64-row image still gives 21-row bands, dropping the spare row. Zero
// frames give an empty band rather than a division.
TEST(SkinFramesTest, FramesAreEqualBandsFromTheTop) {
    const struct {
        int height, frames, frame, top, rows;
    } rows[] = {{63, 3, 0, 0, 21}, {63, 3, 1, 21, 21}, {63, 3, 2, 42, 21}, {63, 3, 3, 63, 21},
                {90, 6, 3, 45, 15}, {64, 3, 2, 42, 21}, {10, 0, 0, 0, 0}};
    for (const auto& row : rows) {
        const FrameBand band = FrameRows(row.height, row.frames, row.frame);
        EXPECT_EQ(band.top, row.top) << row.height << "/" << row.frames << " frame " << row.frame;
        EXPECT_EQ(band.height, row.rows) << row.height << "/" << row.frames << " frame " << row.frame;
    }
}

// The installer window is shared and outlives each test. SetUp loads all skins, fixes the status
// image at (214, 275) and lets the test window paint through PaintMainWindow.
class MainWindowPaintTest : public ::testing::Test {
protected:
    InstallerWindow& window = *GetInstallerWindow();
    TestParent main{600, 400};

    void SetUp() override {
        CreateUiResources(&window);
        for (int slot = 0; slot < kSkinImageCount; ++slot)
            window.images[slot] = LoadSkinImage(Self(), kSkinImageResourceIds[slot]);
        window.statusImageX = 214;
        window.statusImageY = 275;
        window.mainWindow = main.hwnd();
        main.onPaint = [this](HWND hwnd) { PaintMainWindow(window, hwnd); };
    }
    void TearDown() override {
        // Clears every flag a test may set, so the next test starts on the start page with an
        // empty bar.
        window.installing = window.finished = window.failedFirst = window.failedAgain = window.optionsShown = 0;
        window.progressFill = 0;
        window.feedbackLinkSize = {0, 0};
        window.mainWindow = nullptr;
        DestroyUiResources(&window);
    }

    // Invalidates and repaints at once, pumps briefly so the paint completes, then reads the whole
    // 600 by 400 client area.
    Pixels Painted() {
        RedrawWindow(main.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages(50);
        return ReadWindow(main.hwnd(), 600, 400);
    }

    // Counts pixels of `shot` inside `area` that differ from the expected composition.
    int Differences(const Pixels& shot, RECT area, const std::function<uint32_t(int, int)>& expected) {
        // Each pixel is allowed 2 levels per channel; every mismatch is counted, but only the
        // first three are reported.
        int wrong = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (ChannelDistance(shot.at(x, y), expected(x, y)) > 2 && wrong++ < 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is 0x" << std::hex << shot.at(x, y)
                                  << ", expected 0x" << expected(x, y);
        return wrong;
    }
};

// With no flag set, the window is exactly the start background.
TEST_F(MainWindowPaintTest, StartPageShowsItsBackground) {
    const Pixels shot = Painted();
    const std::vector<uint32_t> start = ImageArgb(*window.images[kStartBackground], 0, 0, 600, 400);
    EXPECT_EQ(Differences(shot, {0, 0, 600, 400}, [&](int x, int y) { return start[y * 600 + x] & 0xFFFFFF; }), 0);
}

// The directory field, 499 by 28, is blended at (11, 315) over the options background; everything
// else is the background alone.
TEST_F(MainWindowPaintTest, OptionsPageShowsTheDirectoryFieldOverItsBackground) {
    window.optionsShown = 1;
    const Pixels shot = Painted();
    const std::vector<uint32_t> options = ImageArgb(*window.images[kOptionsBackground], 0, 0, 600, 400);
    const std::vector<uint32_t> field = ImageArgb(*window.images[kDirectoryField], 0, 0, 499, 28);
    auto expected = [&](int x, int y) {
        const uint32_t under = options[y * 600 + x] & 0xFFFFFF;
        const bool inField = x >= 11 && x < 11 + 499 && y >= 315 && y < 315 + 28;
        return inField ? Blend(field[(y - 315) * 499 + (x - 11)], under) : under;
    };
    EXPECT_EQ(Differences(shot, {0, 0, 600, 400}, expected), 0);
}

// The progress or finished image, 172 by 51, sits at (214, 275) over the start background.
TEST_F(MainWindowPaintTest, StatusImageSitsAtItsCorner) {
    const struct {
        int installing, finished;
        SkinImageSlot slot;
    } rows[] = {{1, 0, kProgress}, {0, 1, kFinished}};
    const std::vector<uint32_t> start = ImageArgb(*window.images[kStartBackground], 0, 0, 600, 400);
    for (const auto& row : rows) {
        window.installing = row.installing;
        window.finished = row.finished;
        const Pixels shot = Painted();
        const std::vector<uint32_t> status = ImageArgb(*window.images[row.slot], 0, 0, 172, 51);
        auto expected = [&](int x, int y) {
            const uint32_t under = start[y * 600 + x] & 0xFFFFFF;
            const bool inside = x >= 214 && x < 214 + 172 && y >= 275 && y < 275 + 51;
            return inside ? Blend(status[(y - 275) * 172 + (x - 214)], under) : under;
        };
        EXPECT_EQ(Differences(shot, {0, 0, 600, 400}, expected), 0) << "status slot " << row.slot;
    }
}

// The progress bar: a slim green strip 6 pixels under the plate, filled from the left as far
// as the window's fill says, on the progress and the finished page only.
TEST_F(MainWindowPaintTest, ProgressBarFillsFromTheLeftUnderThePlate) {
    const struct {
        int installing, finished, fill;
    } rows[] = {{1, 0, 0}, {1, 0, 100}, {0, 1, 172}, {0, 0, 172}};
    const std::vector<uint32_t> start = ImageArgb(*window.images[kStartBackground], 0, 0, 600, 400);
    const uint32_t green = GetRValue(kSkinGreen) << 16 | GetGValue(kSkinGreen) << 8 | GetBValue(kSkinGreen);
    for (const auto& row : rows) {
        window.installing = row.installing;
        window.finished = row.finished;
        window.progressFill = row.fill;
        const Pixels shot = Painted();
        // The bar shows only while installing or finished, so the last row's fill of 172 must
        // leave no trace.
        const int filled = row.installing || row.finished ? row.fill : 0;
        auto expected = [&](int x, int y) {
            // The plate ends at row 275 + 51 = 326; the bar starts 6 rows lower at 332 and is 4
            // rows high.
            return x >= 214 && x < 214 + filled && y >= 332 && y < 336 ? green : start[y * 600 + x] & 0xFFFFFF;
        };
        // Checks only from row 326 down, so the status image above does not count.
        EXPECT_EQ(Differences(shot, {0, 326, 600, 400}, expected), 0)
            << "installing " << row.installing << ", finished " << row.finished << ", fill " << row.fill;
    }
}

// Decoding fills up to width - 6: 172 - 6 = 166, so 500 of 1000 gives 83. A width of 0 gives 0.
TEST(ProgressBarFill, FollowsTheDecodingAndLeavesTheLastSliverToTheSteps) {
    const struct {
        int width;
        size_t decoded, total;
        bool finished;
        int fill;
    } rows[] = {
        {172, 0, 0, false, 0},                    // decoding not started
        {172, 0, 1000, false, 0},                 // nothing decoded yet
        {172, 500, 1000, false, 83},              // half of the 166 pixels the decoding fills
        {172, 1000, 1000, false, 166},            // decoded: 6 pixels left for the later steps
        {172, 2000, 1000, false, 166},            // never past the decoding's share
        {172, 189786853, 189786853, false, 166},  // the product's size, without overflow
        {172, 10, 1000, true, 172},               // the finished page shows it full
        {0, 500, 1000, false, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.fill, ProgressBarFill(row.width, row.decoded, row.total, row.finished))
            << row.decoded << " of " << row.total << (row.finished ? ", finished" : "");
}

// Pixels of `area` whose colour leans clearly towards pure red or pure blue (text is
// anti-aliased against the grey skin, so few pixels are exactly the text colour).
int CountColour(const Pixels& shot, RECT area, COLORREF colour) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const int r = (shot.at(x, y) >> 16) & 0xFF, g = (shot.at(x, y) >> 8) & 0xFF, b = shot.at(x, y) & 0xFF;
            // For red: red minus the larger of green and blue. For any other colour: blue minus
            // the larger of red and green. A lead over 60 counts the pixel.
            const int lead = colour == kWarningRed ? r - std::max(g, b) : b - std::max(r, g);
            count += lead > 60;
        }
    return count;
}

// The first failure draws three red lines in the bands starting at rows 300, 340 and 360, and
// nothing blue. A repeated failure draws a blue title and a red feedback link. It drops the
// first-failure lines and measures the link to at least 100 by 10.
TEST_F(MainWindowPaintTest, FailureTextsAreDrawnOverTheSkin) {
    window.failedFirst = 1;
    Pixels shot = Painted();
    EXPECT_GT(CountColour(shot, {200, 300, 600, 312}, kWarningRed), 20) << "first line";
    EXPECT_GT(CountColour(shot, {200, 340, 600, 352}, kWarningRed), 20) << "second line";
    EXPECT_GT(CountColour(shot, {200, 360, 600, 372}, kWarningRed), 20) << "third line";
    EXPECT_EQ(CountColour(shot, {0, 0, 600, 400}, kRepeatedFailureBlue), 0);
    EXPECT_EQ(window.feedbackLinkSize.cx, 0) << "the link is measured only on the repeated-failure page";

    window.failedAgain = 1;  // wins over failedFirst
    shot = Painted();
    EXPECT_GT(CountColour(shot, {280, 320, 400, 332}, kRepeatedFailureBlue), 20) << "title";
    EXPECT_GT(CountColour(shot, {240, 340, 400, 352}, kWarningRed), 20) << "feedback link";
    EXPECT_EQ(CountColour(shot, {200, 300, 600, 312}, kWarningRed), 0) << "first-failure lines drawn too";
    EXPECT_GT(window.feedbackLinkSize.cx, 100);
    EXPECT_GE(window.feedbackLinkSize.cy, 10);
}

// The free-space line is red when the directory is invalid, and the browser warning is red when
// the browser runs. Any other label, or null, gets no colour. ColorLabel then sets a transparent
// background, the colour and the normal font, and returns the null brush.
TEST_F(MainWindowPaintTest, LabelsGetTheirColours) {
    HWND freeSpace = CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 9, 9, main.hwnd(), nullptr, Self(), nullptr);
    HWND warning = CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 9, 9, main.hwnd(), nullptr, Self(), nullptr);
    HWND other = CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 9, 9, main.hwnd(), nullptr, Self(), nullptr);
    // The window's holders take these two labels, so only `other` is destroyed by the test itself.
    window.freeSpaceLine.reset(freeSpace);
    window.browserWarning.reset(warning);
    const struct {
        HWND label;
        int directoryValid, browserRunning;
        std::optional<COLORREF> colour;
    } rows[] = {
        {freeSpace, 0, 0, kWarningRed}, {freeSpace, 1, 1, std::nullopt}, {warning, 1, 1, kWarningRed},
        {warning, 0, 0, std::nullopt},  {other, 0, 1, std::nullopt},     {nullptr, 0, 1, std::nullopt},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        window.directoryValid = rows[i].directoryValid;
        window.browserRunning = rows[i].browserRunning;
        EXPECT_EQ(LabelTextColor(window, rows[i].label), rows[i].colour) << "row " << i;
    }

    window.directoryValid = 0;
    const win::WindowDc dc(freeSpace);
    // Starts opaque, so TRANSPARENT afterwards shows that ColorLabel changed the mode.
    SetBkMode(dc.get(), OPAQUE);
    EXPECT_EQ(ColorLabel(window, dc.get(), freeSpace), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetBkMode(dc.get()), TRANSPARENT);
    EXPECT_EQ(GetTextColor(dc.get()), kWarningRed);
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), window.normalFont.get());
    DestroyWindow(other);
}

}  // namespace
