#pragma once

#include <QLocale>

// The window's language: German and French translations (compiled in from
// src/app/translations/*.ts), with Qt's own for its dialogs' buttons where the system has them
// (package qt6-translations-l10n); any other language keeps the English texts.
//
// Installs the translators for `locale` (the program passes QLocale::system(), which follows
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG), replacing those of an earlier call. Returns whether the
// program's own translation for it was found. Widgets built afterwards show the translated texts.
//
// Threads: user-interface thread, with the application object in place.
bool InstallTranslations(const QLocale& locale);
