// The game program's entry: the command line, without the program name, as
// one text of blank-separated words. An error that escapes the game ends it
// in order: logged as fatal, the started rows shut down, a failing status.

#include <exception>
#include <string>

#include "app/Application.h"
#include "graphics/GraphicsEngine.h"

int main(int argc, char** argv) {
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
