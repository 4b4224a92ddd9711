#pragma once

#include "window/KeyChord.h"

#include <QString>

class QKeyEvent;

// Qt's key events as the window model's portable chords, and the portable form as the user's
// keyboard names it. User-interface thread only.

// The chord of a key press: the key and Shift, Ctrl and Alt. Keys the model does not know, and any
// chord with the Meta (Windows, Super) key, give TKey::None; so does Shift+Tab, which Qt reports as
// Backtab and which stays the toolkit's. The keypad's Enter is Enter.
TKeyChord ChordOfKeyEvent(const QKeyEvent& event);

// "Ctrl+C" as the platform shows it (the same in English on Linux; translated key names
// elsewhere); an empty text for none.
QString NativeShortcutText(const char* portable);
