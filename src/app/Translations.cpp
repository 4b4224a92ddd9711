/*
 * Keeps the program's and Qt's translators in two file-scope slots and swaps them on each
 * InstallTranslations call.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// The installed translators; QCoreApplication keeps only pointers to them.
std::unique_ptr<QTranslator> OwnTranslator;
std::unique_ptr<QTranslator> QtTranslator;

// The old translator is removed before it is freed, because QCoreApplication holds only its raw
// pointer; a null `next` leaves the slot empty.
void Replace(std::unique_ptr<QTranslator>& slot, std::unique_ptr<QTranslator> next)
{
    if (slot) {
        QCoreApplication::removeTranslator(slot.get());
    }
    slot = std::move(next);
    if (slot) {
        QCoreApplication::installTranslator(slot.get());
    }
}

} // namespace

bool InstallTranslations(const QLocale& locale)
{
    auto own = std::make_unique<QTranslator>();
    // ":/i18n/ferrovane_de.qm" for a German locale; the locale's languages are tried in order.
    const bool found = own->load(locale, QStringLiteral("ferrovane"), QStringLiteral("_"), QStringLiteral(":/i18n"));
    Replace(OwnTranslator, found ? std::move(own) : nullptr);

    auto qt = std::make_unique<QTranslator>();
    // Qt's translation is loaded only when the program's own was found, so dialogs never switch
    // language while the window stays English.
    const bool qtFound = found && qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Replace(QtTranslator, qtFound ? std::move(qt) : nullptr);
    return found;
}
