// The failure page's texts, drawn over the painted skin.
#pragma once

#include <windows.h>

#include "ui/InstallerWindow.h"

// Top-left corner of the feedback link ("请点击这里进行问题反馈") in client coordinates; its
// size is measured into feedbackLinkSize when it is first drawn.
constexpr POINT kFeedbackLinkOrigin = {240, 340};

// On the paint context (transparent background and normalFont already selected): the
// repeated-failure title and link when failedAgain is set, else the three first-failure
// lines when failedFirst is set. Measures the link once.
void PaintFailureTexts(InstallerWindow& window, HDC dc);
