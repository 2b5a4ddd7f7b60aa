/*
 * Installs Qt's Russian translations and a filter on its messages; the translations need the
 * application object to exist first.
 */
#include "toolkit/qtsetup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace co2 {

namespace {

QtMessageHandler& qtHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void passSeriousMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        qtHandler()(type, context, text);
}

} // namespace

bool installQtTranslations(const QLocale& locale)
{
    if (locale.language() != QLocale::Russian)
        return false;
    // Owned by the application, since the translator must outlive this call to keep serving texts.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void keepQtWarningsQuiet()
{
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        return;
    // The previous handler becomes the one passSeriousMessages() forwards to, so call this once: a
    // second call would make the filter forward to itself.
    qtHandler() = qInstallMessageHandler(passSeriousMessages);
}

} // namespace co2
