#pragma once

#include "print/panelcontent.h"

class QWidget;

namespace co2 {

// What a panel of the passport page holds at this moment, in design pixels, from each child's
// dynamic properties "designGeometry" and "fontHeight": labels, edit fields and masked edit
// fields as texts and pictures as drawings, in the panel's child order; other children are left
// out. Hidden children are taken like visible ones. The size is the panel's designGeometry's.
PanelContent panelContent(const QWidget* panel);

} // namespace co2
