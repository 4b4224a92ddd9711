/*
 * Converts key chords to and from their portable text. ParseKeyChord takes modifier names off the
 * front at each '+', rejecting unknown or repeated ones, and hands the rest to KeyOfName.
 * KeyOfName accepts one allowed character, a name from NamedKeys, or F1 to F12. KeyChordText goes
 * the other way and always writes the modifiers as Ctrl, Alt, Shift, so "Shift+Ctrl+C" reads in
 * and comes back as "Ctrl+Shift+C". Both directions share NamedKeys, so a name added there is both
 * read and written.
 */
#include "window/KeyChord.h"

#include <array>
#include <utility>

namespace {

// The names of the keys that are not a single character.
constexpr std::array<std::pair<TKey, const char*>, 10> NamedKeys = {{
    {TKey::Left, "Left"},
    {TKey::Right, "Right"},
    {TKey::Up, "Up"},
    {TKey::Down, "Down"},
    {TKey::Tab, "Tab"},
    {TKey::Enter, "Enter"},
    {TKey::Escape, "Esc"},
    {TKey::Delete, "Del"},
    {TKey::Backspace, "Backspace"},
    {TKey::Space, "Space"},
}};

TKey KeyOfName(const std::string& name)
{
    // A single character is its own TKey code, so "G" casts straight to TKey::G; lower-case
    // letters and any other characters give None.
    if (name.size() == 1) {
        const char c = name[0];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '=') {
            return static_cast<TKey>(c);
        }
        return TKey::None;
    }
    for (const auto& [key, keyName] : NamedKeys) {
        if (name == keyName) {
            return key;
        }
    }
    // F1 to F12.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        // "F" alone was caught as one character. "F0" and "F05" fail the leading-zero test and
        // "F13" fails the range. "F11" builds 11 and gives F1 + 10, which is F11, because F1 to
        // F12 are consecutive.
        int number = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9') {
                return TKey::None;
            }
            number = number * 10 + (name[i] - '0');
        }
        if (number >= 1 && number <= 12 && name[1] != '0') {
            return static_cast<TKey>(static_cast<uint16_t>(TKey::F1) + number - 1);
        }
    }
    return TKey::None;
}

} // namespace

// Worked case "Ctrl++": the first '+' sits at 4, so the part is "Ctrl" and start becomes 5. The
// next '+' is found at 5, which equals start, so the loop stops and the key is "+". An empty text
// finds no '+', KeyOfName("") gives None, and the result is the empty chord.
TKeyChord ParseKeyChord(const std::string& text)
{
    TKeyChord chord;
    size_t start = 0;
    // Every '+' that follows a modifier's name separates; the key itself may be "+".
    while (true) {
        const size_t plus = text.find('+', start);
        // A '+' right at start cannot end a modifier name: it is the key itself.
        if (plus == std::string::npos || plus == start) {
            break;
        }
        const std::string part = text.substr(start, plus - start);
        unsigned modifier = ModNone;
        if (part == "Ctrl") {
            modifier = ModCtrl;
        } else if (part == "Shift") {
            modifier = ModShift;
        } else if (part == "Alt") {
            modifier = ModAlt;
        } else {
            // Names match exactly, so "ctrl+C" gives the empty chord, not Ctrl with C.
            return TKeyChord{};
        }
        // A repeated modifier, as in "Shift+Shift+A", voids the whole chord.
        if ((chord.Modifiers & modifier) != 0) {
            return TKeyChord{};
        }
        chord.Modifiers |= modifier;
        start = plus + 1;
    }
    chord.Key = KeyOfName(text.substr(start));
    if (chord.Key == TKey::None) {
        return TKeyChord{};
    }
    return chord;
}

std::string KeyChordText(TKeyChord chord)
{
    if (chord.Key == TKey::None) {
        return {};
    }
    std::string text;
    if ((chord.Modifiers & ModCtrl) != 0) {
        text += "Ctrl+";
    }
    if ((chord.Modifiers & ModAlt) != 0) {
        text += "Alt+";
    }
    if ((chord.Modifiers & ModShift) != 0) {
        text += "Shift+";
    }
    const auto code = static_cast<uint16_t>(chord.Key);
    // Codes below 0x80 are the key's own character. Space is excluded so that it is written
    // "Space" and not " ", which ParseKeyChord would refuse.
    if (code < 0x80 && chord.Key != TKey::Space) {
        return text + static_cast<char>(code);
    }
    if (chord.Key >= TKey::F1 && chord.Key <= TKey::F12) {
        return text + "F" + std::to_string(code - static_cast<uint16_t>(TKey::F1) + 1);
    }
    for (const auto& [key, keyName] : NamedKeys) {
        if (key == chord.Key) {
            return text + keyName;
        }
    }
    return {};
}
