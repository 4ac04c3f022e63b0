// Stand-ins for the window classes a template names and nobody registers:
// such a dialog class is registered as a plain dialog, such a control class
// as a labelled rectangle with its class name, as resource editors draw
// them, so that the template is pictured with its caption and every other
// control instead of being refused.
#pragma once

#include "reader/dialog_template.h"

#include <windows.h>

#include <string>

namespace qorrcja::preview {

// Registers a stand-in for each class of the template that the dialog
// manager would not find from `lib`.
void RegisterStandIns(HMODULE lib, const DialogTemplate& t);

// Whether the class is one of the stand-ins.
bool IsStandIn(const std::wstring& className);

}  // namespace qorrcja::preview
