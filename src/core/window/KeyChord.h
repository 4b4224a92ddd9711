#pragma once

#include <cstdint>
#include <string>

// Keys without a toolkit: the few keys the window answers, and a key with its modifiers (a chord)
// written in the portable form the control table and the View menu use: "G", "Shift+U",
// "Ctrl+C", "Ctrl+Shift+I", "F11", "Space", "Del". A view translates its toolkit's key events into
// chords; the window model decides what they do.

// A key. Letters and digits carry their upper-case ASCII code, so 'A' + n is the n-th letter;
// the others lie above the ASCII range.
enum class TKey : uint16_t {
    None = 0,
    Space = ' ',
    Plus = '+',
    Minus = '-',
    Equal = '=',
    D0 = '0', D1, D2, D3, D4, D5, D6, D7, D8, D9,
    A = 'A', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Left = 0x100,
    Right,
    Up,
    Down,
    Tab,
    Enter,
    Escape,
    Delete,
    Backspace,
    F1,
    F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// Modifier keys, as bits.
enum TKeyModifier : unsigned { ModNone = 0, ModShift = 1, ModCtrl = 2, ModAlt = 4 };

struct TKeyChord {
    TKey Key = TKey::None;
    unsigned Modifiers = ModNone;
    friend bool operator==(const TKeyChord&, const TKeyChord&) = default;
};

// Reads "Ctrl+Shift+I": modifiers (Ctrl, Shift, Alt, in any order) joined by '+', then one key
// ("A".."Z", "0".."9", "F1".."F12", "Left", "Right", "Up", "Down", "Tab", "Enter", "Esc",
// "Del", "Backspace", "Space", "+", "-", "="). Anything else, or an empty text, gives
// TKey::None.
TKeyChord ParseKeyChord(const std::string& text);

// The chord in the same portable form, modifiers in the order Ctrl, Alt, Shift; "" for TKey::None.
std::string KeyChordText(TKeyChord chord);
