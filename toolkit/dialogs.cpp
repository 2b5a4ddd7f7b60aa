#include "toolkit/dialogs.h"

#include <QTextStream>

namespace co2 {

namespace {

// Where the program has no window: messages go to stderr, questions are not asked (No), and
// no file is chosen, so nothing that needs an answer can go ahead unattended.
class StreamDialogs final : public Dialogs
{
public:
    void information(const QString& text) override { write(text); }
    void error(const QString& text) override { write(text); }
    bool question(const QString& text) override
    {
        write(text);
        return false;
    }
    bool confirmation(const QString& text) override
    {
        write(text);
        return false;
    }
    void errorReport(const QString& text) override { write(text); }
    std::optional<QString> openFileName(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileRequest&) override { return std::nullopt; }

private:
    static void write(const QString& text)
    {
        QTextStream err(stderr);
        err.setEncoding(QStringConverter::Utf8);
        err << text << '\n';
    }
};

StreamDialogs streamDialogs;
Dialogs* program = &streamDialogs;
Dialogs* replacement = nullptr;
QString title;

} // namespace

void setApplicationTitle(const QString& text)
{
    title = text;
}

QString applicationTitle()
{
    return title;
}

Dialogs& dialogs()
{
    return replacement ? *replacement : *program;
}

void setProgramDialogs(Dialogs* boxes)
{
    program = boxes ? boxes : &streamDialogs;
}

void setDialogs(Dialogs* dialogs)
{
    replacement = dialogs;
}

} // namespace co2
