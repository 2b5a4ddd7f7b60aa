#pragma once

class QString;
class QTextStream;

namespace co2 {

// Reads a passport file as a fresh editor window would show it after Open (missing keys keep
// the form's texts, masked fields fitted) and prints its fields as "Name=Text" lines in UTF-8: the
// 24 stored controls in the order of the file, then the three that mirror them. A name that is no
// file gets the Open command's message on err. Returns the exit code: 0, or 1 when there is no such
// file.
int runShowCommand(const QString& file, QTextStream& out, QTextStream& err);

} // namespace co2
