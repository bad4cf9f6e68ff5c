// Skinned buttons and check boxes driven by real messages, and painted pixel by pixel.
#include <gtest/gtest.h>

#include <memory>

#include "GdiplusSession.h"
#include "TestWindows.h"
#include "ui/SkinButton.h"
#include "ui/SkinCheckBox.h"
#include "ui/SkinImage.h"

namespace {

// Registers a GdiplusSession as a global test environment, so it is set up before any test and
// GDI+ is running before the fixture loads skin images.
[[maybe_unused]] const auto* const kSession = ::testing::AddGlobalTestEnvironment(new GdiplusSession);

// The control ids the controls are created with; the parent's `clicks` records the ids it is sent,
// so the click tests compare against these values.
constexpr int kButtonId = 931, kBoxId = 949;
// Each message row presets visualState to this value, so a row that expects it proves the message
// left the visual state alone.
constexpr int kUntouched = 99;  // a visual state no message sets
// Client point (5, 5): inside both the 172 by 51 button and the 15 by 15 box, so every mouse
// message counts as over the control.
const LPARAM kInside = MAKELPARAM(5, 5);

// Loads the skin image with this resource id from the test executable; a missing or undecodable
// resource gives null, which SetUp or the caller asserts against.
std::unique_ptr<Gdiplus::Bitmap> Skin(int id) { return LoadSkinImage(GetModuleHandleW(nullptr), id); }

// Each test gets a fresh 600 by 400 parent, the 600 by 400 background (resource 130) and the
// button strip of three 51-row bands (resource 134, 172 by 153).
class SkinControlsTest : public ::testing::Test {
protected:
    TestParent parent{600, 400};
    std::unique_ptr<Gdiplus::Bitmap> background = Skin(130);
    std::unique_ptr<Gdiplus::Bitmap> expressImage = Skin(134);

    // Fails the test early when an image did not load, because every helper and paint check below
    // draws from these two.
    void SetUp() override {
        ASSERT_TRUE(background);
        ASSERT_TRUE(expressImage);
    }

    // Creates the button at (214, 234) with the size of one band, 172 by 51. EXPECT rather than
    // ASSERT because ASSERT cannot return a value; the caller must call ReleaseSkinButton.
    std::unique_ptr<SkinButton> MakeButton() {
        auto button = std::make_unique<SkinButton>();
        InitSkinButton(button.get());
        EXPECT_EQ(CreateSkinButton(expressImage.get(), parent.hwnd(), button.get(), kButtonId, 214, 234, 172, 51), 1);
        return button;
    }

