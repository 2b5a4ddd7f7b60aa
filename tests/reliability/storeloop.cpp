// Stores the two test passports into one file, alternately, until it is killed; says "ready"
// on its output when it begins. With a count it stops after that many stores, and a refused
// store ends it with its message and exit code 1.
#include "toolkit/error.h"
#include "twopassports.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fputs("usage: storeloop FILE [COUNT]\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const unsigned long count = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 0;
    // The caller times its kill from here, past the start-up of the process.
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    try {
        for (unsigned long i = 0; count == 0 || i < count; ++i)
            co2::test::passportTexts(static_cast<int>(i % 2)).storeFile(path);
    } catch (const co2::Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
