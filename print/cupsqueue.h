#pragma once

#include <QString>

namespace co2 {

// What the system's print spooler (CUPS) says of a queue and of a job handed to it. Qt's
// printing hands the job over without looking at the answer, so these ask CUPS itself.

// Throws "Printer <name> does not accept jobs" when the queue is set to refuse them.
void checkQueueAccepts(const QString& printer);

// The answer to the last request this thread made of CUPS, which after a printer's job is its
// submission: throws "Printer <name> refused the job: <reason>" when it was refused.
void checkJobAccepted(const QString& printer);

} // namespace co2
