// Where the program may load DLLs from.
#pragma once

// Limits every later DLL load (delay-loaded imports included) to the system folder, so a
// DLL planted beside the installer (in a downloads folder, say) is never loaded. Call it
// first thing. False when the system offers no way to restrict the search.
bool RestrictDllSearchToSystemFolder();
