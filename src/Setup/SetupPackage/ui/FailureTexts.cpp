/*
 * Draws the failure page's texts onto a paint context from fixed tables of text, position and
 * colour. The window's flags choose either the repeated-failure title and feedback link or the
 * first-failure lines, and the link's measured size is stored for hit testing.
 */
#include "ui/FailureTexts.h"

#include <string_view>

#include "ui/SkinColors.h"

namespace {

struct FailureText {
    std::wstring_view text;
    POINT origin;
    COLORREF colour;
};

constexpr FailureText kRepeatedFailureTitle = {L"安装失败", {280, 320}, kRepeatedFailureBlue};
constexpr FailureText kFeedbackLink = {L"请点击这里进行问题反馈", kFeedbackLinkOrigin, kWarningRed};
constexpr FailureText kFirstFailureLines[] = {
    {L"非常抱歉，安装失败了，请参照以下方案，重新安装:", {200, 300}, kWarningRed},
    {L"1、暂时关闭安全类杀毒软件，如360或者金山；", {200, 340}, kWarningRed},
    {L"2、换一个有足够空间的安装目录", {200, 360}, kWarningRed},
};

void Draw(HDC dc, const FailureText& line) {
    SetTextColor(dc, line.colour);
    // The length is passed explicitly, so the views are drawn without relying on a terminator.
    TextOutW(dc, line.origin.x, line.origin.y, line.text.data(), static_cast<int>(line.text.size()));
}

void MeasureFeedbackLinkOnce(InstallerWindow& window, HDC dc) {
    // A non-zero width means the size is already stored; a failed measurement leaves it at 0, so
    // the next paint tries again.
    if (window.feedbackLinkSize.cx != 0) return;
    SIZE size{};
    if (GetTextExtentPoint32W(dc, kFeedbackLink.text.data(), static_cast<int>(kFeedbackLink.text.size()), &size))
        window.feedbackLinkSize = size;
}

}  // namespace

void PaintFailureTexts(InstallerWindow& window, HDC dc) {
    // failedAgain is tested first, so when both flags are set only the repeated-failure texts are
    // drawn.
    if (window.failedAgain) {
        Draw(dc, kRepeatedFailureTitle);
        Draw(dc, kFeedbackLink);
        MeasureFeedbackLinkOnce(window, dc);
    } else if (window.failedFirst) {
        for (const FailureText& line : kFirstFailureLines) Draw(dc, line);
    }
}
