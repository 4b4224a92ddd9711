#pragma once

// Marks an English text of the core for the translators' tools without depending on Qt: Qt's
// lupdate reads QT_TRANSLATE_NOOP(context, text) wherever it appears in the sources it scans, and
// the macro leaves the text itself. A view translates the text at run time with the same context
// (QCoreApplication::translate in the Qt window). The definition is the one Qt's own headers use,
// so a file that includes both compiles without a clash.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
