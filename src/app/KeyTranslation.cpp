/*
 * Maps a Qt key press to the model's TKeyChord, and portable shortcut text to the platform's
 * names. ChordOfKeyEvent picks the key by range or from a fixed table, then adds Shift, Ctrl and
 * Alt. An unmapped key or a held Meta gives an empty chord.
 */
#include "KeyTranslation.h"

#include <QKeyEvent>
#include <QKeySequence>

TKeyChord ChordOfKeyEvent(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers held = event.modifiers();
    if (held.testFlag(Qt::MetaModifier)) {
        return TKeyChord{};
    }
    TKeyChord chord;
    const int key = event.key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        // Qt's codes of letters and digits are their upper-case ASCII codes, as TKey's are.
        chord.Key = static_cast<TKey>(key);
    } else if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        // F-keys keep their offset from F1: Qt's F5, four past F1, becomes the TKey four past
        // TKey::F1.
        chord.Key = static_cast<TKey>(static_cast<int>(TKey::F1) + (key - Qt::Key_F1));
    } else {
        switch (key) {
        case Qt::Key_Left: chord.Key = TKey::Left; break;
        case Qt::Key_Right: chord.Key = TKey::Right; break;
        case Qt::Key_Up: chord.Key = TKey::Up; break;
        case Qt::Key_Down: chord.Key = TKey::Down; break;
        case Qt::Key_Tab: chord.Key = TKey::Tab; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: chord.Key = TKey::Enter; break;
        case Qt::Key_Escape: chord.Key = TKey::Escape; break;
        case Qt::Key_Delete: chord.Key = TKey::Delete; break;
        case Qt::Key_Backspace: chord.Key = TKey::Backspace; break;
        case Qt::Key_Space: chord.Key = TKey::Space; break;
        case Qt::Key_Plus: chord.Key = TKey::Plus; break;
        case Qt::Key_Minus: chord.Key = TKey::Minus; break;
        case Qt::Key_Equal: chord.Key = TKey::Equal; break;
        // Any other key, Backtab among them, returns an empty chord before the modifiers are read.
        default: return TKeyChord{};
        }
    }
    if (held.testFlag(Qt::ShiftModifier)) {
        chord.Modifiers |= ModShift;
    }
    if (held.testFlag(Qt::ControlModifier)) {
        chord.Modifiers |= ModCtrl;
    }
    if (held.testFlag(Qt::AltModifier)) {
        chord.Modifiers |= ModAlt;
    }
    return chord;
}

QString NativeShortcutText(const char* portable)
{
    if (portable == nullptr || *portable == '\0') {
        return {};
    }
    // The whole portable text is parsed as one sequence; unlike NativeKeys, there is no splitting
    // on "; ".
    return QKeySequence(QString::fromLatin1(portable), QKeySequence::PortableText).toString(QKeySequence::NativeText);
}
