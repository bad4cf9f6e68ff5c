#include "uninstaller/RemovalPlan.h"

#include "engine/InstalledFilesList.h"
#include "steps/ProductFiles.h"
#include "steps/ShortcutNames.h"
#include "steps/UninstallKey.h"

namespace {

constexpr wchar_t kStartUnpinVerb[] = L"startunpin";
constexpr wchar_t kTaskbarUnpinVerb[] = L"taskbarunpin";

std::wstring WithoutTrailingSeparator(std::wstring folder) {
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

}  // namespace

bool operator==(const Removal& a, const Removal& b) {
    return a.action == b.action && a.path == b.path && a.detail == b.detail;
}

RemovalPlan PlanRemoval(const ProductPlaces& places) {
    const std::wstring& install = places.installFolder;
    const std::wstring groupParent = places.programs + kGroupParentFolder;
    const std::wstring group = groupParent + kGroupFolder;
    const std::wstring groupBrowser = group + kBrowserShortcutName;
    const std::wstring quickLaunchBrowser = places.appData + kQuickLaunchFolder + kBrowserShortcutName;
    const std::wstring uninstaller = install + kUninstallerRelativePath;

    RemovalPlan plan;
    plan.product = {
        {RemovalAction::Unpin, groupBrowser, kStartUnpinVerb},
        {RemovalAction::Unpin, quickLaunchBrowser, kTaskbarUnpinVerb},
        {RemovalAction::DeleteShortcut, places.programs + L"\\" + kBrowserShortcutName, L""},
        {RemovalAction::DeleteShortcut, groupBrowser, L""},
        {RemovalAction::DeleteShortcut, places.desktop + L"\\" + kBrowserShortcutName, L""},
        {RemovalAction::DeleteShortcut, quickLaunchBrowser, L""},
    };
    plan.product.push_back({RemovalAction::RemoveListedFiles, install, uninstaller});
    if (places.removeProfile) plan.product.push_back({RemovalAction::RemoveTree, install + kProfileFolder, L""});

    plan.closing = {
        {RemovalAction::RemoveFile, uninstaller, L""},
        {RemovalAction::RemoveFile, install + kInstalledFilesList, L""},
        {RemovalAction::RemoveEmptyFolder, uninstaller.substr(0, uninstaller.rfind(L'\\')), L""},
        {RemovalAction::RemoveEmptyFolder, WithoutTrailingSeparator(install), L""},
        {RemovalAction::DeleteShortcut, group + kUninstallShortcutName, L""},
        {RemovalAction::RemoveEmptyFolder, WithoutTrailingSeparator(group), L""},
        {RemovalAction::RemoveEmptyFolder, WithoutTrailingSeparator(groupParent), L""},
        {RemovalAction::DeleteUninstallEntry, UninstallKeyPath, L""},
    };
    return plan;
}
