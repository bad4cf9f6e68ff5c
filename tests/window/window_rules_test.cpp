// Plain rules of the main window: which steps an install runs, which controls the options
// page shows, and where the failure page's feedback link is.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "ui/FailurePage.h"
#include "ui/InstallChoice.h"
#include "ui/OptionsVisibility.h"

namespace {

struct ChoiceCase {
    InstallChoice choice;
    std::vector<uint32_t> steps;
};

// Rows show steps 0, 1, 4 and 7 in every result; the first flag adds 3, the second adds 5 and the
// third adds 6, so {true, false, true} gives 0, 1, 3, 4, 6, 7.
TEST(InstallChoice, OptionBoxesAddStepsThreeFiveAndSix) {
    const ChoiceCase cases[] = {
        {{true, true, true}, {0, 1, 3, 4, 5, 6, 7}},
        {{false, false, false}, {0, 1, 4, 7}},
        {{false, true, true}, {0, 1, 4, 5, 6, 7}},
        {{true, false, true}, {0, 1, 3, 4, 6, 7}},
        {{true, true, false}, {0, 1, 3, 4, 5, 7}},
    };
    // The vectors are compared whole, so both the order and any repeated step must match; the row
    // number identifies which case failed.
    for (size_t row = 0; row < sizeof cases / sizeof cases[0]; ++row)
        EXPECT_EQ(cases[row].steps, ChooseInstallSteps(cases[row].choice)) << "row " << row;
}

// Start-only controls are hidden while options show and get kLeave otherwise; options-only
// controls are shown or hidden with the page.
TEST(OptionsVisibility, OptionsPageHidesStartControlsAndShowsItsOwn) {
    struct Case {
        ControlGroup group;
        bool optionsShown;
        Visibility expected;
    } const cases[] = {
        {ControlGroup::kStartOnly, true, Visibility::kHide},
        {ControlGroup::kStartOnly, false, Visibility::kLeave},
        {ControlGroup::kOptionsOnly, true, Visibility::kShow},
        {ControlGroup::kOptionsOnly, false, Visibility::kHide},
    };
    // Comparing the enumerators as int makes a failure print readable numbers.
    for (size_t row = 0; row < sizeof cases / sizeof cases[0]; ++row)
        EXPECT_EQ(static_cast<int>(cases[row].expected),
                  static_cast<int>(VisibilityOf(cases[row].group, cases[row].optionsShown)))
            << "row " << row;
}

TEST(FeedbackLink, CoversItsMeasuredTextWithBothEndsIncluded) {
    // With this size the link spans x 240 to 372 and y 340 to 352, both ends included; rows at
    // 373, 353, 239 and 339 each fall one step outside an edge.
    const SIZE measured = {132, 12};
    struct Case {
        POINT point;
        SIZE size;
        bool on;
    } const cases[] = {
        {{240, 340}, {0, 0}, true},  {{241, 340}, {0, 0}, false}, {{240, 341}, {0, 0}, false},
        {{240, 340}, measured, true}, {{372, 352}, measured, true}, {{373, 352}, measured, false},
        {{372, 353}, measured, false}, {{239, 345}, measured, false}, {{300, 339}, measured, false},
        {{-240, -340}, measured, false},
    };
    for (size_t row = 0; row < sizeof cases / sizeof cases[0]; ++row)
        EXPECT_EQ(cases[row].on, IsOnFeedbackLink(cases[row].point, cases[row].size))
            << "row " << row << " point (" << cases[row].point.x << ", " << cases[row].point.y << ")";
}

// Only a successful read of a REG_DWORD type with a non-zero value counts; REG_SZ or REG_BINARY
// holding 1 does not, nor does a failed read.
TEST(FailureMark, OnlyANonZeroDwordReadBackCountsAsAnEarlierFailure) {
    struct Case {
        bool read;
        DWORD type;
        DWORD value;
        bool earlier;
    } const cases[] = {
        {true, REG_DWORD, 1, true},  {true, REG_DWORD, 7, true},  {true, REG_DWORD, 0, false},
        {true, REG_SZ, 1, false},    {true, REG_BINARY, 1, false}, {false, REG_DWORD, 1, false},
    };
    for (size_t row = 0; row < sizeof cases / sizeof cases[0]; ++row)
        EXPECT_EQ(cases[row].earlier, MarkShowsEarlierFailure(cases[row].read, cases[row].type, cases[row].value))
            << "row " << row;
}

}  // namespace
