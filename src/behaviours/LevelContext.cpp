/*
 * Holds the current level as one plain global pointer; setting null leaves no level current.
 */
#include "behaviours/LevelContext.h"

namespace zubo {
namespace {
LevelContext* g_currentLevel = nullptr;
}

LevelContext* CurrentLevel() { return g_currentLevel; }
void SetCurrentLevel(LevelContext* level) { g_currentLevel = level; }

}  // namespace zubo
