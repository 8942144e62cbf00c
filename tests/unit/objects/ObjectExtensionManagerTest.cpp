/*
 * Tests ObjectExtensionManager, which keeps one prototype per registered extension name and makes
 * extensions by copying those prototypes. Registering a kind builds its prototype and reads its
 * default table from a Lua file under DATA:Extensions, so the DATA alias must be set before any
 * registration. DataDirectory sets that alias for the length of a test. CreateObjectExtensions
 * turns the Extensions table of a blueprint's ObjectData into instances. Each instance starts from
 * its prototype's settings and then reads the blueprint's own entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behaviours/LevelEditorExtension.h"
#include "behaviours/PositionExtension.h"
#include "behaviours/RegisterExtensions.h"
#include "behaviours/WalkingExtension.h"
#include "data/LuaDataFile.h"
#include "data/PathAliases.h"
#include "objects/MessageRouter.h"
#include "objects/ObjectExtensionManager.h"
#include "behaviours/PhysicsExtension.h"
#include "support/LogRecorder.h"
#include "unit/data/DataTestSupport.h"

namespace zubo {
namespace {

using testing_support::LogRecorder;
using testing_support::ScratchDirectory;

// Pairs a registration name with the type number its prototype must report.
struct Kind {
    const char* name;
    int type;
};

// The kinds in the order the game registers them, with their type numbers.
const std::vector<Kind> kKinds = {
    {"LevelEditorExtension", 1},
    {"EaterExtension", 3},
    {"EdibleExtension", 4},
    {"PhysicsExtension", 0},
    {"EmotionExtension", 5},
    {"WallExtension", 6},
    {"StretchingExtension", 7},
    {"WalkingExtension", 9},
    {"WalkableExtension", 8},
    {"FlippableExtension", 10},
    {"ClickableExtension", 11},
    {"CanHaveThingsAttachedExtension", 14},
    {"CanBeAttachedExtension", 13},
    {"InternalForceExtension", 15},
    {"AltCollisionExtension", 16},
    {"RollingExtension", 17},
    {"HoldingExtension", 18},
    {"ThwackableExtension", 19},
    {"ThwackerExtension", 20},
    {"FlyingExtension", 21},
    {"PositionExtension", 22},
    {"SuckableExtension", 23},
    {"AlertableExtension", 24},
    {"LightingExtension", 2},
    {"TeleporterExtension", 25},
    {"PlatformExtension", 26},
};

// DATA: points at a directory for the duration of a test.
class DataDirectory {
public:
    // SetPathAliases is handed a pointer to aliases_, so this object must outlive every lookup
    // made through it. The destructor clears the pointer so that nothing reaches the member after
    // it is destroyed.
    explicit DataDirectory(const std::string& directory) {
        aliases_.AddRealDirectory("DATA", directory);
        SetPathAliases(&aliases_);
    }
    ~DataDirectory() { SetPathAliases(nullptr); }

private:
    PathAliases aliases_;
};

// RegisterGameExtensions must register exactly the kinds of kKinds, in that order, and each
// prototype must report its type number and have no owner. An empty log at the end means every
// shipped default file loaded without a warning.
TEST(ObjectExtensionManager, RegistersAllKindsInOrderFromTheShippedDefaultFiles) {
    DataDirectory data(std::string(ZUBO_DATA_DIR) + "/Data/");
    LogRecorder log;
    ObjectExtensionManager manager;
    RegisterGameExtensions(manager);

    std::vector<std::string> expected;
    for (const Kind& kind : kKinds) expected.push_back(kind.name);
    EXPECT_EQ(manager.RegistrationOrder(), expected);
    for (const Kind& kind : kKinds) {
        ObjectExtensionBase* prototype = manager.GetPrototype(kind.name);
        ASSERT_NE(prototype, nullptr) << kind.name;
        EXPECT_EQ(prototype->GetType(), kind.type) << kind.name;
        EXPECT_EQ(prototype->GetOwner(), nullptr) << kind.name;
    }
    // Every default file exists and holds its table.
    EXPECT_EQ(log.texts, std::vector<std::string>{});
}

// ObjectExtension<N> fixes kType at N, and GetType on an instance returns the same number.
TEST(ObjectExtensionManager, TheTemplateGivesEachKindItsTypeNumber) {
    EXPECT_EQ(WalkingExtension::kType, 9);
    EXPECT_EQ(PhysicsExtension().GetType(), 0);
    EXPECT_EQ(ObjectExtension<12>::kType, 12);
}

// The Walking file runs but names its table Walking instead of WalkingExtension, and is reported
// as invalid. The Physics file does not parse, and the LevelEditor file does not exist; both are
// reported as having no default file. Each prototype keeps its constructor values, such as 0.5 and
// 1.0 here.
TEST(ObjectExtensionManager, DefaultFilesThatAreMissingOrWrongKeepTheConstructorValues) {
    ScratchDirectory scratch;
    scratch.Write("Extensions/WalkingExtension.lua", "Walking = { min_fall_time = 3 }\n");
    scratch.Write("Extensions/PhysicsExtension.lua", "PhysicsExtension = { mass = ");  // does not run
    scratch.Write("Extensions/PositionExtension.lua", "PositionExtension = { background = true }\n");
    DataDirectory data(scratch.Path() + "/");
    LogRecorder log;
    ObjectExtensionManager manager;
    manager.RegisterExtension<WalkingExtension>("WalkingExtension");
    manager.RegisterExtension<PhysicsExtension>("PhysicsExtension");
    manager.RegisterExtension<LevelEditorExtension>("LevelEditorExtension");
    manager.RegisterExtension<PositionExtension>("PositionExtension");

    EXPECT_TRUE(log.Has("Warning: WalkingExtension is not a valid extension file"));
    EXPECT_TRUE(log.Has("Warning: PhysicsExtension does not have a default file!"));
    EXPECT_TRUE(log.Has("Warning: LevelEditorExtension does not have a default file!"));
    EXPECT_EQ(static_cast<WalkingExtension*>(manager.GetPrototype("WalkingExtension"))->GetSettings().minFallTime,
              0.5f);
    EXPECT_EQ(static_cast<PhysicsExtension*>(manager.GetPrototype("PhysicsExtension"))->GetSettings().mass, 1.0f);
    // A key the file leaves out keeps the constructor's value.
    const auto& position = static_cast<PositionExtension*>(manager.GetPrototype("PositionExtension"))->GetSettings();
    EXPECT_TRUE(position.background);
    EXPECT_TRUE(position.foreground);
    // The prototypes work all the same.
    EXPECT_NE(manager.CreateExtension("PhysicsExtension", nullptr), nullptr);
}

// An unknown name gives null and exactly one warning, and asking for it does not register it.
TEST(ObjectExtensionManager, UnknownNamesGiveNoExtension) {
    LogRecorder log;
    ObjectExtensionManager manager;
    EXPECT_EQ(manager.CreateExtension("FlyingCarpetExtension", nullptr), nullptr);
    EXPECT_EQ(log.texts, std::vector<std::string>{"Warning: FlyingCarpetExtension is not a valid extension"});
    EXPECT_FALSE(manager.IsRegistered("FlyingCarpetExtension"));
}

// Both registrations read Thing.lua. The second replaces the first prototype, so both GetPrototype
// and CreateExtension then give the physics kind.
TEST(ObjectExtensionManager, ALaterRegistrationReplacesThePrototype) {
    ScratchDirectory scratch;
    scratch.Write("Extensions/Thing.lua", "Thing = { foreground = false }\n");
    DataDirectory data(scratch.Path() + "/");
    ObjectExtensionManager manager;
    manager.RegisterExtension<PositionExtension>("Thing");
    manager.RegisterExtension<PhysicsExtension>("Thing");
    EXPECT_EQ(manager.GetPrototype("Thing")->GetType(), PhysicsExtension::kType);
    EXPECT_EQ(manager.CreateExtension("Thing", nullptr)->GetType(), PhysicsExtension::kType);
}

// Members are built in declaration order, so scratch exists before data points DATA at it. SetUp
// writes the default files before registering because registration reads them. PlatformExtension
// is registered with the PhysicsExtension class, so its instances report PhysicsExtension::kType.
class BlueprintExtensions : public testing::Test {
protected:
    void SetUp() override {
        scratch.Write("Extensions/WalkingExtension.lua", "WalkingExtension = { speed = 2, length = 40 }\n");
        scratch.Write("Extensions/PositionExtension.lua", "PositionExtension = { foreground = true }\n");
        scratch.Write("Extensions/PlatformExtension.lua", "PlatformExtension = {}\n");
        manager.RegisterExtension<WalkingExtension>("WalkingExtension");
        manager.RegisterExtension<PositionExtension>("PositionExtension");
        manager.RegisterExtension<PhysicsExtension>("PlatformExtension");
    }

    // Wraps the text as the global ObjectData, pushes that table and builds its extensions with no
    // owner. The InGlobals check after PopTable requires CreateObjectExtensions to leave the table
    // stack as it found it.
    std::vector<std::unique_ptr<ObjectExtensionBase>> Create(const std::string& objectData) {
        const std::string text = "ObjectData = " + objectData;
        LuaDataFile file(text.c_str(), text.size());
        EXPECT_TRUE(file.PushTable("ObjectData"));
        auto extensions = CreateObjectExtensions(manager, file, nullptr);
        file.PopTable();
        EXPECT_TRUE(file.InGlobals());
        return extensions;
    }

    ScratchDirectory scratch;
    DataDirectory data{scratch.Path() + "/"};
    ObjectExtensionManager manager;
};

// PlatformExtension is listed last in the blueprint yet comes out first. Bogus and the numeric key
// 7 are not registered names, so each is warned about and skipped, which leaves three of the five
// entries.
TEST_F(BlueprintExtensions, APlatformComesFirstAndUnknownKeysAreSkipped) {
    LogRecorder log;
    auto extensions = Create(
        "{ Extensions = { WalkingExtension = { speed = 5 }, Bogus = {}, PositionExtension = { foreground = false },"
        " [7] = {}, PlatformExtension = {} } }");
    ASSERT_EQ(extensions.size(), 3u);
    EXPECT_EQ(extensions[0]->GetType(), PhysicsExtension::kType);  // registered as the platform kind here
    EXPECT_TRUE(log.Has("Warning: Bogus is not an extension!"));
    EXPECT_TRUE(log.Has("Warning: 7 is not an extension!"));
    for (const auto& e : extensions) {
        if (auto* walking = dynamic_cast<WalkingExtension*>(e.get())) {
            EXPECT_EQ(walking->GetSettings().speed, 5.0f);    // the blueprint's
            EXPECT_EQ(walking->GetSettings().length, 40.0f);  // the default file's
            EXPECT_EQ(walking->GetSettings().minFallTime, 0.5f);  // the constructor's
        }
        if (auto* position = dynamic_cast<PositionExtension*>(e.get())) {
            EXPECT_FALSE(position->GetSettings().foreground);
        }
    }
}

// The expected list follows registration order, with LevelEditorExtension registered last. Sixteen
// runs per table give each fresh state many chances to walk the keys in a different order.
TEST_F(BlueprintExtensions, KindsComeInTheOrderTheyWereRegisteredWhateverTheTable) {
    manager.RegisterExtension<LevelEditorExtension>("LevelEditorExtension");
    const std::vector<int> expected = {WalkingExtension::kType, PositionExtension::kType, LevelEditorExtension::kType};
    // Each Create reads the table in a fresh state, which may walk it in an
    // order of its own; the list is the same every time.
    for (const char* table :
         {"{ Extensions = { LevelEditorExtension = {}, PositionExtension = {}, WalkingExtension = { speed = 7 } } }",
          "{ Extensions = { PositionExtension = {}, WalkingExtension = { speed = 7 }, LevelEditorExtension = {} } }",
          "{ Extensions = { WalkingExtension = { speed = 7 }, LevelEditorExtension = {}, PositionExtension = true } }"}) {
        for (int state = 0; state < 16; ++state) {
            auto extensions = Create(table);
            std::vector<int> types;
            for (const auto& e : extensions) types.push_back(e->GetType());
            ASSERT_EQ(types, expected) << table;
            // Each kind still gets the settings the blueprint gives it.
            EXPECT_EQ(static_cast<WalkingExtension&>(*extensions[0]).GetSettings().speed, 7.0f);
            // Foreground is true in all three tables. That includes the table where
            // PositionExtension is given as true rather than a table, so that entry still makes
            // the extension, with the prototype's settings.
            EXPECT_TRUE(static_cast<PositionExtension&>(*extensions[1]).GetSettings().foreground);
        }
    }
}

// Neither a missing Extensions key nor an empty one gives any extension; the MotionModel key plays
// no part here.
TEST_F(BlueprintExtensions, WithoutExtensionsThereAreNone) {
    EXPECT_TRUE(Create("{ MotionModel = {} }").empty());
    EXPECT_TRUE(Create("{ Extensions = {} }").empty());
}

// An instance copies its prototype's settings when it is made. So before keeps the default file's
// speed of 2, and after, made once ReadSettings set the prototype to 9, has 9.
TEST_F(BlueprintExtensions, InstancesKeepTheSettingsTheyWereMadeWith) {
    auto before = manager.CreateExtension("WalkingExtension", nullptr);
    const std::string text = "Change = { speed = 9 }";
    LuaDataFile file(text.c_str(), text.size());
    ASSERT_TRUE(file.PushTable("Change"));
    manager.GetPrototype("WalkingExtension")->ReadSettings(file);
    file.PopTable();
    auto after = manager.CreateExtension("WalkingExtension", nullptr);
    EXPECT_EQ(static_cast<WalkingExtension&>(*before).GetSettings().speed, 2.0f);
    EXPECT_EQ(static_cast<WalkingExtension&>(*after).GetSettings().speed, 9.0f);
    // A copy of a copy carries the current settings of its source.
    auto copy = after->Instantiate(nullptr);
    EXPECT_EQ(static_cast<WalkingExtension&>(*copy).GetSettings().speed, 9.0f);
}

// WalkingExtension is registered again after the router is set, so a prototype exists that was
// built while a router was active; it still adds no listener. Each instance adds one listener and
// removes it when destroyed, so the count goes 0, 1, 2, 0. The router is cleared at the end
// because it is a local that dies with the test.
TEST_F(BlueprintExtensions, OnlyInstancesOnObjectsListenToMessages) {
    MessageRouter router;
    SetMessageRouter(&router);
    manager.RegisterExtension<WalkingExtension>("WalkingExtension");  // a prototype made while the router runs
    EXPECT_EQ(router.ListenerCount(), 0u);
    {
        auto walker = manager.CreateExtension("WalkingExtension", nullptr);
        EXPECT_EQ(router.ListenerCount(), 1u);
        auto copy = walker->Instantiate(nullptr);
        EXPECT_EQ(router.ListenerCount(), 2u);
    }
    EXPECT_EQ(router.ListenerCount(), 0u);
    SetMessageRouter(nullptr);
}

}  // namespace
}  // namespace zubo
