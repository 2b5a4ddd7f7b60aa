// Stores the two test passports into one file, alternately, until it is killed; says "ready"
// on its output when it begins.
#include "twopassports.h"

#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: storeloop FILE\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    // The caller times its kill from here, past the start-up of the process.
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (unsigned long i = 0;; ++i)
        co2::test::passportTexts(static_cast<int>(i % 2)).storeFile(path);
}
