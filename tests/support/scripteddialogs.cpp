/*
 * Stands in for the program's dialogs: every call is recorded in m_shown, and calls that need an
 * answer then take the next one from the yes/no queue or the file queue. The constructor installs
 * the object and the destructor uninstalls it, so it must outlive the code that raises boxes.
 */
#include "scripteddialogs.h"

#include <QTest>
#include <utility>

namespace co2::test {

ScriptedDialogs::ScriptedDialogs()
{
    setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogs(nullptr);
}

QList<ScriptedDialogs::Shown> ScriptedDialogs::takeShown()
{
    return std::exchange(m_shown, {});
}

void ScriptedDialogs::information(const QString& text)
{
    m_shown.append({Kind::Information, text, {}});
}

void ScriptedDialogs::error(const QString& text)
{
    m_shown.append({Kind::Error, text, {}});
}

bool ScriptedDialogs::question(const QString& text)
{
    m_shown.append({Kind::Question, text, {}});
    // The action is emptied before it runs, so it fires for one question only and a question
    // raised inside it does not run it again.
    if (m_duringQuestion)
        std::exchange(m_duringQuestion, {})();
    return nextAnswer();
}

bool ScriptedDialogs::confirmation(const QString& text)
{
    m_shown.append({Kind::Confirmation, text, {}});
    return nextAnswer();
}

void ScriptedDialogs::errorReport(const QString& text)
{
    m_shown.append({Kind::ErrorReport, text, {}});
}

std::optional<QString> ScriptedDialogs::openFileName(const FileRequest& request)
{
    return nextFile(Kind::OpenFile, request);
}

std::optional<QString> ScriptedDialogs::saveFileName(const FileRequest& request)
{
    return nextFile(Kind::SaveFile, request);
}

bool ScriptedDialogs::nextAnswer()
{
    if (m_answers.isEmpty()) {
        // qFail() records the failure without leaving the function, so the caller still gets a No.
        QTest::qFail("a box was shown with no answer queued", __FILE__, __LINE__);
        return false;
    }
    return m_answers.takeFirst();
}

std::optional<QString> ScriptedDialogs::nextFile(Kind kind, const FileRequest& request)
{
    m_shown.append({kind, request.title, request});
    if (m_files.isEmpty()) {
        QTest::qFail("a file dialog was shown with no answer queued", __FILE__, __LINE__);
        return std::nullopt;
    }
    const QString path = m_files.takeFirst();
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

} // namespace co2::test
