// What a screen reader is told about a skinned box: the state mapping as a table, the
// property server on a real box window as the system's annotation would ask it, and what
// Wine's accessibility proxy reads from the box.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <memory>
#include <utility>

#include "GdiplusSession.h"
#include "TestWindows.h"
#include "ui/CheckBoxAccessibility.h"
#include "ui/SkinCheckBox.h"
#include "win/ComPtr.h"
#include "win/OleApartment.h"

namespace {

[[maybe_unused]] const auto* const kSession = ::testing::AddGlobalTestEnvironment(new GdiplusSession);

constexpr int kBoxId = 949;

TEST(CheckBoxAccState, EachFactSetsItsOwnBit) {
    constexpr DWORD kFocusable = STATE_SYSTEM_FOCUSABLE;
    const struct {
        CheckBoxFacts facts;
        DWORD state;
    } rows[] = {
        {{false, false, true, true}, kFocusable},
        {{true, false, true, true}, kFocusable | STATE_SYSTEM_CHECKED},
        {{true, true, true, true}, kFocusable | STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSED},
        {{false, true, true, true}, kFocusable | STATE_SYSTEM_FOCUSED},
        {{true, false, false, true}, kFocusable | STATE_SYSTEM_CHECKED | STATE_SYSTEM_INVISIBLE},
        {{false, false, true, false}, kFocusable | STATE_SYSTEM_UNAVAILABLE},
        {{false, false, false, false}, kFocusable | STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rows[i].state, CheckBoxAccState(rows[i].facts)) << "row " << i;
}

class CheckBoxAccessibilityTest : public ::testing::Test {
protected:
    win::OleApartment apartment;
    TestParent parent{600, 400};
    std::unique_ptr<SkinCheckBox> box = std::make_unique<SkinCheckBox>();

    void SetUp() override { ASSERT_EQ(CreateSkinCheckBox(parent.hwnd(), box.get(), kBoxId, 13, 380), 1); }
    void TearDown() override { ReleaseSkinCheckBox(box.get()); }

    // What the server answers for `property`: (has it, VT_I4 value).
    std::pair<bool, LONG> Ask(IAccPropServer* server, const MSAAPROPID& property) {
        VARIANT value;
        value.vt = VT_BSTR;  // a sentinel the server must overwrite
        BOOL has = 2;
        EXPECT_EQ(S_OK, server->GetPropValue(nullptr, 0, property, &value, &has));
        if (has) EXPECT_EQ(VT_I4, value.vt);
        else EXPECT_EQ(VT_EMPTY, value.vt);
        return {has != FALSE, has ? value.lVal : 0};
    }
};

// The server reads the box at each request, so its answer follows every toggle, the focus,
// hiding and disabling without being told.
TEST_F(CheckBoxAccessibilityTest, TheServerAnswersRoleAndTheCurrentState) {
    const win::ComPtr<IAccPropServer> server = CreateCheckBoxPropServer(box->hwnd);
    ASSERT_TRUE(server);
    EXPECT_EQ(std::make_pair(true, LONG(ROLE_SYSTEM_CHECKBUTTON)), Ask(server.get(), PROPID_ACC_ROLE));
    EXPECT_EQ(std::make_pair(false, LONG(0)), Ask(server.get(), PROPID_ACC_NAME)) << "the name stays the proxy's";

    const struct {
        const char* what;
        std::function<void()> change;
        DWORD state;
    } steps[] = {
        {"created", [] {}, STATE_SYSTEM_FOCUSABLE},
        {"ticked", [&] { SendMessageW(box->hwnd, BM_SETCHECK, BST_CHECKED, 0); },
         STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED},
        {"focused", [&] { SetFocus(box->hwnd); }, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSED},
        {"unticked", [&] { SendMessageW(box->hwnd, BM_SETCHECK, BST_UNCHECKED, 0); },
         STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED},
        {"focus elsewhere", [&] { SetFocus(parent.hwnd()); }, STATE_SYSTEM_FOCUSABLE},
        {"disabled", [&] { EnableWindow(box->hwnd, FALSE); }, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE},
        {"hidden", [&] { ShowWindow(box->hwnd, SW_HIDE); },
         STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(std::make_pair(true, LONG(step.state)), Ask(server.get(), PROPID_ACC_STATE)) << step.what;
    }
}

// Where the system takes the annotation, its proxy reads a check box. Wine has no annotation
// services (the box reads as a plain client area there), so under Wine this shows only that
// the box is still read by its window text.
TEST_F(CheckBoxAccessibilityTest, TheProxyReadsTheBoxByItsText) {
    SetWindowTextW(box->hwnd, L"同意用户许可协议");
    IAccessible* accessible = nullptr;
    ASSERT_EQ(S_OK, AccessibleObjectFromWindow(box->hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                               reinterpret_cast<void**>(&accessible)));
    const win::ComPtr<IAccessible> owner(accessible);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    ASSERT_EQ(S_OK, accessible->get_accName(self, &name));
    EXPECT_STREQ(L"同意用户许可协议", name);
    SysFreeString(name);
    VARIANT role;
    VariantInit(&role);
    ASSERT_EQ(S_OK, accessible->get_accRole(self, &role));
    ASSERT_EQ(VT_I4, role.vt);
    if (box->annotation.attached()) {
        EXPECT_EQ(LONG(ROLE_SYSTEM_CHECKBUTTON), role.lVal);
    }
}

}  // namespace
