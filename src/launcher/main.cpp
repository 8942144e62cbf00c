// zubo-launcher: the words it is given, joined by blanks, are its command
// line; the game gets them without the first word.

#include "launcher/Launcher.h"

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return zubo::launcher::Run(commandLine, argc > 0 ? argv[0] : "");
}