    // Creates a check box at (13, 380). Its picture comes from the box itself, not from an
    // argument, and the caller must call ReleaseSkinCheckBox.
    std::unique_ptr<SkinCheckBox> MakeBox() {
        auto box = std::make_unique<SkinCheckBox>();
        EXPECT_EQ(CreateSkinCheckBox(parent.hwnd(), box.get(), kBoxId, 13, 380), 1);
        return box;
    }
};

// True while the window has a pending update region; the tests call ValidateRect before each
// message, so a true result means that message asked for a repaint.
bool Invalidated(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != 0; }

// One button message case: the enabled flag and tracking flag preset before the message, then the
// visual state, the tracking flag and the repaint expected after it.
struct MessageRow {
    UINT message;
    int enabled;             // buttons only
    int trackingBefore;
    int expectedState;
    int expectedTracking;
    bool repaints;
};

// Enabled: a move gives hover (2) and starts tracking without repainting, a press gives 3, a
// release gives normal (1), hover gives 2 and a leave gives 1, both clearing tracking. Disabled:
// the state stays put while tracking still changes. WM_TIMER changes nothing.
TEST_F(SkinControlsTest, ButtonMessagesMoveTheVisualState) {
    const MessageRow rows[] = {
        {WM_MOUSEMOVE, 1, 0, 2, 1, false},   {WM_MOUSEMOVE, 1, 1, 2, 1, false},
        {WM_LBUTTONDOWN, 1, 0, 3, 1, true},  {WM_LBUTTONUP, 1, 0, 1, 1, true},
        {WM_MOUSEHOVER, 1, 1, 2, 0, true},   {WM_MOUSELEAVE, 1, 1, 1, 0, true},
        {WM_MOUSEMOVE, 0, 0, kUntouched, 1, false}, {WM_LBUTTONDOWN, 0, 0, kUntouched, 1, true},
        {WM_LBUTTONUP, 0, 0, kUntouched, 1, true},  {WM_MOUSEHOVER, 0, 1, kUntouched, 0, true},
        {WM_MOUSELEAVE, 0, 1, kUntouched, 0, true}, {WM_TIMER, 1, 1, kUntouched, 1, false},
    };
    // A new button for each row, so no flag or capture from one row leaks into the next.
    for (size_t i = 0; i < std::size(rows); ++i) {
        const MessageRow& row = rows[i];
        auto button = MakeButton();
        button->enabled = row.enabled;
        button->trackingMouse = row.trackingBefore;
        button->visualState = kUntouched;
        ValidateRect(button->hwnd, nullptr);
        SendMessageW(button->hwnd, row.message, 0, kInside);
        EXPECT_EQ(button->visualState, row.expectedState) << "row " << i << " message 0x" << std::hex << row.message;
        EXPECT_EQ(button->trackingMouse, row.expectedTracking) << "row " << i;
        EXPECT_EQ(Invalidated(button->hwnd), row.repaints) << "row " << i;
        // Drops any mouse capture the message left, so it does not carry into the next row or
        // test.
        ReleaseCapture();
        ReleaseSkinButton(button.get());
    }
}

// The box has two sets of states: unchecked 4/5/6 and checked 1/2/3, for rest, hover and pressed.
// The message picks rest, hover or pressed and `checked` picks the set. For example, a move on an
// unchecked box gives 5 and on a checked one 2.
TEST_F(SkinControlsTest, CheckBoxMessagesMoveTheVisualState) {
    struct BoxRow {
        UINT message;
        int checked;
        int trackingBefore;
        int expectedState;
        int expectedTracking;
        bool repaints;
    };
    const BoxRow rows[] = {
        {WM_MOUSEMOVE, 0, 0, 5, 1, false},   {WM_MOUSEMOVE, 1, 0, 2, 1, false},
        {WM_LBUTTONDOWN, 0, 0, 6, 1, true},  {WM_LBUTTONDOWN, 1, 0, 3, 1, true},
        {WM_LBUTTONUP, 0, 0, 4, 1, true},    {WM_LBUTTONUP, 1, 0, 1, 1, true},
        {WM_MOUSEHOVER, 0, 1, 5, 0, true},   {WM_MOUSEHOVER, 1, 1, 2, 0, true},
        {WM_MOUSELEAVE, 0, 1, 4, 0, true},   {WM_MOUSELEAVE, 1, 1, 1, 0, true},
        {WM_TIMER, 1, 1, kUntouched, 1, false},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const BoxRow& row = rows[i];
        auto box = MakeBox();
        box->checked = row.checked;
        box->trackingMouse = row.trackingBefore;
        box->visualState = kUntouched;
        ValidateRect(box->hwnd, nullptr);
        SendMessageW(box->hwnd, row.message, 0, kInside);
        EXPECT_EQ(box->visualState, row.expectedState) << "row " << i << " message 0x" << std::hex << row.message;
        EXPECT_EQ(box->trackingMouse, row.expectedTracking) << "row " << i;
        // Mouse messages alone must never change `checked`; only BM_SETCHECK or the parent does.
        EXPECT_EQ(box->checked, row.checked) << "row " << i << ": the box toggled itself";
        EXPECT_EQ(Invalidated(box->hwnd), row.repaints) << "row " << i;
        ReleaseCapture();
        ReleaseSkinCheckBox(box.get());
    }
}

// Any nonzero value is kept as sent: after 2 or 0xFFFF, IsCheckBoxChecked returns that same
// number, while the picture shows the checked rest state 1. Zero gives the unchecked rest state 4.
// BM_SETCHECK returns 0, and each row's change must invalidate the box.
TEST_F(SkinControlsTest, CheckBoxKeepsTheValueOfSetCheck) {
    const struct {
        WPARAM value;
        int expectedState;
    } rows[] = {{1, 1}, {2, 1}, {0, 4}, {0xFFFF, 1}};
    auto box = MakeBox();
    // A new box starts unchecked at rest.
    EXPECT_EQ(box->visualState, 4);
    EXPECT_EQ(IsCheckBoxChecked(box->hwnd), 0);
    for (const auto& row : rows) {
        ValidateRect(box->hwnd, nullptr);
        EXPECT_EQ(SendMessageW(box->hwnd, BM_SETCHECK, row.value, 0), 0);
        EXPECT_EQ(IsCheckBoxChecked(box->hwnd), static_cast<LRESULT>(row.value)) << "set " << row.value;
        EXPECT_EQ(box->visualState, row.expectedState) << "set " << row.value;
        EXPECT_TRUE(Invalidated(box->hwnd)) << "set " << row.value;
    }
}

// A release over the box sends the parent its id through BN_CLICKED and puts the box back at rest.
// With toggleBoxesOnClick off, the box stays unchecked (6 then 4). With it on, the parent checks
// the box, so the same click ends at checked rest (1).
TEST_F(SkinControlsTest, ClickReachesTheParentAndOnlyTheParentToggles) {
    auto box = MakeBox();
    SendMessageW(box->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, kInside);
    EXPECT_EQ(box->visualState, 6);
    SendMessageW(box->hwnd, WM_LBUTTONUP, 0, kInside);
    EXPECT_EQ(parent.clicks, std::vector<int>{kBoxId});
    EXPECT_EQ(IsCheckBoxChecked(box->hwnd), 0) << "the box toggled itself";
    EXPECT_EQ(box->visualState, 4);

    parent.toggleBoxesOnClick = true;
    SendMessageW(box->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, kInside);
    SendMessageW(box->hwnd, WM_LBUTTONUP, 0, kInside);
    EXPECT_EQ(IsCheckBoxChecked(box->hwnd), 1);
    EXPECT_EQ(box->visualState, 1);
    ReleaseSkinCheckBox(box.get());
}

// A disabled button stays in state 4 through a whole move, hover, press, release and leave
// sequence, yet its parent still receives exactly one click.
TEST_F(SkinControlsTest, DisabledButtonKeepsItsFrameAndStillReportsClicks) {
    auto button = MakeButton();
    button->enabled = 0;
    button->visualState = 4;
    for (UINT message : {WM_MOUSEMOVE, WM_MOUSEHOVER, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSELEAVE})
        SendMessageW(button->hwnd, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, kInside);
    EXPECT_EQ(button->visualState, 4);
    EXPECT_EQ(parent.clicks, std::vector<int>{kButtonId});
    ReleaseSkinButton(button.get());
}

// Uses the real pointer. The cursor first moves away and messages are pumped, so no earlier hover
// or leave is pending. It then moves to the button's centre: its position plus half of 172 by 51.
// Hover must arrive within a second and clear tracking, and moving away must bring back normal.
TEST_F(SkinControlsTest, RestingPointerShowsHoverAndLeavingShowsNormal) {
    auto button = MakeButton();
    SetCursorPos(10, 10);
    PumpMessages(100);
    SetCursorPos(214 + 86, 234 + 25);
    PumpMessages(1000, [&] { return button->visualState == 2 && button->trackingMouse == 0; });
    EXPECT_EQ(button->visualState, 2) << "no hover after the pointer came to rest";
    SetCursorPos(10, 10);
    PumpMessages(1000, [&] { return button->visualState == 1; });
    EXPECT_EQ(button->visualState, 1) << "still hovered after the pointer left";
    ReleaseSkinButton(button.get());
}

// A null parent or a null image makes button creation return 0, and a handle that is not a window
// does the same for a check box; in both cases the record's hwnd stays null.
TEST_F(SkinControlsTest, CreationFailsWithoutParentOrImage) {
    SkinButton button;
    InitSkinButton(&button);
    EXPECT_EQ(CreateSkinButton(expressImage.get(), nullptr, &button, kButtonId, 0, 0, 172, 51), 0);
    EXPECT_EQ(CreateSkinButton(nullptr, parent.hwnd(), &button, kButtonId, 0, 0, 172, 51), 0);
    EXPECT_EQ(button.hwnd, nullptr);
    SkinCheckBox box;
    EXPECT_EQ(CreateSkinCheckBox(reinterpret_cast<HWND>(0x1234), &box, kBoxId, 0, 0), 0);
    EXPECT_EQ(box.hwnd, nullptr);
}

// Release destroys the windows and resets each record. The button keeps its image pointer, because
// the strip belongs to the fixture, and goes back to enabled 0 and state 1. The box drops its
// image, goes back to state 4 and has width 0.
TEST_F(SkinControlsTest, ReleaseRestoresTheClassProcedureAndClearsTheRecord) {
    auto button = MakeButton();
    auto box = MakeBox();
    HWND buttonWindow = button->hwnd, boxWindow = box->hwnd;
    ReleaseSkinButton(button.get());
    ReleaseSkinCheckBox(box.get());
    EXPECT_FALSE(IsWindow(buttonWindow));
    EXPECT_FALSE(IsWindow(boxWindow));
    EXPECT_EQ(button->hwnd, nullptr);
    EXPECT_EQ(button->previousProc, nullptr);
    EXPECT_EQ(button->image, expressImage.get()) << "the window's image is not the button's to delete";
    EXPECT_EQ(button->enabled, 0);
    EXPECT_EQ(button->visualState, 1);
    EXPECT_EQ(box->hwnd, nullptr);
    EXPECT_EQ(box->image, nullptr);
    EXPECT_EQ(box->visualState, 4);
    EXPECT_EQ(box->width, 0);
}

// Painting: the control's picture equals its band of the strip over its piece of background.
void ExpectBandOverBackground(const Pixels& painted, Gdiplus::Bitmap& strip, int bandTop, Gdiplus::Bitmap& background,
                              int x, int y, const char* what) {
    // The band is taken from the strip at bandTop with the painted size, for example rows 51 to
    // 101 of the button strip for hover.
    const std::vector<uint32_t> band = ImageArgb(strip, 0, bandTop, painted.width, painted.height);
    // The background piece under the control, taken at the control's position in the parent.
    const std::vector<uint32_t> under = ImageArgb(background, x, y, painted.width, painted.height);
    int wrong = 0;
    for (int row = 0; row < painted.height; ++row)
        for (int column = 0; column < painted.width; ++column) {
            const int i = row * painted.width + column;
            // The background's alpha is masked off because Blend takes an opaque underlay.
            const uint32_t expected = Blend(band[i], under[i] & 0xFFFFFF);
            // Allows 2 levels per channel for rounding in the blend. Every mismatch is counted,
            // but only the first three are reported, so a shifted picture does not flood the log.
            if (ChannelDistance(painted.at(column, row), expected) > 2 && wrong++ < 3)
                ADD_FAILURE() << what << ": pixel (" << column << ", " << row << ") is 0x" << std::hex
                              << painted.at(column, row) << ", expected 0x" << expected;
        }
    EXPECT_EQ(wrong, 0) << what;
}

// States 1, 2 and 3 use the bands starting at rows 0, 51 and 102. State 7 has no band of its own
// and falls back to the top band.
TEST_F(SkinControlsTest, ButtonPaintsTheBandOfItsStateOverItsBackground) {
    auto button = MakeButton();
    const struct {
        int state;
        int bandTop;
    } rows[] = {{1, 0}, {2, 51}, {3, 102}, {7, 0}};
    for (const auto& row : rows) {
        button->visualState = row.state;
        Pixels painted = PaintInto(172, 51, [&](HDC dc) { PaintSkinButton(button.get(), dc, background.get()); });
        std::string what = "button state " + std::to_string(row.state);
        ExpectBandOverBackground(painted, *expressImage, row.bandTop, *background, 214, 234, what.c_str());
    }
    ReleaseSkinButton(button.get());
}

// The close strip (resource 131) is 34 by 63, so its three states take 21 rows each: state s
// starts at (s - 1) * 21, which gives 0, 21 and 42. It is placed at (565, 0).
TEST_F(SkinControlsTest, ThreeFrameButtonOf63RowsUsesBandsOf21Rows) {
    auto close = Skin(131);
    ASSERT_EQ(ImageHeight(close.get()), 63);
    SkinButton button;
    InitSkinButton(&button);
    ASSERT_EQ(CreateSkinButton(close.get(), parent.hwnd(), &button, 930, 565, 0, 34, 21), 1);
    for (int state = 1; state <= 3; ++state) {
        button.visualState = state;
        Pixels painted = PaintInto(34, 21, [&](HDC dc) { PaintSkinButton(&button, dc, background.get()); });
        std::string what = "close state " + std::to_string(state);
        ExpectBandOverBackground(painted, *close, (state - 1) * 21, *background, 565, 0, what.c_str());
    }
    ReleaseSkinButton(&button);
}

// State 4 maps to frame 3, past the last of the strip's three bands. The painted pixels must equal
// the background piece exactly, with no tolerance.
TEST_F(SkinControlsTest, DisabledThreeFrameButtonShowsOnlyBackground) {
    auto button = MakeButton();
    button->visualState = 4;
    Pixels painted = PaintInto(172, 51, [&](HDC dc) { PaintSkinButton(button.get(), dc, background.get()); });
    const std::vector<uint32_t> under = ImageArgb(*background, 214, 234, 172, 51);
    int wrong = 0;
    for (size_t i = 0; i < under.size(); ++i) wrong += painted.rgb[i] != (under[i] & 0xFFFFFF);
    EXPECT_EQ(wrong, 0) << "pixels that are not the background piece";
    ReleaseSkinButton(button.get());
}

// The box strip holds six 15-row frames: unchecked rest, hover and pressed at rows 0, 15 and 30,
// then checked at 45, 60 and 75. State 0 falls back to the top frame. After BM_SETCHECK 2 the box
// paints as checked rest.
TEST_F(SkinControlsTest, CheckBoxPaintsTheFrameOfItsState) {
    auto box = MakeBox();
    ASSERT_TRUE(box->image);
    const struct {
        int state;
        int bandTop;
    } rows[] = {{4, 0}, {5, 15}, {6, 30}, {1, 45}, {2, 60}, {3, 75}, {0, 0}};
    for (const auto& row : rows) {
        box->visualState = row.state;
        Pixels painted = PaintInto(15, 15, [&](HDC dc) { PaintSkinCheckBox(box.get(), dc, background.get()); });
        std::string what = "check box state " + std::to_string(row.state);
        ExpectBandOverBackground(painted, *box->image, row.bandTop, *background, 13, 380, what.c_str());
    }
    SendMessageW(box->hwnd, BM_SETCHECK, 2, 0);
    Pixels painted = PaintInto(15, 15, [&](HDC dc) { PaintSkinCheckBox(box.get(), dc, background.get()); });
    ExpectBandOverBackground(painted, *box->image, 45, *background, 13, 380, "after BM_SETCHECK 2 (rows 45-59)");
    ReleaseSkinCheckBox(box.get());
}

// Without a background, neither control draws anything: the memory bitmap must keep only zero
// pixels.
TEST_F(SkinControlsTest, NothingIsPaintedWithoutBackground) {
    auto button = MakeButton();
    auto box = MakeBox();
    Pixels painted = PaintInto(172, 51, [&](HDC dc) {
        PaintSkinButton(button.get(), dc, nullptr);
        PaintSkinCheckBox(box.get(), dc, nullptr);
    });
    for (uint32_t pixel : painted.rgb) ASSERT_EQ(pixel, 0u) << "something was painted";
    ReleaseSkinButton(button.get());
    ReleaseSkinCheckBox(box.get());
}

// Each skinned control is owner-drawn: when it first paints, the parent receives WM_DRAWITEM with
// ODT_BUTTON. Messages are pumped for up to 200 ms until both controls have asked.
TEST_F(SkinControlsTest, ParentIsAskedToDrawTheControls) {
    int drawn = 0;
    parent.onDrawItem = [&](const DRAWITEMSTRUCT& item) { drawn += item.CtlType == ODT_BUTTON; };
    auto button = MakeButton();
    auto box = MakeBox();
    PumpMessages(200, [&] { return drawn >= 2; });
    EXPECT_GE(drawn, 2);
    parent.onDrawItem = nullptr;
    ReleaseSkinButton(button.get());
    ReleaseSkinCheckBox(box.get());
}

}  // namespace
