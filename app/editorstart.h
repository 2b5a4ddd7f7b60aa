#pragma once

#include <QString>

namespace co2 {

// What every run of the program shares, before its application object is made: Qt's warnings
// kept off stderr, the name of its configuration folder and the title of its messages.
void setUpProgram();

// What every window of the program shares, set once after the QApplication is made: Qt's texts
// in the user's language, its desktop entry, its icon, the substitutes of the form's fonts and
// the Qt boxes for its questions.
void setUpWindowedApplication();

// Creates the editor and the three windows it opens, shows the editor (offering a draft that an
// abnormal end left, then opening file when not empty, once the window is up) and runs the event
// loop until the editor closes.
int runEditor(const QString& file);

} // namespace co2
