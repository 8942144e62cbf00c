// zubo-launcher: its command line is its own name and the words it is given,
// joined by blanks; the game gets the line without the first word, so every
// word given reaches the game.

#include "launcher/Launcher.h"

int main(int argc, char** argv) {
    // A fixed name: the path the launcher was started by may hold blanks.
    std::string commandLine = "zubo-launcher";
    for (int i = 1; i < argc; ++i) {
        commandLine += ' ';
        commandLine += argv[i];
    }
    return zubo::launcher::Run(commandLine, argc > 0 ? argv[0] : "");
}
