// The game program's entry: the command line, without the program name, as
// one text of blank-separated words. An error that escapes the game ends it
// in order: logged as fatal, the started rows shut down, a failing status.
// A crash (a fatal signal, or an exception thrown where nothing can catch
// it) leaves the crash report ERRORLOG.TXT.

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include "app/Application.h"
#include "graphics/GraphicsEngine.h"
#include "platform/CrashReport.h"

namespace {

volatile int g_zero = 0;
volatile int g_seven = 7;
int* volatile g_nowhere = nullptr;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
void ThrowWhereNothingCatches() noexcept {
    throw std::runtime_error("thrown on purpose where nothing catches it");
}
#pragma GCC diagnostic pop

// Tests only: ZUBO_TEST_CRASH=segv, fpe, ill, abort or throw makes the game
// crash that way at once, to show the crash report. The null write and the
// division by zero are meant, so the sanitized build lets them happen.
__attribute__((no_sanitize("undefined"))) void CrashOnPurpose(const char* how) {
    if (!how || !*how) return;
    if (std::strcmp(how, "segv") == 0) *g_nowhere = 1;
    if (std::strcmp(how, "fpe") == 0) g_zero = g_seven / g_zero;
    if (std::strcmp(how, "ill") == 0) __builtin_trap();
    if (std::strcmp(how, "abort") == 0) std::abort();
    if (std::strcmp(how, "throw") == 0) ThrowWhereNothingCatches();
}

}  // namespace

int main(int argc, char** argv) {
    zubo::platform::InstallCrashHandler(argc > 0 ? argv[0] : nullptr);
    CrashOnPurpose(std::getenv("ZUBO_TEST_CRASH"));
    try {
        return zubo::RunGame(zubo::JoinArguments(argc, argv));
    } catch (const zubo::DeviceError& error) {
        // The text names the source, line, call and result code.
        return zubo::EndAfterError(std::string("graphics device: ") + error.what());
    } catch (const std::exception& error) {
        return zubo::EndAfterError(error.what());
    } catch (...) {
        return zubo::EndAfterError("unknown error");
    }
}
