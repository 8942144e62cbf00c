// The option parser: the input is the command line after the program name.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zubo::Options options = zubo::Options::Parse(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& [name, value] : options.All()) {
        if (!options.Present(name) || options.Value(name).value_or(value + "x") != value) __builtin_trap();
    }
    return 0;
}
