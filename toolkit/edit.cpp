#include "toolkit/edit.h"

namespace co2 {

Edit::Edit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
}

} // namespace co2
