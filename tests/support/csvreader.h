/*
 * Parses CSV bytes in a python3 child process and takes the rows back as JSON, so a test can
 * compare a written file with a second parser's view of it.
 */
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <optional>

namespace co2::test {

// The rows of a ";"-separated UTF-8 CSV file as Python's csv module, an independent reader,
// reads them; nothing when Python is missing or fails.
inline std::optional<QList<QStringList>> readCsv(const QByteArray& bytes)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return std::nullopt;
    QProcess reader;
    reader.start(python, {QStringLiteral("-c"),
                          QStringLiteral("import csv, io, json, sys\n"
                                         "text = sys.stdin.buffer.read().decode('utf-8-sig')\n"
                                         "rows = csv.reader(io.StringIO(text, newline=''), "
                                         "delimiter=';', strict=True)\n"
                                         "print(json.dumps(list(rows)))\n")});
    reader.write(bytes);
    // Python's read() returns only at end of input, so without this close the child would not
    // finish and the wait below would run its full 30 seconds.
    reader.closeWriteChannel();
    // strict=True makes malformed quoting raise, which ends Python with a non-zero exit code and
    // so gives nothing.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return std::nullopt;
    QList<QStringList> rows;
    for (const auto& row : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const auto& cell : row.toArray())
            cells.append(cell.toString());
        rows.append(cells);
    }
    return rows;
}

} // namespace co2::test
