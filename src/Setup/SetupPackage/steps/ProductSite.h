// The product's web site: the bare host stored in the uninstall entry and the two pages
// the window opens with the shell.
#pragma once

constexpr wchar_t kProductSiteHost[] = L"www.vyrbrowser.com";
constexpr wchar_t kLicenseUrl[] = L"http://www.vyrbrowser.com/xukexieyi.html";
constexpr wchar_t kForumUrl[] = L"http://www.vyrbrowser.com/forum.php";
