/*
 * Gives the object-extension manager every behaviour kind the game provides:
 * RegisterGameExtensions makes 26 RegisterExtension calls on the manager it is passed, each
 * pairing an extension class, as the template argument, with a name string. The includes bring in
 * every class named there, and the function keeps no state of its own.
 */
#include "behaviours/RegisterExtensions.h"

#include "behaviours/AlertableExtension.h"
#include "behaviours/AltCollisionExtension.h"
#include "behaviours/CanBeAttachedExtension.h"
#include "behaviours/CanHaveThingsAttachedExtension.h"
#include "behaviours/ClickableExtension.h"
#include "behaviours/EaterExtension.h"
#include "behaviours/EdibleExtension.h"
#include "behaviours/EmotionExtension.h"
#include "behaviours/FlippableExtension.h"
#include "behaviours/FlyingExtension.h"
#include "behaviours/HoldingExtension.h"
#include "behaviours/InternalForceExtension.h"
#include "behaviours/LevelEditorExtension.h"
#include "behaviours/LightingExtension.h"
#include "behaviours/PlatformExtension.h"
#include "behaviours/PositionExtension.h"
#include "behaviours/RollingExtension.h"
#include "behaviours/StretchingExtension.h"
#include "behaviours/SuckableExtension.h"
#include "behaviours/TeleporterExtension.h"
#include "behaviours/ThwackableExtension.h"
#include "behaviours/ThwackerExtension.h"
#include "behaviours/WalkableExtension.h"
#include "behaviours/WalkingExtension.h"
#include "behaviours/WallExtension.h"
#include "objects/ObjectExtensionManager.h"
#include "behaviours/PhysicsExtension.h"

namespace zubo {

// Each name string is spelled exactly as its class, and this is the only place the two are paired.
// Whatever string is written is the one the manager receives with that class, so a new kind needs
// its header included above and one more line here in the same form.
void RegisterGameExtensions(ObjectExtensionManager& manager) {
    manager.RegisterExtension<LevelEditorExtension>("LevelEditorExtension");
    manager.RegisterExtension<EaterExtension>("EaterExtension");
    manager.RegisterExtension<EdibleExtension>("EdibleExtension");
    // Calls run strictly in the order written, so PhysicsExtension reaches the manager fourth,
    // between EdibleExtension and EmotionExtension, whatever the order of the includes above.
    // Moving a line changes the order in which the manager receives the kinds.
    manager.RegisterExtension<PhysicsExtension>("PhysicsExtension");
    manager.RegisterExtension<EmotionExtension>("EmotionExtension");
    manager.RegisterExtension<WallExtension>("WallExtension");
    manager.RegisterExtension<StretchingExtension>("StretchingExtension");
    manager.RegisterExtension<WalkingExtension>("WalkingExtension");
    manager.RegisterExtension<WalkableExtension>("WalkableExtension");
    manager.RegisterExtension<FlippableExtension>("FlippableExtension");
    manager.RegisterExtension<ClickableExtension>("ClickableExtension");
    manager.RegisterExtension<CanHaveThingsAttachedExtension>("CanHaveThingsAttachedExtension");
    manager.RegisterExtension<CanBeAttachedExtension>("CanBeAttachedExtension");
    manager.RegisterExtension<InternalForceExtension>("InternalForceExtension");
    manager.RegisterExtension<AltCollisionExtension>("AltCollisionExtension");
    manager.RegisterExtension<RollingExtension>("RollingExtension");
    manager.RegisterExtension<HoldingExtension>("HoldingExtension");
    manager.RegisterExtension<ThwackableExtension>("ThwackableExtension");
    manager.RegisterExtension<ThwackerExtension>("ThwackerExtension");
    manager.RegisterExtension<FlyingExtension>("FlyingExtension");
    manager.RegisterExtension<PositionExtension>("PositionExtension");
    manager.RegisterExtension<SuckableExtension>("SuckableExtension");
    manager.RegisterExtension<AlertableExtension>("AlertableExtension");
    manager.RegisterExtension<LightingExtension>("LightingExtension");
    manager.RegisterExtension<TeleporterExtension>("TeleporterExtension");
    manager.RegisterExtension<PlatformExtension>("PlatformExtension");
}

}  // namespace zubo
