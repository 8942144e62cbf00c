#pragma once
// The object manager creates, copies and deletes every Object of the game,
// keeps the blueprint registry and the drawing order of object kinds.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objects/Blueprint.h"

namespace zubo {

class Object;
class PhysicsWorld;

class ObjectManager {
public:
    explicit ObjectManager(PhysicsWorld& world);
    // Reports the objects nobody deleted; they are not destroyed.
    ~ObjectManager();
    ObjectManager(const ObjectManager&) = delete;
    ObjectManager& operator=(const ObjectManager&) = delete;

    // Reads "DrawingOrder" from the file: the k-th readable name gets index k.
    void LoadDrawingOrder(const std::string& path);
    int GetDrawingIndex(const std::string& blueprintName) const;

    // A new object of the kind with the next id, or none when its blueprint
    // fails. The object is in no mode's list yet.
    Object* CreateObject(const std::string& blueprintName);
    // A copy with an id no live object holds.
    Object* CopyObject(const Object& source);
    // Destroys the object; the caller has taken it out of every list.
    void DeleteObject(Object* object);

    const std::vector<Object*>& AllObjects() const { return all_; }
    const Blueprint* FindBlueprint(const std::string& name) const;
    std::int32_t NextId() const { return nextId_; }

private:
    Blueprint& Register(const std::string& name, bool& created);
    bool IdInUse(std::int32_t id) const;

    PhysicsWorld& world_;
    std::vector<Object*> all_;  // owned, in creation order
    std::int32_t nextId_ = 0;
    std::map<std::string, std::unique_ptr<Blueprint>> blueprints_;
    std::map<std::string, int> drawingOrder_;
};

ObjectManager* GetObjectManager();
void SetObjectManager(ObjectManager* manager);

}  // namespace zubo
