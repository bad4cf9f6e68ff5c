// Steps 4, 5 and 6: start-menu, desktop and quick-launch shortcuts, and the pins, made from
// the product's shortcut list.
#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/DUduzoLogic.h"
#include "product/ProductFacts.h"
#include "product/ProductShortcuts.h"
#include "steps/PinRequest.h"
#include "steps/Shortcut.h"
#include "steps/SpecialFolder.h"

namespace {

using Places = std::initializer_list<ShortcutPlace>;

bool IsIn(Places places, ShortcutPlace place) {
    return std::find(places.begin(), places.end(), place) != places.end();
}

bool CreateProductShortcut(const std::wstring& installDir, const ProductShortcut& shortcut, const std::wstring& file) {
    if (shortcut.target == ShortcutLeadsTo::kUninstaller)
        return CreateShortcut(nullptr, (installDir + kUninstallerRelativePath).c_str(), file.c_str());
    return CreateShortcut(kProductDisplayName, (installDir + kMainExecutable).c_str(), file.c_str());
}

// Makes the listed shortcuts that lie in `places`, with their folders, then asks for their
// pins. False when a place's special folder is unknown or a shortcut can't be made; a pin
// is asked for, never required.
bool CreateShortcutsIn(const std::wstring& installDir, Places places) {
    SpecialFolders folders;
    for (ShortcutPlace place : places)
        if (!GetSpecialFolder(SpecialFolderIdOf(place), &SpecialFolderOf(folders, place))) return false;
    for (const ProductShortcut& shortcut : kProductShortcuts) {
        if (!IsIn(places, shortcut.place)) continue;
        SHCreateDirectory(nullptr, ShortcutFolderOf(folders, shortcut.place).c_str());
        if (!CreateProductShortcut(installDir, shortcut, ShortcutPathOf(folders, shortcut))) return false;
    }
    for (const ProductShortcut& shortcut : kProductShortcuts)
        if (IsIn(places, shortcut.place) && shortcut.pinVerb)
            RequestPin(shortcut.pinVerb, ShortcutPathOf(folders, shortcut));
    return true;
}

}  // namespace

int DUduzoLogic::CreateStartMenuShortcuts() {
    return CreateShortcutsIn(installDir, {ShortcutPlace::kPrograms, ShortcutPlace::kProgramGroup}) ? TRUE : FALSE;
}

int DUduzoLogic::CreateDesktopShortcut() {
    return CreateShortcutsIn(installDir, {ShortcutPlace::kDesktop}) ? TRUE : FALSE;
}

int DUduzoLogic::CreateQuickLaunchShortcut() {
    return CreateShortcutsIn(installDir, {ShortcutPlace::kQuickLaunch}) ? TRUE : FALSE;
}
