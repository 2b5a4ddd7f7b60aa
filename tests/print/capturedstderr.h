/*
 * Redirects the process's stderr descriptor into a temporary file until text() or the destructor
 * puts the old one back; text() then reads the file from its start.
 */
#pragma once

#include <QString>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

namespace co2::test {

// What the code under test writes to stderr.
class CapturedStderr
{
public:
    CapturedStderr() : m_saved(dup(STDERR_FILENO))
    {
        m_file.open();
        std::fflush(stderr);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~CapturedStderr() { restore(); }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    void restore()
    {
        // Lets the destructor run after text() without restoring twice.
        if (m_saved < 0)
            return;
        // Flushed before the switch, or buffered output would miss the file.
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved;
};

} // namespace co2::test
