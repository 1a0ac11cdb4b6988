#include "scene/Object.h"

#include <atomic>

#include "base/TypeName.h"
#include "base/Variant.h"
#include "scene/World.h"

namespace Engine {
namespace {
std::atomic<int> g_nextId{1};

// Values that hold engine objects print them as the objects print themselves.
std::string ObjectText(const RefCounted& o) {
    auto* object = dynamic_cast<const Object*>(&o);
    return object ? object->ToString() : qv::TypeName(typeid(o));
}
const bool g_objectText = (Variant::SetObjectText(&ObjectText), true);
}  // namespace

Object::Object() : id_(g_nextId.fetch_add(1)) {}
Object::Object(std::string name) : name_(std::move(name)), id_(g_nextId.fetch_add(1)) {}
Object::~Object() = default;

int Object::GetInstanceID() const {
    return id_;
}
const std::string& Object::name() const {
    return name_;
}
void Object::name(const std::string& value) {
    name_ = value;
}
std::string Object::ToString() const {
    return name_;
}

void Object::Destroy(Object* object) {
    if (!object || !object->IsAlive() || object->destroying_) return;
    object->destroying_ = true;
    World::Get().DeferDestroy(object);
}

void Object::Destroy(Object* object, float delay) {
    if (delay <= 0) return Destroy(object);
    if (!object || !object->IsAlive()) return;
    World::Get().DestroyAfter(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    Ref<Object> keep(object);
    object->destroying_ = true;
    object->OnDestroy();
    object->FinishDestroy();
}

bool Object::IsValid(const Object* object) {
    return object && object->IsAlive();
}

void Object::FinishDestroy() {
    MarkDead();
}

}  // namespace Engine
