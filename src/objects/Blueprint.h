#pragma once
// The record one object kind shares among all its objects.

#include <string>

namespace zubo {

struct Blueprint {
    std::string path;  // "DATA:Objects/" + name + ".lua", resolved
    std::string name;  // as given to World_CreateObject; names the object in messages
    std::string helpText;
    std::string helpTextHeader;

    static std::string LogicalPath(const std::string& name) { return "DATA:Objects/" + name + ".lua"; }
};

}  // namespace zubo
