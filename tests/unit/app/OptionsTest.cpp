/*
 * Checks Options::Parse on whole command lines. Text before the first '-' is dropped. A name runs
 * to the next space and its value to the next '-', keeping trailing spaces. A repeated name keeps
 * its last value, and a bare '-' gives an empty name. Present and Value look names up
 * case-sensitively; Value gives an empty string for a flag and nullopt when the name is absent.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace zubo {
namespace {

struct ParseCase {
    const char* text;
    std::map<std::string, std::string> expected;
};

TEST(Options, ParsesTheCommandLineExactly) {
    const ParseCase cases[] = {
        {"", {}},
        {"-window", {{"window", ""}}},
        {"-window -shutdown", {{"window", ""}, {"shutdown", ""}}},
        {"-a x-b y", {{"a", "x"}, {"b", "y"}}},
        {"-wkdir my-dir -window", {{"wkdir", "my"}, {"dir", ""}, {"window", ""}}},  // '-' ends a value, even in a path
        {"-wkdir data -window", {{"wkdir", "data "}, {"window", ""}}},
        {"-name two words  ", {{"name", "two words  "}}},
        {"junk -a 1 -a 2", {{"a", "2"}}},
        {"-", {{"", ""}}},
        {"- x", {{"", "x"}}},
        {"-a ", {{"a", ""}}},
        {"--", {{"-", ""}}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(Options::Parse(c.text).All(), c.expected) << "command line: \"" << c.text << "\"";
    }
}

TEST(Options, PresenceAndValueQueries) {
    Options o = Options::Parse("-window -wkdir dir");
    EXPECT_TRUE(o.Present("window"));
    EXPECT_EQ(o.Value("window"), std::optional<std::string>(""));
    EXPECT_EQ(o.Value("wkdir"), std::optional<std::string>("dir"));
    EXPECT_FALSE(o.Present("Window"));  // names compare case-sensitively
    EXPECT_EQ(o.Value("shutdown"), std::nullopt);
}

}  // namespace
}  // namespace zubo
