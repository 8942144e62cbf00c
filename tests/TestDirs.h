#pragma once
// Where the test programs find the game's data and their fixtures. The two
// folders are written into one small file of each build (test_dirs.cpp in
// the build folder), not onto every test file's command line: test objects
// then come out the same in every checkout, and ccache shares them.
const char* ZuboTestDataDir();
const char* ZuboTestFixturesDir();
