#include "platform/Signals.h"

#include <signal.h>

namespace zubo::platform {
namespace {

volatile sig_atomic_t g_quitSignalled = 0;

void OnQuitSignal(int signal) {
    if (g_quitSignalled) {
        // The second one: end now, as the signal's default action does.
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
        raise(signal);  // delivered as soon as this handler returns
        return;
    }
    g_quitSignalled = 1;
}

}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignalled() { return g_quitSignalled != 0; }

}  // namespace zubo::platform
