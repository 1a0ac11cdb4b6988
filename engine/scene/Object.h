#pragma once
#include <string>

#include "base/Annotate.h"
#include "base/Ref.h"

namespace Engine {

// A named engine object with an instance id that is never reused. Destroying one marks it dead
// at once for scripts' tests only at the end of the frame: until then it stays usable, so that
// the code that destroyed it can finish. Destroying twice is harmless.
class Object : public RefCounted {
public:
    Object();
    explicit Object(std::string name);
    ~Object() override;

    int GetInstanceID() const;
    QV_PROPERTY const std::string& name() const;
    QV_PROPERTY void name(const std::string& value);
    virtual std::string ToString() const;

    // Deferred to the end of the frame for scene objects; at once for the rest.
    static void Destroy(Object* object);
    static void Destroy(Object* object, float delay);
    static void DestroyImmediate(Object* object);
    // Whether the object is a live, not yet destroyed object.
    static bool IsValid(const Object* object);

    QV_HIDDEN bool IsDestroying() const { return destroying_; }

protected:
    // Runs the destruction: a node disables and destroys its components, then itself.
    virtual void OnDestroy() {}
    QV_HIDDEN void FinishDestroy();

private:
    friend class World;
    friend class Node;
    std::string name_;
    int id_;
    bool destroying_ = false;
};

}  // namespace Engine
