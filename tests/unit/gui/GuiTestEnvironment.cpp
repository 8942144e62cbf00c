// Every test of the toolkit reads screen files through the file cache.

#include <gtest/gtest.h>

#include "data/LuaObjectManager.h"

namespace zubo {
namespace {

class FileCacheEnvironment : public ::testing::Environment {
public:
    void SetUp() override { SetLuaObjectManager(&cache_); }
    void TearDown() override { SetLuaObjectManager(nullptr); }

private:
    LuaObjectManager cache_;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new FileCacheEnvironment);

}  // namespace
}  // namespace zubo
