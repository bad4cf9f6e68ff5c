// What an uninstall removes, in which order: a plain list made from the install folder and
// the person's special folders, carried out by RemovalRun.
#pragma once

#include <string>
#include <vector>

// The folders the plan is made from, and the person's answer about their browsing data. The
// install folder is a full path ending with "\"; the special folders come without a trailing
// separator, as the shell gives them.
struct ProductPlaces {
    std::wstring installFolder;
    std::wstring programs;
    std::wstring desktop;
    std::wstring appData;
    bool removeProfile = false;
};

enum class RemovalAction {
    Unpin,                 // ask the shell to undo a pin (verb) on a shortcut of this install
    DeleteShortcut,        // a shortcut file, when its target lies in the install folder
    RemoveListedFiles,     // the files the install folder's list names, but the profile's and `spare`
    RemoveTree,            // a folder and everything in it, whoever wrote it (the browsing profile)
    RemoveFile,            // one file the product put there
    RemoveEmptyFolder,     // a folder, only when nothing is left in it
    DeleteUninstallEntry,  // the uninstall entry, when it describes this install
};

struct Removal {
    RemovalAction action;
    std::wstring path;
    std::wstring detail;  // Unpin: the verb; RemoveListedFiles: a file to leave for later; else empty
};

bool operator==(const Removal& a, const Removal& b);

// Two parts. `product` goes first: the browser's shortcuts (unpinned before they go), the
// files the install listed as its own, except the uninstaller itself, and the browsing
// profile only when the person asked for that. `closing` runs only when every one of those
// went: the uninstaller, its list, the folders left empty, the uninstall shortcut, the
// program group and the uninstall entry. So when a file stays, the person keeps a working
// uninstaller, its shortcut and its entry to try again.
struct RemovalPlan {
    std::vector<Removal> product;
    std::vector<Removal> closing;
};

RemovalPlan PlanRemoval(const ProductPlaces& places);
