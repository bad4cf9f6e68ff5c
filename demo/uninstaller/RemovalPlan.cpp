/*
 * Builds the two ordered removal lists from ProductPlaces without touching the disk, and
 * RemovalRun carries them out. The shortcuts come from kProductShortcuts, the table the installer
 * uses too. Each list is carried out in the order it is built here.
 */
#include "uninstaller/RemovalPlan.h"

#include "engine/InstalledFilesList.h"
#include "path/PathText.h"
#include "product/ProductFacts.h"
#include "product/ProductShortcuts.h"

namespace {

// The installer's shortcuts come from the same list, so these are exactly the ones it makes.
void AddUnpins(const SpecialFolders& folders, std::vector<Removal>* removals) {
    // Only shortcuts that name an unpin verb are added, and the verb travels in `detail`.
    for (const ProductShortcut& shortcut : kProductShortcuts)
        if (shortcut.unpinVerb)
            removals->push_back({RemovalAction::Unpin, ShortcutPathOf(folders, shortcut), shortcut.unpinVerb});
}

void AddShortcutsTo(ShortcutLeadsTo target, const SpecialFolders& folders, std::vector<Removal>* removals) {
    for (const ProductShortcut& shortcut : kProductShortcuts)
        if (shortcut.target == target)
            removals->push_back({RemovalAction::DeleteShortcut, ShortcutPathOf(folders, shortcut), L""});
}

}  // namespace

// Two removals are equal only when the action, the path and the detail all match.
bool operator==(const Removal& a, const Removal& b) {
    return a.action == b.action && a.path == b.path && a.detail == b.detail;
}

RemovalPlan PlanRemoval(const ProductPlaces& places) {
    const std::wstring& install = places.installFolder;
    const SpecialFolders folders{places.programs, places.desktop, places.appData};
    // `install` ends with "\", so appending the relative path gives the uninstaller's full path.
    const std::wstring uninstaller = install + kUninstallerRelativePath;

    RemovalPlan plan;
    // The unpins come before the browser's shortcuts are deleted, because the shell verb acts on
    // the shortcut file.
    AddUnpins(folders, &plan.product);
    AddShortcutsTo(ShortcutLeadsTo::kBrowser, folders, &plan.product);
    // The uninstaller's path goes in `detail` so that it survives the listed-file pass while it is
    // still running.
    plan.product.push_back({RemovalAction::RemoveListedFiles, install, uninstaller});
    if (places.removeProfile) plan.product.push_back({RemovalAction::RemoveTree, install + kProfileFolder, L""});

    // Files go before their folders, and the uninstaller's folder goes before the install folder,
    // because RemoveEmptyFolder removes only folders that are already empty.
    plan.closing = {
        {RemovalAction::RemoveFile, uninstaller, L""},
        {RemovalAction::RemoveFile, install + kInstalledFilesList, L""},
        {RemovalAction::RemoveEmptyFolder, WithoutTrailingSeparator(FolderPartOf(uninstaller)), L""},
        {RemovalAction::RemoveEmptyFolder, WithoutTrailingSeparator(install), L""},
    };
    // The uninstall shortcut is in `closing`, so it stays whenever a product file could not be
    // removed.
    AddShortcutsTo(ShortcutLeadsTo::kUninstaller, folders, &plan.closing);
    const std::wstring group = ShortcutFolderOf(folders, ShortcutPlace::kProgramGroup);
    // The program group is removed after the shortcuts inside it, and its parent is removed after
    // that.
    plan.closing.push_back({RemovalAction::RemoveEmptyFolder, WithoutTrailingSeparator(group), L""});
    plan.closing.push_back(
        {RemovalAction::RemoveEmptyFolder, WithoutTrailingSeparator(ProgramGroupParentOf(folders)), L""});
    // The uninstall entry is the very last removal.
    plan.closing.push_back({RemovalAction::DeleteUninstallEntry, UninstallKeyPath, L""});
    return plan;
}
