// The game program's entry: the command line, without the program name, as
// one text of blank-separated words.

#include "app/Application.h"

int main(int argc, char** argv) {
    return zubo::RunGame(zubo::JoinArguments(argc, argv));
}
