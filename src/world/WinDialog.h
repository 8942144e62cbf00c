#pragma once
// "Well done!": shown when a run takes the win. Its button ends the run,
// back to building, where the win is recorded.

#include "gui/ModalDialog.h"

namespace zubo {

class WinDialog : public ModalDialog {
public:
    explicit WinDialog(Screen& screen);
};

}  // namespace zubo
