#pragma once

#include "toolkit/dialogs.h"

#include <QList>
#include <QString>
#include <functional>

namespace co2::test {

// Answers the program's boxes and file dialogs from a queue and records what was shown.
// Installed for its lifetime; a box with no queued answer fails the test (it answers No/Cancel).
class ScriptedDialogs final : public Dialogs
{
public:
    enum class Kind
    {
        Information,
        Error,
        Question,
        Confirmation,
        ErrorReport,
        OpenFile,
        SaveFile
    };
    struct Shown
    {
        Kind kind;
        QString text; // the message, or the file dialog's title
        FileRequest request;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Next answers of question/confirmation boxes.
    void answer(bool yes) { m_answers.append(yes); }
    // Runs action while the next question is open, as another workstation acts meanwhile.
    void duringNextQuestion(std::function<void()> action) { m_duringQuestion = std::move(action); }
    // Next file dialog result: a path, or an empty string for Cancel.
    void chooseFile(const QString& path) { m_files.append(path); }

    const QList<Shown>& shown() const { return m_shown; }
    QList<Shown> takeShown();
    bool allAnswersUsed() const { return m_answers.isEmpty() && m_files.isEmpty(); }

    void information(const QString& text) override;
    void error(const QString& text) override;
    bool question(const QString& text) override;
    bool confirmation(const QString& text) override;
    void errorReport(const QString& text) override;
    std::optional<QString> openFileName(const FileRequest& request) override;
    std::optional<QString> saveFileName(const FileRequest& request) override;

private:
    bool nextAnswer();
    std::optional<QString> nextFile(Kind kind, const FileRequest& request);

    QList<bool> m_answers;
    QList<QString> m_files;
    QList<Shown> m_shown;
    std::function<void()> m_duringQuestion;
};

} // namespace co2::test
