#include "print/printbatch.h"

#include "passport/passport.h"
#include "print/formdesign.h"

#include <QFileInfo>

namespace co2 {

PassportBatch readPassportBatch(const QStringList& paths)
{
    PassportBatch batch;
    for (const QString& path : paths) {
        const Passport read = QFileInfo(path).isFile() ? Passport::readFile(path) : Passport();
        if (read.isEmpty()) {
            batch.skipped.append(path);
            continue;
        }
        const Passport passport = FormDesign::passportForm().completed(read);
        batch.requests.append({path, [passport] { return passport; }});
    }
    return batch;
}

} // namespace co2
