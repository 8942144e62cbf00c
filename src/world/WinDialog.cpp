#include "world/WinDialog.h"

#include "world/Simulator.h"
#include "world/World.h"

namespace zubo {

WinDialog::WinDialog(Screen& screen) : ModalDialog(screen, "WinDialog") {
    BindClick("WinDialogOk", [this](Widget&) {
        // Closed first: stopping the run ends the screen this dialog is on.
        Close(ModalExt::kOk);
        if (World* world = GetWorld()) world->StopSimulation();
    });
}

void Simulator::ShowWinDialog() {
    if (!winDialog_) winDialog_ = std::make_unique<WinDialog>(GetScreen());
    winDialog_->Show();
}

}  // namespace zubo
