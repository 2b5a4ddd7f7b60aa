#pragma once

// Needs co2core only, so the fuzz targets, built without the test support, use it too.
#include "toolkit/win1251.h"

#include <QString>

namespace co2::test {

// The text without its leading and trailing blanks and tabs (other white space stays).
inline QString trimmedBlanks(QString text)
{
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
        text.remove(0, 1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    return text;
}

// What a text written into a line reads back as: CR and LF as blanks, through the code page,
// trimmed, cut to 255.
inline QString readBack(QString text)
{
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return trimmedBlanks(co2::fromWin1251(co2::toWin1251(text))).left(255);
}

} // namespace co2::test
